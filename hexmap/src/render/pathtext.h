// SPDX-License-Identifier: MIT
#pragma once

// Text that runs along a path: the line shaped once as a whole (so joined
// scripts join and right-to-left text reads right to left), then cut into
// clusters that each go on the path where their advance puts them.

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QString>

class QFont;
class QPaintDevice;
class QPainter;

namespace HexMap {

/// A piece of a shaped line that is set on the path as one: a grapheme, or
/// more when a glyph (a ligature) is shared between them.
struct TextCluster
{
    /// The characters it shows, in logical order.
    QString text;
    /// Its glyphs where the whole line put them: x along the line, y from
    /// the baseline.
    QList<QGlyphRun> runs;
    /// Its left edge on the line and its width there, to the next one's.
    qreal left = 0;
    qreal advance = 0;
    /// Whether its characters shaped on their own give the same glyphs, so
    /// that they may be drawn as text (which SVG keeps as text), starting at
    /// textLeft on the line.
    bool standsAlone = false;
    qreal textLeft = 0;
};

/// The line of text in font, shaped for device, as clusters from left to
/// right as they show.
QList<TextCluster> textClusters(const QString &text, const QFont &font, QPaintDevice *device);

/// The point and direction (degrees) at distance along path; before its
/// start and after its end, the first and last legs go on straight.
bool pointAlongPath(const QPolygonF &path, qreal distance, QPointF *point, qreal *degrees);

qreal pathLength(const QPolygonF &path);

/// Draws the clusters set upright on path, each turned with the path where
/// its middle falls, the line starting at start along it, with its middle
/// on the path; with a halo pen, their outlines stroked instead.
void drawClustersAlongPath(QPainter &painter, const QList<TextCluster> &clusters,
                           const QPolygonF &path, qreal start, const QPen *halo);

} // namespace HexMap
