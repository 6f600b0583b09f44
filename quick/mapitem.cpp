// SPDX-License-Identifier: MIT
#include "hexmap/mapitem.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>
#include <QtMath>

#include <algorithm>

#include "hexmap/viewnavigation.h"
#include "hexoutline.h"
#include "hexmap/hexplacement.h"
#include "hexmap/tilecache.h"
#include "viewgeometry.h"

namespace HexMap {

namespace {

// Draws a hex map as a Qt Quick item and turns mouse, hover and key input into a hovered hex, a
// current hex, a selection and a view. State lives in Private; a change that needs new tiles goes
// through scheduleFrame(), while a new current hex or selection asks only for a repaint.
// updatePolish() first collects the tiles and the foreground, outline and selection images, then
// updatePaintNode() turns them into textures and nodes. Zoom and offset pass through ViewGeometry,
// which maps between layout units, item coordinates and device pixels. A document's change signal
// brings in the new map and drops current, hovered and selected hexes that fell off the grid.
constexpr qreal zoomStep = 1.25;
const QColor outlineColor(0xff, 0xd7, 0x00);
const QColor selectionColor(0x30, 0x8c, 0xe0, 96);

// A tile's place in the tile plane of one scale and look.
struct TileSlot
{
    // Compared exactly, so tiles of two nearly equal scales never share a node. The look needs no
    // field of its own, since Private::look() derives it from the scale.
    qreal scale;
    QPoint topLeft;
    friend bool operator==(const TileSlot &a, const TileSlot &b)
    {
        return a.scale == b.scale && a.topLeft == b.topLeft;
    }
};

// Hashes the same three values that operator== compares, as QHash needs equal slots to have equal
// hashes.
size_t qHash(const TileSlot &slot, size_t seed = 0) noexcept
{
    return qHashMulti(seed, slot.scale, slot.topLeft.x(), slot.topLeft.y());
}

// The scene graph side of the item: the background, a node per shown tile
// and the current hex's outline. A tile's node (with its texture) stays
// while its image stays the same, and a while after it scrolled out, so that
// panning to and fro makes no textures.
class MapNode : public QSGNode
{
public:
    struct TileNode
    {
        QSGImageNode *node = nullptr;
        // The cacheKey() of the image behind the texture. A null QImage has key 0, so a fresh
        // entry differs from any real image and gets its texture on first use.
        qint64 imageKey = 0;
        // Tells who deletes the node: while attached it is a child of tileLayer and goes with it,
        // otherwise the hash holds the last pointer to it.
        bool attached = false;
        // The value of frame when the tile was last in view; the smallest values are dropped
        // first.
        quint64 lastShown = 0;
    };
    // Attached nodes are children and go with the base destructor. The detached ones and the
    // selection texture, which no node owns, have to be deleted by hand.
    ~MapNode() override
    {
        for (const TileNode &tile : std::as_const(tiles)) {
            if (!tile.attached)
                delete tile.node;
        }
        delete selectionTexture;
    }
    // Counts calls of updatePaintNode(). An entry whose lastShown differs from it was not among
    // the tiles of the current call.
    quint64 frame = 0;
    QSGRectangleNode *background = nullptr;
    QSGNode *tileLayer = nullptr;
    QSGNode *foregroundLayer = nullptr;
    QSGImageNode *foreground = nullptr;
    QSGImageNode *outline = nullptr;
    qint64 outlineKey = 0;
    QHash<TileSlot, TileNode> tiles;
    /// One node a selected hex, all showing one texture.
    QSGNode *selectionLayer = nullptr;
    // Owned here and not by the nodes: they all point to it, so a node that owned it would delete
    // it under the others.
    QSGTexture *selectionTexture = nullptr;
    qint64 selectionKey = 0;
};

} // namespace

class MapItem::Private
{
public:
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
    // Device pixels for one layout unit. Zoom 0.5 on a screen of ratio 2 gives 1, the same tiles
    // as zoom 1 at ratio 1.
    qreal deviceScale() const { return zoom * devicePixelRatio; }
    /// The classic look where one layout unit is one device pixel.
    RenderLook look() const
    {
        // Compared with a tolerance because the scale is a product of floating-point numbers that
        // may miss 1 by a rounding error.
        return qFuzzyCompare(deviceScale(), 1.0) ? RenderLook::Classic : RenderLook::Smooth;
    }
    // Columns and rows count from 1, so the null point (0, 0) is never on the grid. That is why a
    // null QPoint can stand for "no hex" in currentHex, hoveredHex and pressedHex.
    bool onGrid(QPoint columnRow) const
    {
        return columnRow.x() >= 1 && columnRow.y() >= 1 && columnRow.x() <= columns
            && columnRow.y() <= rows;
    }

