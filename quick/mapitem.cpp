#include "hexmap/mapitem.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>
#include <QtMath>

#include <algorithm>

#include "hexmap/mapdocument.h"
#include "hexoutline.h"
#include "hexsteps.h"
#include "tilegrid.h"
#include "tilerenderqueue.h"

namespace HexMap {

namespace {

constexpr qreal zoomStep = 1.25;

// The scene graph side of the item: a node per shown tile, kept while the
// tile's image stays the same, and the current hex's outline on top.
class MapNode : public QSGNode
{
public:
    struct TileNode
    {
        QSGImageNode *node = nullptr;
        quint64 version = 0;
    };
    QSGNode *fallbackLayer = new QSGNode;
    QSGNode *tileLayer = new QSGNode;
    QSGRectangleNode *background = nullptr;
    QSGImageNode *outline = nullptr;
    QHash<TileKey, TileNode> tiles;

    MapNode()
    {
        fallbackLayer->setFlag(OwnedByParent);
        tileLayer->setFlag(OwnedByParent);
    }
};

} // namespace

class MapItem::Private
{
public:
    explicit Private(MapItem *item) : tiles(item) {}

    ViewGeometry geometry() const
    {
        ViewGeometry g;
        g.mapBounds = mapBounds;
        g.zoom = zoom;
        g.devicePixelRatio = devicePixelRatio;
        g.contentOffset = content;
        g.viewSize = viewSize;
        return g;
    }
    double deviceScale() const { return zoom * devicePixelRatio; }
    RenderLook look() const
    {
        return qFuzzyCompare(deviceScale(), 1.0) ? RenderLook::Classic : RenderLook::Smooth;
    }
    Map map() const { return document ? document->map() : Map(0, 0); }

    QPointer<MapDocument> document;
    QMetaObject::Connection documentConnection;
    QMetaObject::Connection destroyedConnection;
    TileRenderQueue tiles;
    QRectF mapBounds;
    HexLayout layout;
    int columns = 0;
    int rows = 0;
    QColor background;
    qreal zoom = 1.0;
    qreal minimumZoom = 1.0 / 32;
    qreal maximumZoom = 8.0;
    qreal devicePixelRatio = 1.0;
    QPointF content;
    QSizeF viewSize;
    /// The scale of the last complete set of tiles, drawn under the current
    /// scale's tiles until these are all there (smooth pinch zooms).
    double fallbackScale = 0;
    quint64 frame = 0;
    QPoint currentHex;
    QPoint hoveredHex;
    QPoint pressedHex;
    Qt::MouseButton pressedButton = Qt::NoButton;
    QImage outline;
    bool outlineChanged = true;
};

MapItem::MapItem(QQuickItem *parent) : QQuickItem(parent), d(std::make_unique<Private>(this))
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
    connect(&d->tiles, &TileRenderQueue::tileReady, this, &MapItem::update);
    connect(&d->tiles, &TileRenderQueue::pendingCountChanged, this, &MapItem::pendingTilesChanged);
}

MapItem::~MapItem() = default;

MapDocument *MapItem::document() const
{
    return d->document;
}

void MapItem::setDocument(MapDocument *document)
{
    if (d->document == document)
        return;
    disconnect(d->documentConnection);
    disconnect(d->destroyedConnection);
    d->document = document;
    if (document) {
        d->documentConnection = connect(document, &MapDocument::changed, this,
                                        &MapItem::documentChangedMap);
        d->destroyedConnection = connect(document, &QObject::destroyed, this,
                                         [this] { setDocument(nullptr); });
    }
    documentChangedMap(MapChange::whole(MapChange::Shape | MapChange::Style
                                        | MapChange::Terrains | MapChange::Picture));
    emit documentChanged();
}

void MapItem::documentChangedMap(const MapChange &change)
{
    const Map map = d->map();
    d->tiles.setMap(map, d->document ? d->document->picture() : QImage());
    d->background = map.style().backgroundColor;
    if (change.parts & MapChange::Shape) {
        d->layout = map.layout();
        d->columns = map.columns();
        d->rows = map.rows();
        d->mapBounds = map.boundingRect();
        d->tiles.clear();
        d->fallbackScale = 0;
        d->outlineChanged = true;
        emit contentSizeChanged();
        if (!map.contains(d->currentHex))
            setCurrentHex(QPoint());
        if (!map.contains(d->hoveredHex))
            setHovered(QPoint());
    } else if (change.touchesWholeMap()) {
        d->tiles.keepScales(d->deviceScale(), d->deviceScale());
        d->fallbackScale = 0;
        d->tiles.invalidateAll();
    } else {
        d->tiles.keepScales(d->deviceScale(), d->deviceScale());
        d->fallbackScale = 0;
        // A hex's drawing reaches into its neighbours: one hex around.
        const ViewGeometry g = d->geometry();
        const QSizeF reach = d->layout.size() * 2;
        for (const QRect &hexes : change.hexes) {
            QRectF area = d->layout.corners(hexes.topLeft()).boundingRect()
                              .united(d->layout.corners(hexes.bottomRight()).boundingRect())
                              .united(d->layout.corners(QPoint(hexes.left(), hexes.bottom())).boundingRect())
                              .united(d->layout.corners(QPoint(hexes.right(), hexes.top())).boundingRect());
            area.adjust(-reach.width(), -reach.height(), reach.width(), reach.height());
            d->tiles.invalidate(d->deviceScale(), g.tilesOf(area));
        }
    }
    scheduleFrame();
}

