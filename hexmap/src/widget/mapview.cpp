// SPDX-License-Identifier: MIT
#include "hexmap/mapview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

#include "mapviewaccessible.h"
#include "mapviewprivate.h"

namespace HexMap {

namespace {

// Hexes at most this many logical pixels wide.
constexpr qreal largestHexWidth = 400.0;
// Zoom steps of zoomIn and zoomOut: four to a doubling, 1 among them.
constexpr qreal stepsPerDoubling = 4.0;

// The width of a hex in layout units, either orientation.
qreal layoutHexWidth(const Map &map)
{
    return 2 * map.layout().size().width();
}

// The rectangles of an exposed region to draw: its own where they are few
// and cover little of their bounds (the strips a diagonal pan shows, a few
// edited hexes), else its bounds.
QVector<QRect> partsToPaint(const QRegion &exposed)
{
    const QRect bounds = exposed.boundingRect();
    // Each returned part costs paintEvent its own request for tiles, so a region in many pieces is
    // drawn as one.
    if (exposed.rectCount() <= 1 || exposed.rectCount() > 16)
        return {bounds};
    qint64 area = 0;
    for (const QRect &rect : exposed)
        area += qint64(rect.width()) * rect.height();
    // Strips of 1000 by 10 and 10 by 800 within bounds of 1000 by 810 cover 18000 of 810000
    // pixels, so they stay separate. From just over half the bounds upwards the whole is drawn.
    if (2 * area > qint64(bounds.width()) * bounds.height())
        return {bounds};
    return {exposed.begin(), exposed.end()};
}

} // namespace

// --- Private: coordinates ---------------------------------------------------

qreal MapView::Private::scale() const
{
    const qreal s = zoom * devicePixelRatio;
    // The scale is device pixels per layout unit. A zoom of 0.8 at a pixel ratio of 1.25 means 1
    // but may miss it by rounding, and renderLook compares with exactly 1.0.
    return std::abs(s - 1.0) < 1e-9 ? 1.0 : s;
}

RenderLook MapView::Private::renderLook() const
{
    switch (look) {
    case Look::Classic: return RenderLook::Classic;
    case Look::Smooth: return RenderLook::Smooth;
    case Look::Automatic: break;
    }
    // The scale decides here, not the zoom: at a pixel ratio of 2, zoom 1 gives scale 2 and the
    // smooth look, while zoom 0.5 gives the classic one.
    return scale() == 1.0 ? RenderLook::Classic : RenderLook::Smooth;
}

// The map's bounds in device pixels, rounded outwards so that no edge is cut off. They need not
// start at 0, and the scroll bars take their range from them.
QRect MapView::Private::sceneRect() const
{
    if (!document)
        return {};
    const QRectF bounds = tiles.map().boundingRect();
    const qreal s = scale();
    return QRectF(bounds.left() * s, bounds.top() * s, bounds.width() * s, bounds.height() * s)
        .toAlignedRect();
}

// Rounded up, so a device pixel covered in part counts: 101 logical pixels at a ratio of 1.5 are
// 151.5, taken as 152.
QSize MapView::Private::viewportDeviceSize() const
{
    const QSize logical = q->viewport()->size();
    return {int(std::ceil(logical.width() * devicePixelRatio)),
            int(std::ceil(logical.height() * devicePixelRatio))};
}

// The scene's device pixel at the viewport's top left corner. The scroll bars hold scene
// coordinates, so their values serve as they are. A scene from 0 to 400 in a viewport 600 wide
// gives -100, which puts its left edge at 100.
QPoint MapView::Private::origin() const
{
    const QRect scene = sceneRect();
    const QSize port = viewportDeviceSize();
    // A scene smaller than the viewport stands in its middle.
    const int x = scene.width() <= port.width() ? scene.left() - (port.width() - scene.width()) / 2
                                                : q->horizontalScrollBar()->value();
    const int y = scene.height() <= port.height()
        ? scene.top() - (port.height() - scene.height()) / 2
        : q->verticalScrollBar()->value();
    return {x, y};
}

// The bars clamp the values to their ranges, so updateScrollBars must come first after a change of
// scale or size. The centre is noted here as well, because a bar whose value stays the same does
// not report a scroll.
void MapView::Private::setOrigin(const QPoint &origin)
{
    q->horizontalScrollBar()->setValue(origin.x());
    q->verticalScrollBar()->setValue(origin.y());
    rememberCentre();
}

void MapView::Private::updateScrollBars()
{
    const QRect scene = sceneRect();
    const QSize port = viewportDeviceSize();
    // The bars tell the area to show or hide them; a value they clamp only
    // repaints (scrollContentsBy), the caller places the view.
    adjustingScrollBars = true;
    // The maximum is where the last page begins: a scene of 1000 from 0 with a page of 600 scrolls
    // from 0 to 400. One of 601 gets the range 0 to 0.
    const auto setUp = [](QScrollBar *bar, int first, int length, int page, qreal ratio) {
        // A scene at most a pixel larger than the viewport (a fit, rounded
        // up) does not scroll.
        bar->setRange(first, length - page > 1 ? first + length - page : first);
        bar->setPageStep(std::max(1, page));
        // Twenty logical pixels a step, given in device pixels like the bar's values.
        bar->setSingleStep(std::max(1, qRound(20 * ratio)));
    };
    setUp(q->horizontalScrollBar(), scene.left(), scene.width(), port.width(), devicePixelRatio);
    setUp(q->verticalScrollBar(), scene.top(), scene.height(), port.height(), devicePixelRatio);
    adjustingScrollBars = false;
}

// Kept in layout units, so the point still means the same place after the zoom, the pixel ratio or
// the viewport's size has changed.
void MapView::Private::rememberCentre()
{
    centre = viewportToLayout(QRectF(q->viewport()->rect()).center());
    hasCentre = true;
}

void MapView::Private::restoreCentre()
{
    if (!hasCentre)
        return;
    const QPointF device = centre * scale();
    const QSize port = viewportDeviceSize();
    // Saved because setOrigin ends in rememberCentre, which overwrites the field with the place
    // reached.
    const QPointF wanted = centre;
    setOrigin(QPoint(qRound(device.x() - port.width() / 2.0), qRound(device.y() - port.height() / 2.0)));
    centre = wanted; // the scroll bars may have clamped it; the wish stands
}

// The ratio can change while the view lives, for example when its window moves to another screen.
// Painting, resizing and zooming call this first, since each coordinate conversion depends on the
// stored ratio.
void MapView::Private::syncDevicePixelRatio()
{
    const qreal ratio = q->devicePixelRatioF();
    if (ratio == devicePixelRatio)
        return;
    // Taken while the old ratio still holds; after the assignment the same scroll bar values would
    // stand for another place in the layout.
    const QPointF centre = viewportToLayout(QRectF(q->viewport()->rect()).center());
    devicePixelRatio = ratio;
    updateScrollBars();
    const QPointF device = centre * scale();
    const QSize port = viewportDeviceSize();
    setOrigin(QPoint(qRound(device.x() - port.width() / 2.0), qRound(device.y() - port.height() / 2.0)));
}

// Logical pixels become device pixels, the origin makes them scene pixels, and the scale leads to
// layout units. With origin 100, ratio 2 and zoom 1, viewport x 50 gives (100 + 100) / 2 = 100.
// layoutToViewport is the exact reverse.
QPointF MapView::Private::viewportToLayout(const QPointF &pos) const
{
    return (QPointF(origin()) + pos * devicePixelRatio) / scale();
}

QPointF MapView::Private::layoutToViewport(const QPointF &pos) const
{
    return (pos * scale() - QPointF(origin())) / devicePixelRatio;
}

// Rounded outwards, so an update also covers logical pixels that the device rectangle only
// touches.
QRect MapView::Private::deviceToViewport(const QRect &device) const
{
    const QRectF shifted = QRectF(device.translated(-origin()));
    return QRectF(shifted.topLeft() / devicePixelRatio, shifted.size() / devicePixelRatio)
        .toAlignedRect();
}

// --- Private: zoom, document, current hex -----------------------------------

void MapView::Private::zoomAbout(qreal newZoom, const QPointF &viewportPos)
{
    newZoom = std::clamp(newZoom, q->minimumZoom(), q->maximumZoom());
    // Written as a negation so that NaN, which passes through the clamp, is refused as well.
    if (!(newZoom > 0) || newZoom == zoom)
        return;
    const QPointF anchor = viewportToLayout(viewportPos);
    zoom = newZoom;
    // The ranges must fit the new scale before setOrigin, or the bars would clamp the new position
    // to the old ones.
    updateScrollBars();
    // The origin that keeps the anchor under viewportPos. At ratio 1, with origin 100 and scale 1,
    // viewport x 50 shows layout x 150; at scale 2 the origin becomes 300 - 50 = 250.
    const QPointF device = anchor * scale() - viewportPos * devicePixelRatio;
    setOrigin(QPoint(qRound(device.x()), qRound(device.y())));
    q->viewport()->update();
    q->updateGeometry();
    emit q->zoomChanged(zoom);
}

// Starts afresh for a new document or for none, when an empty map, picture and folder stand in.
// The signals come last, so a slot that asks the view finds the new map and the cleared state.
void MapView::Private::resetFromDocument()
{
    tiles.clear();
    tiles.setMap(document ? document->map() : Map(0, 0));
    tiles.setPicture(document ? document->picture() : QImage());
    tiles.setFolder(document ? document->folder() : QString());
    const QPoint oldCurrent = current;
    const bool hadSelection = !selection.isEmpty();
    // The null point means no hex. Columns and rows count from 1, so (0, 0) is not a place on the
    // map.
    current = QPoint();
    selection.clear();
    hovered = QPoint();
    // The limits are worked out from the map in tiles, so this has to follow setMap.
    zoom = std::clamp(zoom, q->minimumZoom(), q->maximumZoom());
    updateScrollBars();
    q->viewport()->update();
    q->updateGeometry();
    if (oldCurrent != current) {
        emit q->currentHexChanged(current);
        updateAccessibility();
    }
    if (hadSelection)
        emit q->selectionChanged();
}

void MapView::Private::documentChanged(const MapChange &change)
{
    // Comes first because the limits, rectangles and hit tests of the view read the map held by
    // tiles, not the document's.
    tiles.setMap(document->map());
    if (change.parts & MapChange::Picture)
        tiles.setPicture(document->picture());
    tiles.setFolder(document->folder());
    tiles.invalidate(change);

    if (change.touchesWholeMap()) {
        // A new shape can leave hexes outside the map: when 20 columns become 10, a current hex at
        // (15, 3) is dropped, and so are selected hexes beyond column 10.
        if (change.parts & MapChange::Shape) {
            const Map &map = document->map();
            if (!current.isNull() && !map.contains(current)) {
                current = QPoint();
                emit q->currentHexChanged(current);
            }
            const qsizetype before = selection.size();
            selection.removeIf([&map](QPoint hex) { return !map.contains(hex); });
            if (selection.size() != before)
                emit q->selectionChanged();
            updateScrollBars();
            q->updateGeometry();
        }
        q->viewport()->update();
        updateAccessibility();
        return;
    }
    // An edit of single hexes leaves the shape alone, so neither the scroll bars nor the selection
    // need a look and only those hexes are repainted.
    updateHexes(change.hexes);
    if (change.hexes.contains(current))
        updateAccessibility();
}

void MapView::Private::updateHexes(const QRegion &columnRows)
{
    const qreal s = scale();
    // Past 64 rectangles one update of their common bounds replaces the many small ones, at the
    // price of repainting hexes that did not change.
    if (columnRows.rectCount() > 64) {
        q->viewport()->update(deviceToViewport(tiles.deviceRectOfHexes(columnRows.boundingRect(), s)));
    } else {
        for (const QRect &hexes : columnRows)
            q->viewport()->update(deviceToViewport(tiles.deviceRectOfHexes(hexes, s)));
    }
}

// The tiles are told even without a document, so the decorations are in place when one is set;
// only the repaint is left out.
void MapView::Private::decorationsChanged(const QRegion &columnRows)
{
    tiles.setDecorations(decorations, columnRows);
    if (document)
        updateHexes(columnRows);
}

void MapView::Private::updateHex(QPoint columnRow)
{
    // The outline of the current hex runs along its edge, so part of its width, up to 3 logical
    // pixels, and its mitred corners fall outside hexRect. Without the margin traces of it would
    // stay behind.
    if (!columnRow.isNull())
        q->viewport()->update(q->hexRect(columnRow).adjusted(-3, -3, 3, 3));
}

// With Shift the hex joins the selection, and moving back over it does not take it out; otherwise
// it becomes the whole selection. A target off the map changes nothing, which covers neighbours
// beyond the edge.
void MapView::Private::moveCurrent(QPoint columnRow, Qt::KeyboardModifiers modifiers)
{
    if (!document || !document->map().contains(columnRow))
        return;
    if (modifiers & Qt::ShiftModifier) {
        if (!selection.contains(columnRow)) {
            selection.insert(columnRow);
            updateHex(columnRow);
            emit q->selectionChanged();
        }
    } else {
        q->setSelection({columnRow});
    }
    q->setCurrentHex(columnRow);
    q->ensureVisible(columnRow);
}

// --- Private: painting ------------------------------------------------------

void MapView::Private::paintOverlays(QPainter &painter, const QRect &exposedDevice)
{
    const Map map = tiles.map();
    const HexLayout layout = map.layout();
    const qreal s = scale();
    const QColor highlight = q->palette().color(QPalette::Highlight);
    painter.save();
    // paintEvent hands the painter over in device pixels; after the shift and the scaling its
    // units are layout units, those of the hex corners.
    painter.translate(-QPointF(origin()));
    painter.scale(s, s);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF exposedLayout(exposedDevice.left() / s, exposedDevice.top() / s,
                               exposedDevice.width() / s, exposedDevice.height() / s);

    if (!selection.isEmpty()) {
        QColor fill = highlight;
        fill.setAlpha(96);
        // All selected hexes go into one path, because separate antialiased fills can leave faint
        // seams where neighbours meet.
        QPainterPath path;
        for (QPoint hex : selection) {
            const QPolygonF corners = layout.corners(hex);
            if (corners.boundingRect().intersects(exposedLayout))
                path.addPolygon(corners);
        }
        painter.fillPath(path, fill);
    }
    if (!current.isNull()) {
        const QPolygonF corners = layout.corners(current);
        if (corners.boundingRect().intersects(exposedLayout)) {
            // A cosmetic pen ignores the painter's scale, so its width is in device pixels and the
            // factor makes it look alike at each pixel ratio. The thicker line shows that the view
            // has the keyboard focus.
            QPen pen(highlight, q->hasFocus() ? 3.0 * devicePixelRatio : 1.5 * devicePixelRatio);
            pen.setCosmetic(true);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(corners);
        }
    }
    painter.restore();
}

// --- MapView ----------------------------------------------------------------

MapView::MapView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , d(std::make_unique<Private>(this))
{
    installMapViewAccessibleFactory();
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport before painting, so paintEvent has to cover what is exposed
    // itself, even without a document.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    d->devicePixelRatio = devicePixelRatioF();
    // An empty map lets the size and zoom methods read tiles.map() before a document is set.
    d->tiles.setMap(Map(0, 0));
    d->tiles.setPartialTiles(true); // a pan draws the strip it shows, not whole tiles
    d->ownDecorations = new MapDecorations(this);
    // Selects the view's own set and connects to it, so it has to follow the creation of
    // ownDecorations.
    setDecorations(nullptr);
}

MapView::MapView(MapDocument *document, QWidget *parent)
    : MapView(parent)
{
    setDocument(document);
}

MapView::~MapView()
{
    // The view's own decorations go with its children, after d.
    disconnect(d->decorationsGoneConnection);
}

// The view does not own the document. When the document is destroyed first, the view goes back to
// its empty state by itself.
void MapView::setDocument(MapDocument *document)
{
    if (d->document == document)
        return;
    if (d->document) {
        disconnect(d->changedConnection);
        // No handle is kept for this connection, so it is cut by signal and receiver. Left in
        // place, the end of the old document would clear the view of the new one.
        disconnect(d->document, &QObject::destroyed, this, nullptr);
    }
    d->document = document;
    if (document) {
        d->changedConnection = connect(document, &MapDocument::changed, this,
                                       [this](const MapChange &change) { d->documentChanged(change); });
        connect(document, &QObject::destroyed, this, [this] {
            // Cleared before the reset: destroyed() is sent from the QObject destructor, when the
            // MapDocument part is already gone and must not be asked for its map.
            d->document = nullptr;
            d->resetFromDocument();
        });
    }
    d->resetFromDocument();
}

MapDocument *MapView::document() const
{
    return d->document;
}

qreal MapView::zoom() const
{
    return d->zoom;
}

qreal MapView::minimumZoom() const
{
    if (!d->document)
        return 1.0;
    const QRectF bounds = d->tiles.map().boundingRect();
    // The room without the scroll bars that a fitted map does not need.
    const QSize port = maximumViewportSize();
    if (bounds.isEmpty() || port.isEmpty())
        return 1.0;
    // Two doublings below the fitted map: room round a map that fits.
    const qreal fit = std::min(port.width() / bounds.width(), port.height() / bounds.height());
    // A map 1000 wide and high in a viewport of 500 fits at 0.5, so the limit is 0.125. One of 100
    // would fit at 5, which counts as 1 and gives 0.25.
    return std::min(1.0, fit) / 4;
}

// A hex 40 units wide may grow to zoom 10. The result is at least 1 and minimumZoom is at most 1,
// so the limits are in the order std::clamp requires.
qreal MapView::maximumZoom() const
{
    const qreal width = layoutHexWidth(d->tiles.map());
    return width > 0 ? std::max(1.0, largestHexWidth / width) : 1.0;
}

void MapView::setZoom(qreal zoom)
{
    d->syncDevicePixelRatio();
    d->zoomAbout(zoom, QRectF(viewport()->rect()).center());
}

// The next step up or down lies at least half a step away: from a zoom
// between two steps (a fitted map's) the first press goes to a step that
// shows a change, not to one a percent off.
void MapView::zoomIn()
{
    // Step n is the zoom 2^(n/4). From 1 the next is step 1, about 1.19. From 1.1, which lies at
    // 0.55 steps, step 1 is less than half a step away, so it goes on to step 2, about 1.41.
    const qreal step = std::floor(std::log2(d->zoom) * stepsPerDoubling + 0.5) + 1;
    setZoom(std::exp2(step / stepsPerDoubling));
}

void MapView::zoomOut()
{
    // The mirror image of zoomIn: from 1.1, at 0.55 steps, it goes to step 0, zoom 1; from 1.05,
    // at 0.28 steps, step 0 is too near and it goes to step -1, about 0.84.
    const qreal step = std::ceil(std::log2(d->zoom) * stepsPerDoubling - 0.5) - 1;
    setZoom(std::exp2(step / stepsPerDoubling));
}

void MapView::zoomToFit()
{
    d->syncDevicePixelRatio();
    const QRectF bounds = d->tiles.map().boundingRect();
    const QSize port = maximumViewportSize(); // the bars go once the map fits
    if (!d->document || bounds.isEmpty() || port.isEmpty())
        return;
    const qreal fit = std::min(port.width() / bounds.width(), port.height() / bounds.height());
    if (fit != d->zoom) {
        // Set directly and not through zoomAbout, since no point has to stay in place: the map is
        // centred below. A small map may reach maximumZoom before it fills the viewport.
        d->zoom = std::clamp(fit, minimumZoom(), maximumZoom());
        d->updateScrollBars();
        viewport()->update();
        emit zoomChanged(d->zoom);
    }
    // Worked out after the zoom is set, because scale() depends on it. This part also runs when
    // the zoom already fits, so a map scrolled aside is centred again.
    const QPointF centre = bounds.center() * d->scale();
    const QSize device = d->viewportDeviceSize();
    d->setOrigin(QPoint(qRound(centre.x() - device.width() / 2.0),
                        qRound(centre.y() - device.height() / 2.0)));
}

MapView::Look MapView::look() const
{
    return d->look;
}

void MapView::setLook(Look look)
{
    if (d->look == look)
        return;
    d->look = look;
    // The look changes how tiles are drawn but not the size of the scene, so the scroll bars can
    // stay as they are.
    viewport()->update();
    emit lookChanged(look);
}

RenderLook MapView::effectiveLook() const
{
    return d->renderLook();
}

QPoint MapView::currentHex() const
{
    return d->current;
}

void MapView::setCurrentHex(QPoint columnRow)
{
    // A hex off the map, or any hex while there is no document, means no current hex.
    if (!d->document || !d->tiles.map().contains(columnRow))
        columnRow = QPoint();
    if (columnRow == d->current)
        return;
    // The old place has to be marked before the field changes and the new one after it, or the old
    // outline would stay on the screen.
    d->updateHex(d->current);
    d->current = columnRow;
    d->updateHex(d->current);
    emit currentHexChanged(columnRow);
    d->updateAccessibility();
}

QSet<QPoint> MapView::selection() const
{
    return d->selection;
}

void MapView::setSelection(const QSet<QPoint> &columnRows)
{
    QSet<QPoint> onMap;
    for (QPoint hex : columnRows) {
        if (d->tiles.map().contains(hex))
            onMap.insert(hex);
    }
    // Compared after the filtering, so a set that differs only by hexes off the map causes neither
    // a repaint nor a signal.
    if (onMap == d->selection)
        return;
    d->selection = onMap;
    viewport()->update();
    emit selectionChanged();
}

void MapView::clearSelection()
{
    setSelection({});
}

bool MapView::isSelected(QPoint columnRow) const
{
    return d->selection.contains(columnRow);
}

QPoint MapView::hexAt(const QPoint &viewportPos) const
{
    if (!d->document)
        return {};
    const Map &map = d->tiles.map();
    // The half pixel moves the test from the corner of the mouse's pixel to its middle.
    return map.layout().hexAt(d->viewportToLayout(QPointF(viewportPos) + QPointF(0.5, 0.5)),
                              map.columns(), map.rows());
}

QPointF MapView::mapToLayout(const QPointF &viewportPos) const
{
    return d->viewportToLayout(viewportPos);
}

QPointF MapView::mapFromLayout(const QPointF &layoutPos) const
{
    return d->layoutToViewport(layoutPos);
}

// In logical viewport pixels, rounded outwards. A hex scrolled out of sight gets a rectangle
// outside the viewport, which ensureVisible relies on to see how far to move.
QRect MapView::hexRect(QPoint columnRow) const
{
    const QRectF bounds = d->tiles.map().layout().corners(columnRow).boundingRect();
    return QRectF(d->layoutToViewport(bounds.topLeft()), d->layoutToViewport(bounds.bottomRight()))
        .toAlignedRect();
}

QPointF MapView::hexCenter(QPoint columnRow) const
{
    return d->layoutToViewport(d->tiles.map().layout().toPixel(columnRow));
}

bool MapView::toolTipsEnabled() const
{
    return d->toolTipsEnabled;
}

void MapView::setToolTipsEnabled(bool enabled)
{
    if (enabled == d->toolTipsEnabled)
        return;
    d->toolTipsEnabled = enabled;
    emit toolTipsEnabledChanged(enabled);
}

void MapView::ensureHexVisible(QPoint columnRow)
{
    ensureVisible(columnRow);
}

void MapView::centerOnHex(QPoint columnRow)
{
    centerOn(columnRow);
}

void MapView::ensureVisible(QPoint columnRow)
{
    if (!d->document || !d->tiles.map().contains(columnRow))
        return;
    const QRect hex = hexRect(columnRow);
    const QRect port = viewport()->rect();
    int dx = 0;
    int dy = 0;
    // Scrolls only as far as needed: a hex whose right edge is at 520 in a viewport ending at 499
    // gives 21. A hex wider than the viewport cannot fit, so its left edge is lined up.
    if (hex.width() > port.width() || hex.left() < port.left())
        dx = hex.left() - port.left();
    else if (hex.right() > port.right())
        dx = hex.right() - port.right();
    if (hex.height() > port.height() || hex.top() < port.top())
        dy = hex.top() - port.top();
    else if (hex.bottom() > port.bottom())
        dy = hex.bottom() - port.bottom();
    if (dx || dy) {
        const QPoint origin = d->origin();
        d->setOrigin(origin + QPoint(int(std::ceil(dx * d->devicePixelRatio)),
                                     int(std::ceil(dy * d->devicePixelRatio))));
    }
}

void MapView::centerOn(QPoint columnRow)
{
    if (!d->document)
        return;
    // The centre is stored as a wish, even if the bars stop short of it at the map's edge; a later
    // resize tries for it again.
    d->centre = d->tiles.map().layout().toPixel(columnRow);
    d->hasCentre = true;
    d->restoreCentre();
}

MapDecorations *MapView::decorations() const
{
    return d->decorations;
}

void MapView::setDecorations(MapDecorations *decorations)
{
    // Null asks for the view's own set, so from here on there is an object to connect to.
    if (!decorations)
        decorations = d->ownDecorations;
    if (decorations == d->decorations)
        return;
    // A shared set deleted under the view can no longer say where it lay.
    const QRegion before = d->decorations || !d->decorationsConnection
        ? (d->decorations ? d->decorations->shownHexes() : QRegion())
        : QRegion(QRect(1, 1, d->tiles.map().columns(), d->tiles.map().rows()));
    disconnect(d->decorationsConnection);
    disconnect(d->decorationsGoneConnection);
    d->decorations = decorations;
    d->decorationsConnection = connect(decorations, &MapDecorations::changed, this,
                                       [this](const QRegion &hexes) { d->decorationsChanged(hexes); });
    // When a shared set is destroyed the view falls back to its own, so it is not left without
    // decorations.
    d->decorationsGoneConnection = connect(decorations, &QObject::destroyed, this,
                                           [this] { setDecorations(nullptr); });
    // The hexes of both sets are repainted: the old ones to lose their marks, the new ones to gain
    // them.
    d->decorationsChanged(before + decorations->shownHexes());
    emit decorationsChanged();
}

qint64 MapView::tileCacheLimit() const
{
    return d->tiles.memoryLimit();
}

void MapView::setTileCacheLimit(qint64 bytes)
{
    d->tiles.setMemoryLimit(bytes);
}

QSize MapView::sizeHint() const
{
    const int frame = 2 * frameWidth();
    const QRectF bounds = d->tiles.map().boundingRect();
    // The map at the present zoom, with a pixel to spare for rounding, held within 800 by 600. A
    // map of 2000 by 300 at zoom 1 asks for 800 by 301 plus the frame, unless the minimum is
    // larger.
    const QSize wanted = d->document && !bounds.isEmpty()
        ? (bounds.size() * d->zoom).toSize() + QSize(1, 1)
        : QSize(256, 192);
    return wanted.boundedTo(QSize(800, 600)).expandedTo(minimumSizeHint() - QSize(frame, frame))
        + QSize(frame, frame);
}

QSize MapView::minimumSizeHint() const
{
    // Room for a couple of hexes at the smallest sensible zoom, beside the
    // scroll bars the area may show.
    return QAbstractScrollArea::minimumSizeHint().expandedTo(QSize(96, 96));
}

void MapView::paintEvent(QPaintEvent *event)
{
    // Has to come before the origin and the scale are read, since a changed ratio alters both and
    // moves the scroll bars.
    d->syncDevicePixelRatio();
    QPainter painter(viewport());
    const qreal ratio = d->devicePixelRatio;
    const QRect exposed = event->rect();
    // The exposed area in scene device pixels, rounded outwards; the foreground and the overlays
    // use it to tell what needs drawing.
    const QRect exposedDevice = QRectF(exposed.left() * ratio, exposed.top() * ratio,
                                       exposed.width() * ratio, exposed.height() * ratio)
                                    .toAlignedRect()
                                    .translated(d->origin());
    if (!d->document) {
        painter.fillRect(exposed, palette().color(QPalette::Base));
        return;
    }
    // Tiles are device pixels: draw them one to one.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const QPoint origin = d->origin();
    for (const QRect &logical : partsToPaint(event->region())) {
        const QRect device = QRectF(logical.left() * ratio, logical.top() * ratio,
                                    logical.width() * ratio, logical.height() * ratio)
                                 .toAlignedRect()
                                 .translated(origin);
        const QVector<Tile> tiles = d->tiles.tiles(device, d->scale(), d->renderLook());
        for (const Tile &tile : tiles) {
            // A tile may reach beyond the exposed part, so only the overlap is copied. With origin
            // 500, a tile from 512 and an overlap from 600, it is drawn at 100 from column 88 of
            // the image.
            const QRect part = tile.deviceRect & device;
            painter.drawImage(part.topLeft() - origin, tile.image,
                              part.translated(-tile.deviceRect.topLeft()));
        }
    }
    {
        const qreal s = d->scale();
        // Saved and restored so that what drawForeground does to the painter does not carry over
        // to the overlays.
        painter.save();
        painter.translate(-QPointF(origin));
        painter.scale(s, s);
        drawForeground(painter, QRectF(exposedDevice.left() / s, exposedDevice.top() / s,
                                       exposedDevice.width() / s, exposedDevice.height() / s));
        painter.restore();
    }
    d->paintOverlays(painter, exposedDevice);

    if (hasFocus()) {
        // Back to logical pixels, in which the style draws and viewport()->rect() is given.
        painter.resetTransform();
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = viewport()->rect().adjusted(1, 1, -1, -1);
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

// Empty here, for subclasses to draw in layout units above the tiles and below the selection and
// the current hex.
void MapView::drawForeground(QPainter &, const QRectF &) {}

void MapView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    d->syncDevicePixelRatio();
    // Kept aside because zoomAbout overwrites it, and because the viewport already has its new
    // size, so the old middle can no longer be worked out from the scroll bars.
    const QPointF centre = d->centre;
    const bool hadCentre = d->hasCentre;
    // A larger viewport raises the limit: for a map 4000 wide and high, growing from 400 to 800
    // takes it from 0.025 to 0.05.
    if (d->zoom < minimumZoom())
        d->zoomAbout(minimumZoom(), QRectF(viewport()->rect()).center());
    d->updateScrollBars();
    d->centre = centre;
    d->hasCentre = hadCentre;
    d->restoreCentre();
}

void MapView::scrollContentsBy(int dx, int dy)
{
    // While updateScrollBars sets the ranges, a bar can clamp its value; returning here keeps that
    // from being noted as the new centre.
    if (d->adjustingScrollBars) {
        viewport()->update();
        return;
    }
    d->rememberCentre();
    // Scroll bar values are device pixels: where they move by whole logical
    // pixels, the window system moves what is shown and only the strip that
    // comes into view is drawn.
    const qreal ratio = d->devicePixelRatio;
    const qreal logicalX = dx / ratio;
    const qreal logicalY = dy / ratio;
    const QRect port = viewport()->rect();
    // At a ratio of 1.5 a move of 3 device pixels is 2 logical ones and can be shifted, but one of
    // 4 is 2.67 and needs a full repaint. A move as large as the viewport leaves nothing to reuse.
    if (logicalX != std::floor(logicalX) || logicalY != std::floor(logicalY)
        || std::abs(logicalX) >= port.width() || std::abs(logicalY) >= port.height()) {
        viewport()->update();
        return;
    }
    viewport()->scroll(int(logicalX), int(logicalY));
    if (hasFocus()) // the focus frame stays where it is
        viewport()->update(QRegion(port) - QRegion(port.adjusted(3, 3, -3, -3)));
}

void MapView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Both the focus frame and the width of the current hex's outline depend on the focus.
    viewport()->update();
}

void MapView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // The release of the key goes to whichever widget has the focus by then, so the flag would
    // otherwise stay set.
    d->spaceHeld = false;
    viewport()->update();
}

} // namespace HexMap
