// SPDX-License-Identifier: MIT
#include "sheetdecorations.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "hexmap/map.h"

#include "exportgeometry.h"
#include "render/hexcolours.h"
#include "render/itempainting.h"
#include "render/symbolpicture.h"

namespace HexMap {

namespace {

// Text is set in tenths of a millimetre: fonts a few units high would be
// measured and hinted as tiny pixel fonts.
constexpr qreal kTextUnitsPerMm = 10;
// Vector devices run at 96 dots an inch (see vectorexport.cpp).
constexpr qreal kDeviceDpi = 96;

// Sizes on the sheet in millimetres. partSize() and the draw methods both read them, so the space
// reserved and the drawing change together.
constexpr qreal kTitleMm = 8;
constexpr qreal kHeadingMm = 4.2;
constexpr qreal kEntryTextMm = 3.4;
constexpr qreal kRowMm = 6;
constexpr QSizeF kSwatchMm(7, 5);
constexpr qreal kSwatchGapMm = 2;
constexpr qreal kColumnGapMm = 5;
constexpr int kRowsPerColumn = 6;
constexpr qreal kScaleTextMm = 3;
constexpr qreal kScaleBarHeightMm = 2;
// An upper limit: as the steps 1, 2, 5, 10 lie at most 2.5 times apart, the bar comes out between
// about 24 and 60 mm.
constexpr qreal kLongestBarMm = 60;
constexpr QSizeF kCompassMm(16, 20);

const QColor kInk(0x20, 0x20, 0x20);

// A font whose lines are sizeMm high on a 96-dpi device under a painter
// scaled to tenths of a millimetre.
QFont sheetFont(qreal sizeMm, bool bold = false, bool serif = false)
{
    QFont font(serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
    // A title of 8 mm is 80 units, set as 60 points; at 96 dots an inch that is 80 pixels, which
    // the painter's scale of a tenth brings back to 8 mm.
    font.setPointSizeF(sizeMm * kTextUnitsPerMm * 72 / kDeviceDpi);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The device the fonts are measured on: 96 dots an inch, as the vector
// devices are.
const QPaintDevice *measuringDevice()
{
    // Built on the first call and kept for the rest of the run, so the returned pointer stays
    // valid. Nothing is painted on it; it only lends its resolution to the font metrics.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(qRound(kDeviceDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kDeviceDpi / 0.0254));
        return image;
    }();
    return &device;
}

// Needs no painter, so the parts can be measured and laid out before anything is drawn. The font
// must be the one later given to drawText(), or the box will not fit the text.
qreal textWidthMm(const QFont &font, const QString &text)
{
    return QFontMetricsF(font, measuringDevice()).horizontalAdvance(text) / kTextUnitsPerMm;
}

// text in box (mm), aligned there by flags.
void drawText(QPainter &painter, const QRectF &boxMm, int flags, const QString &text,
              const QFont &font, const QColor &colour = kInk)
{
    // The scale shrinks the units to tenths of a millimetre, so the box is multiplied by ten to
    // stay in place. Saving and restoring keeps the scale, font and pen from leaking into the
    // caller's drawing.
    painter.save();
    painter.scale(1 / kTextUnitsPerMm, 1 / kTextUnitsPerMm);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRectF(boxMm.topLeft() * kTextUnitsPerMm, boxMm.size() * kTextUnitsPerMm),
                     flags | Qt::TextDontClip, text);
    painter.restore();
}

// Six significant digits hide the rounding in multiples of a step: 3 * 0.1 prints as 0.3. From a
// million up the text turns to exponent form, 1e+06.
QString distanceText(double distance)
{
    return QString::number(distance, 'g', 6);
}

// The hexagon is stretched until it touches all four sides of box, so in a 7 x 5 mm swatch it is
// wider than a regular one.
QPolygonF hexIn(const QRectF &box, bool flatTop)
{
    QPolygonF hex;
    const QPointF c = box.center();
    const qreal w = box.width() / 2;
    const qreal h = box.height() / 2;
    if (flatTop)
        hex << QPointF(c.x() - w, c.y()) << QPointF(c.x() - w / 2, c.y() - h)
            << QPointF(c.x() + w / 2, c.y() - h) << QPointF(c.x() + w, c.y())
            << QPointF(c.x() + w / 2, c.y() + h) << QPointF(c.x() - w / 2, c.y() + h);
    else
        hex << QPointF(c.x(), c.y() - h) << QPointF(c.x() + w, c.y() - h / 2)
            << QPointF(c.x() + w, c.y() + h / 2) << QPointF(c.x(), c.y() + h)
            << QPointF(c.x() - w, c.y() + h / 2) << QPointF(c.x() - w, c.y() - h / 2);
    return hex;
}

QPen inkPen(qreal widthMm, const QColor &colour = kInk)
{
    return QPen(colour, widthMm, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

} // namespace

// Gathers what does not depend on the size of the map on paper. A legend or scale bar without a
// corner is not worked out, and its member stays empty.
SheetDecorations::SheetDecorations(const Map &map, const SheetParts &parts, const QString &title,
                                   qreal mmPerUnit, const QString &folder)
    : m_map(map), m_parts(parts), m_folder(folder)
{
    const MapSheet sheet = map.sheet();
    m_title = sheet.title.isEmpty() ? title : sheet.title;
    m_unit = sheet.distanceUnit;
    m_hexDistance = sheet.hexDistance;
    if (parts.legend != SheetCorner::None)
        m_legend = legendEntries(map);
    // Across the flats of a regular hex is also the step between the centres of neighbours, which
    // is what scaleBarSpan() expects.
    if (parts.scaleBar != SheetCorner::None)
        m_scale = scaleBarSpan(sheet.hexDistance, acrossFlats(map.layout()) * mmPerUnit, kLongestBarMm);
}

// Goes by size and not by corner: a part that was asked for but has nothing to show, such as a
// legend without entries, counts as absent too.
bool SheetDecorations::isEmpty() const
{
    for (int part = 0; part < sheetPartCount; ++part)
        if (!partSize(SheetPart(part)).isEmpty())
            return false;
    return true;
}

// An empty size means the part is left out. Otherwise the size has to cover what the matching draw
// method paints, so a change to the spacing in one belongs in the other as well.
QSizeF SheetDecorations::partSize(SheetPart part) const
{
    switch (part) {
    case SheetPart::Title:
        if (m_parts.title == SheetCorner::None || m_title.isEmpty())
            return QSizeF();
        return QSizeF(textWidthMm(sheetFont(kTitleMm, true, true), m_title), kTitleMm * 1.25);
    case SheetPart::Legend: {
        if (m_parts.legend == SheetCorner::None || m_legend.isEmpty())
            return QSizeF();
        const QFont font = sheetFont(kEntryTextMm);
        qreal width = 0;
        // Walks the columns just as drawLegend() does. Eight entries make columns of six and two,
        // each as wide as its own longest name, and the box is 6.3 + 6 * 6 = 42.3 mm high.
        for (int start = 0; start < m_legend.size(); start += kRowsPerColumn) {
            qreal widest = 0;
            for (int i = start; i < std::min<int>(start + kRowsPerColumn, m_legend.size()); ++i)
                widest = std::max(widest, textWidthMm(font, m_legend[i].name));
            width += (start > 0 ? kColumnGapMm : 0) + kSwatchMm.width() + kSwatchGapMm + widest;
        }
        // With short names the heading can be wider than the columns.
        width = std::max(width, textWidthMm(sheetFont(kHeadingMm, true), QStringLiteral("Legend")));
        const int rows = std::min<int>(m_legend.size(), kRowsPerColumn);
        return QSizeF(width, kHeadingMm * 1.5 + rows * kRowMm);
    }
    case SheetPart::ScaleBar: {
        if (m_parts.scaleBar == SheetCorner::None || m_scale.isNull())
            return QSizeF();
        const QFont font = sheetFont(kScaleTextMm);
        // The 0 is centred on the bar's left end, so half of it sticks out.
        const qreal start = textWidthMm(font, QStringLiteral("0")) / 2;
        // Beyond the right end stand half of the last number, above the bar, and the unit beside
        // it after a gap of 1.5 mm; the one that reaches further counts.
        const qreal end = std::max(textWidthMm(font, distanceText(m_scale.distance)) / 2,
                                   1.5 + textWidthMm(font, m_unit));
        const QString caption = QStringLiteral("1 hex = %1 %2").arg(distanceText(m_hexDistance), m_unit);
        const qreal width = std::max(start + m_scale.lengthMm + end, textWidthMm(font, caption));
        return QSizeF(width, 3 * kScaleTextMm * 1.3 + kScaleBarHeightMm);
    }
    case SheetPart::Compass:
        return m_parts.compass == SheetCorner::None ? QSizeF() : kCompassMm;
    }
    return QSizeF();
}

SheetLayout SheetDecorations::layout(const QSizeF &mapMm) const
{
    // Listed in the order of the SheetPart values, because sizes is filled by that index and both
    // arrays are read side by side.
    const std::array<SheetCorner, sheetPartCount> corners = {m_parts.title, m_parts.legend,
                                                             m_parts.scaleBar, m_parts.compass};
    std::array<QSizeF, sheetPartCount> sizes;
    for (int part = 0; part < sheetPartCount; ++part)
        sizes[part] = partSize(SheetPart(part));
    return layOutSheet(mapMm, corners, sizes);
}

// Boxes and pen widths are in millimetres, so the painter must already be scaled to one unit a
// millimetre. The frame goes first and the parts are painted over it.
void SheetDecorations::draw(QPainter &painter, const SheetLayout &layout) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The neat line: a frame that ends the map where the sheet begins.
    painter.setPen(inkPen(0.35));
    // Without this, drawRect would fill the frame with the painter's current brush and cover the
    // map.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(layout.mapMm);
    if (!layout.part(SheetPart::Title).isNull())
        drawTitle(painter, layout.part(SheetPart::Title));
    if (!layout.part(SheetPart::Legend).isNull())
        drawLegend(painter, layout.part(SheetPart::Legend));
    if (!layout.part(SheetPart::ScaleBar).isNull())
        drawScaleBar(painter, layout.part(SheetPart::ScaleBar));
    if (!layout.part(SheetPart::Compass).isNull())
        drawCompass(painter, layout.part(SheetPart::Compass));
    painter.restore();
}

void SheetDecorations::drawTitle(QPainter &painter, const QRectF &box) const
{
    drawText(painter, box, Qt::AlignLeft | Qt::AlignVCenter, m_title, sheetFont(kTitleMm, true, true));
}

// A heading, then the entries in columns of kRowsPerColumn, each a swatch
// and its name.
void SheetDecorations::drawLegend(QPainter &painter, const QRectF &box) const
{
    const QRectF heading(box.topLeft(), QSizeF(box.width(), kHeadingMm * 1.5));
    drawText(painter, heading, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Legend"),
             sheetFont(kHeadingMm, true));
    const QFont font = sheetFont(kEntryTextMm);
    qreal x = box.left();
    // The widest name is found while a column is drawn and then sets where the next one starts:
    // with a name of 20 mm, x moves on by 7 + 2 + 20 + 5 = 34 mm.
    for (int start = 0; start < m_legend.size(); start += kRowsPerColumn) {
        const int end = std::min<int>(start + kRowsPerColumn, m_legend.size());
        qreal widest = 0;
        for (int i = start; i < end; ++i) {
            const LegendEntry &entry = m_legend[i];
            const qreal top = heading.bottom() + (i - start) * kRowMm;
            const QRectF swatch(QPointF(x, top + (kRowMm - kSwatchMm.height()) / 2), kSwatchMm);
            drawLegendSwatch(painter, entry, swatch);
            const QRectF text(QPointF(swatch.right() + kSwatchGapMm, top),
                              QSizeF(box.right() - swatch.right(), kRowMm));
            drawText(painter, text, Qt::AlignLeft | Qt::AlignVCenter, entry.name, font);
            widest = std::max(widest, textWidthMm(font, entry.name));
        }
        x += kSwatchMm.width() + kSwatchGapMm + widest + kColumnGapMm;
    }
}

void SheetDecorations::drawLegendSwatch(QPainter &painter, const LegendEntry &entry,
                                        const QRectF &swatch) const
{
    painter.save();
    const bool flatTop = m_map.layout().orientation() == Orientation::FlatTop;
    const QPolygonF hex = hexIn(swatch, flatTop);
    const MapStyle style = m_map.style();
    // Shared by rivers, roads and borders: a hex in the map's plain colour with the line across
    // its middle. The line's width follows the swatch's height, not the scale of the map.
    const auto sideLine = [&](const FeatureLook &look) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.hexColor);
        painter.drawPolygon(hex);
        QPen pen(look.colour, swatch.height() * look.width * 2.2, Qt::SolidLine, Qt::RoundCap);
        // Dash lengths count in pen widths: three on, two off. The round caps add half a width to
        // both ends of a dash, so about one width of gap shows.
        if (look.dashed)
            pen.setDashPattern({3, 2});
        painter.setPen(pen);
        painter.drawLine(QPointF(swatch.left() + 0.5, swatch.center().y()),
                         QPointF(swatch.right() - 0.5, swatch.center().y()));
    };
    switch (entry.kind) {
    case LegendEntry::Kind::Terrain: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(entry.terrain.color);
        painter.drawPolygon(hex);
        // The pattern is a second fill over the colour, which shows through between its strokes.
        if (entry.terrain.pattern != Qt::NoBrush) {
            QBrush pattern(entry.terrain.patternColor.isValid() ? entry.terrain.patternColor : kInk,
                           entry.terrain.pattern);
            // The painter works in millimetres, so unscaled each pixel of the pattern would take a
            // whole one, far too coarse for this swatch.
            pattern.setTransform(QTransform::fromScale(0.15, 0.15));
            painter.setBrush(pattern);
            painter.drawPolygon(hex);
        }
        if (!entry.terrain.symbol.isEmpty()) {
            SymbolFiles files(m_map, m_folder);
            const qreal side = swatch.height() * 0.8;
            QRectF target(0, 0, side, side);
            target.moveCenter(swatch.center());
            const QString file = files.fileOf(entry.terrain.symbol);
            // With no file, or one that cannot be drawn, a placeholder is painted so that the
            // entry does not go without a picture.
            if (file.isEmpty() || !drawSymbolShapes(painter, file, target, QColor()))
                drawMissingSymbol(painter, target, kInk);
        }
        break;
    }
    case LegendEntry::Kind::River: sideLine(riverLook()); break;
    case LegendEntry::Kind::Road: sideLine(roadLook()); break;
    case LegendEntry::Kind::Border: sideLine(borderLook()); break;
    case LegendEntry::Kind::Symbol: {
        SymbolFiles files(m_map, m_folder);
        QRectF target(0, 0, swatch.height(), swatch.height());
        target.moveCenter(swatch.center());
        const QString file = files.fileOf(entry.symbol);
        if (file.isEmpty() || !drawSymbolShapes(painter, file, target, QColor()))
            drawMissingSymbol(painter, target, kInk);
        // A symbol entry gets no hex outline, so it leaves early and has to undo the save()
        // itself.
        painter.restore();
        return;
    }
    }
    // The outline comes last, so that neither the fill nor a line covers it.
    painter.setPen(inkPen(0.15, style.lineColor));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(hex);
    painter.restore();
}