qreal MapItem::zoom() const { return d->zoom; }

void MapItem::setZoom(qreal zoom)
{
    zoomAt(QPointF(width(), height()) / 2, zoom);
}

qreal MapItem::minimumZoom() const { return d->minimumZoom; }
qreal MapItem::maximumZoom() const { return d->maximumZoom; }

void MapItem::setMinimumZoom(qreal zoom)
{
    if (!(zoom > 0) || zoom == d->minimumZoom)
        return;
    d->minimumZoom = zoom;
    d->maximumZoom = qMax(d->maximumZoom, zoom);
    emit zoomRangeChanged();
    setZoom(d->zoom);
}

void MapItem::setMaximumZoom(qreal zoom)
{
    if (!(zoom > 0) || zoom == d->maximumZoom)
        return;
    d->maximumZoom = zoom;
    d->minimumZoom = qMin(d->minimumZoom, zoom);
    emit zoomRangeChanged();
    setZoom(d->zoom);
}

void MapItem::zoomAt(const QPointF &itemPoint, qreal zoom)
{
    if (!qIsFinite(zoom))
        return;
    zoom = std::clamp(zoom, d->minimumZoom, d->maximumZoom);
    if (zoom == d->zoom)
        return;
    const ViewGeometry before = d->geometry();
    const QPointF anchor = before.toLayout(itemPoint);
    // The last scale whose tiles were complete stays under the new ones.
    if (d->fallbackScale == 0 || d->tiles.pendingCount() == 0)
        d->fallbackScale = d->deviceScale();
    d->zoom = zoom;
    d->outlineChanged = true;
    emit zoomChanged(zoom);
    emit contentSizeChanged();
    const ViewGeometry after = d->geometry();
    setContentOffset(after.clampedOffset(after.offsetKeeping(anchor, itemPoint)));
    scheduleFrame();
}

void MapItem::zoomIn() { setZoom(d->zoom * zoomStep); }
void MapItem::zoomOut() { setZoom(d->zoom / zoomStep); }

