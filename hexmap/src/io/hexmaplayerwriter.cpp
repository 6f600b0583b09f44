// SPDX-License-Identifier: MIT
#include "hexmaplayerwriter.h"

#include "hexmapcellwriter.h"
#include "hexmapformat.h"
#include "hexmapitemwriter.h"

namespace HexMap {

using namespace HexMapFormat;

namespace {

// Writes the array of layers, one CBOR map for each, in the map's order. Every layer gives its
// kind first, then its attributes, then its content, which is the order the layer reader insists
// on. Values at their default are left out, and the reader ends up with the same defaults because
// it starts from a fresh layer of that kind.
void writeAttributes(HexMapValueWriter &out, const Layer &layer)
{
    QCborStreamWriter &w = out.stream();
    // A picture layer's visibility and opacity are its picture's.
    const bool picture = layer.kind() == LayerKind::Picture;
    if (!layer.name().isEmpty()) {
        out.key("name");
        out.text(layer.name());
    }
    if (!picture && !layer.isVisible()) {
        out.key("visible");
        w.append(false);
    }
    if (layer.isLocked()) {
        out.key("locked");
        w.append(true);
    }
    if (!picture && layer.opacity() != 1) {
        out.key("opacity");
        w.append(layer.opacity());
    }
    if (!layer.offset().isNull()) {
        out.key("offset");
        out.point(layer.offset());
    }
    if (!layer.groupPath().isEmpty()) {
        out.key("groupPath");
        // The array is written with its length up front, so exactly that many texts must follow.
        w.startArray(quint64(layer.groupPath().size()));
        for (const QString &group : layer.groupPath())
            out.text(group);
        w.endArray();
    }
    if (!layer.properties().isEmpty()) {
        out.key("properties");
        out.properties(layer.properties());
    }
}

void writeContent(HexMapValueWriter &out, const Layer &layer)
{
    // An empty layer writes no content key at all; its "kind" alone is enough for the reader to
    // create it.
    switch (layer.kind()) {
    case LayerKind::Cells: {
        const CellLayer cells(layer);
        if (cells.cellCount() > 0) {
            out.key("chunks");
            writeChunks(out, cells);
        }
        if (hasLabels(cells)) {
            out.key("labels");
            writeLabels(out, cells);
        }
        break;
    }
    case LayerKind::Picture: {
        const MapPicture picture = PictureLayer(layer).picture();
        if (picture != MapPicture()) {
            out.key("picture");
            out.picture(picture);
        }
        break;
    }
    case LayerKind::Symbols:
    case LayerKind::Text:
    case LayerKind::Objects: writeItems(out, ItemLayer(layer)); break;
    }
}

} // namespace

void writeLayers(HexMapValueWriter &out, const Map &map)
{
    QCborStreamWriter &w = out.stream();
    w.startArray(quint64(map.layerCount()));
    for (const Layer &layer : map.layers()) {
        // Opened without a length, because the number of keys depends on which attributes and
        // content are left out.
        w.startMap();
        // Must stay the first key: the reader refuses any attribute or content that comes before
        // it.
        out.key("kind");
        out.text(layerKindName(layer.kind()));
        writeAttributes(out, layer);
        writeContent(out, layer);
        w.endMap();
    }
    w.endArray();
}

} // namespace HexMap
