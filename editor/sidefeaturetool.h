// SPDX-License-Identifier: MIT
#pragma once

// Draws hex-side features. Rivers and borders run along sides: the side
// nearest the pointer is the one meant, a click toggles it and a drag turns
// on every side the pointer passes. Roads run from centre to centre: a drag
// from hex to hex joins each hex to the next. With Ctrl a drag takes the
// features away instead. One stroke is one undo step. What it draws has
// the style chosen in the tool bar (a stream or a wide river; a road, a
// track or a railway; a national, regional or dashed border): drawing over
// a side of another style restyles it, a click on a side of the same style
// takes it away.
//
// From the keyboard: the keys 1 to 6 choose a side of the current hex
// (clockwise from the top, see keysides.h; it is drawn on the hex), and
// Space adds the feature on that side or takes it away (a road crosses the
// side to the neighbour).

#include "edittool.h"
#include "hexmap/cell.h"
#include "hexmap/hexlayout.h"

namespace HexMap::Editor {

class SideFeatureTool : public EditTool
{
    Q_OBJECT

public:
    SideFeatureTool(SideFeature feature, EditorContext *context, QObject *parent = nullptr);

    QString name() const override;
    QString toolTip() const override;
    QKeySequence shortcut() const override;
    QString id() const override;
    QString keyAction() const override;
    void applyAt(QPoint hex) override;
    bool takeKey(const QKeyEvent &event) override;
    void paintOverlay(QPainter &painter) const override;

    void press(const ToolEvent &event) override;
    void move(const ToolEvent &event) override;
    void release(const ToolEvent &event) override;
    void deactivate() override;

    /// The side of hex nearest to layoutPos (the direction of the
    /// neighbour across it).
    static int nearestSide(const HexLayout &layout, QPoint hex, QPointF layoutPos);

    SideFeature feature() const { return m_feature; }
    /// The style new sides get: a RiverStyle, BorderStyle or RoadStyle.
    int style() const { return m_style; }
    void setStyle(int style);
    /// The names of the feature's styles, in the order of their values.
    static QStringList styleNames(SideFeature feature);

signals:
    void styleChanged(int style);

private:
    void joinSides(QPoint fromHex, int fromSide, QPoint toHex, int toSide);
    bool hasFeature(QPoint hex, int side) const;
    /// The style of the feature on side, -1 where it has none.
    int styleAt(QPoint hex, int side) const;
    void setSide(QPoint hex, int side, bool on);

    SideFeature m_feature;
    bool m_stroking = false;
    bool m_removing = false;
    bool m_moved = false;
    QPoint m_lastHex;
    int m_lastSide = -1;
    QPoint m_pressHex;
    int m_pressSide = -1;
    int m_keySide = 1;
    int m_style = 0;
};

} // namespace HexMap::Editor
