// SPDX-License-Identifier: MIT
#include "itemtables.h"

#include "itemrecords.h"

#include <algorithm>

namespace HexMap {

namespace {

qint64 stringBytes(const QString &text)
{
    // Two bytes a character with the terminator, and 16 more: a capacity of 10 counts as 38.
    return text.isEmpty() ? 0 : qint64(text.capacity() + 1) * 2 + 16;
}

} // namespace

NameTable::NameTable(quint16 limit)
    : m_limit(limit)
    , m_names{QString()}
{
}

quint16 NameTable::indexOf(const QString &name)
{
    if (name.isEmpty())
        return noName;
    const auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), name,
                                     [this](quint16 index, const QString &key) {
                                         return m_names.at(index) < key;
                                     });
    if (at != m_sorted.end() && m_names.at(*at) == name)
        return *at;
    // Names already in the table are still found when it is full. With a limit of 255 new names
    // get indexes 1 to 254, and after that 255, which is no valid index.
    if (m_names.size() >= m_limit)
        return m_limit;
    const quint16 index = quint16(m_names.size());
    // Only the sorted list shifts; m_names is appended to, so indexes already kept in records stay
    // valid.
    m_sorted.insert(at, index);
    m_names.append(name);
    return index;
}

qint64 NameTable::memoryBytes() const
{
    qint64 bytes = qint64(m_names.capacity()) * qint64(sizeof(QString));
    bytes += qint64(m_sorted.capacity()) * qint64(sizeof(quint16));
    for (const QString &name : m_names)
        bytes += stringBytes(name);
    return bytes;
}

quint32 TextStyleTable::indexOf(const TextStyle &style)
{
    // The key narrows the search but does not decide: an invalid halo and a valid, fully
    // transparent black one both give 0. Hence the full comparison of each style under the same
    // key.
    const QString key = style.font.key() + QString::number(style.color.rgba(), 16)
        + QString::number(style.halo.isValid() ? style.halo.rgba() : 0, 16)
        + QString::number(style.alignment);
    for (auto it = m_byKey.constFind(key); it != m_byKey.cend() && it.key() == key; ++it)
        if (m_styles.at(*it) == style)
            return *it;
    const quint32 index = quint32(m_styles.size());
    m_styles.append(style);
    m_byKey.insert(key, index);
    return index;
}

qint64 TextStyleTable::memoryBytes() const
{
    // A font's own data is shared by equal fonts; count it once a style.
    qint64 bytes = qint64(m_styles.capacity()) * qint64(sizeof(TextStyle) + 64);
    bytes += hashBytes(m_byKey.capacity(), m_byKey.size(), qint64(sizeof(QString) + 8 + 8));
    for (auto it = m_byKey.cbegin(); it != m_byKey.cend(); ++it)
        bytes += stringBytes(it.key());
    return bytes;
}

} // namespace HexMap
