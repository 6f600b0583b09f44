// SPDX-License-Identifier: MIT
#include "pathtext.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace HexMap {

namespace {

// One line laid out with no wrap, starting at x = 0 whichever way it runs.
void layOutLine(QTextLayout &layout, const QString &text)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // The direction is taken from the text, and AlignAbsolute keeps AlignLeft meaning left;
    // without it Qt mirrors the alignment for text that runs right to left.
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(std::numeric_limits<int>::max() / 256);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
}

// Index and position together tell glyphs apart: a letter that occurs twice on the line has one
// index but two positions.
struct PlacedGlyph
{
    quint32 index;
    QPointF position;
    bool operator==(const PlacedGlyph &other) const
    {
        return index == other.index && position == other.position;
    }
};

QList<PlacedGlyph> placedGlyphs(const QList<QGlyphRun> &runs)
{
    QList<PlacedGlyph> glyphs;
    for (const QGlyphRun &run : runs) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            glyphs.append({indexes[i], positions[i]});
    }
    return glyphs;
}

bool sharesGlyph(const QList<QGlyphRun> &a, const QList<QGlyphRun> &b)
{
    const QList<PlacedGlyph> first = placedGlyphs(a);
    for (const PlacedGlyph &glyph : placedGlyphs(b))
        if (first.contains(glyph))
            return true;
    return false;
}

// The runs of the line's characters from..from+length, y from the baseline.
QList<QGlyphRun> runsOf(const QTextLine &line, int from, int length)
{
    // The layout measures y from the top of the line. Taking off the ascent puts the baseline at
    // 0: with an ascent of 12, a glyph at y 12 moves to 0.
    QList<QGlyphRun> runs = line.glyphRuns(from, length);
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &position : positions)
            position.ry() -= line.ascent();
        run.setPositions(positions);
    }
    return runs;
}

qreal leftmostGlyph(const QList<QGlyphRun> &runs)
{
    qreal left = std::numeric_limits<qreal>::max();
    for (const QGlyphRun &run : runs)
        for (const QPointF &position : run.positions())
            left = std::min(left, position.x());
    return left;
}

QList<quint32> glyphIndexes(const QList<QGlyphRun> &runs)
{
    QList<quint32> indexes;
    for (const QGlyphRun &run : runs)
        indexes += run.glyphIndexes();
    return indexes;
}

// Whether the cluster's characters shaped alone give its glyphs (in the
// same fonts), and if so where their text starts on the line.
void standAlone(TextCluster &cluster, const QFont &font, QPaintDevice *device)
{
    // Stays false unless every check below passes. A letter that joins its neighbours, as in
    // Arabic script, usually takes another glyph when shaped alone, fails the comparison and is
    // later drawn from its glyph runs.
    cluster.standsAlone = false;
    QTextLayout alone(cluster.text, font, device);
    layOutLine(alone, cluster.text);
    if (alone.lineCount() != 1)
        return;
    const QList<QGlyphRun> own = alone.lineAt(0).glyphRuns();
    if (own.size() != cluster.runs.size() || glyphIndexes(own) != glyphIndexes(cluster.runs))
        return;
    // A glyph index has meaning only within its font, so equal indexes from different fallback
    // fonts do not count as a match.
    for (qsizetype i = 0; i < own.size(); ++i)
        if (own[i].rawFont() != cluster.runs[i].rawFont())
            return;
    if (own.isEmpty() || own[0].positions().isEmpty())
        return;
    cluster.standsAlone = true;
    // If the glyph sits at x 30 on the line and at 0.5 when shaped alone, the text has to start at
    // 29.5 for the two to coincide.
    cluster.textLeft = cluster.runs[0].positions()[0].x() - own[0].positions()[0].x();
}

// Expects the painter's origin at the start of the line, on the baseline. With a halo it strokes
// the outline alone, so the letters themselves take another call with a null halo.
void drawCluster(QPainter &painter, const TextCluster &cluster, const QPen *halo)
{
    if (halo) {
        QPainterPath outline;
        if (cluster.standsAlone) {
            outline.addText(QPointF(cluster.textLeft, 0), painter.font(), cluster.text);
        } else {
            outline.setFillRule(Qt::WindingFill);
            for (const QGlyphRun &run : cluster.runs) {
                const QList<quint32> indexes = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype i = 0; i < indexes.size(); ++i)
                    outline.addPath(run.rawFont().pathForGlyph(indexes[i]).translated(positions[i]));
            }
        }
        painter.strokePath(outline, *halo);
    } else if (cluster.standsAlone) {
        painter.drawText(QPointF(cluster.textLeft, 0), cluster.text);
    } else {
        for (const QGlyphRun &run : cluster.runs)
            painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

} // namespace

