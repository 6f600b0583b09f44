// SPDX-License-Identifier: MIT
// Writes the ".hexmap" document format (docs/hexmap-format.md): one CBOR map
// whose keys come in a fixed order, the cells packed chunk by chunk; in
// version 2 for a map that uses nothing of version 3.

#include <QCborMap>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QFileDevice>

#include "hexmap/documentformat.h"

#include "hexmapcellwriter.h"
#include "hexmapformat.h"
#include "hexmaplayerwriter.h"
#include "hexmapvaluewriter.h"
#include "hexmapversion.h"

namespace HexMap {

namespace {

using namespace HexMapFormat;

// Serialises a whole map into a byte array, which the function at the end then hands to the device
// in one go. write() first settles the version, then emits the top-level keys in order, calling a
// helper for each larger section. The stream and the value writer on top of it append to the same
// output, so calls to the two can be mixed but their order is the order in the file. Some helpers
// write their own key and others expect the caller to have written it, which matters when a
// section is moved or added.
class DocumentWriter
{
public:
    explicit DocumentWriter(QByteArray &bytes)
        : w(&bytes)
        , out(w)
    {
    }

    void write(const Map &map);

private:
    void writeLayout(const HexLayout &layout);
    void writeStyle(const MapStyle &style);
    void writeTerrains(const QVector<Terrain> &terrains);
    void writeTerrainArt(const Terrain &terrain);
    void writeHexProperties(const Map &map);
    void writeSheet(const MapSheet &sheet);
    void writeSymbolSets(const QVector<SymbolSetSource> &sets);

