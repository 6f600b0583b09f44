// SPDX-License-Identifier: MIT
#include "itempainting.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

#include "hexmap/imagecache.h"
#include "hexmap/layerdrawer.h"
#include "hexmap/map.h"

#include "io/symbolfile.h"

#include "crisppictures.h"
#include "pathtext.h"
#include "symbolpicture.h"

namespace HexMap {

namespace {

// A halo's width on each side of the glyphs, as a share of the text's size.
constexpr qreal kHaloShare = 0.15;

// Turns a size in pixels into points at the device's resolution, so that the text comes out
// equally high on any device: 16 at 96 dots per inch gives 12 points. The floor of 0.01 is there
// because Qt refuses a point size of zero or less.
QFont fontOfSize(const QFont &font, qreal size, const QPaintDevice *device)
{
    QFont sized = font;
    const int dpi = device ? device->logicalDpiY() : 96;
    sized.setPointSizeF(std::max<qreal>(size, 0.01) * 72 / (dpi > 0 ? dpi : 96));
    return sized;
}

// A pen lies half on each side of the outline, hence the factor 2: size 20 gives a pen 6 wide, of
// which 3 show outside the glyph. Round joins keep sharp corners from growing spikes.
QPen haloPen(const QColor &colour, qreal size)
{
    return QPen(colour, 2 * kHaloShare * size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Text in lines about the origin, aligned there as alignment says (or in
// box, wrapped, when box is not empty).
void drawTextBlock(QPainter &painter, const TextItem &item)
{
    const QRectF box = item.box.isEmpty()
        ? QRectF()
        : QRectF(QPointF(-item.box.width() / 2, -item.box.height() / 2), item.box);
    // The null rectangle has no room for text, so TextDontClip lets the lines run out of it.
    const int flags = int(item.alignment)
        | (box.isNull() ? int(Qt::TextDontClip) : int(Qt::TextWordWrap));
    if (item.haloColor.isValid()) {
        // The halo as a stroked outline of the same lines the text takes.
        const QFontMetricsF metrics(painter.font(), painter.device());
        // Measured with the same rectangle and flags as the drawText below, so that the halo lies
        // where the text will.
        const QRectF laid = painter.boundingRect(box, flags, item.text);
        QPainterPath outline;
        const QStringList lines = box.isNull() ? item.text.split(QLatin1Char('\n')) : QStringList();
        if (!lines.isEmpty()) {
            // addText takes the baseline, not the top, so the ascent is added once and each
            // further line adds the line spacing.
            qreal y = laid.top() + metrics.ascent();
            for (const QString &line : lines) {
                const qreal width = metrics.horizontalAdvance(line);
                qreal x = laid.left();
                // Each line is aligned by its own width within the widest, as drawText does it.
                if (item.alignment & Qt::AlignHCenter)
                    x = laid.center().x() - width / 2;
                else if (item.alignment & Qt::AlignRight)
                    x = laid.right() - width;
                outline.addText(QPointF(x, y), painter.font(), line);
                y += metrics.lineSpacing();
            }
        } else {
            outline.addRect(laid);
        }
        // The halo comes first because half of its stroke covers the inside of the glyphs, which
        // the text then paints over.
        painter.strokePath(outline, haloPen(item.haloColor, item.size));
    }
    painter.setPen(item.color);
    painter.drawText(box, flags, item.text);
}

// The line shaped once and set along the path, centred on its length (or
// at its start or end as aligned).
void drawTextAlongPath(QPainter &painter, const TextItem &item, const QPointF &origin)
{
    const QPolygonF path = item.path.translated(origin);
    // A path carries a single line, so line breaks become spaces.
    const QString text = QString(item.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QList<TextCluster> clusters = textClusters(text, painter.font(), painter.device());
    // The right end of the last cluster is the width of the line: a left of 90 and an advance of
    // 10 make 100.
    const qreal width = clusters.isEmpty() ? 0 : clusters.last().left + clusters.last().advance;
    const qreal length = pathLength(path);
    // Negative when the text is longer than the path: length 80 and width 100 give -10, so both
    // ends run over equally.
    qreal start = (length - width) / 2;
    if (item.alignment & Qt::AlignLeft)
        start = 0;
    else if (item.alignment & Qt::AlignRight)
        start = length - width;
    if (item.haloColor.isValid()) {
        const QPen halo = haloPen(item.haloColor, item.size);
        drawClustersAlongPath(painter, clusters, path, start, &halo);
    }
    painter.setPen(item.color);
    drawClustersAlongPath(painter, clusters, path, start, nullptr);
}

// A property that is missing or is no colour Qt can read gives otherwise.
QColor colourProperty(const MapObject &object, const char *key, const QColor &otherwise)
{
    const QVariant value = object.properties.value(QLatin1String(key));
    const QColor colour(value.toString());
    return value.isValid() && colour.isValid() ? colour : otherwise;
}

// Draws the hexes as one area, translucent inside, with a line round the outside. The corners are
// already in layout units, so the painter must not yet be moved to the object.
void drawFootprint(QPainter &painter, const Map &map, const MapObject &object, const QColor &line)
{
    if (object.footprint.isEmpty())
        return;
    const HexLayout layout = map.layout();
    QPainterPath area;
    area.setFillRule(Qt::WindingFill);
    for (const QPoint &hex : object.footprint)
        area.addPolygon(layout.corners(hex));
    // Uniting the hexagons removes the sides they share; otherwise lines would be drawn between
    // neighbouring hexes.
    area = area.simplified();
    QColor fill = line;
    fill.setAlphaF(0.2f);
    painter.setPen(QPen(line, symbolSide(map) * 0.04));
    painter.setBrush(fill);
    painter.drawPath(area);
}

} // namespace

// The map is held by reference and has to outlive this object. Files found are not looked up again
// if the symbol sets change, so one object serves one draw.
SymbolFiles::SymbolFiles(const Map &map, const QString &folder)
    : m_map(map)
    , m_folder(folder)
{
}

QString SymbolFiles::fileOf(const QString &symbolId)
{
    auto found = m_files.constFind(symbolId);
    if (found == m_files.cend())
        found = m_files.insert(symbolId, symbolFile(symbolId, m_map.symbolSets(), m_folder));
    return *found;
}

// The layout's size is measured from the centre, so the smaller half is doubled: 20 by 17 gives
// 34.
qreal symbolSide(const Map &map)
{
    const QSizeF half = map.layout().size();
    return 2 * std::min(half.width(), half.height());
}

void drawSymbolItem(CrispPictures &pictures, SymbolFiles &files, const Map &map,
                    const SymbolItem &item)
{
    const qreal side = symbolSide(map) * item.scale;
    const QPointF centre = map.layoutPoint(item.position);
    pictures.drawSymbol(files.fileOf(item.symbol),
                        QRectF(centre - QPointF(side / 2, side / 2), QSizeF(side, side)),
                        item.rotation, item.color);
}

void drawTextItem(QPainter &painter, const Map &map, const TextItem &item)
{
    if (item.text.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(fontOfSize(item.font, item.size, painter.device()));
    // A path, like a block, turns about the position.
    painter.translate(map.layoutPoint(item.position));
    painter.rotate(item.rotation);
    // Fewer than two points give no direction to set text along, so such an item is drawn as a
    // block.
    if (item.path.size() >= 2)
        drawTextAlongPath(painter, item, QPointF());
    else
        drawTextBlock(painter, item);
    painter.restore();
}

// Draws from the bottom up: footprint, shape, unturned tile, symbol. The shape is drawn about the
// origin of a moved and turned painter; the footprint before it and the pictures after it use
// plain layout coordinates.
void drawMapObject(QPainter &painter, CrispPictures &pictures, SymbolFiles &files, const Map &map,
                   const MapObject &object, const LayerDrawContext &context)
{
    pictures.toLayout();
    const QPointF at = map.layoutPoint(object.position);
    const QColor line = colourProperty(object, "color", QColor(0x30, 0x30, 0x30));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawFootprint(painter, map, object, line);
    const qreal width = symbolSide(map) * 0.04;
    QColor fill = colourProperty(object, "fill", line);
    // Without a fill of its own the object takes the line's colour, made translucent so that the
    // map shows through.
    if (!object.properties.contains(QStringLiteral("fill")))
        fill.setAlphaF(0.25f);
    painter.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    const QRectF box(QPointF(-object.size.width() / 2, -object.size.height() / 2), object.size);
    painter.translate(at);
    painter.rotate(object.rotation);
    QString tileFile; // an unturned tile goes on whole pixels, after the rest
    switch (object.shape) {
    case MapObject::Shape::Point:
        // The dot stands in for a missing symbol; with a side of 50 its radius is 6.
        if (object.symbol.isEmpty()) {
            const qreal radius = symbolSide(map) * 0.12;
            painter.drawEllipse(QPointF(0, 0), radius, radius);
        }
        break;
    case MapObject::Shape::Rectangle:
        painter.drawRect(box);
        break;
    case MapObject::Shape::Ellipse:
        painter.drawEllipse(box);
        break;
    case MapObject::Shape::Polygon:
        painter.drawPolygon(object.polygon);
        break;
    case MapObject::Shape::Polyline:
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(object.polygon);
        break;
    case MapObject::Shape::Tile: {
        const QString file = QDir::isAbsolutePath(object.image.fileName) || context.folder.isEmpty()
            ? object.image.fileName
            : QDir(context.folder).filePath(object.image.fileName);
        if (object.rotation == 0) {
            tileFile = file;
        } else {
            // A turned tile goes through the turned painter. A file that gives no picture draws
            // nothing.
            const QImage image = context.images->file(file);
            if (!image.isNull())
                painter.drawImage(box, image,
                                  object.image.sourceRect.isNull() ? QRectF(image.rect())
                                                                   : QRectF(object.image.sourceRect));
        }
        break;
    }
    }
    // This undoes the move and the turn, so the tile's box has to be moved to the object's place
    // again below.
    painter.restore();
    if (!tileFile.isEmpty())
        pictures.drawFile(tileFile, object.image.sourceRect, box.translated(at));
    // Symbols go on whatever the shape is, last, so that the shape does not cover them.
    if (!object.symbol.isEmpty()) {
        const qreal side = symbolSide(map);
        pictures.drawSymbol(files.fileOf(object.symbol),
                            QRectF(at - QPointF(side / 2, side / 2), QSizeF(side, side)),
                            object.rotation, QColor());
    }
}

} // namespace HexMap
