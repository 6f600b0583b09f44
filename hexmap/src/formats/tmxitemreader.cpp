// SPDX-License-Identifier: MIT
#include "tmxitemreader.h"

#include <QtMath>

#include "tmxcolor.h"
#include "tmxnames.h"
#include "tmxobjectgeometry.h"
#include "tmxproperties.h"
#include "tmxtiledata.h"
#include "tmxxml.h"
#include "io/fontdescription.h"

namespace HexMap {

namespace N = TmxNames;

// The layout's size holds half sizes, so this is the short side of the hex's box: a size of 32 x
// 28 gives 56.
qreal tmxSymbolSide(const HexLayout &layout)
{
    return 2 * qMin(layout.size().width(), layout.size().height());
}

// The pixel size is not set on the font; textItem keeps it apart, in the item's own size.
QFont tmxTextFont(const TmxText &text)
{
    QFont font;
    font.setFamily(text.fontFamily);
    font.setBold(text.bold);
    font.setItalic(text.italic);
    font.setUnderline(text.underline);
    font.setStrikeOut(text.strikeout);
    font.setKerning(text.kerning);
    return font;
}

// The longer side of the picture counts: with a symbol side of 56, a picture of 112 x 56 has scale
// 2. The layout's size must not be zero.
qreal tmxSymbolScale(QSizeF size, const HexLayout &layout)
{
    return qMax(size.width(), size.height()) / tmxSymbolSide(layout);
}

QString tmxPairText(QPointF point)
{
    return tmxNumber(point.x()) + QLatin1Char(' ') + tmxNumber(point.y());
}

bool tmxPairFromText(const QString &text, QPointF *point)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;
    bool okX = false, okY = false;
    const double x = parts[0].toDouble(&okX);
    const double y = parts[1].toDouble(&okY);
    if (!okX || !okY || !qIsFinite(x) || !qIsFinite(y))
        return false;
    *point = QPointF(x, y);
    return true;
}

QString tmxHexText(QPoint columnRow)
{
    return QStringLiteral("%1 %2").arg(columnRow.x()).arg(columnRow.y());
}

// Unlike tmxPairFromText, this stores the result before judging it: a part that is no integer
// leaves 0 there. Use columnRow only after true. Empty text has no parts and gives false, which is
// how positionOf passes over a missing property.
bool tmxHexFromText(const QString &text, QPoint *columnRow)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;
    bool okColumn = false, okRow = false;
    *columnRow = QPoint(parts[0].toInt(&okColumn), parts[1].toInt(&okRow));
    return okColumn && okRow;
}

// Points are written as "0,0 10,5": a comma within a pair, a space between pairs.
QString tmxPointsText(const QPolygonF &points)
{
    QStringList pairs;
    for (const QPointF &point : points)
        pairs.append(tmxNumber(point.x()) + QLatin1Char(',')
                     + tmxNumber(point.y()));
    return pairs.join(QLatin1Char(' '));
}

// Empty text succeeds with no points, so a caller that needs some must check the count. On failure
// the points before the bad pair stay in the list.
bool tmxPointsFromText(const QString &text, QPolygonF *points)
{
    points->clear();
    for (const QString &pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int comma = pair.indexOf(QLatin1Char(','));
        bool okX = false, okY = false;
        const double x = pair.left(comma).toDouble(&okX);
        const double y = pair.mid(comma + 1).toDouble(&okY);
        // The comma test is not redundant: with no comma, left(-1) and mid(0) both give the whole
        // text, and "5" would otherwise read as (5, 5).
        if (comma < 0 || !okX || !okY || !qIsFinite(x) || !qIsFinite(y))
            return false;
        points->append(QPointF(x, y));
    }
    return true;
}

