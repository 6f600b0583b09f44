// SPDX-License-Identifier: MIT
#include "warninglist.h"

namespace HexMap {

// Keeps the first 100 warnings and counts the rest; after 103 appends, list() returns 101 lines,
// the last counting 3 more.
void WarningList::append(const QString &warning)
{
    if (m_kept.size() < kept)
        m_kept.append(warning);
    else
        ++m_more;
}

QStringList WarningList::list() const
{
    QStringList all = m_kept;
    if (m_more > 0)
        all.append(QStringLiteral("... and %1 more warnings").arg(m_more));
    return all;
}

} // namespace HexMap
