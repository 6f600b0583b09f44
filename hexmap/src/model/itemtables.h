// SPDX-License-Identifier: MIT
#pragma once

// What many items of a layer share, kept once a layer: symbol names, object
// kinds, and text styles (font, colour, halo, alignment). Entries are only
// added; the tables are shared by copies of the layer until one adds.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QVector>

namespace HexMap {

/// Strings by an index below limit; index 0 is the empty string.
class NameTable
{
public:
    explicit NameTable(quint16 limit = 0xFFFF);
    QString name(quint16 index) const { return m_names.at(index); }
    /// The name's index, added when new; limit when the table is full.
    quint16 indexOf(const QString &name);
    qint64 memoryBytes() const;

private:
    quint16 m_limit;
    QVector<QString> m_names;
    QVector<quint16> m_sorted; // indexes into m_names, by name
};

struct TextStyle
{
    QFont font;
    QColor color;
    QColor halo;
    quint16 alignment = 0;

    friend bool operator==(const TextStyle &a, const TextStyle &b)
    {
        return a.alignment == b.alignment && a.color == b.color && a.halo == b.halo
            && a.font == b.font;
    }
};

class TextStyleTable
{
public:
    const TextStyle &style(quint32 index) const { return m_styles.at(index); }
    quint32 indexOf(const TextStyle &style);
    qint64 memoryBytes() const;

private:
    QVector<TextStyle> m_styles;
    QMultiHash<QString, quint32> m_byKey; // by font key and colours
};

/// What a QHash of size entries of nodeBytes each holds on the heap: its
/// spans (128 buckets each) and their entries, allocated 48, then 80, then
/// 16 more at a time.
inline qint64 hashBytes(qsizetype buckets, qsizetype size, qint64 nodeBytes)
{
    if (buckets == 0)
        return 0;
    const qint64 spans = (buckets + 127) / 128;
    const qint64 perSpan = (size + spans - 1) / spans;
    const qint64 allocated = perSpan <= 48 ? 48 : perSpan <= 80 ? 80 : 80 + ((perSpan - 80 + 15) / 16) * 16;
    return spans * (128 + 16 + allocated * nodeBytes);
}

/// A colour as a record keeps it: 8 bits a channel, RGBA.
inline QColor storedColor(const QColor &color)
{
    return color.isValid() ? QColor::fromRgba(color.rgba()) : QColor();
}

} // namespace HexMap