void MapItem::fitToView()
{
    if (d->mapBounds.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const qreal fit = qMin(width() / d->mapBounds.width(), height() / d->mapBounds.height());
    setZoom(fit);
    const QSizeF content = d->geometry().contentSize();
    setContentOffset(QPointF(qMin<qreal>(0, (content.width() - width()) / 2),
                             qMin<qreal>(0, (content.height() - height()) / 2)));
}

qreal MapItem::contentX() const { return d->content.x(); }
qreal MapItem::contentY() const { return d->content.y(); }

void MapItem::setContentX(qreal x)
{
    setContentOffset(QPointF(x, d->content.y()));
}

void MapItem::setContentY(qreal y)
{
    setContentOffset(QPointF(d->content.x(), y));
}

void MapItem::setContentOffset(const QPointF &offset)
{
    if (!qIsFinite(offset.x()) || !qIsFinite(offset.y()))
        return;
    const QPointF old = d->content;
    d->content = offset;
    if (old.x() != offset.x())
        emit contentXChanged();
    if (old.y() != offset.y())
        emit contentYChanged();
    if (old != offset)
        scheduleFrame();
}

void MapItem::panBy(qreal dx, qreal dy)
{
    setContentOffset(d->geometry().clampedOffset(d->content + QPointF(dx, dy)));
}

qreal MapItem::contentWidth() const { return d->geometry().contentSize().width(); }
qreal MapItem::contentHeight() const { return d->geometry().contentSize().height(); }

QPoint MapItem::currentHex() const { return d->currentHex; }

void MapItem::setCurrentHex(QPoint columnRow)
{
    if (!columnRow.isNull() && !HexGrid{d->columns, d->rows}.contains(columnRow))
        return;
    if (columnRow == d->currentHex)
        return;
    d->currentHex = columnRow;
    scheduleFrame();
    emit currentHexChanged(columnRow);
}

QPoint MapItem::hoveredHex() const { return d->hoveredHex; }

void MapItem::setHovered(QPoint columnRow)
{
    if (columnRow == d->hoveredHex)
        return;
    d->hoveredHex = columnRow;
    emit hexHovered(columnRow);
}

bool MapItem::isPressed() const { return d->pressedButton != Qt::NoButton; }
int MapItem::pendingTiles() const { return d->tiles.pendingCount(); }

QPoint MapItem::hexAt(const QPointF &itemPoint) const
{
    if (!d->document)
        return {};
    return d->layout.hexAt(d->geometry().toLayout(itemPoint), d->columns, d->rows);
}

QPointF MapItem::centreOf(const QPointF &columnRow) const
{
    return d->geometry().toItem(d->layout.toPixel(columnRow.toPoint()));
}

void MapItem::ensureVisible(const QPointF &columnRow)
{
    const QPoint hex = columnRow.toPoint();
    if (!HexGrid{d->columns, d->rows}.contains(hex))
        return;
    const ViewGeometry g = d->geometry();
    const QRectF shown = g.toItem(d->layout.corners(hex).boundingRect());
    QPointF offset = d->content;
    // Right/bottom first so that a hex larger than the item shows its top left.
    if (shown.right() > width())
        offset.rx() += shown.right() - width();
    if (shown.bottom() > height())
        offset.ry() += shown.bottom() - height();
    const QPointF moved = shown.topLeft() - (offset - d->content);
    if (moved.x() < 0)
        offset.rx() += moved.x();
    if (moved.y() < 0)
        offset.ry() += moved.y();
    setContentOffset(g.clampedOffset(offset));
}

void MapItem::scheduleFrame()
{
    polish();
    update();
}

void MapItem::updatePolish()
{
    // Ask for the tiles this frame shows, the visible ones first, then a ring
    // around them so that a pan finds them ready.
    const ViewGeometry g = d->geometry();
    const quint64 frame = ++d->frame;
    const double scale = d->deviceScale();
    d->tiles.keepScales(scale, d->fallbackScale);
    for (int margin = 0; margin <= 1; ++margin) {
        const QRect range = g.visibleTiles(margin);
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column) {
                const TileKey key{scale, column, row};
                d->tiles.request(key, g.tileLayoutRect(key), g.tilePixelSize(key), d->look(), frame);
            }
        }
    }
    if (d->tiles.pendingCount() == 0)
        d->fallbackScale = 0;
    if (d->outlineChanged) {
        d->outline = hexOutlineImage(d->layout, d->zoom * d->devicePixelRatio,
                                     QColor(0xff, 0xd7, 0x00));
        d->outline.setDevicePixelRatio(d->devicePixelRatio);
        d->outlineChanged = false;
    }
}

QSGNode *MapItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *root = static_cast<MapNode *>(oldNode);
    if (!root) {
        root = new MapNode;
        root->background = window()->createRectangleNode();
        root->appendChildNode(root->background);
        root->appendChildNode(root->fallbackLayer);
        root->appendChildNode(root->tileLayer);
    }
    const ViewGeometry g = d->geometry();
    const double scale = d->deviceScale();
    const QRectF view(0, 0, width(), height());

    // The map's background under tiles not drawn yet.
    root->background->setRect(g.toItem(d->mapBounds).intersected(view));
    root->background->setColor(d->background);

    QSet<TileKey> shown;
    const auto show = [&](const TileKey &key, QSGNode *layer) {
        const TileRenderQueue::Tile *tile = d->tiles.tile(key);
        if (!tile)
            return false;
        MapNode::TileNode &entry = root->tiles[key];
        if (!entry.node) {
            entry.node = window()->createImageNode();
            entry.node->setOwnsTexture(true);
            entry.node->setFlag(QSGNode::OwnedByParent);
            layer->appendChildNode(entry.node);
            entry.version = 0;
        }
        if (entry.version != tile->version) {
            entry.node->setTexture(window()->createTextureFromImage(tile->image));
            entry.version = tile->version;
        }
        const QRectF rect = g.tileItemRect(key);
        entry.node->setRect(rect);
        entry.node->setSourceRect(QRectF(QPointF(0, 0), tile->image.size()));
        entry.node->setFiltering(key.scale == scale ? QSGTexture::Nearest : QSGTexture::Linear);
        shown.insert(key);
        return true;
    };

    // Tiles of the scale before the zoom, scaled, where the new ones are
    // still being drawn.
    if (d->fallbackScale != 0 && d->fallbackScale != scale) {
        ViewGeometry old = g;
        old.zoom = d->fallbackScale / d->devicePixelRatio;
        old.contentOffset = g.contentOffset * (old.zoom / g.zoom);
        old.viewSize = g.viewSize * (old.zoom / g.zoom);
        const QRect oldRange = old.visibleTiles();
        for (int row = oldRange.top(); row <= oldRange.bottom(); ++row)
            for (int column = oldRange.left(); column <= oldRange.right(); ++column)
                show({d->fallbackScale, column, row}, root->fallbackLayer);
    }
    const QRect range = g.visibleTiles();
    for (int row = range.top(); row <= range.bottom(); ++row)
        for (int column = range.left(); column <= range.right(); ++column)
            show({scale, column, row}, root->tileLayer);

    for (auto it = root->tiles.begin(); it != root->tiles.end();) {
        if (!shown.contains(it.key())) {
            it->node->parent()->removeChildNode(it->node);
            delete it->node;
            it = root->tiles.erase(it);
        } else {
            ++it;
        }
    }

    // The current hex's outline.
    if (!d->currentHex.isNull() && !d->outline.isNull()) {
        if (!root->outline) {
            root->outline = window()->createImageNode();
            root->outline->setOwnsTexture(true);
            root->outline->setFlag(QSGNode::OwnedByParent);
            root->appendChildNode(root->outline);
        }
        if (d->outlineChanged || !root->outline->texture()
            || root->outline->texture()->textureSize() != d->outline.size())
            root->outline->setTexture(window()->createTextureFromImage(d->outline));
        const QSizeF size = QSizeF(d->outline.size()) / d->devicePixelRatio;
        const QPointF centre = g.toItem(d->layout.toPixel(d->currentHex));
        root->outline->setRect(QRectF(centre - QPointF(size.width(), size.height()) / 2, size));
        root->outline->setSourceRect(QRectF(QPointF(), d->outline.size()));
    } else if (root->outline) {
        root->removeChildNode(root->outline);
        delete root->outline;
        root->outline = nullptr;
    }
    return root;
}

void MapItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    d->viewSize = newGeometry.size();
    if (newGeometry.size() != oldGeometry.size())
        scheduleFrame();
}

void MapItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        const QQuickWindow *shownIn = change == ItemSceneChange ? value.window : window();
        const qreal ratio = shownIn ? shownIn->effectiveDevicePixelRatio() : 1.0;
        if (ratio != d->devicePixelRatio) {
            d->devicePixelRatio = ratio;
            d->fallbackScale = 0;
            d->tiles.clear();
            d->outlineChanged = true;
            scheduleFrame();
        }
    }
    QQuickItem::itemChange(change, value);
}

void MapItem::releaseResources()
{
    // The scene graph drops our nodes with the window's; the images stay.
    QQuickItem::releaseResources();
}

void MapItem::mousePressEvent(QMouseEvent *event)
{
    if (activeFocusOnTab())
        forceActiveFocus(Qt::MouseFocusReason);
    const QPoint hex = hexAt(event->position());
    const bool wasPressed = isPressed();
    d->pressedHex = hex;
    d->pressedButton = event->button();
    setHovered(hex);
    if (!hex.isNull() && event->button() == Qt::LeftButton)
        setCurrentHex(hex);
    if (!wasPressed)
        emit pressedChanged();
    emit hexPressed(hex, int(event->button()), int(event->modifiers()));
    event->accept();
}

void MapItem::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(hexAt(event->position()));
    event->accept();
}

void MapItem::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint hex = hexAt(event->position());
    const bool sameHex = hex == d->pressedHex && event->button() == d->pressedButton;
    d->pressedButton = Qt::NoButton;
    d->pressedHex = QPoint();
    emit pressedChanged();
    if (sameHex)
        emit hexClicked(hex, int(event->button()), int(event->modifiers()));
    event->accept();
}

void MapItem::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit hexDoubleClicked(hexAt(event->position()), int(event->button()), int(event->modifiers()));
    event->accept();
}

void MapItem::mouseUngrabEvent()
{
    // A handler (a drag that pans) took the pointer: no click follows.
    if (d->pressedButton == Qt::NoButton)
        return;
    d->pressedButton = Qt::NoButton;
    d->pressedHex = QPoint();
    emit pressedChanged();
}

void MapItem::hoverMoveEvent(QHoverEvent *event)
{
    setHovered(hexAt(event->position()));
}

void MapItem::hoverLeaveEvent(QHoverEvent *)
{
    setHovered(QPoint());
}

void MapItem::keyPressEvent(QKeyEvent *event)
{
    const HexGrid grid{d->columns, d->rows};
    const int pageRows = qMax(1, int(height() / qMax<qreal>(1, d->layout.rowPitch() * d->zoom)) - 1);
    const QPoint next = keyStep(event->key(), d->currentHex, grid, pageRows);
    if (next.isNull()) {
        QQuickItem::keyPressEvent(event);
        return;
    }
    setCurrentHex(next);
    ensureVisible(next);
    event->accept();
}

} // namespace HexMap
