// SPDX-License-Identifier: MIT
#include "tmxitemwriter.h"

#include <QtMath>

#include <cmath>

#include "io/symbolfile.h"
#include "tmxcolor.h"
#include "tmxitemreader.h"
#include "tmxnames.h"
#include "tmxobjectgeometry.h"
#include "tmxproperties.h"
#include "tmxsymbolfiles.h"
#include "tmxxml.h"

namespace HexMap {

namespace N = TmxNames;

namespace {

// Turns symbol, text and object items into TMX object elements in two passes. collect() goes
// through the item layers first, registers the pictures they need as tileset tiles and keeps the
// handles; writeObjects() then writes one layer at a time and turns the handles into global tile
// ids, so it depends on collect() having run. Positions go from layout to file coordinates, then
// to the corner TMX expects, and are worked back again to see whether a property has to keep the
// original. warnings() draws on both passes, so its tile count is complete only after the last
// layer is written.
TmxProperty extraProperty(const QString &name, const QString &type, const QString &value)
{
    TmxProperty property;
    property.name = name;
    property.type = type;
    property.value = value;
    return property;
}

// A size with either side zero or negative counts as empty and leaves out both attributes, which
// is how points and polygons pass through here. The caller must have the object's start tag still
// open.
void writeBox(QXmlStreamWriter &xml, QPointF topLeft, QSizeF size, qreal rotation)
{
    xml.writeAttribute(QStringLiteral("x"), tmxNumber(topLeft.x()));
    xml.writeAttribute(QStringLiteral("y"), tmxNumber(topLeft.y()));
    if (!size.isEmpty()) {
        xml.writeAttribute(QStringLiteral("width"), tmxNumber(size.width()));
        xml.writeAttribute(QStringLiteral("height"), tmxNumber(size.height()));
    }
    if (rotation != 0)
        xml.writeAttribute(QStringLiteral("rotation"), tmxNumber(rotation));
}

// A generous box for a text that has none: the other editor needs one.
QSizeF estimatedBox(const TextItem &item)
{
    const QStringList lines = item.text.split(QLatin1Char('\n'));
    // Starts at 1 so that an empty text, which splits into one empty line, still gets a box with a
    // width. "abcd" at size 12 gives 4 * 12 * 0.75 = 36 wide and 15.6, rounded up to 16, high.
    qsizetype longest = 1;
    for (const QString &line : lines)
        longest = qMax(longest, line.size());
    return QSizeF(std::ceil(longest * item.size * 0.75), std::ceil(lines.size() * item.size * 1.3));
}

} // namespace

// The map is held by reference and must outlive the writer. The symbol side is worked out once
// here, so the map's layout must not change between construction and writing.
TmxItemWriter::TmxItemWriter(const Map &map, const TmxItemWriteContext &context)
    : m_map(map)
    , m_context(context)
    , m_symbolSide(tmxSymbolSide(map.layout()))
{
}

// collect() stores handles under this key and writeSymbol() looks them up by it, so both must get
// the same answer for an item. A one-colour symbol "unit" in opaque red gives "unit##ffff0000", as
// the colour's name brings its own "#"; a symbol of several colours stays "unit" whatever the
// item's colour.
QString TmxItemWriter::symbolTileKey(const SymbolItem &item) const
{
    if (!item.color.isValid())
        return item.symbol;
    // Whether a symbol has one colour depends on the symbol and not on the item, so the answer is
    // kept by symbol id and the symbol is examined once. The cache is mutable because
    // writeSymbol() comes here from const code.
    auto known = m_oneColor.constFind(item.symbol);
    if (known == m_oneColor.cend())
        known = m_oneColor.insert(item.symbol,
                                  symbolIsOneColor(item.symbol, m_map.symbolSets(), m_context.mapFolder));
    return *known ? item.symbol + QLatin1Char('#') + item.color.name(QColor::HexArgb) : item.symbol;
}

void TmxItemWriter::collect()
{
    const QVector<SymbolSetSource> sets = m_map.symbolSets();
    for (int index = 0; index < m_map.layerCount(); ++index) {
        const ItemLayer layer(m_map.layer(index));
        if (!layer.isValid())
            continue;
        for (ItemId id : layer.ids()) {
            const ItemType type = layer.itemType(id);
            if (type == ItemType::Symbol) {
                const SymbolItem item = layer.symbol(id);
                const QString key = symbolTileKey(item);
                // Also true for keys stored as -1, so a symbol without a picture is searched for
                // once and not again for each item.
                if (m_symbolTiles.contains(key))
                    continue;
                const QString file = symbolFile(item.symbol, sets, m_context.mapFolder);
                // No file and a file that gives no picture end the same way, as a null image.
                QImage picture = file.isEmpty() ? QImage() : tmxSymbolPicture(file);
                if (picture.isNull()) {
                    m_symbolTiles.insert(key, -1);
                    // One symbol can fail under several keys, with and without a colour; the
                    // warning names it once.
                    if (!m_unresolved.contains(item.symbol))
                        m_unresolved.append(item.symbol);
                    continue;
                }
                // The other editor draws the picture as it is: a one-colour
                // symbol is saved in the item's colour.
                const QColor color = key == item.symbol ? QColor() : item.color;
                // The colour is valid only when the key carries one, so symbols of several colours
                // keep their own.
                if (color.isValid())
                    picture = tmxRecoloured(picture, color);
                const QString copy = tmxSymbolCopyName(item.symbol, color);
                TileImage image;
                // The tile's image path and the entry in m_pictures share this copy name: the
                // picture has to be saved under it or the tileset points at nothing.
                image.fileName = m_context.symbolsFolder + QLatin1Char('/') + copy;
                const int handle = m_context.tilesets->addPicture(image, QSizeF(picture.size()));
                m_context.tilesets->addProperty(handle, N::symbol(), QStringLiteral("string"), item.symbol);
                m_symbolTiles.insert(key, handle);
                m_pictures.append({copy, picture});
            } else if (type == ItemType::Object) {
                const MapObject object = layer.object(id);
                // Tile objects without an image get no entry here, and writeObject() then writes
                // them as rectangles.
                if (object.shape == MapObject::Shape::Tile && !object.image.isNull())
                    m_objectTiles.insert(id, m_context.tilesets->addPicture(object.image, object.size));
            }
        }
    }
}

QStringList TmxItemWriter::warnings() const
{
    QStringList warnings;
    if (!m_unresolved.isEmpty())
        warnings.append(QStringLiteral("symbols without a picture written as points of class \"%1\" "
                                       "naming the symbol: %2")
                            .arg(N::symbolClass(), m_unresolved.join(QStringLiteral(", "))));
    if (m_leftOutTiles > 0)
        warnings.append(QStringLiteral("%1 tile objects whose picture could not be cut written as "
                                       "rectangles")
                            .arg(m_leftOutTiles));
    return warnings;
}

// The inverse of adding the shift: a layout point (68, 40) with a shift of (-32, 0) is (100, 40)
// in the file.
QPointF TmxItemWriter::filePoint(const MapPosition &position) const
{
    return m_map.layoutPoint(position) - m_context.shift;
}

// A hex position is written every time, since coordinates alone would not tie the item to its hex.
// A free point is written only when readBack plus the shift differs from it, so readBack has to be
// computed by the reader's steps from the numbers written.
void TmxItemWriter::addPositionProperty(const MapPosition &position, QPointF readBack,
                                        TmxProperties *extra) const
{
    if (position.isHex())
        extra->append(extraProperty(N::itemHex(), QStringLiteral("string"),
                                    tmxHexText(position.columnRow())));
    else if (readBack + m_context.shift != position.point())
        extra->append(extraProperty(N::itemPoint(), QStringLiteral("string"),
                                    tmxPairText(position.point())));
}

void TmxItemWriter::writeObjects(QXmlStreamWriter &xml, int index) const
{
    const ItemLayer layer(m_map.layer(index));
    // Objects are written in the order the layer lists its ids.
    for (ItemId id : layer.ids()) {
        switch (layer.itemType(id)) {
        case ItemType::Symbol:
            writeSymbol(xml, layer.symbol(id));
            break;
        case ItemType::Text:
            writeText(xml, layer.text(id));
            break;
        case ItemType::Object:
            writeObject(xml, layer.object(id));
            break;
        case ItemType::None:
            break;
        }
    }
}

void TmxItemWriter::writeSymbol(QXmlStreamWriter &xml, const SymbolItem &item) const
{
    TmxProperties extra;
    const QPointF centre = filePoint(item.position);
    // A key that collect() did not store gives -1 and the item is written as a point, the same as
    // a symbol without a picture.
    const int handle = m_symbolTiles.value(symbolTileKey(item), -1);
    const quint32 gid = handle >= 0 ? m_context.tilesets->gid(handle) : 0;
    xml.writeStartElement(QStringLiteral("object"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(item.id));
    // Global id 0 means "no tile" in TMX, so it can stand for every case without a picture.
    if (gid == 0) {
        xml.writeAttribute(QStringLiteral("type"), N::symbolClass());
        writeBox(xml, centre, QSizeF(), item.rotation);
        extra.append(extraProperty(N::symbolIdProperty(), QStringLiteral("string"), item.symbol));
        addPositionProperty(item.position, centre, &extra);
        // A point has no size to read the scale from, so any scale but 1 needs the property.
        if (item.scale != 1)
            extra.append(extraProperty(N::symbolScale(), QStringLiteral("float"), tmxNumber(item.scale)));
        if (item.color.isValid())
            extra.append(extraProperty(N::itemColor(), QStringLiteral("color"), tmxColorName(item.color)));
        writeTmxProperties(xml, QVariantMap(), extra);
        xml.writeEmptyElement(QStringLiteral("point"));
    } else {
        // The picture fits the symbol's square, keeping its shape; x, y is
        // its bottom left.
        const QSize pixels = m_context.tilesets->pixelSize(handle);
        const qreal side = m_symbolSide * item.scale;
        // The longer side of the picture fills the symbol's square. With a square of 60 and scale
        // 1.5 the side is 90, and a picture of 200 x 100 pixels becomes 90 x 45.
        const qreal longest = qMax(pixels.width(), pixels.height());
        const QSizeF size(side * pixels.width() / longest, side * pixels.height() / longest);
        const QPointF half(size.width() / 2, size.height() / 2);
        // TMX turns a tile object about its bottom left, our items turn about their centre, so the
        // corner is turned about the centre first. Unrotated, a 90 x 45 symbol centred on (100,
        // 100) is written at (55, 122.5).
        const QPointF bottomLeft = tmxPointInBox(centre, half, QPointF(0, size.height()), item.rotation);
        xml.writeAttribute(QStringLiteral("gid"), QString::number(gid));
        writeBox(xml, bottomLeft, size, item.rotation);
        addPositionProperty(item.position,
                            tmxPointInBox(bottomLeft, QPointF(0, size.height()), half, item.rotation),
                            &extra);
        // The reader can take the scale from the box; the property is added only when that sum
        // does not return the item's own value.
        if (tmxSymbolScale(size, m_map.layout()) != item.scale)
            extra.append(extraProperty(N::symbolScale(), QStringLiteral("float"), tmxNumber(item.scale)));
        // Kept even when the tile is already recoloured: the picture alone does not tell the
        // item's colour, and for a symbol of several colours nothing else records it.
        if (item.color.isValid())
            extra.append(extraProperty(N::itemColor(), QStringLiteral("color"), tmxColorName(item.color)));
        writeTmxProperties(xml, QVariantMap(), extra);
    }
    xml.writeEndElement();
}

void TmxItemWriter::writeText(QXmlStreamWriter &xml, const TextItem &item) const
{
    TmxProperties extra;
    if (item.haloColor.isValid())
        extra.append(extraProperty(N::textHalo(), QStringLiteral("color"), tmxColorName(item.haloColor)));
    // The size is capped before rounding so that a huge value cannot overflow the int. 12.5 is
    // written as 13 and 0.3 as 1, each with its exact size in the property below.
    const int pixelSize = qBound(1, qRound(qMin<qreal>(item.size, 1 << 16)), 1 << 16);
    if (item.size != pixelSize)
        extra.append(extraProperty(N::textSize(), QStringLiteral("float"), tmxNumber(item.size)));
    if (item.path.size() >= 2)
        extra.append(extraProperty(N::textPath(), QStringLiteral("string"), tmxPointsText(item.path)));
    // Holds just what the text attributes written below can say. If the font built from them is
    // not the item's font, the whole font is stored as a property too.
    TmxText attributes;
    attributes.fontFamily = item.font.family();
    attributes.bold = item.font.bold();
    attributes.italic = item.font.italic();
    attributes.underline = item.font.underline();
    attributes.strikeout = item.font.strikeOut();
    attributes.kerning = item.font.kerning();
    if (tmxTextFont(attributes) != item.font)
        extra.append(extraProperty(N::textFont(), QStringLiteral("string"), item.font.toString()));

    // A box wraps the text in it; without one the text sits on the point
    // of a box of its own that its alignment names.
    const QPointF at = filePoint(item.position);
    const bool wrap = !item.box.isEmpty();
    const QSizeF box = wrap ? item.box : estimatedBox(item);
    // For an unwrapped "abcd" with an estimated box of 36 x 16, aligned right and bottom, the
    // anchor is (36, 16); an item at (100, 50) then has its top left at (64, 34).
    const QPointF anchor = wrap ? QPointF(box.width() / 2, box.height() / 2)
                                : tmxAlignmentAnchor(item.alignment, box);
    const QPointF topLeft = tmxPointInBox(at, anchor, QPointF(), item.rotation);
    addPositionProperty(item.position, tmxPointInBox(topLeft, QPointF(), anchor, item.rotation), &extra);
    xml.writeStartElement(QStringLiteral("object"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(item.id));
    writeBox(xml, topLeft, box, item.rotation);
    writeTmxProperties(xml, QVariantMap(), extra);
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeAttribute(QStringLiteral("fontfamily"), tmxXmlText(item.font.family()));
    xml.writeAttribute(QStringLiteral("pixelsize"), QString::number(pixelSize));
    if (wrap)
        xml.writeAttribute(QStringLiteral("wrap"), QStringLiteral("1"));
    // From here on attributes are left out where they equal the TMX defaults: black, plain style,
    // kerning on, left and top. Black with some transparency differs from QColor(0, 0, 0) and is
    // written.
    if (item.color.isValid() && item.color != QColor(0, 0, 0))
        xml.writeAttribute(QStringLiteral("color"), tmxColorName(item.color));
    if (item.font.bold())
        xml.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
    if (item.font.italic())
        xml.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
    if (item.font.underline())
        xml.writeAttribute(QStringLiteral("underline"), QStringLiteral("1"));
    if (item.font.strikeOut())
        xml.writeAttribute(QStringLiteral("strikeout"), QStringLiteral("1"));
    if (!item.font.kerning())
        xml.writeAttribute(QStringLiteral("kerning"), QStringLiteral("0"));
    const QString horizontal = tmxHorizontalAlignmentName(item.alignment);
    const QString vertical = tmxVerticalAlignmentName(item.alignment);
    if (horizontal != QLatin1String("left"))
        xml.writeAttribute(QStringLiteral("halign"), horizontal);
    if (vertical != QLatin1String("top"))
        xml.writeAttribute(QStringLiteral("valign"), vertical);
    xml.writeCharacters(tmxXmlText(item.text));
    xml.writeEndElement();
    xml.writeEndElement();
}

void TmxItemWriter::writeObject(QXmlStreamWriter &xml, const MapObject &object) const
{
    // A copy, because visibility and flip are taken out of it: they become attributes of the
    // object and must not appear a second time as properties.
    QVariantMap values = object.properties;
    // An object without the property is visible; only a stored false hides it.
    const bool hidden = values.contains(N::objectVisible()) && !values.value(N::objectVisible()).toBool();
    values.remove(N::objectVisible());
    bool okFlip = false;
    // Taken out for tiles only. On any other shape the property stays in values and is written
    // like the rest.
    const uint flip = object.shape == MapObject::Shape::Tile
        ? values.take(N::flipProperty()).toUInt(&okFlip)
        : 0;
    TmxProperties extra;
    if (!object.symbol.isEmpty())
        extra.append(extraProperty(N::symbol(), QStringLiteral("string"), object.symbol));
    if (!object.footprint.isEmpty()) {
        QStringList hexes;
        for (QPoint columnRow : object.footprint)
            hexes.append(QStringLiteral("%1,%2").arg(columnRow.x()).arg(columnRow.y()));
        extra.append(extraProperty(N::footprint(), QStringLiteral("string"), hexes.join(QLatin1Char(' '))));
    }

    const QPointF at = filePoint(object.position);
    const QSizeF size = object.size;
    const QPointF half(size.width() / 2, size.height() / 2);
    xml.writeStartElement(QStringLiteral("object"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(object.id));
    if (!object.name.isEmpty())
        xml.writeAttribute(QStringLiteral("name"), tmxXmlText(object.name));
    if (!object.kind.isEmpty())
        xml.writeAttribute(QStringLiteral("type"), tmxXmlText(object.kind));
    quint32 gid = 0;
    if (object.shape == MapObject::Shape::Tile) {
        const int handle = m_objectTiles.value(object.id, -1);
        gid = handle >= 0 ? m_context.tilesets->gid(handle) : 0;
        // Without a gid the object keeps its size and no shape element, which TMX reads as a
        // rectangle.
        if (gid == 0)
            ++m_leftOutTiles;
    }
    // x, y: the point itself, the top left of a box, the bottom left of a
    // tile; and where the reader finds the position again from them.
    QPointF corner;
    // A corner left at (0, 0) is the top left. A tile without a gid keeps it too, because it is
    // written as a rectangle and is placed like one.
    switch (object.shape) {
    case MapObject::Shape::Point:
    case MapObject::Shape::Polygon:
    case MapObject::Shape::Polyline:
    case MapObject::Shape::Rectangle:
    case MapObject::Shape::Ellipse:
        break;
    case MapObject::Shape::Tile:
        if (gid != 0)
            corner = QPointF(0, size.height());
        break;
    }
    // Boxes have their position at the centre, the other shapes at the point itself. A 40 x 20
    // rectangle centred on (100, 50) is written at (80, 40), a tile of that size at (80, 60).
    const bool box = object.shape != MapObject::Shape::Point && object.shape != MapObject::Shape::Polygon
        && object.shape != MapObject::Shape::Polyline;
    const QPointF xy = box ? tmxPointInBox(at, half, corner, object.rotation) : at;
    // The flip value goes into the top four bits of the gid: 8 becomes 0x80000000. A missing
    // value, or one that is not a number from 0 to 15, leaves the gid plain.
    if (gid != 0)
        xml.writeAttribute(QStringLiteral("gid"),
                           QString::number(gid | (okFlip && flip <= 15 ? quint32(flip) << 28 : 0)));
    writeBox(xml, xy, box ? size : QSizeF(), object.rotation);
    addPositionProperty(object.position, box ? tmxPointInBox(xy, corner, half, object.rotation) : xy,
                        &extra);
    // Has to come before the properties: once a child element is written, the object's start tag
    // is closed to attributes.
    if (hidden)
        xml.writeAttribute(QStringLiteral("visible"), QStringLiteral("0"));
    writeTmxProperties(xml, values, extra);
    switch (object.shape) {
    case MapObject::Shape::Point:
        xml.writeEmptyElement(QStringLiteral("point"));
        break;
    case MapObject::Shape::Ellipse:
        xml.writeEmptyElement(QStringLiteral("ellipse"));
        break;
    case MapObject::Shape::Polygon:
    case MapObject::Shape::Polyline:
        xml.writeEmptyElement(object.shape == MapObject::Shape::Polygon ? QStringLiteral("polygon")
                                                                        : QStringLiteral("polyline"));
        // QXmlStreamWriter still accepts attributes right after writeEmptyElement(), and they
        // belong to the polygon, not to the object.
        xml.writeAttribute(QStringLiteral("points"), tmxPointsText(object.polygon));
        break;
    case MapObject::Shape::Rectangle:
    case MapObject::Shape::Tile:
        break;
    }
    xml.writeEndElement();
}

} // namespace HexMap
