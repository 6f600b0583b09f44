// SPDX-License-Identifier: MIT
#include "hexmaplayerreader.h"

#include <memory>

#include "hexmapcellreader.h"
#include "hexmapformat.h"
#include "hexmapitemreader.h"

namespace HexMap {

using namespace HexMapFormat;

namespace {

// Turns each map of the "layers" array into a layer on top of the map being read. The "kind" key
// creates a detached layer value, attribute handlers change that value, and the first content key,
// or the end of the layer's map, inserts it. Cells and items are then read into the map by the
// layer's index, so the handlers enforce the order kind, attributes, content. The handlers, the
// cell reader and the item reader all advance one shared cursor, and a false return ends the read.
// The count of cell layers and the highest item id are gathered along the way for the caller.
Layer emptyLayerOf(LayerKind kind)
{
    switch (kind) {
    case LayerKind::Cells: return CellLayer();
    case LayerKind::Picture: return PictureLayer();
    case LayerKind::Symbols: return SymbolLayer();
    case LayerKind::Text: return TextLayer();
    case LayerKind::Objects: return ObjectLayer();
    }
    // Reached only by a value outside the cases above. The default layer is the same invalid one
    // that Pending starts with.
    return Layer();
}

} // namespace

HexMapLayerReader::HexMapLayerReader(CborCursor &cursor, Map &map, quint64 fileVersion)
    : c(cursor)
    , v(cursor)
    , m_map(map)
    , m_version(fileVersion)
{
}

bool HexMapLayerReader::readLayers()
{
    return c.readItems([this] { return readLayer(); }, mostLayers, "layers");
}

bool HexMapLayerReader::readKind(Pending &pending)
{
    // Taken before the text is read, so that the error points at the kind's name and not at the
    // byte after it.
    const qint64 at = c.offset();
    QString name;
    if (!c.readText(name))
        return false;
    LayerKind kind = LayerKind::Cells;
    if (!layerKindOfName(name, kind))
        return c.fail(QStringLiteral("\"%1\" is no layer kind").arg(name.left(40)), at);
    pending.layer = emptyLayerOf(kind);
    return true;
}

bool HexMapLayerReader::attribute(Pending &pending, const char *name,
                                  const std::function<bool(Layer &)> &read)
{
    // Until the kind is known there is no valid layer for the attribute to be set on.
    if (!pending.layer.isValid())
        return c.fail(QStringLiteral("a layer's \"kind\" must come first"));
    // putInMap() inserts a layer just once, so attributes are taken only while the layer is still
    // pending.
    if (pending.inMap)
        return c.fail(QStringLiteral("the layer's \"%1\" comes after its content").arg(QLatin1String(name)));
    return read(pending.layer);
}

bool HexMapLayerReader::content(Pending &pending, const char *name, bool accepted,
                                const std::function<bool(int index)> &read)
{
    if (!pending.layer.isValid())
        return c.fail(QStringLiteral("a layer's \"kind\" must come first"));
    if (!accepted)
        return c.fail(QStringLiteral("a layer of kind \"%1\" holds no \"%2\"")
                          .arg(layerKindName(pending.layer.kind()), QLatin1String(name)));
    // The order matters: putInMap() sets the index that read() is given, which is -1 before. A
    // second content key of the same layer finds it inserted and gets the same index.
    return putInMap(pending, c.offset()) && read(pending.index);
}

bool HexMapLayerReader::putInMap(Pending &pending, qint64 at)
{
    if (pending.inMap)
        return true;
    // Inserting at the layer count puts the layer on top. With one layer in the map it goes in at
    // 1, the count becomes 2 and the index kept below is 1.
    if (!m_map.insertLayer(m_map.layerCount(), pending.layer))
        return c.fail(QStringLiteral("the map refuses this layer"), at);
    pending.inMap = true;
    pending.index = m_map.layerCount() - 1;
    // The early return above lets each layer reach this line once, so a layer with both "chunks"
    // and "labels" counts as one.
    if (pending.layer.kind() == LayerKind::Cells)
        ++m_cellLayers;
    return true;
}

bool HexMapLayerReader::readGroupPath(Layer &layer)
{
    // Collected apart from the layer, which gets the whole path only if every name could be read.
    QStringList groups;
    const auto group = [&] {
        QString name;
        if (!c.readText(name))
            return false;
        groups.append(name);
        return true;
    };
    if (!c.readItems(group, mostGroupsInAPath, "groups"))
        return false;
    layer.setGroupPath(groups);
    return true;
}

bool HexMapLayerReader::readLayer()
{
    // The start of the layer, for problems that show only once its whole map was read, such as a
    // missing "kind".
    const qint64 at = c.offset();
    Pending pending;
    // An invalid layer (before "kind") is of no kind.
    const auto kindIs = [&](LayerKind kind) { return pending.layer.isValid() && pending.layer.kind() == kind; };
    const auto notPicture = [&](const char *name, const std::function<bool(Layer &)> &read) {
        // The returned handler runs after this call has ended, so it copies the name and the read
        // function and refers only to what lives in readLayer(). Before "kind" the picture test is
        // false, and attribute() then reports the missing kind.
        return [this, &pending, name, read, kindIs] {
            if (kindIs(LayerKind::Picture))
                return c.fail(QStringLiteral("a picture layer's \"%1\" is its picture's").arg(QLatin1String(name)));
            return attribute(pending, name, read);
        };
    };
    const auto plain = [&](const char *name, const std::function<bool(Layer &)> &read) {
        return [this, &pending, name, read] { return attribute(pending, name, read); };
    };
    // A cell reader for the layer, made when its first cells are read so
    // that "chunks" and "labels" share what was seen.
    std::unique_ptr<HexMapCellReader> cells;
    const auto cellReader = [&](int index) -> HexMapCellReader & {
        // The index counts only on the first call. Later calls are for the same layer, whose index
        // stays the same while it is read.
        if (!cells)
            cells = std::make_unique<HexMapCellReader>(c, m_map, index, m_version);
        return *cells;
    };
    // Stays null for a layer without item keys. It outlives the field table's handlers because its
    // highest id is asked for at the end.
    std::unique_ptr<HexMapItemReader> items;
    const auto itemReader = [&](int index) -> HexMapItemReader & {
        if (!items)
            items = std::make_unique<HexMapItemReader>(c, m_map, index);
        return *items;
    };
    const auto readPicture = [&] {
        if (!pending.layer.isValid())
            return c.fail(QStringLiteral("a layer's \"kind\" must come first"));
        if (!kindIs(LayerKind::Picture))
            return c.fail(QStringLiteral("a layer of kind \"%1\" holds no \"picture\"")
                              .arg(layerKindName(pending.layer.kind())));
        MapPicture picture;
        if (!v.readPicture(picture))
            return false;
        // Unlike cells and items, the picture is set on the pending layer before the insertion, so
        // the map receives it with the layer. Attributes are refused from then on.
        PictureLayer layer(pending.layer);
        layer.setPicture(picture);
        pending.layer = layer;
        return putInMap(pending, c.offset());
    };
    const auto itemContent = [&](const char *name, bool (HexMapItemReader::*read)()) {
        return [&, name, read] {
            // The validity test comes first so that holdsItems() is asked only of a layer that has
            // a kind. Without one, content() reports that before it looks at this argument.
            return content(pending, name, pending.layer.isValid() && pending.layer.holdsItems(),
                           [&](int index) { return (itemReader(index).*read)(); });
        };
    };
    const CborCursor::Fields fields{
        {"kind",
         [&] {
             // A second "kind" is refused too, since it would replace the layer and drop the
             // attributes already set on it.
             return pending.layer.isValid() ? c.fail(QStringLiteral("a layer's \"kind\" must come first"))
                                            : readKind(pending);
         }},
        {"name", plain("name", [&](Layer &layer) {
             QString name;
             if (!c.readText(name))
                 return false;
             layer.setName(name);
             return true;
         })},
        {"visible", notPicture("visible", [&](Layer &layer) {
             bool visible = true;
             if (!c.readBool(visible))
                 return false;
             layer.setVisible(visible);
             return true;
         })},
        {"locked", plain("locked", [&](Layer &layer) {
             bool locked = false;
             if (!c.readBool(locked))
                 return false;
             layer.setLocked(locked);
             return true;
         })},
        {"opacity", notPicture("opacity", [&](Layer &layer) {
             double opacity = 1;
             if (!v.readOpacity(opacity))
                 return false;
             layer.setOpacity(opacity);
             return true;
         })},
        {"offset", plain("offset", [&](Layer &layer) {
             QPointF offset;
             if (!v.readPoint(offset))
                 return false;
             layer.setOffset(offset);
             return true;
         })},
        {"groupPath", plain("groupPath", [&](Layer &layer) { return readGroupPath(layer); })},
        {"properties", plain("properties", [&](Layer &layer) {
             QVariantMap properties;
             if (!v.readProperties(properties))
                 return false;
             layer.setProperties(properties);
             return true;
         })},
        {"picture", readPicture},
        {"chunks",
         [&] {
             return content(pending, "chunks", kindIs(LayerKind::Cells),
                            [&](int index) { return cellReader(index).readChunks(); });
         }},
        {"labels",
         [&] {
             return content(pending, "labels", kindIs(LayerKind::Cells),
                            [&](int index) { return cellReader(index).readLabels(); });
         }},
        {"symbols", itemContent("symbols", &HexMapItemReader::readSymbols)},
        {"texts", itemContent("texts", &HexMapItemReader::readTexts)},
        {"objects", itemContent("objects", &HexMapItemReader::readObjects)},
    };
    if (!c.readFields(fields))
        return false;
    if (!pending.layer.isValid())
        return c.fail(QStringLiteral("a layer gives no \"kind\""), at);
    // Inserts a layer that had no content key, such as an empty cell layer. For one already in the
    // map this does nothing.
    if (!putInMap(pending, at))
        return false;
    // Ids are compared over all layers, as the document has a single "nextItemId" that must lie
    // above every one of them.
    if (items)
        m_highestItemId = qMax(m_highestItemId, items->highestId());
    return true;
}

} // namespace HexMap
