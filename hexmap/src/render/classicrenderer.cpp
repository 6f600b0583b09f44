// SPDX-License-Identifier: MIT
#include "classicrenderer.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "hexmap/map.h"

#include "canvas/pixellinewalk.h"

#include "coveredcore.h"
#include "groundart.h"
#include "hexcolours.h"
#include "hexwalk.h"

namespace HexMap {

namespace {

// A side feature's line of whole pixels written straight into the rows, only
// inside their clip. Its pixels depend on its ends alone, never on the clip,
// so tiles agree.
struct FeatureLine
{
    QRgb colour;
    PixelLineOptions walk;
};

// Widths and dashes are passed on to the pixel walk. A dashOn of 0 leaves dashCount as it is by
// default, for a line without dashes of its own.
FeatureLine featureLine(QRgb colour, int width, int dashOn = 0, int dashOff = 0)
{
    FeatureLine line{colour, {}};
    line.walk.width = width;
    if (dashOn > 0) {
        line.walk.dashes = {dashOn, dashOff};
        line.walk.dashCount = 2;
    }
    return line;
}

void drawFeatureLine(const PixelRows &rows, QPoint from, QPoint to, const FeatureLine &line)
{
    const QRect &clip = rows.clip;
    walkPixelLine(from, to, line.walk, [&](long long x, long long y) {
        // The wide coordinates are tested before y is narrowed to int, so a pixel far outside
        // cannot wrap round into the clip.
        if (x >= clip.left() && x <= clip.right() && y >= clip.top() && y <= clip.bottom())
            rows.line(int(y))[x] = line.colour;
    });
}

// Copies the stamp's runs with its anchor on anchor, inside the clip.
void stampInto(const PixelRows &rows, const TPixelStamp &stamp, QPoint anchor)
{
    // Right and Bottom of a stamp lie one past its last pixel, while those of a QRect are the last
    // pixel itself, hence the + 1. A stamp wholly inside takes the quick way without clipping each
    // row.
    const QRect &clip = rows.clip;
    if (anchor.x() + stamp.Left() >= clip.left() && anchor.x() + stamp.Right() <= clip.right() + 1
        && anchor.y() + stamp.Top() >= clip.top() && anchor.y() + stamp.Bottom() <= clip.bottom() + 1) {
        stamp.StampInside(rows.bits, rows.stride, anchor.x(), anchor.y());
        return;
    }
    const int top = std::max(anchor.y() + stamp.Top(), clip.top());
    const int bottom = std::min(anchor.y() + stamp.Bottom(), clip.bottom() + 1);
    if (top >= bottom || anchor.x() + stamp.Left() > clip.right()
        || anchor.x() + stamp.Right() <= clip.left())
        return;
    // The row pointer starts at the clip's left edge, so the anchor's x is shifted by the same
    // amount: a clip from 100 and an anchor at 95 give -5. The anchor may therefore lie outside
    // the row while part of the hex still shows.
    for (int y = top; y < bottom; ++y)
        stamp.StampRow(rows.line(y) + clip.left(), clip.width(), anchor.x() - clip.left(),
                       y - anchor.y());
}

// A hex too large for a stamp, drawn through the canvas on the clip's pixels.
void drawWithoutStamp(const PixelRows &rows, const ClassicHexKey &key, const HexShape &shape,
                      QPoint anchor)
{
    const QRect &clip = rows.clip;
    if (clip.isEmpty())
        return;
    // The image wraps the rows' own memory, so the canvas writes straight into them and nothing is
    // copied back. Its origin is the clip's top left corner, which is why the anchor is moved by
    // that much below.
    QImage view(reinterpret_cast<uchar *>(rows.line(clip.top()) + clip.left()), clip.width(),
                clip.height(), rows.stride, rows.format);
    TCanvas canvas(&view);
    drawClassicHex(canvas, {anchor.x() - clip.left(), anchor.y() - clip.top()}, key.corners,
                   shape, key.filled, key.fill, key.line, key.bevel);
}

// Whether no pixel any label may write (its box and its text outside it,
// all labels' together, around a hex's anchor) is one the stamp of another
// hex of the grid touches: the six round it and the twelve beyond them.
bool labelsClearOfOtherHexes(const std::vector<const LabelMask *> &labels,
                             const TPixelStamp &stamp, const HexShape &shape, QPoint labelOffset)
{
    // One rectangle is gathered for all labels, because the test then holds for every hex
    // whichever label it carries. It may give a needless no, but it does not miss a pixel.
    QRect reached;
    for (const LabelMask *mask : labels) {
        if (!mask || mask->text.isEmpty())
            continue;
        if (!mask->composable)
            return false;
        // Must match the placement in drawLabel. Integer division drops the fraction towards zero,
        // so a width of 21 gives -10 here and 10 subtracted there.
        const QPoint topLeft = labelOffset + QPoint(-mask->width / 2, -mask->height);
        reached |= QRect(topLeft, QSize(mask->width, mask->height));
        for (const LabelMask::Run &run : mask->outside)
            reached |= QRect(topLeft + QPoint(run.dx, run.dy), QSize(run.length, 1));
    }
    if (reached.isEmpty())
        return true;
    std::vector<QPoint> others;
    for (const QPointF &neighbour : shape.neighbours) {
        // With fractional offsets the rounded distance between two hexes would vary over the grid,
        // and one check round a single hex could not speak for all.
        if (QPointF(wholePixel(neighbour)) != neighbour)
            return false;
        others.push_back(wholePixel(neighbour));
    }
    // Sums of two neighbour offsets reach the second ring. Of the 21 pairs, three are opposite and
    // cancel to the hex itself; of the other 18, six land on direct neighbours again and twelve
    // are new. The repeats only cost time.
    for (size_t a = 0; a < 6; ++a)
        for (size_t b = a; b < 6; ++b)
            if (others[a] + others[b] != QPoint())
                others.push_back(others[a] + others[b]);
    // Moves the label area into the other hex's coordinates, as the stamp's rows and columns count
    // from its own anchor. The right end is exclusive, hence right() + 1.
    for (const QPoint &other : others)
        for (int y = reached.top(); y <= reached.bottom(); ++y)
            if (stamp.TouchesRow(y - other.y(), reached.left() - other.x(),
                                 reached.right() + 1 - other.x()))
                return false;
    return true;
}

// The look's width is a share of the inner radius: 0.1 of a radius of 20 gives 2 pixels. At least
// 1 is returned, so features do not vanish at small scales.
int featureWidth(const FeatureLook &look, const HexShape &shape)
{
    return std::max(1, int(std::lround(look.width * shape.innerRadius)));
}

} // namespace

// The scale is the square root of the area factor, so doubling both axes gives a determinant of 4
// and a font twice as large, while a pure rotation changes nothing. A font has either a point or a
// pixel size, and the one that is set gets scaled. The lower limits keep the size above zero,
// which Qt would refuse.
QFont fontOnDevice(const QFont &font, const QTransform &toDevice)
{
    const qreal scale = std::sqrt(std::abs(toDevice.determinant()));
    if (std::abs(scale - 1) < 1e-9)
        return font;
    QFont scaled = font;
    if (font.pointSizeF() > 0)
        scaled.setPointSizeF(std::max(font.pointSizeF() * scale, 0.5));
    else if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    return scaled;
}

int ClassicRenderer::reach(const HexShape &shape)
{
    // Whole-pixel edges stray a pixel from the true line; a feature on a
    // side reaches half its width past it.
    const int widest = std::max({featureWidth(riverLook(), shape), featureWidth(roadLook(), shape),
                                 featureWidth(borderLook(), shape)});
    // Counts the whole width where half would reach, so the result has room to spare: a widest
    // feature of 4 pixels gives 6.
    return 2 + widest;
}

// Tries repeatRows first, which copies pixel rows where the grid repeats. If that declines, it
// lays the background, then the hexes, the side features and the labels. Labels in hex order are
// drawn by turns with the hexes, so a later hex may cover an earlier label. Without a valid
// background the rows keep what they hold under the hexes.
void ClassicRenderer::render(const PixelRows &rows, const Map &map, const HexColours &colours,
                             const HexWalk &walk, const QTransform &toDevice,
                             const QColor &background, bool labelsInHexOrder, GroundArt *art)
{
    // Cleared before any return, so that every route which draws no art leaves the flag false.
    if (art)
        art->setLaid(false);
    if (rows.clip.isEmpty())
        return;
    const HexShape shape = hexShapeOnDevice(map.layout(), toDevice);
    if (background.isValid() && !walk.isEmpty() && colours.style.gridOn) {
        // Labels on top follow the hexes whatever they cover; labels in the
        // hex order only where they stay on their own hex's pixels.
        std::vector<const LabelMask *> masks;
        if (colours.style.showLabels)
            masks = labelMasks(colours, walk, toDevice);
        // The masks are handed over only when labels must keep the hex order, since repeatRows
        // draws them all after the hexes. Labels that go on top anyway need no check that they
        // stay clear of other hexes.
        if (repeatRows(rows, map, colours, walk, shape, toDevice, background,
                       colours.style.showLabels && labelsInHexOrder ? &masks : nullptr)) {
            if (colours.style.showLabels) {
                const std::vector<VisibleHex> &hexes = walk.hexes();
                for (size_t i = 0; i < hexes.size(); ++i)
                    drawLabel(rows, colours, hexes[i], masks[i], toDevice);
            }
            return;
        }
    }
    if (background.isValid())
        fillBackground(rows, map, colours, shape, toDevice, background.rgb());
    if (walk.isEmpty())
        return;
    // This route does not ask for stamps with art, so the art stays marked as not laid.
    if (labelsInHexOrder && colours.style.showLabels) {
        const std::vector<const LabelMask *> masks = labelMasks(colours, walk, toDevice);
        if (colours.style.gridOn) {
            drawHexes(rows, colours, walk, shape, toDevice, &masks);
            drawFeatures(rows, walk, shape, toDevice);
        } else {
            const std::vector<VisibleHex> &hexes = walk.hexes();
            for (size_t i = 0; i < hexes.size(); ++i)
                drawLabel(rows, colours, hexes[i], masks[i], toDevice);
        }
        return;
    }
    if (colours.style.gridOn) {
        // Labels would go under the art.
        const std::vector<const TPixelStamp *> withArt = art && !colours.style.showLabels
            ? stampsWithArt(*art, rows, colours, walk, shape, toDevice)
            : std::vector<const TPixelStamp *>();
        // The art goes in for the whole walk or not at all: an empty list means no hex was given
        // its art, and the hexes are then drawn with their ordinary stamps.
        if (art)
            art->setLaid(!withArt.empty());
        drawHexes(rows, colours, walk, shape, toDevice, nullptr,
                  withArt.empty() ? nullptr : &withArt);
        drawFeatures(rows, walk, shape, toDevice);
    }
    if (colours.style.showLabels)
        drawLabels(rows, colours, walk, toDevice);
}

// Finds the pixels that a filled hex sets and no other hex of the grid touches, as a mask over the
// stamp's box. The last answer is kept and serves until the corners, bevel or neighbour offsets
// change. The mask is left empty when the hex cannot be stamped, which stampsWithArt takes as a
// no.
const OwnPixels &ClassicRenderer::ownPixels(const ClassicHexKey &key, const HexShape &shape)
{
    // Which pixels a stamp sets does not depend on its colours.
    ClassicHexKey shapeOnly = key;
    shapeOnly.fill = 0;
    shapeOnly.line = 0;
    shapeOnly.filled = true;
    if (m_own && m_ownKey == shapeOnly && m_ownNeighbours == shape.neighbours)
        return *m_own;
    m_ownKey = shapeOnly;
    m_ownNeighbours = shape.neighbours;
    // A new object instead of a cleared one, so whatever still shares the former mask keeps it
    // unchanged.
    m_own = std::make_shared<OwnPixels>();
    ClassicHexKey unfilled = shapeOnly;
    unfilled.filled = false;
    const TPixelStamp *own = m_stamps.stamp(shapeOnly, shape);
    if (!own)
        return *m_own;
    // Copied: a stamp asked for next may make room by dropping this one.
    const TPixelStamp filledStamp = *own;
    const TPixelStamp *outline = m_stamps.stamp(unfilled, shape);
    const TPixelStamp outlineStamp = outline ? *outline : TPixelStamp();
    OwnPixels &pixels = *m_own;
    // This QRect constructor takes the last pixel, while the stamp's Right and Bottom lie one past
    // it.
    pixels.box = QRect(QPoint(filledStamp.Left(), filledStamp.Top()),
                       QPoint(filledStamp.Right() - 1, filledStamp.Bottom() - 1));
    pixels.mask.assign(size_t(pixels.box.width()) * size_t(pixels.box.height()), 0);
    // Writes value for each pixel of a stamp placed at an offset, cut to the box. The mask runs
    // row by row: in a box 21 wide with left -10 and top -8, the anchor's own pixel has index 8 *
    // 21 + 10 = 178.
    const auto mark = [&](const TPixelStamp &stamp, QPoint at, std::uint8_t value) {
        stamp.ForEachRun([&](int dy, int dx, int length) {
            const int y = at.y() + dy;
            if (y < pixels.box.top() || y > pixels.box.bottom())
                return;
            const int from = std::max(at.x() + dx, pixels.box.left());
            const int to = std::min(at.x() + dx + length, pixels.box.right() + 1);
            for (int x = from; x < to; ++x)
                pixels.mask[size_t((y - pixels.box.top()) * pixels.box.width()
                                   + (x - pixels.box.left()))] = value;
        });
    };
    // Own pixels are set first and those of other hexes cleared after; the other way round, shared
    // edge pixels would count as the hex's own.
    mark(filledStamp, QPoint(), 1);
    // The six hexes round it and the twelve beyond them, filled or not.
    std::vector<QPoint> others;
    // Rounds without checking; stampsWithArt has made sure before its call that the offsets are
    // whole pixels.
    for (const QPointF &neighbour : shape.neighbours)
        others.push_back(wholePixel(neighbour));
    for (size_t a = 0; a < 6; ++a)
        for (size_t b = a; b < 6; ++b)
            if (others[a] + others[b] != QPoint())
                others.push_back(others[a] + others[b]);
    for (const QPoint &other : others) {
        // Both forms are cleared, because a neighbour may be drawn filled or as an outline, and
        // either may set the shared pixels.
        mark(filledStamp, other, 0);
        mark(outlineStamp, other, 0);
    }
    return pixels;
}

// Gives one entry per hex in the walk's order, null where the ordinary stamp will do. It is all or
// nothing: an empty result means that some hex does not fit this way of drawing, and drawHexes
// then gets no stamps at all.
std::vector<const TPixelStamp *> ClassicRenderer::stampsWithArt(GroundArt &art,
                                                                const PixelRows &rows,
                                                                const HexColours &colours,
                                                                const HexWalk &walk,
                                                                const HexShape &shape,
                                                                const QTransform &toDevice)
{
    const std::vector<VisibleHex> &hexes = walk.hexes();
    if (hexes.empty())
        return {};
    // The mask from ownPixels is worked out for one hex and used for all, which needs the same
    // whole-pixel distances everywhere.
    for (const QPointF &neighbour : shape.neighbours) {
        if (QPointF(wholePixel(neighbour)) != neighbour)
            return {};
    }
    ClassicHexKey key;
    key.line = colours.style.lineColor.rgb();
    key.bevel = colours.style.bevel;
    key.bevelStart = shape.bevelStart;
    key.bevelLight = shape.bevelLight;
    QPoint anchor;
    key.corners = wholePixelCorners(shape, toDevice.map(hexes.front().centre), anchor);
    const OwnPixels &own = ownPixels(key, shape);
    if (own.mask.empty())
        return {};
    const QColor plain = colours.fill(nullptr);
    // The stamps met, by fill: a render meets a few.
    std::vector<std::pair<QRgb, const TPixelStamp *>> known;
    // Read after ownPixels, which asks for stamps itself and may start the cache again. From here
    // on a changed generation means the pointers in known are gone.
    const std::size_t generation = m_stamps.generation();
    std::vector<const TPixelStamp *> stamps(hexes.size(), nullptr);
    for (size_t i = 0; i < hexes.size(); ++i) {
        const VisibleHex &hex = hexes[i];
        // The corners of the first hex stand for all; one hex that rounds differently ends the
        // attempt.
        if (wholePixelCorners(shape, toDevice.map(hex.centre), anchor) != key.corners)
            return {};
        if (!hex.cell)
            continue;
        // Side features are drawn after all hexes, so they would land on top of art that is
        // already in the stamps.
        if (hex.cell->roads || hex.cell->rivers || hex.cell->borders)
            return {};
        const QColor ownColour = colours.own(hex.cell);
        const QColor fill = ownColour.isValid() ? ownColour : plain;
        key.filled = fill.isValid();
        // rgb() always has an alpha of 255, so no filled hex can have the key 0.
        key.fill = key.filled ? fill.rgb() : 0;
        // An unfilled stamp is known by a fill no filled one has.
        auto found = std::find_if(known.begin(), known.end(),
                                  [&](const auto &entry) { return entry.first == key.fill; });
        if (found == known.end()) {
            found = known.insert(known.end(), {key.fill, m_stamps.stamp(key, shape)});
            // The cache made room, dropping the stamps held.
            if (m_stamps.generation() != generation)
                return {};
        }
        const TPixelStamp *ground = found->second;
        if (!ground)
            return {};
        const TPixelStamp *withArt =
            art.stamp(hex, *ground, key, anchor, own, toDevice, rows.format);
        if (!withArt)
            return {};
        // A hex without art keeps its stamp, found again as it is drawn.
        stamps[i] = withArt == ground ? nullptr : withArt;
    }
    return stamps;
}

// Draws the background and hexes by copying each pixel row from the one a row pitch above,
// wherever both meet the same hexes. Every refusal comes before the first write, so after false
// the caller can draw from scratch. After true the whole clip is done but for the labels, which
// are left to the caller.
bool ClassicRenderer::repeatRows(const PixelRows &rows, const Map &map, const HexColours &colours,
                                 const HexWalk &walk, const HexShape &shape,
                                 const QTransform &toDevice, const QColor &background,
                                 const std::vector<const LabelMask *> *labels)
{
    const std::vector<VisibleHex> &hexes = walk.hexes();
    const int columns = map.columns();
    const int gridRows = map.rows();
    // The walk must hold the whole grid, since the copied rows are worked out from its first and
    // last hex rows.
    if (gridRows < 3 || qint64(hexes.size()) != qint64(columns) * gridRows)
        return false;
    // Every hex plain and of the same whole-pixel shape; each column's
    // anchors a whole pitch apart, the same pitch in all.
    QPoint anchor;
    const std::array<QPoint, 6> corners = wholePixelCorners(shape, toDevice.map(hexes[0].centre), anchor);
    // Columns and rows count from 1, so slot 0 stays unused and is left out when the anchors are
    // gathered.
    std::vector<int> firstY(size_t(columns) + 1, 0);
    std::vector<int> secondY(size_t(columns) + 1, 0);
    for (const VisibleHex &hex : hexes) {
        // A hex with a colour or feature of its own differs from the one a pitch above, so copying
        // would lose or double it.
        if (hex.cell && (colours.own(hex.cell).isValid() || hex.cell->roads || hex.cell->rivers
                         || hex.cell->borders))
            return false;
        QPoint at;
        if (wholePixelCorners(shape, toDevice.map(hex.centre), at) != corners)
            return false;
        const QPoint columnRow = hex.columnRow;
        if (columnRow.x() < 1 || columnRow.x() > columns)
            return false;
        if (columnRow.y() == 1)
            firstY[size_t(columnRow.x())] = at.y();
        else if (columnRow.y() == 2)
            secondY[size_t(columnRow.x())] = at.y();
    }
    // Taken from column 1 alone; the loop below holds every other hex to it. Rows that round to
    // the same y or run upwards give no usable pitch.
    const long long pitch = secondY[1] - firstY[1];
    if (pitch <= 0)
        return false;
    // Where a label's centre lies from its hex's anchor.
    const QPoint labelOffset = wholePixel(toDevice.map(hexes[0].centre)) - anchor;
    for (const VisibleHex &hex : hexes) {
        QPoint at;
        wholePixelCorners(shape, toDevice.map(hex.centre), at);
        // With a first anchor at 10 and a pitch of 20, row 3 must lie at 50. A pitch that is not a
        // whole number drifts off sooner or later and fails here.
        if (at.y() != firstY[size_t(hex.columnRow.x())] + pitch * (hex.columnRow.y() - 1))
            return false;
        // The centre and the anchor are rounded separately, so their distance is checked for every
        // hex before one labelOffset is used for all.
        if (labels && wholePixel(toDevice.map(hex.centre)) - at != labelOffset)
            return false;
    }
    ClassicHexKey key;
    key.corners = corners;
    key.line = colours.style.lineColor.rgb();
    key.bevel = colours.style.bevel;
    key.bevelStart = shape.bevelStart;
    key.bevelLight = shape.bevelLight;
    key.filled = true;
    key.fill = colours.fill(nullptr).rgb();
    // Serves only for its extent and the label check; drawHexes looks up the stamps it draws.
    const TPixelStamp *stamp = m_stamps.stamp(key, shape);
    if (!stamp || stamp->Empty())
        return false;
    if (labels && !labelsClearOfOtherHexes(*labels, *stamp, shape, labelOffset))
        return false;
    // Only the distinct heights matter to a pixel row, so columns that start at the same y are
    // tested once.
    std::vector<int> anchors(firstY.begin() + 1, firstY.end());
    std::sort(anchors.begin(), anchors.end());
    anchors.erase(std::unique(anchors.begin(), anchors.end()), anchors.end());
    const long long top = stamp->Top();
    const long long bottom = stamp->Bottom();
    // Plain division drops towards zero, which is wrong above the first anchor: -7 / 20 gives 0,
    // where the floor is -1.
    const auto floorDivide = [](long long a, long long b) {
        const long long q = a / b;
        return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
    };
    // Whether every hex row reaching pixel row y lies in 2 .. rows.
    const auto shifted = [&](long long y) {
        for (const int first : anchors) {
            // Hex row r has its anchor at first + pitch * (r - 1), and from .. to are the rows
            // whose stamp covers y. With first 10, pitch 20, top -10 and bottom 11, pixel row 45
            // gives 3 .. 3, the hex anchored at 50.
            const long long from = floorDivide(y - first - bottom, pitch) + 2;
            const long long to = floorDivide(y - first - top, pitch) + 1;
            // Row 1 has no hex above it to copy from, and a row past the last would bring in a hex
            // the grid does not have. An empty range passes, as both pixel rows then show no hex
            // of these columns.
            if (from <= to && (from < 2 || to > gridRows))
                return false;
        }
        return true;
    };
    const QRect &clip = rows.clip;
    // Starts a pitch below the clip's top, because the source row must itself lie in the clip and
    // be drawn.
    int repeatFrom = clip.top() + int(pitch);
    while (repeatFrom <= clip.bottom() && !shifted(repeatFrom))
        ++repeatFrom;
    int repeatTo = repeatFrom;
    while (repeatTo <= clip.bottom() && shifted(repeatTo))
        ++repeatTo;
    // With less than one pitch to copy, the ordinary way is taken instead.
    if (repeatTo - repeatFrom < pitch)
        return false;
    // The rows above and below drawn as ever, those between copied.
    const auto drawRows = [&](int from, int to) {
        if (from >= to)
            return;
        // Narrowing the clip is enough to limit both steps to these rows, since neither writes
        // outside it.
        PixelRows part = rows;
        part.clip = QRect(clip.left(), from, clip.width(), to - from);
        fillBackground(part, map, colours, shape, toDevice, background.rgb());
        drawHexes(part, colours, walk, shape, toDevice);
    };
    drawRows(clip.top(), repeatFrom);
    const size_t rowBytes = size_t(clip.width()) * sizeof(QRgb);
    // Goes downwards so that each source is finished first: with a pitch of 20 and repeatFrom 30,
    // row 50 copies row 30, which was itself copied from row 10.
    for (int y = repeatFrom; y < repeatTo; ++y)
        std::memcpy(rows.line(y) + clip.left(), rows.line(y - int(pitch)) + clip.left(), rowBytes);
    drawRows(repeatTo, clip.bottom() + 1);
    return true;
}

// Fills the clip but leaves out a core rectangle that the hexes will cover, so the hexes have to
// be drawn on the same rows afterwards. Without the grid, or over a picture, the core stays empty
// and every row is filled from end to end.
void ClassicRenderer::fillBackground(const PixelRows &rows, const Map &map,
                                     const HexColours &colours, const HexShape &shape,
                                     const QTransform &toDevice, QRgb background)
{
    // Where the plain hexes are sure to cover every pixel, the background
    // would only be written over.
    QRect core;
    if (colours.style.gridOn && !colours.overPicture) {
        core = innerRectangle(map, toDevice) & rows.clip;
        if (!core.isEmpty()) {
            ClassicHexKey key;
            QPoint anchor;
            key.corners = wholePixelCorners(shape, QPointF(), anchor);
            key.line = colours.style.lineColor.rgb();
            key.bevel = colours.style.bevel;
            key.bevelStart = shape.bevelStart;
            key.bevelLight = shape.bevelLight;
            key.filled = true;
            key.fill = colours.fill(nullptr).rgb();
            std::array<QPoint, 6> neighbours;
            // Stays true only if all corners and neighbour offsets are whole pixels. Otherwise
            // rounding could place neighbouring hexes a pixel apart and let unfilled pixels show
            // between them.
            bool whole = true;
            for (int k = 0; k < 6; ++k) {
                neighbours[size_t(k)] = wholePixel(shape.neighbours[size_t(k)]);
                whole = whole && QPointF(neighbours[size_t(k)]) == shape.neighbours[size_t(k)]
                    && QPointF(key.corners[size_t(k)]) == shape.corners[size_t(k)];
            }
            // Which pixels a stamp covers does not depend on its colours:
            // the answer holds while only colours change.
            ClassicHexKey shapeOnly = key;
            shapeOnly.fill = 0;
            shapeOnly.line = 0;
            if (!whole) {
                core = QRect();
            } else if (!m_tiling.known || !(m_tiling.key == shapeOnly)
                       || m_tiling.neighbours != neighbours) {
                const TPixelStamp *stamp = m_stamps.stamp(key, shape);
                // Without a stamp the answer is no, and the background is filled everywhere.
                m_tiling = {true, shapeOnly, neighbours,
                            stamp && stampsTile(*stamp, key.corners, neighbours)};
            }
            // If the offsets were not whole, this answer may belong to an earlier shape, but the
            // core is empty by then and stays so.
            if (!m_tiling.tiles)
                core = QRect();
        }
    }
    const QRect &clip = rows.clip;
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        QRgb *line = rows.line(y);
        // Fills only left and right of the core: a clip of 0 .. 99 with a core of 10 .. 89 gets 0
        // .. 9 and 90 .. 99.
        if (y >= core.top() && y <= core.bottom() && !core.isEmpty()) {
            std::fill(line + clip.left(), line + core.left(), background);
            std::fill(line + core.right() + 1, line + clip.right() + 1, background);
        } else {
            std::fill(line + clip.left(), line + clip.right() + 1, background);
        }
    }
}

