// SPDX-License-Identifier: MIT
#pragma once

// The NumberAndName labels: each hex's number small near its top edge and
// its name in the middle, fitted inside the hexagon (see labelfit.h), with a
// halo or a colour that reads on the hex's fill. Text goes through
// QTextLayout and the painter, so any script is shaped and laid out in its
// own direction, and SVG and PDF devices get it as text. What a name's fit
// is depends on the style and the layout alone, never on the device or the
// scale, so a view, its tiles and every export wrap and shrink it alike.

#include <QFont>
#include <QPainterPath>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <unordered_map>
#include <vector>

#include "labelfit.h"

QT_BEGIN_NAMESPACE
class QPaintDevice;
class QPainter;
QT_END_NAMESPACE

namespace HexMap {

class Map;
struct HexColours;
struct MapStyle;
struct VisibleHex;

class FittedLabels
{
public:
    FittedLabels();
    ~FittedLabels();
    FittedLabels(const FittedLabels &) = delete;
    FittedLabels &operator=(const FittedLabels &) = delete;

    /// Gets ready to draw map's labels on device; what was worked out for
    /// the same style, layout and device resolution before is kept.
    void begin(const Map &map, const HexColours &colours, const QPaintDevice *device);
    /// Draws the labels of hex through painter, whose transform takes
    /// layout coordinates to the device.
    void draw(QPainter &painter, const VisibleHex &hex);

    /// How far outside its hexagon a hex's labels may reach, in layout
    /// units.
    static qreal reach(const MapStyle &style);

    /// A name laid out for one hex shape, relative to its centre.
    struct Line
    {
        std::unique_ptr<QTextLayout> layout;
        QPointF position;
    };
    struct Placed
    {
        std::vector<Line> lines;
        /// The glyphs' outlines, stroked haloWidth wide for a halo on
        /// vector devices.
        QPainterPath halo;
        qreal haloWidth = 0;
        /// The lines' extent, relative to the centre (for tests and checks).
        QRectF bounds;
    };
    /// text fitted as a name, as draw() would place it.
    const Placed &name(const QString &text);

private:
    /// lines in the label font at scale, the first one's top at top.
    Placed place(const QStringList &lines, qreal scale, qreal top) const;
    Placed number(const QString &text) const;
    NameMeasures measure(const QString &text, std::vector<int> &splits) const;
    QStringList linesOf(const QString &text, const NameFit &fit,
                        const std::vector<int> &splits) const;
    void drawPlaced(QPainter &painter, const Placed &placed, const QPointF &centre,
                    const QColor &text, bool halo) const;

    struct State;
    std::unique_ptr<State> d;
};

} // namespace HexMap
