// SPDX-License-Identifier: MIT
#pragma once

// Collects the points of a calibration: each click on the map marks where
// the centre of a hex lies on the background picture; the hex meant starts
// as the one under the pointer and can be corrected in the calibration
// panel. Applying the points fits the grid's size and origin to them, and
// turns the picture when it lies askew. From the keyboard, Space marks a
// point at the current hex's centre and Alt with the arrows moves the
// last point over the picture (a pixel at a time, ten with Shift).

#include <QVector>

#include "calibration.h"
#include "edittool.h"

namespace HexMap::Editor {

class CalibrationTool : public EditTool
{
    Q_OBJECT

public:
    explicit CalibrationTool(EditorContext *context, QObject *parent = nullptr);

    QString name() const override;
    QString toolTip() const override;
    QKeySequence shortcut() const override;
    QString id() const override;
    std::optional<LayerKind> layerKind() const override { return std::nullopt; }
    QString keyAction() const override;
    bool takeKey(const QKeyEvent &event) override;

    void press(const ToolEvent &event) override;
    void paintOverlay(QPainter &painter) const override;

    QVector<CalibrationPoint> points() const { return m_points; }
    void setHexOfPoint(int index, QPoint columnRow);
    void clear();
    /// Fits the document's layout and the picture's turn to the points, one
    /// undo step; false (and nothing changes) when the points do not fix a
    /// grid.
    bool apply();
    /// How far each point lay from its hex's centre after the last fit, in
    /// layout units; empty until a fit, and again once the points change.
    QVector<double> errors() const { return m_errors; }
    /// The degrees the last fit turned the picture by.
    double lastTurn() const { return m_lastTurn; }

    /// Clicks kept: three fix both scales and the turn; more, spread over
    /// the picture, even out where the clicks missed.
    static constexpr int maximumPoints = 12;

signals:
    /// Points were added or cleared.
    void pointsChanged();
    /// The hex a point means was set (the panel shows it).
    void hexOfPointChanged(int index);
    /// A fit was applied: errors() holds how well it fits.
    void fitted();

private:
    QVector<CalibrationPoint> m_points;
    QVector<double> m_errors;
    double m_lastTurn = 0;
};

} // namespace HexMap::Editor
