// SPDX-License-Identifier: MIT
#include "cellclipboard.h"

#include <QBuffer>
#include <QMimeData>

#include <algorithm>

#include "hexmap/documentformat.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

namespace {

// The copied cells stand on a map just large enough to hold their axial
// offsets: column/row on a flat-top, odd-stagger grid of that size, with the
// offsets recovered on paste from the same grid.
constexpr Orientation carrierOrientation = Orientation::FlatTop;
// copyCells and pasteCells both convert with this pair, so a change to either constant would make
// cells already on the clipboard land in other places.
constexpr Stagger carrierStagger = Stagger::StaggerOdd;

// Sorting gives the anchor a fixed rule, since a QSet iterates in no set order: the topmost row
// wins, then the leftmost column, so (4,2) comes before (1,3). The selection must not be empty, as
// first() needs an element; copyCells checks that beforehand.
QPoint firstHex(const QSet<QPoint> &selection)
{
    QVector<QPoint> sorted(selection.cbegin(), selection.cend());
    std::sort(sorted.begin(), sorted.end(), [](QPoint a, QPoint b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
    return sorted.first();
}

} // namespace

// Works in two passes: the first measures how far the offsets reach as carrier columns and rows,
// the second writes the cells, shifted, onto a map of that size. Returns null for an empty
// selection or a failed write; otherwise the caller owns the data.
QMimeData *copyCells(const Map &map, const QSet<QPoint> &selection, int layer)
{
    if (selection.isEmpty())
        return nullptr;
    if (layer < 0)
        layer = map.indexOfFirstLayer(LayerKind::Cells);
    const HexGrid grid = map.grid();
    const Hex anchor = grid.toHex(firstHex(selection));
    // Offsets to carrier column/rows; shift them so all are on a grid.
    int minColumn = 1, minRow = 1, maxColumn = 1, maxRow = 1;
    QVector<QPair<Hex, Cell>> offsets;
    for (const QPoint hex : selection) {
        const Hex offset = grid.toHex(hex) - anchor;
        offsets << qMakePair(offset, map.cell(layer, hex));
        const QPoint carrier = columnRowFromHex(offset, carrierOrientation, carrierStagger);
        minColumn = std::min(minColumn, carrier.x());
        minRow = std::min(minRow, carrier.y());
        maxColumn = std::max(maxColumn, carrier.x());
        maxRow = std::max(maxRow, carrier.y());
    }
    // Shift by an even number of columns so the stagger pattern is kept.
    const int shiftColumns = 1 - minColumn + ((1 - minColumn) % 2 != 0 ? 1 : 0);
    // Columns carry the stagger, so their shift alone must be even: with minColumn -2 the plain
    // shift of 3 becomes 4 and that column lands at 2; with minColumn -1 the shift stays 2 and it
    // lands at 1. Rows can move by any number.
    const int shiftRows = 1 - minRow;
    Map carrier(maxColumn + shiftColumns, maxRow + shiftRows,
                HexLayout::regular(carrierOrientation, carrierStagger, 10));
    carrier.setTerrains(map.terrains());
    for (const auto &[offset, cell] : offsets) {
        const QPoint at = columnRowFromHex(offset, carrierOrientation, carrierStagger)
            + QPoint(shiftColumns, shiftRows);
        // An empty cell is copied too: pasting clears that hex.
        QVariantMap marker;
        marker.insert(QStringLiteral("copied"), true);
        carrier.setHexProperties(at, marker);
        carrier.setCell(at, cell);
    }
    // The anchor is one of the selected hexes, so it already bears the copied mark. Its properties
    // are read back and extended, because setting a map with the anchor mark alone would lose the
    // other one.
    QVariantMap anchorMarker = carrier.hexProperties(
        columnRowFromHex(Hex(), carrierOrientation, carrierStagger) + QPoint(shiftColumns, shiftRows));
    anchorMarker.insert(QStringLiteral("anchor"), true);
    carrier.setHexProperties(columnRowFromHex(Hex(), carrierOrientation, carrierStagger)
                                 + QPoint(shiftColumns, shiftRows),
                             anchorMarker);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!writeHexMapDocument(carrier, buffer))
        return nullptr;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(cellsMimeType), buffer.data());
    QStringList text;
    for (const QPoint hex : selection)
        text << QStringLiteral("%1,%2").arg(hex.x()).arg(hex.y());
    // The set's order can differ from run to run, so the list is sorted, as text: 10,2 comes
    // before 2,1.
    text.sort();
    data->setText(text.join(QLatin1Char('\n')));
    return data;
}

// Looks at the format alone; data that claims the format but cannot be read is turned away in
// pasteCells.
bool canPaste(const QMimeData *data)
{
    return data && data->hasFormat(QString::fromLatin1(cellsMimeType));
}

QVector<QPoint> pasteCells(MapDocument &document, const QMimeData &data, QPoint anchor, int layer)
{
    QVector<QPoint> written;
    if (layer < 0)
        layer = document.map().indexOfFirstLayer(LayerKind::Cells);
    if (!canPaste(&data) || !document.map().contains(anchor))
        return written;
    QBuffer buffer;
    buffer.setData(data.data(QString::fromLatin1(cellsMimeType)));
    buffer.open(QIODevice::ReadOnly);
    const MapReadResult read = readHexMapDocument(buffer);
    if (!read.ok())
        return written;
    const Map &carrier = read.map;
    QPoint carrierAnchor;
    QVector<QPoint> copied;
    carrier.forEachHexProperties([&](QPoint at, const QVariantMap &properties) {
        copied << at;
        if (properties.value(QStringLiteral("anchor")).toBool())
            carrierAnchor = at;
    });
    // copyCells puts its cells at columns and rows from 1 up, so a point still at (0, 0) means no
    // hex bore the anchor mark.
    if (carrierAnchor.isNull())
        return written;
    const Hex carrierOrigin = hexFromColumnRow(carrierAnchor, carrierOrientation, carrierStagger);
    const HexGrid grid = document.map().grid();
    const Hex target = grid.toHex(anchor);
    const bool sameTerrains = carrier.terrains() == document.map().terrains();
    QVector<QPair<QPoint, Cell>> cells;
    for (const QPoint at : copied) {
        // The shift added in copyCells is part of both places and cancels out here, leaving the
        // axial step from the anchor, which is then taken from the target hex.
        const Hex offset = hexFromColumnRow(at, carrierOrientation, carrierStagger) - carrierOrigin;
        const QPoint to = grid.toColumnRow(target + offset);
        if (!document.map().contains(to))
            continue;
        Cell cell = carrier.cell(at);
        // A terrain means something only in the palette it came from.
        if (!sameTerrains && cell.terrain >= document.map().terrains().size())
            cell.terrain = -1;
        cells << qMakePair(to, cell);
        written << to;
    }
    document.setCells(layer, cells, QObject::tr("Paste"));
    return written;
}

} // namespace HexMap::Editor