// With labels, hexes and labels take turns in the walk's order. Without them, the plain hexes go
// first and those of their own colour in a second pass. Entries of labels and stamps belong to the
// hexes at the same index in walk.hexes(), and a null stamp falls back to the one for the hex's
// fill.
void ClassicRenderer::drawHexes(const PixelRows &rows, const HexColours &colours,
                                const HexWalk &walk, const HexShape &shape,
                                const QTransform &toDevice,
                                const std::vector<const LabelMask *> *labels,
                                const std::vector<const TPixelStamp *> *stamps)
{
    ClassicHexKey key;
    key.line = colours.style.lineColor.rgb();
    key.bevel = colours.style.bevel;
    key.bevelStart = shape.bevelStart;
    key.bevelLight = shape.bevelLight;
    // Stamps of the shape met last, by fill: a render meets a few fills.
    struct Known
    {
        QRgb fill;
        bool filled;
        const TPixelStamp *stamp;
    };
    std::vector<Known> known;
    bool haveShape = false;
    const auto draw = [&](const VisibleHex &hex, const QColor &fill) {
        QPoint anchor;
        const std::array<QPoint, 6> corners =
            wholePixelCorners(shape, toDevice.map(hex.centre), anchor);
        if (stamps) {
            // The index comes from the hex's address, so draw must be given elements of
            // walk.hexes() itself and not copies.
            if (const TPixelStamp *own = (*stamps)[size_t(&hex - walk.hexes().data())]) {
                stampInto(rows, *own, anchor);
                return;
            }
        }
        // Known stamps are told apart by fill alone, so they have to go as soon as the corners
        // change.
        if (!haveShape || corners != key.corners) {
            key.corners = corners;
            known.clear();
            haveShape = true;
        }
        key.filled = fill.isValid();
        key.fill = key.filled ? fill.rgb() : 0;
        const TPixelStamp *stamp = nullptr;
        const auto found = std::find_if(known.begin(), known.end(), [&](const Known &entry) {
            return entry.fill == key.fill && entry.filled == key.filled;
        });
        if (found != known.end()) {
            stamp = found->stamp;
        } else {
            const std::size_t generation = m_stamps.generation();
            stamp = m_stamps.stamp(key, shape);
            // A cache that started again dropped the stamps known so far.
            if (m_stamps.generation() != generation)
                known.clear();
            // Added after the clearing, as this stamp belongs to the renewed cache. A null is kept
            // too, so a hex too large for a stamp is not looked up again for each centre.
            known.push_back({key.fill, key.filled, stamp});
        }
        if (stamp)
            stampInto(rows, *stamp, anchor);
        else
            drawWithoutStamp(rows, key, shape, anchor);
    };
    const QColor plain = colours.fill(nullptr);
    if (labels) {
        // Hex and label by turns, each hex in its own colour where it has one.
        const std::vector<VisibleHex> &hexes = walk.hexes();
        for (size_t i = 0; i < hexes.size(); ++i) {
            const QColor own = colours.own(hexes[i].cell);
            draw(hexes[i], own.isValid() ? own : plain);
            drawLabel(rows, colours, hexes[i], (*labels)[i], toDevice);
        }
        return;
    }
    // Hexes of their own colour lie over the plain ones round them, as a
    // hex the control paints lies over its rendered neighbours.
    bool owned = false;
    walk.forEach([&](const VisibleHex &hex) {
        if (colours.own(hex.cell).isValid())
            owned = true;
        else
            draw(hex, plain);
    });
    if (owned) {
        walk.forEach([&](const VisibleHex &hex) {
            const QColor own = colours.own(hex.cell);
            if (own.isValid())
                draw(hex, own);
        });
    }
}