    QPointer<MapDocument> document;
    QMetaObject::Connection changedConnection;
    QMetaObject::Connection destroyedConnection;
    TileCache tiles;
    /// The tiles the next frame shows, asked for in updatePolish.
    QVector<Tile> shown;
    // The scale that shown was fetched for. updatePaintNode() builds its slots from this one, so
    // that keys and tiles belong together.
    qreal shownScale = 0;
    QRectF mapBounds;
    HexLayout layout;
    int columns = 0;
    int rows = 0;
    QColor background;
    qreal zoom = 1.0;
    qreal minimumZoom = 1.0 / 64;
    qreal maximumZoom = 8.0;
    qreal devicePixelRatio = 1.0;
    // The offset of the view in the zoomed map, in item units. It is negative where a map smaller
    // than the item is centred.
    QPointF content;
    QSizeF viewSize;
    QPoint currentHex;
    QPoint hoveredHex;
    QPoint pressedHex;
    // NoButton means that no press is under way; isPressed() reads nothing else.
    Qt::MouseButton pressedButton = Qt::NoButton;
    QImage outline;
    // The scale outline and selectionImage were drawn for. 0 matches no real scale and so forces
    // both to be drawn again, as after a change of layout.
    qreal outlineScale = 0;
    QSet<QPoint> selection;
    QImage selectionImage;
    bool toolTipsEnabled = true;

