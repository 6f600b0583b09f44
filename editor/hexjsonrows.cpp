// SPDX-License-Identifier: MIT
#include "hexjsonrows.h"

#include <QCoreApplication>
#include <QStringList>

namespace HexMap::Editor {

namespace {

// Adds a second HexJSON entry to a file dialog's filter list and turns the entry picked back into
// options. Both directions use the one translated string built here, so they agree.
QString rowsDownFilter()
{
    return QCoreApplication::translate("HexJsonRows", "HexJSON, rows running down as earlier versions "
                                                      "wrote (*.hexjson)");
}

} // namespace

QString withHexJsonRowsDownFilter(const QString &filters)
{
    QStringList list = filters.split(QStringLiteral(";;"));
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).endsWith(QLatin1String("(*.hexjson)"))) {
            list.insert(i + 1, rowsDownFilter());
            // The new entry has the same ending, so going on would match it in turn and insert
            // again without end.
            break;
        }
    return list.join(QStringLiteral(";;"));
}

MapFileOptions mapFileOptionsForFilter(const QString &selectedFilter)
{
    MapFileOptions options;
    options.hexJsonRowsDown = selectedFilter == rowsDownFilter();
    return options;
}

} // namespace HexMap::Editor
