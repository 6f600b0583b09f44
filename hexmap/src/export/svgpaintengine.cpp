// SPDX-License-Identifier: MIT
#include "svgpaintengine.h"

#include "svgpaintdevice.h"

#include <QPainter>
#include <QPixmap>
#include <QTextItem>

#include <algorithm>
#include <new>

namespace HexMap {

namespace {

// A cleared feature is one the engine does not write itself, which leaves QPainter to emulate it
// where it can. writeStyle knows a brush only by its colour, and SVG's matrix() has six numbers,
// with no room for perspective.
QPaintEngine::PaintEngineFeatures svgFeatures()
{
    return QPaintEngine::PaintEngineFeatures(
        QPaintEngine::AllFeatures & ~QPaintEngine::PatternBrush
        & ~QPaintEngine::PerspectiveTransform & ~QPaintEngine::ConicalGradientFill
        & ~QPaintEngine::PorterDuff);
}

// Shapes defined for use by reference; beyond them shapes are written out.
constexpr std::size_t kMostShapes = 4096;
// Fonts in points are sized at the device's resolution.
constexpr int kDotsPerInch = SvgPaintDevice::kDotsPerInch;
// Elements of a path worth defining once: a hexagon, a small symbol.
constexpr int kMostSharedElements = 32;

// Gives "#rrggbb" without alpha; callers write alpha as a separate opacity attribute when it is
// not 255.
QByteArray colourText(const QColor &colour)
{
    return colour.name(QColor::HexRgb).toLatin1();
}

const char *capName(Qt::PenCapStyle cap)
{
    switch (cap) {
    case Qt::FlatCap:
        return "butt";
    case Qt::RoundCap:
        return "round";
    default:
        return "square";
    }
}

const char *joinName(Qt::PenJoinStyle join)
{
    switch (join) {
    case Qt::RoundJoin:
        return "round";
    case Qt::BevelJoin:
        return "bevel";
    default:
        return "miter";
    }
}

} // namespace

SvgPaintEngine::SvgPaintEngine(QIODevice &device, const SvgHeader &header)
    : QPaintEngine(svgFeatures())
    , m_out(device)
    , m_header(header)
{
}

SvgPaintEngine::~SvgPaintEngine() = default;

// Runs write unless the output has already failed. Running out of memory becomes a kept failure
// instead of an exception passing through QPainter, and later drawing calls then do nothing. What
// was written before the failure is not taken back.
template <typename Write>
void SvgPaintEngine::guarded(Write &&write)
{
    if (m_out.failed())
        return;
    try {
        write();
    } catch (const std::bad_alloc &) {
        m_out.fail(QStringLiteral("not enough memory to write the SVG"));
    }
}

// Returns true even when the header could not be written; that failure is kept in m_out and comes
// out through failed() and the result of end().
bool SvgPaintEngine::begin(QPaintDevice *)
{
    guarded([&] { writeHeader(); });
    setActive(true);
    return true;
}

// Opens the document and one outer group that end() closes. The group's defaults matter later:
// writeStyle leaves out fill or stroke when there is none, and shapes name their fill rule only
// when it is not evenodd.
void SvgPaintEngine::writeHeader()
{
    const QRectF &box = m_header.viewBox;
    m_out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
          << "<svg width=\"" << QByteArray::number(m_header.sizeMm.width(), 'f', 3) << "mm\" height=\""
          << QByteArray::number(m_header.sizeMm.height(), 'f', 3) << "mm\" viewBox=\"" << box.left()
          << ' ' << box.top() << ' ' << box.width() << ' ' << box.height() << "\"\n"
          << " xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
             "version=\"1.1\">\n"
          << "<title>";
    m_out.writeEscaped(m_header.title);
    m_out << "</title>\n<desc>Drawn by HexMap</desc>\n"
          << "<g fill=\"none\" stroke=\"none\" fill-rule=\"evenodd\">\n";
}

bool SvgPaintEngine::end()
{
    guarded([&] {
        // Groups close from the inside out: style, clip, then the outer group.
        closeStyle();
        closeClip();
        m_out << "</g>\n</svg>\n";
    });
    m_out.flush();
    setActive(false);
    return !m_out.failed();
}

// Only notes the new state and marks what changed. Nothing is written until prepare() runs for a
// drawing call, so changes that no drawing follows leave no empty groups. Clip changes are marked
// apart because they cost the clip group as well as the style group.
void SvgPaintEngine::updateState(const QPaintEngineState &state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen)
        m_pen = state.pen();
    if (flags & DirtyBrush)
        m_brush = state.brush();
    if (flags & DirtyTransform)
        m_transform = state.transform();
    if (flags & DirtyOpacity)
        m_opacity = state.opacity();
    if (flags & DirtyFont)
        m_font = state.font();
    if (flags & (DirtyPen | DirtyBrush | DirtyTransform | DirtyOpacity | DirtyFont))
        m_styleChanged = true;
    if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
        m_clipChanged = true;
}