    /// A node for each selected hex in view, under the outline.
    void updateSelectionNodes(QQuickWindow *window, MapNode *root, const QRectF &view) const;
    MapDecorations *ownDecorations = nullptr; // a child of the item
    QPointer<MapDecorations> decorations;
    QMetaObject::Connection decorationsConnection;
    QMetaObject::Connection decorationsGoneConnection;
    bool foregroundEnabled = false;
    QImage foreground;
    QRect foregroundRect; // device pixels of the tile plane
};

void MapItem::Private::updateSelectionNodes(QQuickWindow *window, MapNode *root, const QRectF &view) const
{
    if (!root->selectionLayer) {
        root->selectionLayer = new QSGNode;
        root->appendChildNode(root->selectionLayer);
    }
    // The key changes when updateOutline() draws a new image, after a change of scale or layout. A
    // changed selection alone keeps the texture.
    if (root->selectionKey != selectionImage.cacheKey()) {
        delete root->selectionTexture;
        root->selectionTexture = selectionImage.isNull()
            ? nullptr
            : window->createTextureFromImage(selectionImage);
        root->selectionKey = selectionImage.cacheKey();
    }
    // Only the selected hexes in sight get a node.
    const ViewGeometry g = geometry();
    // The image is in device pixels, the node's rectangle in item units: 128 pixels at ratio 2
    // cover 64 units.
    const QSizeF size = QSizeF(selectionImage.size()) / devicePixelRatio;
    QVector<QRectF> shown;
    if (root->selectionTexture) {
        for (const QPoint hex : std::as_const(selection)) {
            const QPointF centre = g.toItem(layout.toPixel(hex));
            const QRectF rect(centre - QPointF(size.width(), size.height()) / 2, size);
            if (rect.intersects(view))
                shown.append(rect);
        }
    }
    // Nodes are reused in order, whichever hex they stood for. With five nodes from the last frame
    // and three hexes in view, the first three are placed anew and the last two deleted below.
    auto *node = static_cast<QSGImageNode *>(root->selectionLayer->firstChild());
    for (const QRectF &rect : std::as_const(shown)) {
        if (!node) {
            node = window->createImageNode();
            node->setTexture(root->selectionTexture);
            root->selectionLayer->appendChildNode(node);
        }
        // Needed for reused nodes too: the texture they still point to may have just been deleted
        // above.
        node->setTexture(root->selectionTexture);
        node->setSourceRect(QRectF(QPointF(), selectionImage.size()));
        node->setRect(rect);
        node = static_cast<QSGImageNode *>(node->nextSibling());
    }
    while (node) {
        // Read before the node leaves the layer, which cuts its link to the next sibling.
        auto *next = static_cast<QSGImageNode *>(node->nextSibling());
        root->selectionLayer->removeChildNode(node);
        delete node;
        node = next;
    }
}

MapItem::MapItem(QQuickItem *parent) : QQuickItem(parent), d(std::make_unique<Private>())
{
    // Without this flag Qt Quick never calls updatePaintNode().
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
    // An empty 0 x 0 map gives the tile cache something to work on before a document is set, and
    // comes before setDecorations(), which already talks to the cache.
    d->tiles.setMap(Map(0, 0));
    d->ownDecorations = new MapDecorations(this);
    // Null selects the item's own set, so the item is connected to a set of decorations from the
    // start.
    setDecorations(nullptr);
}

MapItem::~MapItem()
{
    // The item's own decorations go with its children, after d.
    disconnect(d->decorationsGoneConnection);
}

MapDecorations *MapItem::decorations() const
{
    return d->decorations;
}

void MapItem::setDecorations(MapDecorations *decorations)
{
    // Null means the item's own set. The destroyed handler below relies on this to fall back when
    // a shared set is deleted.
    if (!decorations)
        decorations = d->ownDecorations;
    if (decorations == d->decorations)
        return;
    // A shared set deleted under the item can no longer say where it lay.
    const QRegion before = d->decorations || !d->decorationsConnection
        ? (d->decorations ? d->decorations->shownHexes() : QRegion())
        : QRegion(QRect(1, 1, d->columns, d->rows));
    disconnect(d->decorationsConnection);
    disconnect(d->decorationsGoneConnection);
    d->decorations = decorations;
    // Passes on just the hexes that changed, so that the cache need not treat the whole map as
    // touched.
    d->decorationsConnection = connect(decorations, &MapDecorations::changed, this,
                                       [this](const QRegion &hexes) {
                                           d->tiles.setDecorations(d->decorations, hexes);
                                           scheduleFrame();
                                       });
    d->decorationsGoneConnection = connect(decorations, &QObject::destroyed, this,
                                           [this] { setDecorations(nullptr); });
    // Both regions are needed: the hexes of the old set have to lose their decorations and those
    // of the new set to gain theirs.
    d->tiles.setDecorations(decorations, before + decorations->shownHexes());
    scheduleFrame();
    emit decorationsChanged();
}

bool MapItem::isForegroundEnabled() const
{
    return d->foregroundEnabled;
}

void MapItem::setForegroundEnabled(bool enabled)
{
    if (enabled == d->foregroundEnabled)
        return;
    d->foregroundEnabled = enabled;
    scheduleFrame();
    emit foregroundEnabledChanged();
}

// For a subclass whose foreground content changed. The image is drawn again in the next
// updatePolish(); with the foreground off nothing is scheduled.
void MapItem::updateForeground()
{
    if (d->foregroundEnabled)
        scheduleFrame();
}

// Draws nothing by default; a subclass overrides it. The painter works in layout units and the
// rectangle is the visible part of the map in the same units.
void MapItem::drawForeground(QPainter &, const QRectF &) {}

void MapItem::updateForegroundImage()
{
    const QRect visible = d->geometry().visibleDeviceRect();
    if (!d->foregroundEnabled || !d->document || visible.isEmpty()) {
        d->foreground = QImage();
        return;
    }
    QImage image(visible.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const qreal scale = d->deviceScale();
    {
        // The painter lives in a block of its own so that it has ended before the image is
        // assigned; copying a QImage that is still being painted on makes a deep copy.
        QPainter painter(&image);
        // The shift is set before the scale and so counts in device pixels. With scale 2 and a
        // visible left of 100, layout x 60 lands on pixel 60 * 2 - 100 = 20.
        painter.translate(-visible.left(), -visible.top());
        painter.scale(scale, scale);
        drawForeground(painter, QRectF(visible.left() / scale, visible.top() / scale,
                                       visible.width() / scale, visible.height() / scale));
    }
    d->foreground = image;
    d->foregroundRect = visible;
}

MapDocument *MapItem::document() const
{
    return d->document;
}

void MapItem::setDocument(MapDocument *document)
{
    if (d->document == document)
        return;
    disconnect(d->changedConnection);
    disconnect(d->destroyedConnection);
    d->document = document;
    if (document) {
        d->changedConnection = connect(document, &MapDocument::changed, this,
                                       &MapItem::documentChangedMap);
        d->destroyedConnection = connect(document, &QObject::destroyed, this,
                                         [this] { setDocument(nullptr); });
    }
    // A new document may differ in everything, so the change is announced as a whole one with all
    // these parts.
    documentChangedMap(MapChange::whole(MapChange::Shape | MapChange::Style
                                        | MapChange::Terrains | MapChange::Picture));
    emit documentChanged();
}

// Runs for every change of the document and once when the document is set. The cache gets the new
// map, picture and folder before it is told what to invalidate; without a document an empty map
// takes their place.
void MapItem::documentChangedMap(const MapChange &change)
{
    const Map map = d->document ? d->document->map() : Map(0, 0);
    d->tiles.setMap(map);
    d->tiles.setPicture(d->document ? d->document->picture() : QImage());
    d->tiles.setFolder(d->document ? d->document->folder() : QString());
    d->tiles.invalidate(change);
    d->background = map.style().backgroundColor;
    // The layout, grid size and bounds must be stored before the checks below, since onGrid() and
    // the content size read them.
    if (change.parts & MapChange::Shape) {
        d->layout = map.layout();
        d->columns = map.columns();
        d->rows = map.rows();
        d->mapBounds = map.boundingRect();
        d->outlineScale = 0;
        emit contentSizeChanged();
        if (!d->onGrid(d->currentHex))
            setCurrentHex(QPoint());
        // Looks like a no-op, but setSelection() filters by the new grid: when a map shrinks from
        // 10 to 5 columns, a selected (8, 2) drops out.
        setSelection(d->selection);
        if (!d->onGrid(d->hoveredHex))
            setHovered(QPoint());
    }
    scheduleFrame();
}

qreal MapItem::zoom() const { return d->zoom; }

// Zooms about the middle of the item, so the map point there stays in place as far as the clamping
// of the offset allows.
void MapItem::setZoom(qreal zoom)
{
    zoomAt(QPointF(width(), height()) / 2, zoom);
}

qreal MapItem::minimumZoom() const { return d->minimumZoom; }
qreal MapItem::maximumZoom() const { return d->maximumZoom; }

void MapItem::setMinimumZoom(qreal zoom)
{
    // Written as !(zoom > 0) so that NaN is refused along with zero and negative values.
    if (!(zoom > 0) || !qIsFinite(zoom) || zoom == d->minimumZoom)
        return;
    d->minimumZoom = zoom;
    // Keeps minimum <= maximum, which std::clamp in zoomAt() requires. A minimum of 10 with a
    // maximum of 8 raises the maximum to 10.
    d->maximumZoom = qMax(d->maximumZoom, zoom);
    emit zoomRangeChanged();
    // Clamps the current zoom into the new range; nothing happens if it already lies inside.
    setZoom(d->zoom);
}

void MapItem::setMaximumZoom(qreal zoom)
{
    if (!(zoom > 0) || !qIsFinite(zoom) || zoom == d->maximumZoom)
        return;
    d->maximumZoom = zoom;
    d->minimumZoom = qMin(d->minimumZoom, zoom);
    emit zoomRangeChanged();
    setZoom(d->zoom);
}

void MapItem::zoomAt(const QPointF &itemPoint, qreal zoom)
{
    // std::clamp would let NaN through, and it would then spread into the offset and the tile
    // scale.
    if (!qIsFinite(zoom))
        return;
    zoom = std::clamp(zoom, d->minimumZoom, d->maximumZoom);
    if (zoom == d->zoom)
        return;
    // The layout point under itemPoint, taken with the old zoom. It has to be read before d->zoom
    // changes, or there would be nothing left to hold in place.
    const QPointF anchor = d->geometry().toLayout(itemPoint);
    d->zoom = zoom;
    emit zoomChanged(zoom);
    emit contentSizeChanged();
    const ViewGeometry after = d->geometry();
    // The clamping wins over the anchor: near the map's edge the point under the cursor may shift.
    setContentOffset(after.clampedOffset(after.offsetKeeping(anchor, itemPoint)));
    scheduleFrame();
}

// A step multiplies: zoom 1 becomes 1.25, then 1.5625. zoomOut() divides by the same factor, so
// the two undo each other within the zoom range.
void MapItem::zoomIn() { setZoom(d->zoom * zoomStep); }
void MapItem::zoomOut() { setZoom(d->zoom / zoomStep); }

void MapItem::fitToView()
{
    zoomToFit();
}

void MapItem::zoomToFit()
{
    if (d->mapBounds.isEmpty() || width() <= 0 || height() <= 0)
        return;
    // The smaller ratio makes both directions fit. A 400 x 300 map in an 800 x 450 item gets
    // min(2, 1.5) = 1.5, unless the zoom range clamps it.
    setZoom(qMin(width() / d->mapBounds.width(), height() / d->mapBounds.height()));
    const QSizeF content = d->geometry().contentSize();
    // Centres what is smaller than the item: content 600 wide in an 800 wide item gets offset (600
    // - 800) / 2 = -100. Where the minimum zoom keeps the content larger, qMin gives 0 and the
    // view starts at the top left.
    setContentOffset(QPointF(qMin<qreal>(0, (content.width() - width()) / 2),
                             qMin<qreal>(0, (content.height() - height()) / 2)));
}

qreal MapItem::contentX() const { return d->content.x(); }
qreal MapItem::contentY() const { return d->content.y(); }
void MapItem::setContentX(qreal x) { setContentOffset(QPointF(x, d->content.y())); }
void MapItem::setContentY(qreal y) { setContentOffset(QPointF(d->content.x(), y)); }

// All changes of the offset end here. It does not clamp, so setContentX() and setContentY() can go
// past the map's edges; panBy(), zoomAt() and the centring calls clamp first.
void MapItem::setContentOffset(const QPointF &offset)
{
    if (!qIsFinite(offset.x()) || !qIsFinite(offset.y()) || offset == d->content)
        return;
    const QPointF old = d->content;
    d->content = offset;
    if (old.x() != offset.x())
        emit contentXChanged();
    if (old.y() != offset.y())
        emit contentYChanged();
    scheduleFrame();
}

void MapItem::panBy(qreal dx, qreal dy)
{
    setContentOffset(d->geometry().clampedOffset(d->content + QPointF(dx, dy)));
}

qreal MapItem::contentWidth() const { return d->geometry().contentSize().width(); }
qreal MapItem::contentHeight() const { return d->geometry().contentSize().height(); }

QPoint MapItem::currentHex() const { return d->currentHex; }

// A null point clears the current hex, while other points off the grid are ignored. The tiles do
// not depend on it, so a repaint without polish is enough.
void MapItem::setCurrentHex(QPoint columnRow)
{
    if ((!columnRow.isNull() && !d->onGrid(columnRow)) || columnRow == d->currentHex)
        return;
    d->currentHex = columnRow;
    update();
    emit currentHexChanged(columnRow);
}

QPoint MapItem::hoveredHex() const { return d->hoveredHex; }

void MapItem::setHovered(QPoint columnRow)
{
    if (columnRow == d->hoveredHex)
        return;
    d->hoveredHex = columnRow;
    emit hexHovered(columnRow);
    if (d->toolTipsEnabled)
        emit toolTipTextChanged();
}

QSet<QPoint> MapItem::selection() const { return d->selection; }

void MapItem::setSelection(const QSet<QPoint> &columnRows)
{
    QSet<QPoint> onGrid = columnRows;
    // Hexes off the grid are dropped silently, before the comparison, so that a set differing only
    // in such hexes sends no signal.
    onGrid.removeIf([this](QPoint hex) { return !d->onGrid(hex); });
    if (onGrid == d->selection)
        return;
    d->selection = onGrid;
    update();
    emit selectionChanged();
}

QVariantList MapItem::selectionList() const
{
    QList<QPoint> sorted = d->selection.values();
    std::sort(sorted.begin(), sorted.end(), [](QPoint a, QPoint b) {
        // By row, then by column, since a QSet has no stable order: (2, 1) comes before (1, 2).
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
    QVariantList list;
    for (const QPoint hex : sorted)
        list.append(hex);
    return list;
}

void MapItem::setSelectionList(const QVariantList &columnRows)
{
    QSet<QPoint> hexes;
    // Points from QML arrive as QPointF and are rounded. An entry that is no point becomes (0, 0),
    // which setSelection() drops as off the grid.
    for (const QVariant &entry : columnRows)
        hexes.insert(entry.toPointF().toPoint());
    setSelection(hexes);
}

void MapItem::clearSelection() { setSelection({}); }
bool MapItem::isSelected(QPoint columnRow) const { return d->selection.contains(columnRow); }

// Shift adds this one hex to the selection, not the hexes between; without Shift it becomes the
// whole selection. The selection changes first, so it is already up to date when currentHexChanged
// is sent.
void MapItem::moveCurrent(QPoint columnRow, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ShiftModifier)
        setSelection(d->selection + QSet<QPoint>{columnRow});
    else
        setSelection({columnRow});
    setCurrentHex(columnRow);
}

bool MapItem::toolTipsEnabled() const { return d->toolTipsEnabled; }

void MapItem::setToolTipsEnabled(bool enabled)
{
    if (enabled == d->toolTipsEnabled)
        return;
    d->toolTipsEnabled = enabled;
    emit toolTipsEnabledChanged(enabled);
    emit toolTipTextChanged();
}

QString MapItem::toolTipText() const
{
    if (!d->toolTipsEnabled || !d->document || d->hoveredHex.isNull())
        return QString();
    return d->document->hexDescription(d->hoveredHex);
}

HexPlacement *MapItem::qmlAttachedProperties(QObject *object)
{
    return new HexPlacement(object);
}

bool MapItem::isPressed() const { return d->pressedButton != Qt::NoButton; }

QPoint MapItem::hexAt(const QPointF &itemPoint) const
{
    return d->layout.hexAt(d->geometry().toLayout(itemPoint), d->columns, d->rows);
}

QPointF MapItem::hexCenter(QPoint columnRow) const
{
    return d->geometry().toItem(d->layout.toPixel(columnRow));
}

QPointF MapItem::centreOf(const QPointF &columnRow) const
{
    return hexCenter(columnRow.toPoint());
}

QRectF MapItem::hexRect(QPoint columnRow) const
{
    return d->geometry().toItem(d->layout.corners(columnRow).boundingRect());
}

void MapItem::centerOn(QPoint columnRow)
{
    const ViewGeometry g = d->geometry();
    // How far the hex's centre lies from the item's middle. At x 500 in an 800 wide item that is
    // 100, and scrolling 100 further brings it to 400, if the clamping allows.
    const QPointF move = hexCenter(columnRow) - QPointF(width(), height()) / 2;
    setContentOffset(g.clampedOffset(d->content + move));
}

void MapItem::ensureVisible(const QPointF &columnRow)
{
    const QPoint hex = columnRow.toPoint();
    if (!d->onGrid(hex))
        return;
    const ViewGeometry g = d->geometry();
    const QRectF shown = g.toItem(d->layout.corners(hex).boundingRect());
    QPointF move;
    // Right and bottom first, so that a hex larger than the item shows its
    // top left.
    if (shown.right() > width())
        move.rx() = shown.right() - width();
    if (shown.bottom() > height())
        move.ry() = shown.bottom() - height();
    // Tested after the shift found above. A hex from 10 to 910 in an 800 wide item first asks for
    // 110, which would put its left edge at -100; the move becomes 10 instead and the left edge
    // lands on 0.
    if (shown.left() - move.x() < 0)
        move.rx() = shown.left();
    if (shown.top() - move.y() < 0)
        move.ry() = shown.top();
    setContentOffset(g.clampedOffset(d->content + move));
}

// Both calls are needed: polish() brings updatePolish(), which prepares the images, and update()
// brings updatePaintNode(), which shows them.
void MapItem::scheduleFrame()
{
    polish();
    update();
}

void MapItem::updatePolish()
{
    // The tiles of this frame, drawn now where missing (in parallel).
    const ViewGeometry g = d->geometry();
    // Stored next to the tiles because the scene graph step needs the scale they were made for.
    d->shownScale = d->deviceScale();
    d->shown = d->document && !d->mapBounds.isEmpty()
        ? d->tiles.tiles(g.visibleDeviceRect(), d->shownScale, d->look())
        : QVector<Tile>();
    updateOutline();
    updateForegroundImage();
}

void MapItem::updateOutline()
{
    const qreal scale = d->deviceScale();
    // The two images depend on scale and layout alone, so panning redraws neither. A new layout
    // resets outlineScale to 0 to get past this test.
    if (d->outlineScale == scale)
        return;
    d->outline = hexOutlineImage(d->layout, scale, outlineColor);
    d->selectionImage = hexFillImage(d->layout, scale, selectionColor);
    d->outlineScale = scale;
}

// Called during scene graph synchronisation, when the GUI thread waits even if rendering has its
// own thread; so it can read d directly. Children are drawn in the order they were added:
// background, tiles, foreground, selection, outline.
QSGNode *MapItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *root = static_cast<MapNode *>(oldNode);
    if (!root) {
        root = new MapNode;
        root->background = window()->createRectangleNode();
        root->appendChildNode(root->background);
        root->tileLayer = new QSGNode;
        root->appendChildNode(root->tileLayer);
        root->foregroundLayer = new QSGNode;
        root->appendChildNode(root->foregroundLayer);
    }
    const ViewGeometry g = d->geometry();
    const QRectF view(0, 0, width(), height());
    // The background shows where there is no tile (no document, no map).
    root->background->setRect(view);
    root->background->setColor(d->background);

    const quint64 frame = ++root->frame;
    int attached = 0;
    for (const Tile &tile : std::as_const(d->shown)) {
        // A tile without an image gets no entry, and the background shows in its place.
        if (tile.image.isNull())
            continue;
        // The reference is good only for this pass of the loop, as the next insertion may move the
        // hash's entries.
        MapNode::TileNode &entry = root->tiles[TileSlot{d->shownScale, tile.deviceRect.topLeft()}];
        if (!entry.node) {
            entry.node = window()->createImageNode();
            // The node deletes its old texture when it gets a new one or is deleted, so dropping a
            // node below frees its texture too.
            entry.node->setOwnsTexture(true);
            entry.node->setFiltering(QSGTexture::Nearest);
        }
        if (entry.imageKey != tile.image.cacheKey()) {
            entry.node->setTexture(window()->createTextureFromImage(tile.image));
            entry.node->setSourceRect(QRectF(QPointF(), tile.image.size()));
            entry.imageKey = tile.image.cacheKey();
        }
        // Set in every frame, since panning moves the tile even when its texture stays.
        entry.node->setRect(g.itemRectOfDevice(tile.deviceRect));
        // A node joins the scene only with its texture: the software
        // renderer reads it as the node is added.
        if (!entry.attached) {
            root->tileLayer->appendChildNode(entry.node);
            entry.attached = true;
        }
        entry.lastShown = frame;
        ++attached;
    }
    // Out of the scene what this frame does not show; dropped once there are
    // more of them than shown tiles, the longest unseen first.
    QVector<QPair<quint64, TileSlot>> hidden;
    for (auto it = root->tiles.begin(); it != root->tiles.end(); ++it) {
        if (it->lastShown == frame)
            continue;
        if (it->attached) {
            root->tileLayer->removeChildNode(it->node);
            it->attached = false;
        }
        hidden.append({it->lastShown, it.key()});
    }
    // With 20 tiles shown and 30 hidden, 20 hidden ones are kept and the 10 longest unseen are
    // deleted. The floor of 16 keeps a small view from dropping its tiles at once.
    const int spare = qMax(16, attached);
    if (hidden.size() > spare) {
        std::sort(hidden.begin(), hidden.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        for (int i = 0; i < hidden.size() - spare; ++i)
            delete root->tiles.take(hidden.at(i).second).node;
    }

    // What drawForeground() drew, a new texture each frame. As a tile's,
    // the node joins the scene only with its texture and place.
    if (!d->foreground.isNull()) {
        const bool added = !root->foreground;
        if (added) {
            root->foreground = window()->createImageNode();
            root->foreground->setOwnsTexture(true);
            root->foreground->setFiltering(QSGTexture::Nearest);
        }
        root->foreground->setTexture(window()->createTextureFromImage(d->foreground));
        root->foreground->setSourceRect(QRectF(QPointF(), d->foreground.size()));
        root->foreground->setRect(g.itemRectOfDevice(d->foregroundRect));
        if (added)
            root->foregroundLayer->appendChildNode(root->foreground);
    } else if (root->foreground) {
        root->foregroundLayer->removeChildNode(root->foreground);
        delete root->foreground;
        root->foreground = nullptr;
    }

    d->updateSelectionNodes(window(), root, view);

    // The current hex's outline over the tiles.
    if (!d->currentHex.isNull() && !d->outline.isNull()) {
        const bool added = !root->outline;
        if (added) {
            root->outline = window()->createImageNode();
            root->outline->setOwnsTexture(true);
        }
        if (root->outlineKey != d->outline.cacheKey()) {
            root->outline->setTexture(window()->createTextureFromImage(d->outline));
            root->outline->setSourceRect(QRectF(QPointF(), d->outline.size()));
            root->outlineKey = d->outline.cacheKey();
        }
        // Device pixels to item units, as for the selection images, so that the outline covers its
        // hex at any pixel ratio.
        const QSizeF size = QSizeF(d->outline.size()) / d->devicePixelRatio;
        const QPointF centre = g.toItem(d->layout.toPixel(d->currentHex));
        root->outline->setRect(QRectF(centre - QPointF(size.width(), size.height()) / 2, size));
        if (added)
            root->appendChildNode(root->outline);
    } else if (root->outline) {
        root->removeChildNode(root->outline);
        delete root->outline;
        root->outline = nullptr;
        // A later outline node starts without a texture; had the key stayed, the comparison above
        // would skip creating one.
        root->outlineKey = 0;
    }
    return root;
}

void MapItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    d->viewSize = newGeometry.size();
    // Moving the item changes nothing in its own coordinates, so only a new size needs other
    // tiles.
    if (newGeometry.size() != oldGeometry.size())
        scheduleFrame();
}

void MapItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        // In a scene change the value carries the new window, null when the item leaves one; in
        // the other case that field is not set and window() is asked. Without a window the ratio
        // falls back to 1.
        const QQuickWindow *shownIn = change == ItemSceneChange ? value.window : window();
        const qreal ratio = shownIn ? shownIn->effectiveDevicePixelRatio() : 1.0;
        if (ratio != d->devicePixelRatio) {
            d->devicePixelRatio = ratio;
            scheduleFrame();
        }
    }
    QQuickItem::itemChange(change, value);
}

