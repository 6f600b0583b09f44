// SPDX-License-Identifier: MIT
#pragma once

// A Qt Quick item that shows a MapDocument through the scene graph, in the
// QML module HexMap as MapItem.

#include <QPoint>
#include <QPointF>
#include <QQuickItem>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "hexmap/hexmap_quick_export.h"
#include "hexmap/mapchange.h"
#include "hexmap/mapdecorations.h"
#include "hexmap/mapdocument.h"

namespace HexMap {

class HexPlacement;

/// Shows a map as tiles drawn by MapRenderer (in parallel where several are
/// missing) at the window's device pixel ratio, drawing again only the
/// tiles a change of the document reaches. contentX/contentY are the logical
/// pixels of the zoomed map scrolled out at the top left, so the item can
/// sit over a Flickable (bind them to its contentX/contentY and its
/// contentWidth/contentHeight to the item's) or be moved by pointer handlers
/// (see MapView.qml).
///
/// Over the map the item draws its decorations (decorations: tints,
/// outlines and marks by hex, kept in the tiles), then a C++ subclass's
/// drawForeground() where foregroundEnabled is set, then the current hex's
/// outline.
///
/// Column/row pairs are 1-based; Qt.point(0, 0) is never a hex and means
/// "off the grid" in every property, signal and method below.
///
/// An item inside a MapItem (a child of it, or of a child) sits on a hex
/// with the attached property MapItem.hex: its centre stays on the hex's
/// centre through zoom and pan.
class HEXMAP_QUICK_EXPORT MapItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(HexMap::HexPlacement)
    Q_PROPERTY(HexMap::MapDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(qreal zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    Q_PROPERTY(qreal minimumZoom READ minimumZoom WRITE setMinimumZoom NOTIFY zoomRangeChanged)
    Q_PROPERTY(qreal maximumZoom READ maximumZoom WRITE setMaximumZoom NOTIFY zoomRangeChanged)
    Q_PROPERTY(qreal contentX READ contentX WRITE setContentX NOTIFY contentXChanged)
    Q_PROPERTY(qreal contentY READ contentY WRITE setContentY NOTIFY contentYChanged)
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY contentSizeChanged)
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY contentSizeChanged)
    Q_PROPERTY(QPoint currentHex READ currentHex WRITE setCurrentHex NOTIFY currentHexChanged)
    Q_PROPERTY(QPoint hoveredHex READ hoveredHex NOTIFY hexHovered)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    /// Selected hexes (a list of points), drawn tinted. A click selects the
    /// hex alone, Ctrl+click adds or removes it, Shift with a click or a key
    /// adds it.
    Q_PROPERTY(QVariantList selection READ selectionList WRITE setSelectionList NOTIFY
                   selectionChanged)
    /// Whether MapView shows toolTipText in a tooltip over the hovered hex
    /// (on by default).
    Q_PROPERTY(bool toolTipsEnabled READ toolTipsEnabled WRITE setToolTipsEnabled NOTIFY
                   toolTipsEnabledChanged)
    /// What the hovered hex holds, in words; empty off the grid or with
    /// tooltips off.
    Q_PROPERTY(QString toolTipText READ toolTipText NOTIFY toolTipTextChanged)
    Q_PROPERTY(HexMap::MapDecorations *decorations READ decorations WRITE setDecorations NOTIFY
                   decorationsChanged)
    Q_PROPERTY(bool foregroundEnabled READ isForegroundEnabled WRITE setForegroundEnabled NOTIFY
                   foregroundEnabledChanged)

public:
    explicit MapItem(QQuickItem *parent = nullptr);
    ~MapItem() override;

    MapDocument *document() const;
    void setDocument(MapDocument *document);

    /// Logical pixels per layout unit: 1 shows the map as THexMap draws it.
    qreal zoom() const;
    void setZoom(qreal zoom);
    qreal minimumZoom() const;
    void setMinimumZoom(qreal zoom);
    qreal maximumZoom() const;
    void setMaximumZoom(qreal zoom);

    qreal contentX() const;
    void setContentX(qreal x);
    qreal contentY() const;
    void setContentY(qreal y);
    qreal contentWidth() const;
    qreal contentHeight() const;

    QPoint currentHex() const;
    /// Makes columnRow current (QPoint() for none); a hex off the grid is
    /// refused.
    void setCurrentHex(QPoint columnRow);
    QPoint hoveredHex() const;
    bool isPressed() const;