// The numbers over the ticks, the bar in black and white parts, the unit
// at its end, and what one hex is below.
void SheetDecorations::drawScaleBar(QPainter &painter, const QRectF &box) const
{
    const QFont font = sheetFont(kScaleTextMm);
    const qreal lineMm = kScaleTextMm * 1.3;
    // The same half 0 that partSize() allowed for, which keeps the first number inside the box.
    const qreal left = box.left() + textWidthMm(font, QStringLiteral("0")) / 2;
    const QRectF bar(left, box.top() + lineMm, m_scale.lengthMm, kScaleBarHeightMm);
    // The division count must not be 0 here; partSize() gives a null scale no size.
    const qreal part = bar.width() / m_scale.divisions;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < m_scale.divisions; ++i) {
        painter.setBrush(i % 2 == 0 ? kInk : Qt::white);
        painter.drawRect(QRectF(bar.left() + i * part, bar.top(), part, bar.height()));
    }
    // One outline around the whole bar, after the parts, or the white ones would have no edge on
    // white paper.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(inkPen(0.2));
    painter.drawRect(bar);
    painter.restore();
    // Every tick numbered where they stand apart, else the two ends.
    const double step = m_scale.distance / m_scale.divisions;
    // Tested against the last number: a 60 mm bar in five parts has ticks 12 mm apart, so all are
    // numbered if that text is at most about 5.4 mm wide.
    const bool everyTick = part >= 2.2 * textWidthMm(font, distanceText(m_scale.distance));
    for (int i = 0; i <= m_scale.divisions; ++i) {
        if (!everyTick && i != 0 && i != m_scale.divisions)
            continue;
        const qreal x = bar.left() + i * part;
        // The box reaches 10 mm to both sides of the tick only to centre the number on it; the
        // text is not clipped.
        drawText(painter, QRectF(x - 10, box.top(), 20, lineMm), Qt::AlignHCenter | Qt::AlignBottom,
                 distanceText(i * step), font);
    }
    // The gap of 1.5 mm must match the one in partSize(). The 40 mm are just room to start from,
    // not a measured width.
    drawText(painter, QRectF(bar.right() + 1.5, bar.top() - 1, 40, bar.height() + 2),
             Qt::AlignLeft | Qt::AlignVCenter, m_unit, font);
    drawText(painter, QRectF(box.left(), bar.bottom() + 0.5, box.width(), lineMm),
             Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("1 hex = %1 %2").arg(distanceText(m_hexDistance), m_unit), font);
}

