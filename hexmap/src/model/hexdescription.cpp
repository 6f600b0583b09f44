// SPDX-License-Identifier: MIT
#include "hexdescription.h"

#include <QCoreApplication>
#include <QStringList>

#include "hexmap/labelformat.h"
#include "hexmap/map.h"

namespace HexMap {

namespace {

// The file's words, under the context lupdate files them in.
struct Words
{
    Q_DECLARE_TR_FUNCTIONS(HexMap::MapView)
};

} // namespace

QString hexName(QPoint columnRow)
{
    return Words::tr("Column %1, row %2").arg(columnRow.x()).arg(columnRow.y());
}

QString hexDetails(const Map &map, QPoint columnRow)
{
    QStringList lines;
    if (!map.contains(columnRow))
        return {};
    const Cell cell = map.cell(columnRow);
    // The hex's number stays in view when a name typed on the hex hides
    // it on the map.
    const QString number = formatHexLabel(map.style().labelFormat, columnRow.x(), columnRow.y());
    if (!number.isEmpty())
        lines << Words::tr("Label %1").arg(number);
    if (!cell.label.isEmpty())
        lines << Words::tr("Name %1").arg(cell.label);
    if (cell.fill.isValid())
        lines << Words::tr("Fill %1").arg(cell.fill.name());
    const QVector<Terrain> terrains = map.terrains();
    if (cell.terrain >= 0 && cell.terrain < terrains.size())
        lines << Words::tr("Terrain %1").arg(terrains.at(cell.terrain).name);
    if (cell.value != 0)
        lines << Words::tr("Value %1").arg(cell.value);
    if (cell.rivers)
        lines << Words::tr("River");
    if (cell.borders)
        lines << Words::tr("Border");
    if (cell.roads)
        lines << Words::tr("Road");
    return lines.join(QLatin1Char('\n'));
}

QString hexDescription(const Map &map, QPoint columnRow)
{
    QString text = hexName(columnRow);
    const QString details = hexDetails(map, columnRow);
    if (!details.isEmpty())
        text += QLatin1Char('\n') + details;
    return text;
}

} // namespace HexMap
