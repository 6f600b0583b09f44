// SPDX-License-Identifier: MIT
#pragma once

// A scrolling, zooming view of a MapDocument, in the manner of Qt's item
// views: it draws only what is exposed (from cached tiles), tells the
// program which hex the user points at, clicks or moves to with the keys,
// and keeps a current hex and a selection.

#include <QAbstractScrollArea>
#include <QPoint>
#include <QSet>
#include <QVector>

#include <memory>

#include "hexmap/hexmap_export.h"
#include "hexmap/maprenderer.h"

namespace HexMap {

class MapDecorations;
class MapDocument;

/// Shows a MapDocument; several views may show one document, each with its
/// own zoom, scroll position, current hex and selection.
///
/// Zoom is in logical pixels per layout unit: at zoom 1 a hex of radius 30
/// is 60 logical pixels wide. The view draws at device pixels, so a map is
/// as sharp at a device pixel ratio of 2 as at 1. Where zoom times the
/// device pixel ratio is 1 it draws the classic look (the pixels THexMap
/// draws), elsewhere the smooth one; setLook() picks one for every zoom.
///
/// Column/row pairs are 1-based, as on the map's labels, so QPoint() (0, 0)
/// is never a hex: signals and functions give it for "off the grid".
///
/// Keys: the arrow keys move the current hex to a neighbour (up and down
/// along a flat-top map's columns, left and right along a pointy-top map's
/// rows; across the other way to the neighbour that keeps its row or
/// column), the keypad's 7, 8, 9, 1, 2, 3 (and 4, 6) to the neighbour that
/// lies that way on screen, Home and End to the first and last hex of the
/// row (with Ctrl: of the map), Page Up and Page Down by a screenful. Shift
/// with a move adds the hex to the selection. Ctrl with +, - and 0 zooms in,
/// out and to fit. Pan with the scroll bars, the wheel, dragging with the
/// middle button or with the left button while Space is held; Ctrl with
/// the wheel zooms about the pointer.
///
/// Over the map the view draws its decorations (decorations(): tints,
/// outlines and marks a program sets by hex, kept in the tiles), then what
/// drawForeground() draws each frame, then the selection and the current
/// hex's frame.
class HEXMAP_EXPORT MapView : public QAbstractScrollArea
{
    Q_OBJECT
    Q_PROPERTY(qreal zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    Q_PROPERTY(QPoint currentHex READ currentHex WRITE setCurrentHex NOTIFY currentHexChanged)
    Q_PROPERTY(Look look READ look WRITE setLook NOTIFY lookChanged)
    /// Whether hovering a hex shows what it holds in a tooltip (on by
    /// default).
    Q_PROPERTY(bool toolTipsEnabled READ toolTipsEnabled WRITE setToolTipsEnabled NOTIFY
                   toolTipsEnabledChanged)
    Q_PROPERTY(HexMap::MapDecorations *decorations READ decorations WRITE setDecorations NOTIFY
                   decorationsChanged)

public:
    /// Which of the renderer's looks the view draws.
    enum class Look {
        /// Classic where zoom x device pixel ratio is 1, smooth elsewhere.
        Automatic,
        Classic,
        Smooth,
    };
    Q_ENUM(Look)

    explicit MapView(QWidget *parent = nullptr);
    explicit MapView(MapDocument *document, QWidget *parent = nullptr);
    ~MapView() override;

    /// The document shown; not owned (a deleted document leaves the view
    /// empty). nullptr shows nothing.
    void setDocument(MapDocument *document);
    MapDocument *document() const;

    qreal zoom() const;
    /// The smallest zoom: a quarter of the one that fits the whole map in
    /// the viewport (or of 1 when that is larger), so that zooming out goes
    /// on past the fitted map.
    qreal minimumZoom() const;
    /// The largest zoom: hexes 400 logical pixels wide.
    qreal maximumZoom() const;

    Look look() const;
    void setLook(Look look);
    /// The look drawn at the current zoom and device pixel ratio.
    RenderLook effectiveLook() const;

    /// The hex the keys move and that is shown with a frame; QPoint() when
    /// there is none (no document, or none set yet).
    QPoint currentHex() const;
    /// Selected hexes, drawn with a highlight.
    QSet<QPoint> selection() const;
    void setSelection(const QSet<QPoint> &columnRows);
    void clearSelection();
    bool isSelected(QPoint columnRow) const;

    /// The hex under a point of the viewport (logical pixels), or QPoint()
    /// when none is there.
    QPoint hexAt(const QPoint &viewportPos) const;
    /// A point of the viewport to layout coordinates and back.
    QPointF mapToLayout(const QPointF &viewportPos) const;
    QPointF mapFromLayout(const QPointF &layoutPos) const;
    /// The bounding rectangle of a hex in viewport coordinates.
    QRect hexRect(QPoint columnRow) const;
    /// The centre of a hex in viewport coordinates (any hex, on the grid or
    /// not).
    QPointF hexCenter(QPoint columnRow) const;

    bool toolTipsEnabled() const;
    void setToolTipsEnabled(bool enabled);

    /// What the view lays over the map by hex; the view's own until
    /// setDecorations() gives it another.
    MapDecorations *decorations() const;
    /// Shows decorations, not owned (several views may show one);
    /// nullptr gives the view back its own.
    void setDecorations(HexMap::MapDecorations *decorations);

    /// Bytes the tile cache may hold (TileCache's 64 MB by default).
    qint64 tileCacheLimit() const;
    void setTileCacheLimit(qint64 bytes);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    /// Clamped to minimumZoom() .. maximumZoom(); keeps the centre of the
    /// viewport on the same point of the map.
    void setZoom(qreal zoom);
    void zoomIn();
    void zoomOut();
    /// The zoom that shows the whole map, centred.
    void zoomToFit();
    void setCurrentHex(QPoint columnRow);
    /// Scrolls as little as needed to show the hex whole.
    void ensureVisible(QPoint columnRow);
    /// Scrolls the hex's centre to the viewport's centre, as far as the
    /// map's edges allow.
    void centerOn(QPoint columnRow);
    /// The old names of ensureVisible() and centerOn().
    Q_DECL_DEPRECATED_X("use ensureVisible()") void ensureHexVisible(QPoint columnRow);
    Q_DECL_DEPRECATED_X("use centerOn()") void centerOnHex(QPoint columnRow);

Q_SIGNALS:
    /// A button went down on a hex (QPoint() off the grid); not for the
    /// presses that pan.
    void hexPressed(QPoint columnRow, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    /// A press and release of button on one hex; columnRow is QPoint() when
    /// the click was off the grid.
    void hexClicked(QPoint columnRow, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    /// A double click; columnRow is QPoint() off the grid.
    void hexDoubleClicked(QPoint columnRow, Qt::MouseButton button,
                          Qt::KeyboardModifiers modifiers);
    /// The pointer moved onto another hex; QPoint() when it left the grid or
    /// the view.
    void hexHovered(QPoint columnRow);
    /// The current hex changed; QPoint() when there is none.
    void currentHexChanged(QPoint columnRow);
    void selectionChanged();
    void zoomChanged(qreal zoom);
    void lookChanged(HexMap::MapView::Look look);
    void toolTipsEnabledChanged(bool enabled);
    void decorationsChanged();

protected:
    /// Draws what a program shows over the map and its decorations and
    /// under the selection and the current hex's frame, in every paint.
    /// painter is in layout coordinates; layoutArea is the part being
    /// painted. The view scrolls what it has drawn: call
    /// viewport()->update() when the drawing changes. Draws nothing here.
    virtual void drawForeground(QPainter &painter, const QRectF &layoutArea);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace HexMap
