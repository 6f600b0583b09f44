// SPDX-License-Identifier: MIT
#pragma once

// The calibration panel: the points clicked with the calibration tool, the
// hex each one means (correctable), and the buttons that fit the grid to
// them or start again, and how far each point lies from its hex after the
// fit. Beside them the picture's own controls: load one, show it or not,
// how strongly.

#include <QDockWidget>

#include <functional>

#include "hexmap/mapstyle.h"

QT_BEGIN_NAMESPACE
class QCheckBox;
class QLabel;
class QLayout;
class QPushButton;
class QSlider;
class QTableWidget;
QT_END_NAMESPACE

namespace HexMap::Editor {

class CalibrationTool;
class EditorContext;

class CalibrationDock : public QDockWidget
{
    Q_OBJECT

public:
    CalibrationDock(EditorContext *context, CalibrationTool *tool, QWidget *parent = nullptr);

    QPushButton *applyButton() const { return m_apply; }
    QSlider *opacitySlider() const { return m_opacity; }
    /// The words under the points after a fit.
    QString resultText() const;

signals:
    /// The user asked for a background picture.
    void loadPictureRequested();

private:
    void setUpPointsTable();
    QLayout *pictureControls();
    QLayout *fitButtons();
    void changePicture(const std::function<void(MapPicture &)> &change);
    void refreshPoints();
    void refreshPicture();
    void showHexOfPoint(int index);
    void showFit();

    EditorContext *m_context;
    CalibrationTool *m_tool;
    QTableWidget *m_points;
    QLabel *m_help;
    QLabel *m_result;
    QPushButton *m_apply;
    QCheckBox *m_showPicture;
    QSlider *m_opacity;
    bool m_refreshing = false;
};

} // namespace HexMap::Editor