    QSet<QPoint> selection() const;
    /// Hexes off the grid are left out.
    void setSelection(const QSet<QPoint> &columnRows);
    QVariantList selectionList() const;
    void setSelectionList(const QVariantList &columnRows);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE bool isSelected(QPoint columnRow) const;

    bool toolTipsEnabled() const;
    void setToolTipsEnabled(bool enabled);
    QString toolTipText() const;

    static HexPlacement *qmlAttachedProperties(QObject *object);
    /// What the item lays over the map by hex; its own until
    /// setDecorations() gives it another (not owned, may be shared);
    /// nullptr gives it back its own.
    MapDecorations *decorations() const;
    void setDecorations(HexMap::MapDecorations *decorations);

    /// Whether each frame calls drawForeground(); off by default.
    bool isForegroundEnabled() const;
    void setForegroundEnabled(bool enabled);
    /// Asks for a frame that draws the foreground again.
    Q_INVOKABLE void updateForeground();

    /// The hex under a point of the item, or QPoint() off the grid.
    Q_INVOKABLE QPoint hexAt(const QPointF &itemPoint) const;
    /// The centre of a hex in item coordinates (anywhere, even outside the
    /// item).
    Q_INVOKABLE QPointF hexCenter(QPoint columnRow) const;
    /// The bounding rectangle of a hex in item coordinates.
    Q_INVOKABLE QRectF hexRect(QPoint columnRow) const;
    /// Scrolls as little as needed to show the whole hex.
    Q_INVOKABLE void ensureVisible(const QPointF &columnRow);
    /// Scrolls the hex's centre to the item's centre, as far as the map's
    /// edges allow.
    Q_INVOKABLE void centerOn(QPoint columnRow);
    /// Sets the zoom keeping the map point under itemPoint where it is (as
    /// far as the map's edges allow).
    Q_INVOKABLE void zoomAt(const QPointF &itemPoint, qreal zoom);
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    /// The zoom at which the whole map fits the item, centred on the map.
    Q_INVOKABLE void zoomToFit();
    /// The old names of hexCenter() and zoomToFit().
    Q_DECL_DEPRECATED_X("use hexCenter()") Q_INVOKABLE QPointF centreOf(const QPointF &columnRow) const;
    Q_DECL_DEPRECATED_X("use zoomToFit()") Q_INVOKABLE void fitToView();
    /// Moves the content by dx, dy logical pixels, kept on the map.
    Q_INVOKABLE void panBy(qreal dx, qreal dy);

Q_SIGNALS:
    void documentChanged();
    void zoomChanged(qreal zoom);
    void zoomRangeChanged();
    void contentXChanged();
    void contentYChanged();
    void contentSizeChanged();
    /// The current hex moved (by a click, the keys or setCurrentHex);
    /// QPoint() when there is none.
    void currentHexChanged(QPoint columnRow);
    /// The pointer moved onto another hex, QPoint() when it left the grid.
    void hexHovered(QPoint columnRow);
    /// A button went down on a hex (QPoint() off the grid); button is a
    /// Qt::MouseButton, modifiers Qt::KeyboardModifiers.
    void hexPressed(QPoint columnRow, int button, int modifiers);
    /// A button went down and up on the same hex.
    void hexClicked(QPoint columnRow, int button, int modifiers);
    void hexDoubleClicked(QPoint columnRow, int button, int modifiers);
    void pressedChanged();
    void selectionChanged();
    void toolTipsEnabledChanged(bool enabled);
    void toolTipTextChanged();
    void decorationsChanged();
    void foregroundEnabledChanged();

protected:
    /// Draws what a program shows over the map and its decorations and
    /// under the current hex's outline, once a frame where
    /// foregroundEnabled is set. painter is in layout coordinates, into a
    /// transparent image of the shown part, layoutArea. Draws nothing here.
    virtual void drawForeground(QPainter &painter, const QRectF &layoutArea);

    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void documentChangedMap(const HexMap::MapChange &change);
    void setHovered(QPoint columnRow);
    /// The current hex moves to columnRow by a click or a key: selected
    /// alone, or added with Shift.
    void moveCurrent(QPoint columnRow, Qt::KeyboardModifiers modifiers);
    void setContentOffset(const QPointF &offset);
    void scheduleFrame();
    void updateOutline();
    void updateForegroundImage();

    class Private;
    std::unique_ptr<Private> d;
};

} // namespace HexMap

// The attached type completes here, so that a program's own subclass of
// MapItem registers with QML.
#include "hexmap/hexplacement.h"
