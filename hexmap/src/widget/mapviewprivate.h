// SPDX-License-Identifier: MIT
#pragma once

// MapView's state and the arithmetic between viewport, device and layout
// coordinates. Scroll bar values are device pixels of the scene (layout
// coordinates times zoom times the device pixel ratio), so that tiles always
// land on whole device pixels.

#include <QPointer>
#include <QRect>
#include <QSet>

#include "hexmap/mapdecorations.h"
#include "hexmap/mapdocument.h"
#include "hexmap/mapview.h"
#include "hexmap/tilecache.h"

namespace HexMap {

class MapView::Private
{
public:
    explicit Private(MapView *view) : q(view) {}

    MapView *q;
    QPointer<MapDocument> document;
    QMetaObject::Connection changedConnection;
    TileCache tiles;
    MapDecorations *ownDecorations = nullptr; // a child of the view
    QPointer<MapDecorations> decorations;
    QMetaObject::Connection decorationsConnection;
    QMetaObject::Connection decorationsGoneConnection;
    qreal zoom = 1.0;
    qreal devicePixelRatio = 1.0;
    Look look = Look::Automatic;
    QPoint current;
    QSet<QPoint> selection;
    QPoint hovered;
    bool toolTipsEnabled = true;

    // Mouse state.
    QPoint pressedHex;
    Qt::MouseButton pressedButton = Qt::NoButton;
    bool panning = false;
    bool spaceHeld = false;
    QPoint panStart;
    QPoint panStartOrigin;

    /// The layout point at the viewport's centre, kept there when the
    /// viewport changes size (and so before it has its final size).
    QPointF centre;
    bool hasCentre = false;
    bool adjustingScrollBars = false;
    void rememberCentre();
    void restoreCentre();

    /// Device pixels per layout unit; exactly 1 where it is within rounding
    /// of it, so that the classic look is found there.
    qreal scale() const;
    RenderLook renderLook() const;

    /// The scene (the map's bounding rectangle) in device pixels.
    QRect sceneRect() const;
    QSize viewportDeviceSize() const;
    /// The scene device pixel at the viewport's top left corner.
    QPoint origin() const;
    void setOrigin(const QPoint &origin);
    void updateScrollBars();
    void syncDevicePixelRatio();

    QPointF viewportToLayout(const QPointF &pos) const;
    QPointF layoutToViewport(const QPointF &pos) const;
    /// A scene device rectangle as viewport logical pixels, rounded out.
    QRect deviceToViewport(const QRect &device) const;

    void zoomAbout(qreal zoom, const QPointF &viewportPos);
    void documentChanged(const MapChange &change);
    void decorationsChanged(const QRegion &columnRows);
    void updateHexes(const QRegion &columnRows);
    void resetFromDocument();
    void updateHex(QPoint columnRow);
    void updateAccessibility();
    void moveCurrent(QPoint columnRow, Qt::KeyboardModifiers modifiers);

    void paintOverlays(QPainter &painter, const QRect &exposedDevice);
};

} // namespace HexMap
