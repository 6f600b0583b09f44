// SPDX-License-Identifier: MIT
#include "hexmapitemreader.h"

#include <limits>

#include "hexmapformat.h"

namespace HexMap {

using namespace HexMapFormat;

namespace {

// Every Qt::Alignment bit: the horizontal and the vertical ones.
constexpr quint64 alignmentBits = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;

} // namespace

// Reads a layer's symbols, texts and objects and adds each to the map as soon as it is complete.
// An item starts with its defaults, a table of field readers fills it in from its CBOR map,
// checkCommon tests its id and position, and addItem stores it. Adding at once is what lets readId
// find duplicates, since it asks the map itself. The item count and highest id run on across the
// three arrays, so one reader must be used for all of a layer's arrays.
HexMapItemReader::HexMapItemReader(CborCursor &cursor, Map &map, int layer)
    : c(cursor)
    , v(cursor)
    , m_map(map)
    , m_layer(layer)
{
}

// Runs the given member function once for each element and stops at the first that fails.
bool HexMapItemReader::readArray(bool (HexMapItemReader::*item)())
{
    // The three arrays of a layer share its limit.
    if (!c.enterArrayOfAtMost(mostItemsInALayer - m_count, "items"))
        return false;
    QCborStreamReader &r = c.stream();
    for (int index = 0; r.hasNext(); ++index) {
        // CBOR arrays may leave their length undeclared, as the writer's do, so the count has to
        // be tested for each item too.
        if (m_count == mostItemsInALayer)
            return c.fail(QStringLiteral("more than %1 items in a layer").arg(mostItemsInALayer));
        // The path is left again only after success, so on failure the cursor still holds the
        // index of the bad item.
        c.enterPath(QStringLiteral("[%1]").arg(index));
        if (!(this->*item)())
            return false;
        c.leavePath();
        ++m_count;
    }
    return c.leaveContainer();
}

bool HexMapItemReader::readSymbols() { return readArray(&HexMapItemReader::readSymbol); }
bool HexMapItemReader::readTexts() { return readArray(&HexMapItemReader::readText); }
bool HexMapItemReader::readObjects() { return readArray(&HexMapItemReader::readObject); }

bool HexMapItemReader::readId(Common &common)
{
    common.idAt = c.offset();
    quint64 id = 0;
    // The limit is applied to the 64-bit number, before the casts to ItemId below could cut it
    // short.
    if (!c.readUnsigned(id, largestItemId))
        return false;
    // 0 is kept free as a marker: checkCommon takes it for a missing id and added for an item the
    // map refused.
    if (id == 0)
        return c.fail(QStringLiteral("item id 0 is no item's"), common.idAt);
    // Looks through the map rather than this layer, so an id used in another layer is a duplicate
    // as well.
    if (m_map.layerOfItem(ItemId(id)) >= 0)
        return c.fail(QStringLiteral("item id %1 appears twice").arg(id), common.idAt);
    common.id = ItemId(id);
    return true;
}

// The returned functions keep a reference to common, which must outlive the table. The callers
// hold both as locals of one function.
CborCursor::Fields HexMapItemReader::commonFields(Common &common)
{
    const auto hex = [this, &common] {
        QPoint columnRow;
        if (!v.readHex(columnRow))
            return false;
        // A position that is already set means the item gave the other key before. This is only
        // noted here, because the id that the message names may come later in the map.
        common.twoPositions = !common.position.isNull();
        common.position = MapPosition::atHex(columnRow);
        return true;
    };
    const auto point = [this, &common] {
        QPointF at;
        if (!v.readPoint(at))
            return false;
        common.twoPositions = !common.position.isNull();
        common.position = MapPosition::atPoint(at);
        return true;
    };
    return {{"id", [this, &common] { return readId(common); }}, {"hex", hex}, {"point", point}};
}

// The id is tested first because the other messages quote it. The position can be judged only now,
// when all keys have been read in whatever order they came.
bool HexMapItemReader::checkCommon(const Common &common, qint64 at)
{
    if (common.id == 0)
        return c.fail(QStringLiteral("an item gives no \"id\""), at);
    if (common.twoPositions)
        return c.fail(QStringLiteral("item %1 gives both \"hex\" and \"point\"").arg(common.id), at);
    if (common.position.isNull())
        return c.fail(QStringLiteral("item %1 gives no \"hex\" or \"point\"").arg(common.id), at);
    return true;
}

// Takes the result of addItem, where 0 means the map did not accept the item. Only accepted items
// count towards the highest id.
bool HexMapItemReader::added(ItemId id, qint64 at)
{
    if (id == 0)
        return c.fail(QStringLiteral("the map refuses this item"), at);
    m_highestId = qMax(m_highestId, id);
    return true;
}

bool HexMapItemReader::readSymbol()
{
    // Taken before the item's map is entered, so that errors about the item as a whole point to
    // its start.
    const qint64 at = c.offset();
    Common common;
    SymbolItem item;
    const auto scale = [&] {
        const qint64 scaleAt = c.offset();
        if (!c.readFinite(item.scale))
            return false;
        // Zero and negative scales are refused, with the error placed at the number and not at the
        // item.
        return item.scale > 0
            || c.fail(QStringLiteral("a scale above 0 expected, found %1").arg(item.scale), scaleAt);
    };
    // The readers write straight into item, and a key that is absent leaves its default. That
    // matches the writer, which omits values equal to the default.
    CborCursor::Fields fields = commonFields(common);
    fields.append({{"symbol", [&] { return c.readText(item.symbol); }},
                   {"scale", scale},
                   {"rotation", [&] { return c.readFinite(item.rotation); }},
                   {"color", [&] { return v.readColor(item.color); }}});
    if (!c.readFields(fields) || !checkCommon(common, at))
        return false;
    item.id = common.id;
    item.position = common.position;
    return added(m_map.addItem(m_layer, item), at);
}

bool HexMapItemReader::readAlignment(Qt::Alignment &alignment)
{
    const qint64 at = c.offset();
    quint64 bits = 0;
    // The 32-bit limit keeps the number small enough for the mask test, and after that test only
    // alignment bits remain, which fit the int cast. 0x84, centred both ways, passes, while 0x1000
    // is refused.
    if (!c.readUnsigned(bits, std::numeric_limits<quint32>::max()))
        return false;
    if (bits & ~alignmentBits)
        return c.fail(QStringLiteral("alignment bits 0x%1 are no Qt::Alignment").arg(bits, 0, 16), at);
    alignment = Qt::Alignment(int(bits));
    return true;
}

bool HexMapItemReader::readText()
{
    const qint64 at = c.offset();
    Common common;
    TextItem item;
    const auto size = [&] {
        const qint64 sizeAt = c.offset();
        if (!c.readFinite(item.size))
            return false;
        return item.size > 0 || c.fail(QStringLiteral("a size above 0 expected, found %1").arg(item.size), sizeAt);
    };
    CborCursor::Fields fields = commonFields(common);
    fields.append({{"text", [&] { return c.readText(item.text); }},
                   {"font", [&] { return v.readFont(item.font); }},
                   {"size", size},
                   {"color", [&] { return v.readColor(item.color); }},
                   {"haloColor", [&] { return v.readColor(item.haloColor); }},
                   {"rotation", [&] { return c.readFinite(item.rotation); }},
                   {"box", [&] { return v.readSize(item.box); }},
                   {"alignment", [&] { return readAlignment(item.alignment); }},
                   {"path", [&] { return v.readPath(item.path); }}});
    // checkCommon runs only if the fields were read, so an earlier error is not replaced by a
    // complaint about a missing id.
    if (!c.readFields(fields) || !checkCommon(common, at))
        return false;
    item.id = common.id;
    item.position = common.position;
    return added(m_map.addItem(m_layer, item), at);
}

bool HexMapItemReader::readObject()
{
    const qint64 at = c.offset();
    Common common;
    MapObject object;
    const auto shape = [&] {
        const qint64 shapeAt = c.offset();
        QString name;
        if (!c.readText(name))
            return false;
        // An unknown word is an error rather than a fallback to the default shape. The message
        // quotes at most 40 characters of it, as the text comes from the file and may be long.
        return shapeOfName(name, object.shape)
            || c.fail(QStringLiteral("\"%1\" is no object shape").arg(name.left(40)), shapeAt);
    };
    CborCursor::Fields fields = commonFields(common);
    fields.append({{"name", [&] { return c.readText(object.name); }},
                   {"kind", [&] { return c.readText(object.kind); }},
                   {"shape", shape},
                   {"size", [&] { return v.readSize(object.size); }},
                   {"rotation", [&] { return c.readFinite(object.rotation); }},
                   {"polygon", [&] { return v.readPath(object.polygon); }},
                   {"image", [&] { return v.readTileImage(object.image); }},
                   {"symbol", [&] { return c.readText(object.symbol); }},
                   {"footprint", [&] { return v.readFootprint(object.footprint); }},
                   {"properties", [&] { return v.readProperties(object.properties); }}});
    if (!c.readFields(fields) || !checkCommon(common, at))
        return false;
    // The id and position go in just before the add, after checkCommon has shown that there is an
    // id and exactly one kind of position.
    object.id = common.id;
    object.position = common.position;
    return added(m_map.addItem(m_layer, object), at);
}

} // namespace HexMap