// Draws roads from the hex centres and rivers and borders along the sides, for hexes that have a
// cell. The lines are placed from the rounded true corners, not from the stamps' anchors.
void ClassicRenderer::drawFeatures(const PixelRows &rows, const HexWalk &walk,
                                   const HexShape &shape, const QTransform &toDevice)
{
    const FeatureLook river = riverLook();
    const FeatureLook road = roadLook();
    const FeatureLook border = borderLook();
    const FeatureLine roadLine = featureLine(road.colour.rgb(), featureWidth(road, shape));
    // Both hexes of a side draw it; the same ends from either hex give the
    // same pixels.
    FeatureLine riverLine = featureLine(river.colour.rgb(), featureWidth(river, shape));
    riverLine.walk.sameEitherWay = true;
    const int borderWidth = featureWidth(border, shape);
    FeatureLine borderLine =
        featureLine(border.colour.rgb(), borderWidth, 3 * borderWidth, 2 * borderWidth);
    borderLine.walk.sameEitherWay = true;
    // Roads under rivers under borders, each over every hex.
    for (int pass = 0; pass < 3; ++pass) {
        walk.forEach([&](const VisibleHex &hex) {
            if (!hex.cell)
                return;
            // A set of side bits for the feature of this pass; with no bit set the hex is done.
            const HexSides sides = featureSides(*hex.cell, pass);
            if (!sides)
                return;
            const QPointF centre = toDevice.map(hex.centre);
            for (int direction = 0; direction < 6; ++direction) {
                if (!(sides & hexSide(direction)))
                    continue;
                if (pass == 0) {
                    // Half the neighbour offset is the middle of the shared side, so each hex
                    // draws its own half of a road: with a neighbour at (30, 0) it ends 15 pixels
                    // from the centre.
                    drawFeatureLine(rows, wholePixel(centre),
                                    wholePixel(centre + shape.neighbours[size_t(direction)] / 2),
                                    roadLine);
                    continue;
                }
                const auto [a, b] = shape.sideCorners[size_t(direction)];
                drawFeatureLine(rows, wholePixel(centre + shape.corners[size_t(a)]),
                                wholePixel(centre + shape.corners[size_t(b)]),
                                pass == 1 ? riverLine : borderLine);
            }
        });
    }
}

