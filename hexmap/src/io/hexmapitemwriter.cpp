// SPDX-License-Identifier: MIT
#include "hexmapitemwriter.h"

#include "hexmapformat.h"

namespace HexMap {

using namespace HexMapFormat;

namespace {

// Writes an item layer as up to three arrays, one for each type of item, into a CBOR map the
// caller has already opened. Each item becomes a map that begins with its id and position, which
// the reader demands, followed by the fields that differ from a default-constructed item. The
// reader starts from the same defaults, so an omitted key comes back unchanged. This makes the
// defaults part of the format: altering one alters what existing files mean.
void writeCommon(HexMapValueWriter &out, ItemId id, const MapPosition &position)
{
    out.key("id");
    out.stream().append(quint64(id));
    if (position.isHex()) {
        out.key("hex");
        out.hex(position.columnRow());
    } else {
        out.key("point");
        out.point(position.point());
    }
}

void writeSymbol(HexMapValueWriter &out, const SymbolItem &item)
{
    QCborStreamWriter &w = out.stream();
    // Default item to compare with, so that the defaults are not spelled out a second time here.
    const SymbolItem plain;
    w.startMap();
    writeCommon(out, item.id, item.position);
    if (item.symbol != plain.symbol) {
        out.key("symbol");
        out.text(item.symbol);
    }
    if (item.scale != plain.scale) {
        out.key("scale");
        w.append(item.scale);
    }
    if (item.rotation != plain.rotation) {
        out.key("rotation");
        w.append(item.rotation);
    }
    // An invalid colour means that the symbol has none of its own, and the missing key keeps it
    // that way.
    if (item.color.isValid()) {
        out.key("color");
        out.color(item.color);
    }
    w.endMap();
}

void writeText(HexMapValueWriter &out, const TextItem &item)
{
    QCborStreamWriter &w = out.stream();
    const TextItem plain;
    w.startMap();
    writeCommon(out, item.id, item.position);
    if (item.text != plain.text) {
        out.key("text");
        out.text(item.text);
    }
    if (item.font != plain.font) {
        out.key("font");
        // The font travels as QFont's own text form, which fontFromDescription describes the
        // reading of.
        out.text(item.font.toString());
    }
    if (item.size != plain.size) {
        out.key("size");
        w.append(item.size);
    }
    // Compared with the default rather than tested for validity, unlike the halo below, whose
    // absence is an invalid colour.
    if (item.color != plain.color) {
        out.key("color");
        out.color(item.color);
    }
    if (item.haloColor.isValid()) {
        out.key("haloColor");
        out.color(item.haloColor);
    }
    if (item.rotation != plain.rotation) {
        out.key("rotation");
        w.append(item.rotation);
    }
    if (item.box != plain.box) {
        out.key("box");
        out.size(item.box);
    }
    if (item.alignment != plain.alignment) {
        out.key("alignment");
        // Written as an unsigned number because readAlignment accepts no other kind. The values
        // are Qt's own alignment bits.
        w.append(quint64(item.alignment.toInt()));
    }
    if (!item.path.isEmpty()) {
        out.key("path");
        out.path(item.path);
    }
    w.endMap();
}

void writeObject(HexMapValueWriter &out, const MapObject &object)
{
    QCborStreamWriter &w = out.stream();
    const MapObject plain;
    w.startMap();
    writeCommon(out, object.id, object.position);
    if (!object.name.isEmpty()) {
        out.key("name");
        out.text(object.name);
    }
    if (!object.kind.isEmpty()) {
        out.key("kind");
        out.text(object.kind);
    }
    if (object.shape != plain.shape) {
        out.key("shape");
        // Shapes are stored by word, not by enum number, so reordering the enum does not change
        // what files mean.
        out.text(shapeName(object.shape));
    }
    if (object.size != plain.size) {
        out.key("size");
        out.size(object.size);
    }
    if (object.rotation != plain.rotation) {
        out.key("rotation");
        w.append(object.rotation);
    }
    if (!object.polygon.isEmpty()) {
        out.key("polygon");
        out.path(object.polygon);
    }
    if (object.image != plain.image) {
        out.key("image");
        out.tileImage(object.image);
    }
    if (!object.symbol.isEmpty()) {
        out.key("symbol");
        out.text(object.symbol);
    }
    if (!object.footprint.isEmpty()) {
        out.key("footprint");
        out.footprint(object.footprint);
    }
    if (!object.properties.isEmpty()) {
        out.key("properties");
        out.properties(object.properties);
    }
    w.endMap();
}

} // namespace

void writeItems(HexMapValueWriter &out, const ItemLayer &layer)
{
    // Fetched once and walked for each type, so items of one type keep the layer's order among
    // themselves, though the order between types is not kept.
    const QVector<ItemId> ids = layer.ids();
    // Opens the key and its array only at the first item of the type, so a type without items
    // leaves no trace in the file. The array declares no length, as the number of matches is not
    // known by then.
    const auto writeAll = [&](const char *key, ItemType type, auto write) {
        bool any = false;
        for (ItemId id : ids)
            if (layer.itemType(id) == type) {
                if (!any) {
                    out.key(key);
                    out.stream().startArray();
                    any = true;
                }
                write(id);
            }
        if (any)
            out.stream().endArray();
    };
    // The order of the three calls sets the order of the keys in the file. Each lambda fetches the
    // item by the accessor of its type, which the test in writeAll has already matched.
    writeAll("symbols", ItemType::Symbol, [&](ItemId id) { writeSymbol(out, layer.symbol(id)); });
    writeAll("texts", ItemType::Text, [&](ItemId id) { writeText(out, layer.text(id)); });
    writeAll("objects", ItemType::Object, [&](ItemId id) { writeObject(out, layer.object(id)); });
}

} // namespace HexMap
