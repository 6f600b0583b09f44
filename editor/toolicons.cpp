// SPDX-License-Identifier: MIT
#include "toolicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>

namespace HexMap::Editor {

namespace {

// Draws each tool's icon in code on a 32 by 32 canvas, chosen by the tool's id. toolIcon prepares
// a transparent pixmap and a painter, drawIcon picks the branch for the id, and hexagon supplies
// the outline that most branches start from. The branches share one painter, so each sets the pen
// and brush it needs before it draws, and coordinates are plain canvas pixels with y growing
// downwards.
QPolygonF hexagon(QPointF centre, qreal radius)
{
    QPolygonF polygon;
    for (int i = 0; i < 6; ++i) {
        const qreal angle = M_PI / 3 * i;
        polygon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return polygon;
}

// Compares the id with each known one in turn. An id with no branch draws nothing, so the icon
// stays fully transparent.
void drawIcon(QPainter &p, const QString &id)
{
    const QColor ink(0x30, 0x30, 0x30);
    // Centre 16 and radius 12 put the corners between x 4 and 28, which leaves room for the pen.
    // Corner 0 is at the right (28, 16) and the numbers run clockwise on screen: 1 lower right, 2
    // lower left, 3 left, 4 upper left, 5 upper right.
    const QPolygonF hex = hexagon(QPointF(16, 16), 12);
    p.setPen(QPen(ink, 1.6));
    if (id == QLatin1String("select")) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 1.6, Qt::DashLine));
        p.drawPolygon(hex);
        // Back to a solid pen, or the pointer would be dashed like the hexagon behind it.
        p.setPen(QPen(ink, 1.4));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(14, 12), QPointF(26, 22), QPointF(20, 22),
                                 QPointF(23, 29), QPointF(20, 30), QPointF(17, 24),
                                 QPointF(13, 27)}));
    } else if (id == QLatin1String("paintFill") || id == QLatin1String("floodFill")) {
        p.setBrush(QColor(0x2e, 0x8b, 0x57));
        p.drawPolygon(hex);
        // Both fills share the green hexagon; the flood fill adds a lighter one of half the radius
        // in its middle.
        if (id == QLatin1String("floodFill")) {
            p.setBrush(QColor(0x2e, 0x8b, 0x57).lighter(150));
            p.drawPolygon(hexagon(QPointF(16, 16), 6));
        }
    } else if (id == QLatin1String("paintTerrain")) {
        p.setBrush(QColor(0xc8, 0xb0, 0x70));
        p.drawPolygon(hex);
        p.setBrush(QColor(0x60, 0x50, 0x40));
        p.drawPolygon(QPolygonF({QPointF(8, 22), QPointF(14, 11), QPointF(20, 22)}));
        p.drawPolygon(QPolygonF({QPointF(15, 22), QPointF(20, 14), QPointF(25, 22)}));
    } else if (id == QLatin1String("label")) {
        p.setBrush(Qt::white);
        p.drawPolygon(hex);
        QFont font = p.font();
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("A1"));
    } else if (id == QLatin1String("text")) {
        // A name in italics along a curve, as a river's.
        QPainterPath curve(QPointF(4, 24));
        curve.cubicTo(QPointF(12, 30), QPointF(20, 8), QPointF(28, 12));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x2b, 0x6c, 0xd8), 2.2));
        p.drawPath(curve);
        // Where this family is not installed, Qt picks another font, so the letters may look
        // different.
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(17);
        font.setItalic(true);
        font.setBold(true);
        p.setFont(font);
        // The text takes the pen's colour, which is still the blue of the curve.
        p.setPen(ink);
        // A box 28 high instead of 32 centres the letters at y 14, two pixels above the middle of
        // the icon.
        p.drawText(QRectF(0, 0, 32, 28), Qt::AlignCenter, QStringLiteral("Aa"));
    } else if (id == QLatin1String("erase")) {
        p.setBrush(Qt::white);
        p.drawPolygon(hex);
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2.4));
        p.drawLine(QPointF(10, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(10, 22));
    } else if (id == QLatin1String("line") || id == QLatin1String("path")) {
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(hex);
        p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 2.4, Qt::SolidLine, Qt::RoundCap));
        if (id == QLatin1String("line")) {
            p.drawLine(QPointF(7, 24), QPointF(25, 8));
        } else {
            QPainterPath path(QPointF(7, 24));
            path.cubicTo(QPointF(10, 8), QPointF(22, 26), QPointF(25, 8));
            p.drawPath(path);
        }
    } else if (id == QLatin1String("measure")) {
        p.setBrush(QColor(0xf0, 0xe0, 0x90));
        p.drawRect(QRectF(4, 11, 24, 10));
        // Marks stand at x 8, 12, 16, 20 and 24; those divisible by 8 reach down to 17, the others
        // to 15, like the long and short marks of a ruler.
        for (int x = 8; x < 28; x += 4)
            p.drawLine(QPointF(x, 11), QPointF(x, x % 8 ? 15 : 17));
    } else if (id == QLatin1String("river") || id == QLatin1String("border")
               || id == QLatin1String("road")) {
        p.setBrush(QColor(0xe8, 0xe8, 0xe0));
        p.drawPolygon(hex);
        if (id == QLatin1String("river")) {
            p.setPen(QPen(QColor(0x20, 0x60, 0xd0), 3));
            // Corners 3, 4 and 5 follow the upper left and top sides.
            p.drawPolyline(QPolygonF({hex[3], hex[4], hex[5]}));
        } else if (id == QLatin1String("border")) {
            p.setPen(QPen(QColor(0xa0, 0x20, 0x80), 2.6, Qt::DashLine));
            // Corners 0, 1 and 2 follow the lower right and bottom sides, opposite those the river
            // takes.
            p.drawPolyline(QPolygonF({hex[0], hex[1], hex[2]}));
        } else {
            p.setPen(QPen(QColor(0x80, 0x50, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
            // The road runs from the centre out across sides, where river and border follow them.
            p.drawLine(QPointF(16, 16), QPointF(16, 2));
            p.drawLine(QPointF(16, 16), QPointF(28, 24));
        }
    } else if (id == QLatin1String("calibrate")) {
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(hex);
        p.setPen(QPen(QColor(0xe0, 0x10, 0x60), 2));
        p.drawLine(QPointF(16, 6), QPointF(16, 26));
        p.drawLine(QPointF(6, 16), QPointF(26, 16));
    }
}

} // namespace

QIcon toolIcon(const QString &toolId)
{
    QPixmap pixmap(32, 32);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawIcon(painter, toolId);
    // Painting ends before QIcon takes the pixmap, so no painter is still active on it.
    painter.end();
    return QIcon(pixmap);
}

} // namespace HexMap::Editor
