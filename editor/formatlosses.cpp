// SPDX-License-Identifier: MIT
#include "formatlosses.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "editorlook.h"
#include "hexmap/hexjsonformat.h"

namespace HexMap::Editor {

namespace {

// The file's words, under the context lupdate files them in.
struct Words
{
    Q_DECLARE_TR_FUNCTIONS(FormatLosses)
};

// Each field counts hexes that carry something, not the things themselves, as the messages speak
// of "%n hexes".
struct CellCounts
{
    qint64 labels = 0;
    qint64 values = 0;
    qint64 sides = 0;
    qint64 terrains = 0;
    qint64 controlCharacters = 0;
};

// XML 1.0 allows only tab, line feed and carriage return below 0x20, so the other characters there
// cannot be written to a TMX file.
bool hasControlCharacters(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r'))
            return true;
    return false;
}

CellCounts countCells(const Map &map)
{
    CellCounts counts;
    map.forEachCell([&](QPoint, const Cell &cell) {
        counts.labels += cell.label.isEmpty() ? 0 : 1;
        counts.values += cell.value == 0 ? 0 : 1;
        // The three side masks are joined first, so a hex with both a river and a road counts
        // once.
        counts.sides += (cell.rivers | cell.borders | cell.roads) == 0 ? 0 : 1;
        counts.terrains += cell.terrain >= 0 ? 1 : 0;
        counts.controlCharacters += hasControlCharacters(cell.label) ? 1 : 0;
    });
    return counts;
}

// The same entries in any order: reopening builds the palette anew.
bool samePalette(const QVector<Terrain> &a, const QVector<Terrain> &b)
{
    if (a.size() != b.size())
        return false;
    for (const Terrain &terrain : a)
        if (!b.contains(terrain))
            return false;
    return true;
}

// Four significant digits, for messages only: 34.641 becomes "34.64".
QString number(qreal value)
{
    return QString::number(value, 'g', 4);
}

// HexJSON holds where each hex is and its colour; the rest is what a read
// of it gives every map.
void hexJsonLosses(const Map &map, FormatLosses &out)
{
    const CellCounts counts = countCells(map);
    // The style is compared with the one the editor itself would give this map, so an untouched
    // look is not reported as a loss.
    if (map.style() != editorStyleFor(map))
        out.lost << Words::tr("the map's look: hex, outline and background colours, and the hex numbers");
    // The palette counts as kept when building one from the map's colours gives the same entries,
    // since that needs nothing from the file but colours.
    if (!map.terrains().isEmpty() && !samePalette(map.terrains(), paletteFromColours(map)))
        out.lost << Words::tr("the terrain palette (%n terrains, with their names and movement costs)", nullptr,
                       int(map.terrains().size()));
    if (counts.terrains > 0)
        out.lost << Words::tr("which terrain %n hexes are: they keep only its colour", nullptr,
                       int(counts.terrains));
    const Orientation orientation = map.layout().orientation();
    const QSizeF readSize = HexJsonOptions().hexSize;
    // The default hex size is given for flat-top hexes; pointy-top ones have width and height
    // swapped.
    const QSizeF expected = orientation == Orientation::FlatTop ? readSize : readSize.transposed();
    // An origin away from zero is a loss even at the default size, because the grid would open in
    // another place.
    if (map.layout().size() != expected || !map.layout().origin().isNull())
        out.lost << Words::tr("the hex size and where the grid lies (HexJSON has none: the map opens "
                       "with hexes of %1 x %2)")
                        .arg(number(2 * expected.width()), number(2 * expected.height()));
    if (!map.picture().fileName.isEmpty())
        out.lost << Words::tr("the background picture (%1)").arg(QFileInfo(map.picture().fileName).fileName());
    if (counts.labels > 0)
        out.lost << Words::tr("the names typed on %n hexes", nullptr, int(counts.labels));
    if (counts.values > 0)
        out.lost << Words::tr("the values of %n hexes", nullptr, int(counts.values));
    if (counts.sides > 0)
        out.lost << Words::tr("the rivers, borders and roads of %n hexes", nullptr, int(counts.sides));
}

// Tile sizes as the TMX writer makes them: whole pixels, a side length
// and a short side that are even.
QSize tmxTile(const HexLayout &layout, bool *exact)
{
    // Half extents: the long half runs to a corner and equals the side length in a regular hex,
    // the short half runs to a flat side. Orientation decides which of them is the width.
    const QSizeF size = layout.size();
    const bool flat = layout.orientation() == Orientation::FlatTop;
    const qreal longHalf = flat ? size.width() : size.height();
    const qreal shortHalf = flat ? size.height() : size.width();
    // Halving, rounding and doubling gives an even number, and qMax keeps it at 2 or more. A
    // flat-top size of 20 x 17.32 gives side 2 * 10 = 20 and across 2 * 17 = 34, so a tile of 40 x
    // 34; it is not exact, because 17.32 is not 17.
    const int side = 2 * qMax(1, qRound(longHalf / 2));
    const int across = 2 * qMax(1, qRound(shortHalf));
    *exact = longHalf == side && shortHalf == across / 2;
    return flat ? QSize(2 * side, across) : QSize(across, 2 * side);
}

// TMX keeps everything for this editor; other editors show only the tiles.
void tmxLosses(const Map &map, FormatLosses &out)
{
    const CellCounts counts = countCells(map);
    // Starts from the labels counted per hex and adds the terrain names, so a hex label counts
    // once however many such characters it holds.
    qint64 names = counts.controlCharacters;
    for (const Terrain &terrain : map.terrains())
        names += hasControlCharacters(terrain.name) ? 1 : 0;
    if (names > 0)
        out.lost << Words::tr("control characters (invisible characters a TMX file cannot hold) in %n "
                       "labels or names", nullptr, int(names));
    bool exact = false;
    const QSize tile = tmxTile(map.layout(), &exact);
    // Goes to elsewhere rather than lost: reopening here restores the exact size, and only other
    // programs see the rounded tile.
    if (!exact) {
        const QSizeF size = map.layout().size();
        out.elsewhere << Words::tr("Tiled works in whole pixels: there the hexes are %1 x %2 pixels "
                            "instead of %3 x %4 here, so over many hexes its grid drifts from "
                            "yours (and from a traced picture). This editor reads the exact size "
                            "back.")
                             .arg(tile.width())
                             .arg(tile.height())
                             .arg(number(2 * size.width()), number(2 * size.height()));
    }
    if (!map.picture().fileName.isEmpty() && map.picture().scale != QSizeF(1, 1))
        out.elsewhere << Words::tr("Tiled shows the background picture at its own size, not scaled to "
                            "the grid as here.");
    // Shown hex numbers are enough for this notice, even when no hex has a label or a side.
    if (counts.labels > 0 || counts.sides > 0 || map.style().showLabels)
        out.elsewhere << Words::tr("Tiled shows the hexes' colours only: no outlines, hex numbers, "
                            "names, rivers, borders or roads.");
}

} // namespace

// Chooses by the file name's extension alone, lowercased so that "MAP.TMX" counts as TMX; the file
// is not opened. Any other extension returns an empty result with no format name. What the file
// cannot hold goes to lost, what only other programs miss goes to elsewhere.
FormatLosses formatLosses(const Map &map, const QString &fileName)
{
    FormatLosses out;
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("hexjson")) {
        out.format = Words::tr("HexJSON");
        hexJsonLosses(map, out);
    } else if (extension == QLatin1String("tmx")) {
        out.format = Words::tr("TMX");
        tmxLosses(map, out);
    }
    return out;
}

} // namespace HexMap::Editor