// A four-pointed star, the north point dark, with N over it.
void SheetDecorations::drawCompass(QPainter &painter, const QRectF &box) const
{
    const qreal letterMm = 4;
    // The letter takes the top 4 mm and the star is centred in the rest. In a 16 x 20 mm box the
    // centre lies 12 mm down and the points are 7.5 mm long.
    const QPointF centre(box.center().x(), box.top() + letterMm + (box.height() - letterMm) / 2);
    const qreal outer = std::min(box.width(), box.height() - letterMm) / 2 - 0.5;
    const qreal inner = outer * 0.22;
    painter.save();
    painter.setPen(inkPen(0.2));
    for (int point = 0; point < 4; ++point) {
        const qreal angle = point * M_PI / 2; // 0: north, clockwise
        // y grows downwards, so the cosine is negated: point 0 goes up and point 1 to the right.
        const QPointF tip = centre + outer * QPointF(std::sin(angle), -std::cos(angle));
        // The side corners lie 45 degrees off the tip, so neighbouring points share one and the
        // star closes without gaps.
        const QPointF leftSide = centre + inner * QPointF(std::sin(angle - M_PI / 4), -std::cos(angle - M_PI / 4));
        const QPointF rightSide = centre + inner * QPointF(std::sin(angle + M_PI / 4), -std::cos(angle + M_PI / 4));
        // Each point in two halves, one dark and one light, as engraved.
        painter.setBrush(kInk);
        painter.drawPolygon(QPolygonF({centre, leftSide, tip}));
        painter.setBrush(point == 0 ? kInk : Qt::white);
        painter.drawPolygon(QPolygonF({centre, tip, rightSide}));
    }
    // Painted after the points to cover the spot where they all meet.
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, inner * 0.5, inner * 0.5);
    painter.restore();
    drawText(painter, QRectF(box.left(), box.top(), box.width(), letterMm),
             Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("N"), sheetFont(letterMm * 0.8, true));
}

} // namespace HexMap
