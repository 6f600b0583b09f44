#include "classicrenderer.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "hexmap/map.h"

#include "coveredcore.h"
#include "hexcolours.h"
#include "hexwalk.h"
#include "pixellines.h"

namespace HexMap {

namespace {

// Copies the stamp's runs with its anchor on anchor, inside the clip.
void stampInto(const PixelRows &rows, const TPixelStamp &stamp, QPoint anchor)
{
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
    QImage view(reinterpret_cast<uchar *>(rows.line(clip.top()) + clip.left()), clip.width(),
                clip.height(), rows.stride, rows.format);
    TCanvas canvas(&view);
    drawClassicHex(canvas, {anchor.x() - clip.left(), anchor.y() - clip.top()}, key.corners,
                   shape, key.filled, key.fill, key.line, key.bevel);
}

int featureWidth(const FeatureLook &look, const HexShape &shape)
{
    return std::max(1, int(std::lround(look.width * shape.innerRadius)));
}

} // namespace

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
    return 2 + widest;
}

void ClassicRenderer::render(const PixelRows &rows, const Map &map, const HexColours &colours,
                             const HexWalk &walk, const QTransform &toDevice,
                             const QColor &background)
{
    if (rows.clip.isEmpty())
        return;
    const HexShape shape = hexShapeOnDevice(map.layout(), toDevice);
    if (background.isValid())
        fillBackground(rows, map, colours, shape, toDevice, background.rgb());
    if (walk.isEmpty())
        return;
    if (colours.style.gridOn) {
        drawHexes(rows, colours, walk, shape, toDevice);
        drawFeatures(rows, walk, shape, toDevice);
    }
    if (colours.style.showLabels)
        drawLabels(rows, colours, walk, toDevice);
}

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
            bool whole = true;
            for (int k = 0; k < 6; ++k) {
                neighbours[size_t(k)] = wholePixel(shape.neighbours[size_t(k)]);
                whole = whole && QPointF(neighbours[size_t(k)]) == shape.neighbours[size_t(k)]
                    && QPointF(key.corners[size_t(k)]) == shape.corners[size_t(k)];
            }
            if (!whole) {
                core = QRect();
            } else if (!m_tiling.known || !(m_tiling.key == key)
                       || m_tiling.neighbours != neighbours) {
                const TPixelStamp *stamp = m_stamps.stamp(key, shape);
                m_tiling = {true, key, neighbours,
                            stamp && stampsTile(*stamp, key.corners, neighbours)};
            }
            if (!m_tiling.tiles)
                core = QRect();
        }
    }
    const QRect &clip = rows.clip;
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        QRgb *line = rows.line(y);
        if (y >= core.top() && y <= core.bottom() && !core.isEmpty()) {
            std::fill(line + clip.left(), line + core.left(), background);
            std::fill(line + core.right() + 1, line + clip.right() + 1, background);
        } else {
            std::fill(line + clip.left(), line + clip.right() + 1, background);
        }
    }
}

void ClassicRenderer::drawHexes(const PixelRows &rows, const HexColours &colours,
                                const HexWalk &walk, const HexShape &shape,
                                const QTransform &toDevice)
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
            stamp = m_stamps.stamp(key, shape);
            known.push_back({key.fill, key.filled, stamp});
        }
        if (stamp)
            stampInto(rows, *stamp, anchor);
        else
            drawWithoutStamp(rows, key, shape, anchor);
    };
    // Hexes of their own colour lie over the plain ones round them, as a
    // hex the control paints lies over its rendered neighbours.
    const QColor plain = colours.fill(nullptr);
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

void ClassicRenderer::drawFeatures(const PixelRows &rows, const HexWalk &walk,
                                   const HexShape &shape, const QTransform &toDevice)
{
    const FeatureLook river = riverLook();
    const FeatureLook road = roadLook();
    const FeatureLook border = borderLook();
    const LineLook riverLine{river.colour.rgb(), featureWidth(river, shape), 0, 0};
    const LineLook roadLine{road.colour.rgb(), featureWidth(road, shape), 0, 0};
    const int borderWidth = featureWidth(border, shape);
    const LineLook borderLine{border.colour.rgb(), borderWidth, 3 * borderWidth, 2 * borderWidth};
    // Roads under rivers under borders, each over every hex.
    for (int pass = 0; pass < 3; ++pass) {
        walk.forEach([&](const VisibleHex &hex) {
            if (!hex.cell)
                return;
            const HexSides sides = pass == 0 ? hex.cell->roads
                : pass == 1                  ? hex.cell->rivers
                                             : hex.cell->borders;
            if (!sides)
                return;
            const QPointF centre = toDevice.map(hex.centre);
            for (int direction = 0; direction < 6; ++direction) {
                if (!(sides & hexSide(direction)))
                    continue;
                if (pass == 0) {
                    drawPixelLine(rows, wholePixel(centre),
                                  wholePixel(centre + shape.neighbours[size_t(direction)] / 2),
                                  roadLine);
                    continue;
                }
                const auto [a, b] = shape.sideCorners[size_t(direction)];
                // Both hexes of a side draw it; the same ends give the same pixels.
                drawPixelLine(rows, wholePixel(centre + shape.corners[size_t(a)]),
                              wholePixel(centre + shape.corners[size_t(b)]),
                              pass == 1 ? riverLine : borderLine, true);
            }
        });
    }
}

void ClassicRenderer::drawLabels(const PixelRows &rows, const HexColours &colours,
                                 const HexWalk &walk, const QTransform &toDevice)
{
    m_labels.use(fontOnDevice(colours.style.labelFont, toDevice), colours.style.labelFormat);
    const std::vector<VisibleHex> &hexes = walk.hexes();
    std::vector<const LabelMask *> masks(hexes.size());
    static const QString noText;
    const auto textOf = [](const VisibleHex &hex) -> const QString & {
        return hex.cell ? hex.cell->label : noText;
    };
    bool missing = false;
    for (size_t i = 0; i < hexes.size(); ++i) {
        masks[i] = m_labels.find(hexes[i].columnRow, textOf(hexes[i]));
        missing = missing || !masks[i];
    }
    if (missing) {
        m_labels.makeQueued();
        for (size_t i = 0; i < hexes.size(); ++i)
            if (!masks[i])
                masks[i] = m_labels.find(hexes[i].columnRow, textOf(hexes[i]));
    }
    const QRgb text = colours.style.labelColor.rgb();
    for (size_t i = 0; i < hexes.size(); ++i) {
        const LabelMask *mask = masks[i];
        if (!mask || mask->text.isEmpty())
            continue;
        // Centred on the hex, half the width rounded down, the box's bottom
        // on the centre line.
        const QPoint centre = wholePixel(toDevice.map(hexes[i].centre));
        const QPoint at(centre.x() - mask->width / 2, centre.y() - mask->height);
        m_labels.draw(rows, at, *mask, text, colours.labelBox(hexes[i].cell).rgb());
    }
}

} // namespace HexMap