    // Must stay declared before out, which keeps a reference to it: members are initialised in the
    // order of their declaration.
    QCborStreamWriter w;
    HexMapValueWriter out;
};

void DocumentWriter::write(const Map &map)
{
    // Found before anything is written, because the version stands ahead of the content that
    // decides it.
    const quint64 fileVersion = versionFor(map);
    // A CBOR tag applies to the item that follows, so it has to come directly before the map is
    // opened.
    w.append(QCborTag(selfDescribeTag));
    // Opened without a count, as the number of keys depends on the map; endMap() closes it.
    w.startMap();
    out.key("format");
    out.text(formatName());
    out.key("version");
    w.append(fileVersion);
    out.key("columns");
    w.append(qint64(map.columns()));
    out.key("rows");
    w.append(qint64(map.rows()));
    out.key("layout");
    writeLayout(map.layout());
    out.key("style");
    writeStyle(map.style());
    out.key("terrains");
    writeTerrains(map.terrains());
    // Asked separately from the version: a map with plain layers but a terrain symbol gets the
    // newer version and still keeps its cells and picture in the top-level keys.
    const bool plainLayers = hasPlainLayers(map);
    if (plainLayers) {
        // The layers of a version 2 file: its picture and one cell layer.
        const CellLayer cells(map.layer(map.indexOfFirstLayer(LayerKind::Cells)));
        out.key("picture");
        out.picture(map.picture());
        out.key("chunks");
        writeChunks(out, cells);
        out.key("labels");
        writeLabels(out, cells);
    }
    // Comes between the two ways of writing layers, so the key follows "labels" in one case and
    // precedes "layers" in the other.
    writeHexProperties(map);
    if (!plainLayers) {
        out.key("layers");
        writeLayers(out, map);
    }
    if (map.sheet() != MapSheet())
        writeSheet(map.sheet());
    if (!map.symbolSets().isEmpty())
        writeSymbolSets(map.symbolSets());
    // A version 2 file keeps no next id: a map without items gives ids from
    // 1 again.
    const ItemId highest = highestItemId(map);
    // If the highest item is 7, a next id of 8 follows from the items and is not written. A next
    // id of 10 is, as 8 and 9 would otherwise be given out again. Without items the highest is 0,
    // and a next id of 1 needs no key.
    if (fileVersion >= layersVersion && map.nextItemId() > highest + 1) {
        out.key("nextItemId");
        w.append(quint64(map.nextItemId()));
    }
    w.endMap();
}

void DocumentWriter::writeLayout(const HexLayout &layout)
{
    w.startMap(4);
    out.key("orientation");
    // Tests for one value only, so anything but FlatTop is written as "pointy-top"; the stagger
    // below works the same way.
    out.text(layout.orientation() == Orientation::FlatTop ? QStringLiteral("flat-top")
                                                          : QStringLiteral("pointy-top"));
    out.key("stagger");
    out.text(layout.stagger() == Stagger::StaggerOdd ? QStringLiteral("odd") : QStringLiteral("even"));
    out.key("size");
    out.size(layout.size());
    out.key("origin");
    out.point(layout.origin());
    w.endMap();
}

void DocumentWriter::writeStyle(const MapStyle &style)
{
    // The label keys of version 3 only where they are not the default.
    static const MapStyle plain;
    const bool layout = style.labelLayout != plain.labelLayout;
    const bool contrast = style.labelContrast != plain.labelContrast;
    const bool nameScale = style.minimumNameScale != plain.minimumNameScale;
    const bool rivers = style.riverLooks != plain.riverLooks;
    const bool borders = style.borderLooks != plain.borderLooks;
    const bool roads = style.roadLooks != plain.roadLooks;
    // Nine keys are always written and each flag adds one, so a style that changes only its rivers
    // gives 10. A new key needs its place in this sum, or the map would not match its stated
    // length.
    w.startMap(9 + int(layout) + int(contrast) + int(nameScale) + int(rivers) + int(borders)
               + int(roads));
    out.key("hexColor");
    out.color(style.hexColor);
    out.key("backgroundColor");
    out.color(style.backgroundColor);
    out.key("lineColor");
    out.color(style.lineColor);
    out.key("labelColor");
    out.color(style.labelColor);
    out.key("bevel");
    w.append(style.bevel);
    out.key("showLabels");
    w.append(style.showLabels);
    out.key("gridOn");
    w.append(style.gridOn);
    out.key("labelFont");
    // The text form of QFont, which readFont() parses again.
    out.text(style.labelFont.toString());
    out.key("labelFormat");
    out.text(style.labelFormat);
    if (layout) {
        out.key("labelLayout");
        // The enum value is the index, so the table of names must keep the order of the enum; the
        // same holds for the contrast names below.
        out.text(QLatin1String(labelLayoutNames[int(style.labelLayout)]));
    }
    if (contrast) {
        out.key("labelContrast");
        out.text(QLatin1String(labelContrastNames[int(style.labelContrast)]));
    }
    if (nameScale) {
        out.key("minimumNameScale");
        w.append(double(style.minimumNameScale));
    }
    // Writes the key as well as the array, so it is called only for looks that differ from the
    // default. The array is written whole even if just one of its entries was changed.
    const auto looks = [&](const char *key, const SideFeatureLooks &each) {
        out.key(key);
        w.startArray(quint64(each.size()));
        for (const SideFeatureLook &look : each) {
            w.startMap(2);
            out.key("color");
            out.color(look.color);
            out.key("width");
            w.append(double(look.width));
            w.endMap();
        }
        w.endArray();
    };
    if (rivers)
        looks("riverLooks", style.riverLooks);
    if (borders)
        looks("borderLooks", style.borderLooks);
    if (roads)
        looks("roadLooks", style.roadLooks);
    w.endMap();
}

void DocumentWriter::writeTerrains(const QVector<Terrain> &terrains)
{
    w.startArray(quint64(terrains.size()));
    for (const Terrain &terrain : terrains) {
        const bool art = hasTerrainArt(terrain);
        // With art the number of keys is settled only in writeTerrainArt(), so the map is left
        // open-ended. Without it the three keys below are the complete map.
        if (art)
            w.startMap();
        else
            w.startMap(3);
        out.key("name");
        out.text(terrain.name);
        out.key("color");
        out.color(terrain.color);
        out.key("movementCost");
        w.append(terrain.movementCost);
        if (art)
            writeTerrainArt(terrain);
        w.endMap();
    }
    w.endArray();
}

// Adds its keys to the terrain map that writeTerrains() has opened and will close, so it must not
// open or end that map itself.
void DocumentWriter::writeTerrainArt(const Terrain &terrain)
{
    if (!terrain.images.isEmpty()) {
        out.key("images");
        w.startArray(quint64(terrain.images.size()));
        for (const TerrainImage &image : terrain.images) {
            const bool part = !image.image.sourceRect.isNull();
            const bool sized = image.size != TerrainImage().size;
            const bool moved = !image.offset.isNull();
            // The flags used for the count also guard the keys below, which keeps the two in step.
            // An image with its own size and offset but no source rectangle gives 1 + 0 + 1 + 1 =
            // 3.
            w.startMap(1 + int(part) + int(sized) + int(moved));
            out.key("fileName");
            out.text(image.image.fileName);
            if (part) {
                out.key("sourceRect");
                out.rect(image.image.sourceRect);
            }
            if (sized) {
                out.key("size");
                out.size(image.size);
            }
            if (moved) {
                out.key("offset");
                out.point(image.offset);
            }
            w.endMap();
        }
        w.endArray();
    }
    if (!terrain.symbol.isEmpty()) {
        out.key("symbol");
        out.text(terrain.symbol);
    }
    // The pattern is stored by name, and an empty name means there is nothing to write.
    const QString pattern = patternName(terrain.pattern);
    if (!pattern.isEmpty()) {
        out.key("pattern");
        out.text(pattern);
    }
    if (terrain.patternColor.isValid()) {
        out.key("patternColor");
        out.color(terrain.patternColor);
    }
}

// Only maps that have hex properties (fields of another format) get the
// key, as [column, row, {name: value}] items.
void DocumentWriter::writeHexProperties(const Map &map)
{
    // A first pass only finds out whether there is anything to write, since the key has to precede
    // the items.
    bool any = false;
    map.forEachHexProperties([&](QPoint, const QVariantMap &) { any = true; });
    if (!any)
        return;
    out.key("hexProperties");
    // Left open-ended because the first pass does not count the items.
    w.startArray();
    map.forEachHexProperties([&](QPoint columnRow, const QVariantMap &properties) {
        w.startArray(3);
        w.append(qint64(columnRow.x()));
        w.append(qint64(columnRow.y()));
        out.properties(properties);
        w.endArray();
    });
    w.endArray();
}

void DocumentWriter::writeSheet(const MapSheet &sheet)
{
    out.key("sheet");
    // Open-ended, as any of the three keys may be left out. The caller comes here only for a sheet
    // that differs from the default one.
    w.startMap();
    if (!sheet.title.isEmpty()) {
        out.key("title");
        out.text(sheet.title);
    }
    if (sheet.hexDistance != 0) {
        out.key("hexDistance");
        w.append(sheet.hexDistance);
    }
    if (!sheet.distanceUnit.isEmpty()) {
        out.key("distanceUnit");
        out.text(sheet.distanceUnit);
    }
    w.endMap();
}

void DocumentWriter::writeSymbolSets(const QVector<SymbolSetSource> &sets)
{
    out.key("symbolSets");
    // An array of maps rather than one map by name, so the order of the sets is kept.
    w.startArray(quint64(sets.size()));
    for (const SymbolSetSource &set : sets) {
        w.startMap(2);
        out.key("name");
        out.text(set.name);
        out.key("folder");
        out.text(set.folder);
        w.endMap();
    }
    w.endArray();
}

} // namespace

bool writeHexMapDocument(const Map &map, QIODevice &device, QString *errorString)
{
    // Asked before any work is done; an empty text means the size can be written. The caller may
    // pass no errorString, so it is tested before each use.
    const QString refusal = HexMapFormat::refusalToWrite(map.columns(), map.rows());
    if (!refusal.isEmpty()) {
        if (errorString)
            *errorString = refusal;
        return false;
    }
    // The document is completed in memory first, so the device receives nothing until the whole
    // map has been encoded.
    QByteArray bytes;
    DocumentWriter(bytes).write(map);
    if (!device.isWritable()) {
        if (errorString)
            *errorString = QStringLiteral("the device is not open for writing");
        return false;
    }
    // A short write counts as a failure, as does the -1 of an error. Part of the document may
    // already be on the device by then.
    if (device.write(bytes) != bytes.size()) {
        if (errorString)
            *errorString = device.errorString();
        return false;
    }
    return true;
}

} // namespace HexMap