// Gives one mask per hex in the walk's order. use has to come before any find, as it sets the font
// and format the masks are looked up for. The masks belong to m_labels, so the list should be used
// up before labels are looked up for another render.
std::vector<const LabelMask *> ClassicRenderer::labelMasks(const HexColours &colours,
                                                          const HexWalk &walk,
                                                          const QTransform &toDevice)
{
    m_labels.use(fontOnDevice(colours.style.labelFont, toDevice), colours.style.labelFormat);
    const std::vector<VisibleHex> &hexes = walk.hexes();
    std::vector<const LabelMask *> masks(hexes.size());
    // Static because textOf returns a reference, which must outlive the call for a hex without a
    // cell.
    static const QString noText;
    const auto textOf = [](const VisibleHex &hex) -> const QString & {
        return hex.cell ? hex.cell->label : noText;
    };
    bool missing = false;
    for (size_t i = 0; i < hexes.size(); ++i) {
        // Misses are only noted here; makeQueued then makes them together.
        masks[i] = m_labels.find(hexes[i].columnRow, textOf(hexes[i]));
        missing = missing || !masks[i];
    }
    if (!missing)
        return masks;
    // Making room drops the masks found above: then all are looked up
    // again, and those made now are kept whatever room they take.
    const bool startedAgain = m_labels.makeQueued();
    missing = false;
    for (size_t i = 0; i < hexes.size(); ++i) {
        // After a fresh start even the masks found before are stale, so each one is looked up
        // again and not just the missing ones.
        if (!masks[i] || startedAgain)
            masks[i] = m_labels.find(hexes[i].columnRow, textOf(hexes[i]));
        missing = missing || !masks[i];
    }
    if (missing) {
        m_labels.makeQueued(false);
        for (size_t i = 0; i < hexes.size(); ++i)
            if (!masks[i])
                masks[i] = m_labels.find(hexes[i].columnRow, textOf(hexes[i]));
    }
    return masks;
}