void SvgPaintEngine::closeStyle()
{
    if (m_open != Open::None)
        m_out << "</g>\n";
    m_open = Open::None;
}

void SvgPaintEngine::closeClip()
{
    if (m_clipOpen)
        m_out << "</g>\n";
    m_clipOpen = false;
}

// Makes the open groups fit the next element and must run before each one is written. The style
// group lies inside the clip group, so a new clip closes both; closeStyle then leaves m_open at
// None, which makes the second test open a style group inside the new clip. Elements of the same
// kind and state share one group.
void SvgPaintEngine::prepare(Open wanted)
{
    if (m_clipChanged) {
        closeStyle();
        closeClip();
        writeClip();
        m_clipChanged = false;
    }
    if (m_styleChanged || m_open != wanted) {
        closeStyle();
        if (wanted == Open::Text)
            writeTextStyle();
        else
            writeStyle();
        m_open = wanted;
        m_styleChanged = false;
    }
}

void SvgPaintEngine::writeClip()
{
    QPainter *drawing = painter();
    // Without clipping no group is opened and m_clipOpen stays false, so closeClip has nothing to
    // end.
    if (!drawing || !drawing->hasClipping())
        return;
    // On the device's coordinates: the group it clips has no transform.
    const QPainterPath clip = drawing->deviceTransform().map(drawing->clipPath());
    const QRectF box = clip.boundingRect();
    const int id = ++m_clips;
    m_out << "<clipPath id=\"c" << id << "\">";
    // A closed rectangle is a move and four lines, with every point on a corner of the bounding
    // box. A square turned by 45 degrees has its points in the middle of the box's edges, fails
    // the test and goes out as a path.
    bool isBox = clip.elementCount() == 5;
    for (int i = 0; isBox && i < clip.elementCount(); ++i) {
        const QPointF point = clip.elementAt(i);
        isBox = (point.x() == box.left() || point.x() == box.right())
            && (point.y() == box.top() || point.y() == box.bottom());
    }
    if (isBox) {
        m_out << "<rect x=\"" << box.x() << "\" y=\"" << box.y() << "\" width=\"" << box.width()
              << "\" height=\"" << box.height() << "\"/>";
    } else {
        m_out << "<path d=\"" << pathData(clip, QPointF()) << (clip.fillRule() == Qt::WindingFill ? "\"/>" : "\" clip-rule=\"evenodd\"/>");
    }
    m_out << "</clipPath>\n<g clip-path=\"url(#c" << id << ")\">\n";
    m_clipOpen = true;
}

// Opens the group for shapes and pictures. A missing brush or pen writes no attribute, and the
// outer group's "none" then holds.
void SvgPaintEngine::writeStyle()
{
    m_out << "<g";
    if (m_brush.style() != Qt::NoBrush) {
        m_out << " fill=\"" << colourText(m_brush.color()) << '"';
        if (m_brush.color().alpha() != 255)
            m_out << " fill-opacity=\"" << m_brush.color().alphaF() << '"';
    }
    if (m_pen.style() != Qt::NoPen && m_pen.brush().style() != Qt::NoBrush) {
        const QColor colour = m_pen.color();
        // Qt draws a pen of width 0 one pixel wide at any scale, hence width 1 here and the
        // non-scaling stroke below.
        const qreal width = m_pen.widthF() > 0 ? m_pen.widthF() : 1;
        m_out << " stroke=\"" << colourText(colour) << "\" stroke-width=\"" << width
              << "\" stroke-linecap=\"" << capName(m_pen.capStyle()) << "\" stroke-linejoin=\""
              << joinName(m_pen.joinStyle()) << '"';
        if (colour.alpha() != 255)
            m_out << " stroke-opacity=\"" << colour.alphaF() << '"';
        // SVG takes no miter limit below 1.
        if (m_pen.joinStyle() == Qt::MiterJoin || m_pen.joinStyle() == Qt::SvgMiterJoin)
            m_out << " stroke-miterlimit=\"" << std::max<qreal>(1, m_pen.miterLimit()) << '"';
        if (m_pen.isCosmetic() || m_pen.widthF() <= 0)
            m_out << " vector-effect=\"non-scaling-stroke\"";
        if (m_pen.style() != Qt::SolidLine) {
            // Qt's dashes are in pen widths.
            const QList<qreal> dashes = m_pen.dashPattern();
            // A pattern of 4 and 2 with a pen 0.5 wide becomes "2,1".
            m_out << " stroke-dasharray=\"";
            for (qsizetype i = 0; i < dashes.size(); ++i)
                m_out << (i ? "," : "") << dashes[i] * width;
            m_out << '"';
            if (m_pen.dashOffset() != 0)
                m_out << " stroke-dashoffset=\"" << m_pen.dashOffset() * width << '"';
        }
    }
    writeOpacityAndTransform();
    m_out << ">\n";
}

