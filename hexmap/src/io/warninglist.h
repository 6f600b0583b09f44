// SPDX-License-Identifier: MIT
#pragma once

// The warnings of one read, kept to the first hundred: a hostile file can
// have a million things to warn about, and a reader that lists them all
// spends more on the list than on the map. The rest are counted.

#include <QString>
#include <QStringList>

namespace HexMap {

class WarningList
{
public:
    static constexpr qsizetype kept = 100;

    void append(const QString &warning);
    /// append(message()), where message() is only made when it is kept.
    template <typename Message>
    void add(Message &&message)
    {
        if (m_kept.size() < kept)
            m_kept.append(message());
        else
            ++m_more;
    }
    /// The warnings kept, followed by "... and N more warnings" when some
    /// were only counted.
    QStringList list() const;

private:
    QStringList m_kept;
    qint64 m_more = 0;
};

} // namespace HexMap