namespace {

bool near(QPointF a, QPointF b)
{
    const qreal tolerance = 1e-6 * qMax<qreal>(1, qMax(qAbs(a.x()), qAbs(a.y())));
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

// Where an item sits: at its hex when we wrote it there, at the exact point
// we wrote, as long as the object has not moved since; else where the file
// puts it.
MapPosition positionOf(QPointF filePoint, const TmxProperties &properties,
                       const TmxItemContext &context)
{
    // From here on all points are in the map's shifted coordinates; the stored hex and point are
    // compared there, not in the file's.
    const QPointF point = filePoint + context.shift;
    QPoint columnRow;
    // The stored hex is believed only while its centre is still where the object lies. An object
    // dragged in another editor keeps its old property, fails this test and falls through to its
    // new place.
    if (tmxHexFromText(properties.value(N::itemHex()), &columnRow)
        && near(context.layout.toPixel(columnRow), point))
        return MapPosition::atHex(columnRow);
    QPointF exact;
    // The stored point is returned rather than the computed one, so repeated saving and loading
    // does not let small rounding errors build up.
    if (tmxPairFromText(properties.value(N::itemPoint()), &exact) && near(exact, point))
        return MapPosition::atPoint(exact);
    return MapPosition::atPoint(point);
}

// Finds what a symbol or text item has no field for: a name, a class other than the expected one,
// or a property that is not ours. Callers only count it as a loss.
bool hasDetails(const TmxObject &object, const QString &allowedClass)
{
    if (!object.name.isEmpty() || object.className != allowedClass)
        return true;
    for (const TmxProperty &property : object.properties)
        if (!property.name.startsWith(N::itemPrefix()) && property.name != N::symbolIdProperty())
            return true;
    return false;
}

// A missing property reads as empty text and so gives an invalid colour, meaning none was set.
QColor colorProperty(const TmxProperties &properties, const QString &name)
{
    return tmxColorFromName(properties.value(name));
}

// Serves both tile objects and objects marked by class; the caller works out scale and centre,
// since the two forms store them differently.
TmxItem symbolItem(const TmxObject &object, const QString &symbol, double scale,
                   QPointF centre, const TmxItemContext &context, TmxItemLosses *losses)
{
    TmxItem item;
    item.type = ItemType::Symbol;
    SymbolItem &s = item.symbol;
    s.id = ItemId(object.id);
    s.position = positionOf(centre, object.properties, context);
    s.symbol = symbol;
    // A zero, negative or non-finite scale becomes 1.
    s.scale = scale > 0 && qIsFinite(scale) ? scale : 1.0;
    bool ok = false;
    // The stored scale only refines the measured one, within a millionth of it. For a measured 2,
    // a stored 2.000001 is taken; a stored 1.5 means the object was resized since, and the
    // measured 2 stands.
    const double exact = object.properties.value(N::symbolScale()).toDouble(&ok);
    if (ok && exact > 0 && qIsFinite(exact) && qAbs(exact - s.scale) <= 1e-6 * s.scale)
        s.scale = exact;
    s.rotation = object.rotation;
    s.color = colorProperty(object.properties, N::itemColor());
    // The item does not take over the hidden state, so it is counted for a warning.
    if (!object.visible)
        ++losses->shownHidden;
    // An object recognised by its class must not have that class counted as a lost detail; a tile
    // object is expected to have none.
    if (hasDetails(object, object.gid ? QString() : N::symbolClass()))
        ++losses->droppedDetails;
    return item;
}

TmxItem textItem(const TmxObject &object, const TmxItemContext &context, TmxItemLosses *losses)
{
    TmxItem item;
    item.type = ItemType::Text;
    TextItem &t = item.text;
    const TmxText &text = object.text;
    t.id = ItemId(object.id);
    t.text = text.text;
    t.font = tmxTextFont(text);
    // The whole font, when we wrote one the attributes do not give back.
    QFont exact;
    // The stored font is taken whole only while family, bold and italic agree with the attributes,
    // so a change to one of these in another editor wins over it.
    if (object.properties.contains(N::textFont()) && fontFromDescription(object.properties.value(N::textFont()), &exact)
        && exact.family() == t.font.family() && exact.bold() == t.font.bold()
        && exact.italic() == t.font.italic())
        t.font = exact;
    bool ok = false;
    // The pixelsize attribute is an int, so a size such as 12.5 survives only through this
    // property; without a usable one the attribute counts.
    const double size = object.properties.value(N::textSize()).toDouble(&ok);
    t.size = ok && size > 0 && qIsFinite(size) ? size : text.pixelSize;
    t.color = tmxColorFromName(text.color);
    // Unreadable colours fall back to black, TMX's default for text.
    if (!t.color.isValid())
        t.color = QColor(0, 0, 0);
    t.haloColor = colorProperty(object.properties, N::textHalo());
    t.rotation = object.rotation;
    t.alignment = tmxAlignment(text.horizontalAlignment, text.verticalAlignment);
    const QSizeF box(object.width, object.height);
    // A wrapping text keeps its box; one that does not sits on the point of
    // the box its alignment names.
    QPointF at;
    // Wrapping needs a real box: if either side is zero, the text is placed by its alignment
    // instead.
    if (text.wrap && !box.isEmpty()) {
        t.box = box;
        at = tmxPointInBox(object.position, QPointF(), QPointF(box.width() / 2, box.height() / 2),
                           object.rotation);
    } else {
        at = tmxPointInBox(object.position, QPointF(), tmxAlignmentAnchor(t.alignment, box),
                           object.rotation);
    }
    t.position = positionOf(at, object.properties, context);
    QPolygonF path;
    // A path needs at least two points; a missing, broken or shorter one leaves the text straight.
    if (tmxPointsFromText(object.properties.value(N::textPath()), &path) && path.size() >= 2)
        t.path = path;
    if (!object.visible)
        ++losses->shownHidden;
    if (hasDetails(object, QString()))
        ++losses->droppedDetails;
    return item;
}

// Fills what objects of every shape share. Shape, size and position are left to the caller,
// because what the file's x and y mean depends on the shape.
MapObject baseObject(const TmxObject &object)
{
    MapObject o;
    o.id = ItemId(object.id);
    o.name = object.name;
    o.kind = object.className;
    o.rotation = object.rotation;
    o.properties = tmxPropertiesToVariantMap(object.properties, N::itemPrefix());
    o.symbol = object.properties.value(N::symbol());
    // The footprint reads as "3,4 3,5". A bad pair is skipped and the others still count.
    for (const QString &pair : object.properties.value(N::footprint()).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int comma = pair.indexOf(QLatin1Char(','));
        bool okColumn = false, okRow = false;
        const QPoint columnRow(pair.left(comma).toInt(&okColumn), pair.mid(comma + 1).toInt(&okRow));
        if (comma > 0 && okColumn && okRow)
            o.footprint.append(columnRow);
    }
    // These two say what the file says, nothing else.
    o.properties.remove(N::objectVisible());
    // Stale values must not outlive an edit: visibility is set again just below from the
    // attribute, and flips by tileObject from the gid.
    o.properties.remove(N::flipProperty());
    if (!object.visible)
        o.properties.insert(N::objectVisible(), false);
    return o;
}

// Ends in one of three ways: a plain box or point when there is no picture, a symbol item when the
// tile names a symbol, else a tile object with the picture.
TmxItem tileObject(const TmxObject &object, const TmxItemContext &context, TmxItemLosses *losses)
{
    const TmxTileArt art = tmxTileArt(*context.document, object.gid, *context.pictures);
    QSizeF size(object.width, object.height);
    // isEmpty is true when either side is zero or less, and then both sides come from the art.
    if (size.isEmpty())
        size = art.size;
    TmxItem item;
    item.type = ItemType::Object;
    MapObject o = baseObject(object);
    if (!art.tileset || art.image.isNull() || size.isEmpty()) {
        // Nothing to draw: the box it covers, as TMX places it, or its point.
        ++losses->orphanTiles;
        if (size.isEmpty()) {
            o.shape = MapObject::Shape::Point;
            o.position = positionOf(object.position, object.properties, context);
        } else {
            // The anchor (0, height) stands for TMX's bottom left origin: an unturned 40 x 20
            // object at (10, 100) has its centre at (30, 90).
            o.shape = MapObject::Shape::Rectangle;
            o.size = size;
            o.position = positionOf(tmxPointInBox(object.position, QPointF(0, size.height()),
                                                  QPointF(size.width() / 2, size.height() / 2),
                                                  object.rotation),
                                    object.properties, context);
        }
        item.object = o;
        return item;
    }
    // x, y is the bottom left; the tileset's offset moves the picture in
    // the object's own turned frame.
    const QPointF centre = tmxPointInBox(object.position, QPointF(0, size.height()),
                                         QPointF(size.width() / 2, size.height() / 2) + art.tileset->tileOffset,
                                         object.rotation);
    // The symbol's name is looked up on the tileset's tile, not on the object. art.tile may be
    // null, which means no symbol.
    const QString symbol = art.tile ? art.tile->properties.value(N::symbol()) : QString();
    if (!symbol.isEmpty()) {
        // A symbol item is given no flip, so flips are only counted here.
        if (object.gid & tmxFlipBits)
            ++losses->flippedSymbols;
        return symbolItem(object, symbol, tmxSymbolScale(size, context.layout), centre, context,
                          losses);
    }
    o.shape = MapObject::Shape::Tile;
    o.size = size;
    o.image = art.image;
    o.position = positionOf(centre, object.properties, context);
    // The shift keeps the top four bits of the gid, where TMX has its flags: 0x80000005 is stored
    // as 8.
    if (object.gid & tmxFlipBits)
        o.properties.insert(N::flipProperty(), int(object.gid >> 28));
    item.object = o;
    return item;
}

} // namespace

// The order of the tests matters: a tile object's shape may still be the default Rectangle, so the
// gid is checked before any shape.
TmxItem tmxObjectToItem(const TmxObject &object, const TmxItemContext &context, TmxItemLosses *losses)
{
    // Templates are only counted; the object is then read from its own attributes.
    if (!object.templateFile.isEmpty())
        ++losses->templates;
    if (object.gid != 0)
        return tileObject(object, context, losses);
    if (object.shape == TmxObject::Shape::Text)
        return textItem(object, context, losses);
    // Both the class and the property are required; an object with the class alone stays an
    // ordinary object with that class as its kind.
    if (object.className == N::symbolClass() && object.properties.contains(N::symbolIdProperty())) {
        bool ok = false;
        // There is no picture to measure here, so the stored scale is the only source, and the
        // position is already the centre.
        const double scale = object.properties.value(N::symbolScale()).toDouble(&ok);
        return symbolItem(object, object.properties.value(N::symbolIdProperty()),
                          ok && scale > 0 && qIsFinite(scale) ? scale : 1.0, object.position,
                          context, losses);
    }
    TmxItem item;
    item.type = ItemType::Object;
    MapObject o = baseObject(object);
    const QSizeF size(object.width, object.height);
    switch (object.shape) {
    case TmxObject::Shape::Rectangle:
    case TmxObject::Shape::Ellipse:
        // One side of zero is enough: a 40 x 0 rectangle becomes a point too.
        if (size.isEmpty()) {
            // A box of no size is a point to us (older files' markers).
            o.shape = MapObject::Shape::Point;
            o.position = positionOf(object.position, object.properties, context);
            break;
        }
        o.shape = object.shape == TmxObject::Shape::Ellipse ? MapObject::Shape::Ellipse
                                                            : MapObject::Shape::Rectangle;
        o.size = size;
        // Here the origin is the top left, unlike a tile object's: an unturned 40 x 20 box at (10,
        // 100) has its centre at (30, 110).
        o.position = positionOf(tmxPointInBox(object.position, QPointF(),
                                              QPointF(size.width() / 2, size.height() / 2),
                                              object.rotation),
                                object.properties, context);
        break;
    case TmxObject::Shape::Polygon:
    case TmxObject::Shape::Polyline:
        o.shape = object.shape == TmxObject::Shape::Polygon ? MapObject::Shape::Polygon
                                                            : MapObject::Shape::Polyline;
        // The points are relative to the position, so they are copied unshifted; only the position
        // goes through positionOf.
        o.polygon = object.points;
        o.position = positionOf(object.position, object.properties, context);
        break;
    // Text has already returned above; its label is here so that the switch covers every shape.
    case TmxObject::Shape::Point:
    case TmxObject::Shape::Text:
        o.shape = MapObject::Shape::Point;
        o.position = positionOf(object.position, object.properties, context);
        break;
    }
    item.object = o;
    return item;
}

} // namespace HexMap