// Draws nothing for a missing mask or an empty text, so a hex without a label costs no more than
// the test.
void ClassicRenderer::drawLabel(const PixelRows &rows, const HexColours &colours,
                                const VisibleHex &hex, const LabelMask *mask,
                                const QTransform &toDevice)
{
    if (!mask || mask->text.isEmpty())
        return;
    // Centred on the hex, half the width rounded down, the box's bottom on
    // the centre line.
    const QPoint centre = wholePixel(toDevice.map(hex.centre));
    // A mask 21 wide and 12 high starts 10 pixels left of the centre and covers the 12 rows just
    // above the centre's own. labelsClearOfOtherHexes works out the same place and must change
    // along with this.
    const QPoint at(centre.x() - mask->width / 2, centre.y() - mask->height);
    m_labels.draw(rows, at, *mask, colours.style.labelColor.rgb(),
                  colours.labelBox(hex.cell).rgb());
}

// Runs after all hexes and features are down, so no hex can cover a label; where labels overlap,
// the later one in the walk lies on top.
void ClassicRenderer::drawLabels(const PixelRows &rows, const HexColours &colours,
                                 const HexWalk &walk, const QTransform &toDevice)
{
    const std::vector<const LabelMask *> masks = labelMasks(colours, walk, toDevice);
    const std::vector<VisibleHex> &hexes = walk.hexes();
    for (size_t i = 0; i < hexes.size(); ++i)
        drawLabel(rows, colours, hexes[i], masks[i], toDevice);
}

} // namespace HexMap