void SvgPaintEngine::writeOpacityAndTransform()
{
    if (m_opacity < 1)
        m_out << " opacity=\"" << m_opacity << '"';
    // QTransform's members come in the order matrix() expects: a move by 10 and 20 is
    // matrix(1,0,0,1,10,20).
    if (!m_transform.isIdentity()) {
        const QTransform &t = m_transform;
        m_out << " transform=\"matrix(" << t.m11() << ',' << t.m12() << ',' << t.m21() << ','
              << t.m22() << ',' << t.dx() << ',' << t.dy() << ")\"";
    }
}

void SvgPaintEngine::writeTextStyle()
{
    // Text is filled in the pen's colour.
    const QColor colour = m_pen.color();
    m_out << "<g fill=\"" << colourText(colour) << '"';
    if (colour.alpha() != 255)
        m_out << " fill-opacity=\"" << colour.alphaF() << '"';
    // pixelSize() is -1 for a font set in points. Then 12 points give 12 * 96 / 72 = 16.
    const qreal size = m_font.pixelSize() > 0 ? qreal(m_font.pixelSize())
                                              : m_font.pointSizeF() * kDotsPerInch / 72;
    m_out << " font-family=\"";
    m_out.writeEscaped(m_font.family());
    m_out << "\" font-size=\"" << size << "\" font-weight=\"" << int(m_font.weight()) << '"';
    if (m_font.style() != QFont::StyleNormal)
        m_out << " font-style=\"" << (m_font.style() == QFont::StyleItalic ? "italic" : "oblique")
              << '"';
    writeOpacityAndTransform();
    // Keeps leading spaces and runs of spaces, which SVG would otherwise collapse.
    m_out << " xml:space=\"preserve\">\n";
}

// The path's d attribute with every point taken relative to origin. Qt stores a cubic curve as one
// CurveTo element and two data elements, so the "C" is written once and the other two points
// follow after spaces.
QByteArray SvgPaintEngine::pathData(const QPainterPath &path, QPointF origin)
{
    QByteArray data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            data += i ? " M" : "M";
            break;
        case QPainterPath::LineToElement:
            data += " L";
            break;
        case QPainterPath::CurveToElement:
            data += " C";
            break;
        case QPainterPath::CurveToDataElement:
            data += ' ';
            break;
        }
        data += svgNumber(element.x - origin.x()) + ',' + svgNumber(element.y - origin.y());
    }
    return data;
}

// Writes a shape by reference where it can. data is relative to the shape's first point, so equal
// hexagons at different places give the same text, are defined once and are then placed by x and
// y. The definition carries no colours: each use takes them from the group it stands in.
void SvgPaintEngine::drawShape(const QByteArray &data, QPointF origin, bool winding)
{
    auto found = m_shapes.find(data);
    if (found == m_shapes.end() && m_shapes.size() < kMostShapes) {
        // The count before the insertion is the new id, so ids run from 0 without repeats. Once
        // the table is full, shapes already in it are still used by reference.
        found = m_shapes.emplace(data, int(m_shapes.size())).first;
        m_out << "<defs><path id=\"s" << found->second << "\" d=\"" << data << "\"/></defs>\n";
    }
    if (found == m_shapes.end()) {
        m_out << "<path transform=\"translate(" << origin.x() << ',' << origin.y() << ")\" d=\""
              << data << '"';
    } else {
        m_out << "<use xlink:href=\"#s" << found->second << "\" x=\"" << origin.x() << "\" y=\""
              << origin.y() << '"';
    }
    m_out << (winding ? " fill-rule=\"nonzero\"/>\n" : "/>\n");
}

void SvgPaintEngine::drawPath(const QPainterPath &path)
{
    // Past this test there is at least one element, which elementAt(0) below relies on.
    if (path.isEmpty())
        return;
    guarded([&] {
        prepare(Open::Style);
        const bool winding = path.fillRule() == Qt::WindingFill;
        // Short paths are likely to come again and go through the shape table; long ones are
        // written in place, in their own coordinates, so that the table does not hold their text.
        if (path.elementCount() <= kMostSharedElements) {
            const QPointF origin = path.elementAt(0);
            drawShape(pathData(path, origin), origin, winding);
            return;
        }
        m_out << "<path d=\"" << pathData(path, QPointF()) << (winding ? "\" fill-rule=\"nonzero\"/>\n" : "\"/>\n");
    });
}

void SvgPaintEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode)
{
    if (pointCount <= 0)
        return;
    guarded([&] {
        // A line through the points is not filled.
        const bool open = mode == PolylineMode;
        // The brush is taken away just while the group is opened, so that the group has no fill.
        // The style is marked as changed before, to force a new group, and again after, or the
        // next filled shape would land in this unfilled one.
        if (open && m_brush.style() != Qt::NoBrush) {
            const QBrush brush = m_brush;
            m_brush = QBrush();
            m_styleChanged = true;
            prepare(Open::Style);
            m_brush = brush;
            m_styleChanged = true;
        } else {
            prepare(Open::Style);
        }
        // Points are written relative to the first: (10,5) and (14,5) become "M0,0 L4,0" placed at
        // 10,5. A closed polygon ends in Z, which draws the side back to the start.
        const QPointF origin = points[0];
        QByteArray data = "M0,0";
        for (int i = 1; i < pointCount; ++i)
            data += " L" + svgNumber(points[i].x() - origin.x()) + ','
                + svgNumber(points[i].y() - origin.y());
        if (!open)
            data += " Z";
        if (pointCount <= kMostSharedElements) {
            drawShape(data, origin, mode == WindingMode);
            return;
        }
        m_out << "<path transform=\"translate(" << origin.x() << ',' << origin.y() << ")\" d=\""
              << data << (mode == WindingMode ? "\" fill-rule=\"nonzero\"/>\n" : "\"/>\n");
    });
}

void SvgPaintEngine::drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode)
{
    QPolygonF polygon;
    polygon.reserve(pointCount);
    for (int i = 0; i < pointCount; ++i)
        polygon.append(QPointF(points[i]));
    drawPolygon(polygon.constData(), pointCount, mode);
}

void SvgPaintEngine::drawRects(const QRectF *rects, int rectCount)
{
    guarded([&] {
        prepare(Open::Style);
        for (int i = 0; i < rectCount; ++i) {
            // SVG allows no negative width or height. A rectangle at x 10 with width -4 becomes
            // one at x 6 with width 4.
            const QRectF rect = rects[i].normalized();
            m_out << "<rect x=\"" << rect.x() << "\" y=\"" << rect.y() << "\" width=\""
                  << rect.width() << "\" height=\"" << rect.height() << "\"/>\n";
        }
    });
}

void SvgPaintEngine::drawRects(const QRect *rects, int rectCount)
{
    for (int i = 0; i < rectCount; ++i) {
        const QRectF rect(rects[i]);
        drawRects(&rect, 1);
    }
}

void SvgPaintEngine::drawTextItem(const QPointF &p, const QTextItem &textItem)
{
    const QString text = textItem.text();
    if (text.isEmpty()) {
        // Glyphs drawn by index (shaped text set along a path) come with no
        // characters: they go out as their outlines.
        QPaintEngine::drawTextItem(p, textItem);
        return;
    }
    guarded([&] {
        // An item's font can differ from the painter's state, so the item's own decides. It stays
        // in m_font, and a later item in another font is seen as a change again.
        if (textItem.font() != m_font) {
            m_font = textItem.font();
            m_styleChanged = true;
        }
        prepare(Open::Text);
        m_out << "<text x=\"" << p.x() << "\" y=\"" << p.y() << "\">";
        m_out.writeEscaped(text);
        m_out << "</text>\n";
    });
}

void SvgPaintEngine::drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr)
{
    drawImage(r, pixmap.toImage(), sr);
}

void SvgPaintEngine::drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                               Qt::ImageConversionFlags)
{
    if (image.isNull() || r.isEmpty())
        return;
    guarded([&] {
        // Pictures need no fill or stroke, but they take clip, transform and opacity from the open
        // groups.
        prepare(Open::Style);
        // The source is widened to whole pixels and cut to the image: x from 0.5 to 2.5 takes
        // pixels 0 to 2. The part is then stretched over r, whatever its proportions.
        const QRect part = sr.toAlignedRect() & image.rect();
        m_out << "<image x=\"" << r.x() << "\" y=\"" << r.y() << "\" width=\"" << r.width()
              << "\" height=\"" << r.height()
              << "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,";
        m_out.writeBase64Png(part == image.rect() ? image : image.copy(part));
        m_out << "\"/>\n";
    });
}

} // namespace HexMap