// Shapes the whole text at once, so that kerning and joined forms are kept, then cuts the line
// into graphemes and returns them from left to right. The list is empty if the layout does not
// give exactly one line.
QList<TextCluster> textClusters(const QString &text, const QFont &font, QPaintDevice *device)
{
    QTextLayout layout(text, font, device);
    layOutLine(layout, text);
    QList<TextCluster> clusters;
    if (layout.lineCount() != 1)
        return clusters;
    const QTextLine line = layout.lineAt(0);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype to = graphemes.toNextBoundary();
        // toNextBoundary() returns -1 when there are no more boundaries; taking the rest of the
        // text then makes sure that the loop ends.
        if (to < 0 || to <= from)
            to = text.size();
        const QList<QGlyphRun> runs = runsOf(line, int(from), int(to - from));
        // A glyph shared with the cluster before (a ligature) joins them.
        if (!clusters.isEmpty() && sharesGlyph(clusters.last().runs, runs)) {
            // The runs are fetched again for the joined range, so the shared glyph is held once.
            // When "f" at 3 is joined by "i", to is 5 and the text has 2 characters, so the range
            // starts at 3.
            TextCluster &last = clusters.last();
            last.text += text.mid(from, to - from);
            const int start = int(to - last.text.size());
            last.runs = runsOf(line, start, int(last.text.size()));
        } else if (!runs.isEmpty()) {
            // Characters without glyph runs form no cluster. Any room they take on the line goes
            // into the advance of the cluster to their left.
            clusters.append({text.mid(from, to - from), runs});
        }
        from = to;
    }
    for (TextCluster &cluster : clusters) {
        cluster.left = leftmostGlyph(cluster.runs);
        standAlone(cluster, font, device);
    }
    // Text running right to left yields its clusters with falling left edges, while the advances
    // below need them in the order seen on the line.
    std::stable_sort(clusters.begin(), clusters.end(),
                     [](const TextCluster &a, const TextCluster &b) { return a.left < b.left; });
    // Each reaches to the next, the last to the line's end: the advances
    // as shaped, kerning included.
    for (qsizetype i = 0; i < clusters.size(); ++i) {
        const qreal right = i + 1 < clusters.size() ? clusters[i + 1].left : line.horizontalAdvance();
        clusters[i].advance = std::max<qreal>(0, right - clusters[i].left);
    }
    return clusters;
}

// On a path (0,0), (10,0), (10,10), distance 14 uses up the first 10 and gives (10, 4) at 90
// degrees. A distance past the end runs on along the last segment, 25 giving (10, 15), and a
// negative one runs back before the start. With fewer than two points the outputs are left
// untouched.
bool pointAlongPath(const QPolygonF &path, qreal distance, QPointF *point, qreal *degrees)
{
    if (path.size() < 2)
        return false;
    for (int i = 1; i < path.size(); ++i) {
        const QPointF step = path[i] - path[i - 1];
        const qreal length = std::hypot(step.x(), step.y());
        if (distance <= length || i == path.size() - 1) {
            // A segment of no length gives its starting point, and atan2(0, 0) makes the angle 0.
            const qreal t = length > 0 ? distance / length : 0;
            *point = path[i - 1] + step * t;
            *degrees = std::atan2(step.y(), step.x()) * 180 / M_PI;
            return true;
        }
        distance -= length;
    }
    return false;
}

// Sums the same segment lengths that pointAlongPath steps through, so distances from the two can
// be combined. Fewer than two points give 0.
qreal pathLength(const QPolygonF &path)
{
    qreal length = 0;
    for (int i = 1; i < path.size(); ++i)
        length += std::hypot(path[i].x() - path[i - 1].x(), path[i].y() - path[i - 1].y());
    return length;
}

void drawClustersAlongPath(QPainter &painter, const QList<TextCluster> &clusters,
                           const QPolygonF &path, qreal start, const QPen *halo)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    // Glyphs sit on the path's middle line.
    const qreal baseline = (metrics.ascent() - metrics.descent()) / 2;
    for (const TextCluster &cluster : clusters) {
        // Each cluster is placed and turned by its middle, so on a bend it leans evenly to both
        // sides. start is the distance along the path at which the line's x = 0 falls.
        const qreal middle = cluster.left + cluster.advance / 2;
        QPointF point;
        qreal degrees = 0;
        if (!pointAlongPath(path, start + middle, &point, &degrees))
            continue;
        painter.save();
        // Read from the last call to the first: the cluster's middle is brought to the origin,
        // turned there, then moved to its point on the path. Another order would swing it about
        // the start of the line.
        painter.translate(point);
        painter.rotate(degrees);
        painter.translate(-middle, baseline);
        drawCluster(painter, cluster, halo);
        painter.restore();
    }
}

} // namespace HexMap