void MapItem::mousePressEvent(QMouseEvent *event)
{
    if (activeFocusOnTab())
        forceActiveFocus(Qt::MouseFocusReason);
    const QPoint hex = hexAt(event->position());
    // Taken before the button is overwritten: a second button pressed during a press sends
    // hexPressed again but no second pressedChanged.
    const bool wasPressed = isPressed();
    d->pressedHex = hex;
    d->pressedButton = event->button();
    setHovered(hex);
    if (!hex.isNull() && event->button() == Qt::LeftButton) {
        // Ctrl toggles the hex and comes before Shift, which is then not looked at. The hex
        // becomes current even when the toggle took it out of the selection.
        if (event->modifiers() & Qt::ControlModifier) {
            QSet<QPoint> selection = d->selection;
            if (!selection.remove(hex))
                selection.insert(hex);
            setSelection(selection);
            setCurrentHex(hex);
        } else {
            moveCurrent(hex, event->modifiers());
        }
    }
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
    // Only the button pressed last ends the press: with left down and then right, releasing left
    // does nothing.
    if (event->button() != d->pressedButton)
        return;
    const QPoint hex = hexAt(event->position());
    // Two null hexes are equal as well, so a press and release beside the map sends hexClicked
    // with a null hex.
    const bool sameHex = hex == d->pressedHex;
    d->pressedButton = Qt::NoButton;
    d->pressedHex = QPoint();
    emit pressedChanged();
    if (sameHex)
        emit hexClicked(hex, int(event->button()), int(event->modifiers()));
    event->accept();
}

