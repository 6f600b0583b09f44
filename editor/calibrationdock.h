#pragma once

// The calibration panel: the points clicked with the calibration tool, the
// hex each one means (correctable), and the buttons that fit the grid to
// them or start again. Beside them the picture's own controls: load one,
// show it or not.

#include <QDockWidget>

QT_BEGIN_NAMESPACE
class QCheckBox;
class QLabel;
class QPushButton;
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

signals:
    /// The user asked for a background picture.
    void loadPictureRequested();

private:
    void refreshPoints();
    void refreshPicture();
    void showHexOfPoint(int index);

    EditorContext *m_context;
    CalibrationTool *m_tool;
    QTableWidget *m_points;
    QLabel *m_help;
    QPushButton *m_apply;
    QCheckBox *m_showPicture;
    bool m_refreshing = false;
};

} // namespace HexMap::Editor
