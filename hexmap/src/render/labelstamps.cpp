// SPDX-License-Identifier: MIT
#include "labelstamps.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <vector>

#include "hexmap/labelformat.h"
#include "hexmap/map.h"

#include "hexcolours.h"
#include "inkedrect.h"
#include "smoothrenderer.h"

namespace HexMap {

namespace {

QImage measureDevice()
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

// The label text drawn at scale with the middle of its box's bottom edge on
// the stamp's offset() from its top left (negated): what is copied with its
// top left at the hex's centre plus offset().
QImage makeStamp(const QString &text, const QFont &font, const QColor &colour, qreal scale)
{
    static const QImage measure = measureDevice();
    const QFontMetricsF metrics(font, &measure);
    const qreal width = metrics.horizontalAdvance(text) * scale;
    const qreal height = (metrics.ascent() + metrics.descent()) * scale;
    const int left = int(std::floor(-width / 2)) - 2;
    const int top = int(std::floor(-height)) - 2;
    const int right = int(std::ceil(width / 2)) + 2;
    QImage stamp(right - left, 2 - top, QImage::Format_ARGB32_Premultiplied);
    if (stamp.isNull())
        return stamp;
    stamp.setDotsPerMeterX(3780);
    stamp.setDotsPerMeterY(3780);
    stamp.fill(Qt::transparent);
    {
        QPainter painter(&stamp);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.translate(-left, -top);
        painter.scale(scale, scale);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QPointF(-metrics.horizontalAdvance(text) / 2, -metrics.descent()), text);
    }
    // Cut to the pixels the text covers: a frame copies thousands of stamps.
    const QRect inked = inkedRect(stamp);
    if (inked.isEmpty())
        return QImage();
    QImage cut = inked == stamp.rect() ? stamp : stamp.copy(inked);
    cut.setOffset(QPoint(left, top) + inked.topLeft());
    return cut;
}

// Stamps kept at most: a few screens of labels.
constexpr qsizetype kMostStamps = 1 << 15;

} // namespace

bool LabelStamps::draw(QPainter &painter, const Map &map, const HexColours &colours,
                       const QRectF &area)
{
    const QTransform toDevice = painter.deviceTransform();
    if (painter.paintEngine()->type() != QPaintEngine::Raster
        || toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0
        || toDevice.m11() != toDevice.m22())
        return false;
    const MapStyle &style = colours.style;
    const qreal scale = toDevice.m11();
    static const QImage measure = measureDevice();
    const QFont font = fontInLayoutUnits(style.labelFont, &measure);
    const QString look = QStringLiteral("%1\n%2\n%3\n%4")
                             .arg(font.key())
                             .arg(style.labelColor.rgba())
                             .arg(scale, 0, 'g', 17)
                             .arg(style.labelFormat);
    if (look != m_look || m_stamps.size() + m_formatted.size() > kMostStamps) {
        m_look = look;
        m_stamps.clear();
        m_formatted.clear();
    }
    const HexLayout layout = map.layout();
    // Labels reach beyond their hex: the hexes a hex round area.
    const QSizeF reach = layout.size() * 2;
    const QRectF around = area.adjusted(-reach.width(), -reach.height(), reach.width(), reach.height());

    // The world transform that draws in device pixels.
    bool invertible = false;
    const QTransform view = painter.worldTransform().inverted(&invertible) * toDevice;
    if (!invertible)
        return false;
    // What can be seen, in device pixels, before the transform changes.
    const QRect shown = painter.hasClipping()
        ? toDevice.mapRect(painter.clipBoundingRect()).toAlignedRect()
        : QRect(0, 0, painter.device()->width(), painter.device()->height());
    painter.save();
    painter.setWorldTransform(view.inverted());
    const auto hexKey = [](QPoint columnRow) {
        return (quint64(quint32(columnRow.x())) << 32) | quint32(columnRow.y());
    };
    // The hexes, then the labels cells set among them, read chunk by chunk.
    std::vector<QPoint> hexes;
    QRect columnRows;
    layout.forEachHexIn(around, map.columns(), map.rows(), [&](QPoint columnRow) {
        hexes.push_back(columnRow);
        columnRows |= QRect(columnRow, QSize(1, 1));
    });
    QHash<quint64, QString> ownLabels;
    map.forEachCellIn(columnRows, [&](QPoint columnRow, const Cell &cell) {
        if (!cell.label.isEmpty())
            ownLabels.insert(hexKey(columnRow), cell.label);
    });
    for (const QPoint &columnRow : hexes) {
        const quint64 hex = hexKey(columnRow);
        const auto own = ownLabels.constFind(hex);
        // A hex's own label by its text, the format's by the hex (the
        // format is part of the look).
        const Stamp *stamp = nullptr;
        if (own == ownLabels.cend()) {
            auto found = m_formatted.constFind(hex);
            if (found == m_formatted.cend()) {
                const QString text = formatHexLabel(style.labelFormat, columnRow.x(), columnRow.y());
                found = m_formatted.insert(
                    hex, Stamp(text.isEmpty() ? QImage()
                                              : makeStamp(text, font, style.labelColor, scale)));
            }
            stamp = &*found;
        } else {
            auto found = m_stamps.constFind(*own);
            if (found == m_stamps.cend())
                found = m_stamps.insert(*own,
                                        Stamp(makeStamp(*own, font, style.labelColor, scale)));
            stamp = &*found;
        }
        if (stamp->rect.isEmpty())
            continue;
        const QPointF centre = toDevice.map(layout.toPixel(columnRow));
        const QPoint at(int(std::floor(centre.x() + 0.5 + 1e-6)) + stamp->offset.x(),
                        int(std::floor(centre.y() + 0.5 + 1e-6)) + stamp->offset.y());
        if (stamp->rect.translated(at).intersects(shown))
            painter.drawImage(at, stamp->image);
    }
    painter.restore();
    return true;
}

} // namespace HexMap