void MapItem::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint hex = hexAt(event->position());
    // Stored again so that the release that follows finds its button and hex in
    // mouseReleaseEvent().
    d->pressedHex = hex;
    d->pressedButton = event->button();
    emit hexDoubleClicked(hex, int(event->button()), int(event->modifiers()));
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
    // Also empties the tool tip, which is built from the hovered hex.
    setHovered(QPoint());
}

void MapItem::keyPressEvent(QKeyEvent *event)
{
    // Zoom keys come first and so work even without a map; the keys below need a grid.
    switch (zoomKeyOf(event)) {
    case ZoomKey::In: zoomIn(); return;
    case ZoomKey::Out: zoomOut(); return;
    case ZoomKey::Fit: zoomToFit(); return;
    case ZoomKey::None: break;
    }
    if (d->columns <= 0 || d->rows <= 0) {
        QQuickItem::keyPressEvent(event);
        return;
    }
    const int pageRows = rowsPerPage(d->layout, height(), d->zoom);
    // The first key starts at the hex in the middle of the item.
    const QPoint start = hexAt(QPointF(width(), height()) / 2);
    const std::optional<QPoint> to = keyStep(d->layout, d->columns, d->rows, event->key(),
                                             int(event->modifiers()), d->currentHex, start,
                                             pageRows);
    // No value means the key is not one for moving, and the base class gets it. A null point,
    // below, means the key is used up without a move.
    if (!to) {
        QQuickItem::keyPressEvent(event);
        return;
    }
    event->accept();
    if (to->isNull())
        return;
    moveCurrent(*to, event->modifiers());
    ensureVisible(*to);
}

} // namespace HexMap
