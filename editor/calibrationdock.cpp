// SPDX-License-Identifier: MIT
#include "calibrationdock.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "calibrationtool.h"
#include "editorcontext.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

namespace {

// Shows the calibration tool's points in a table, passes corrected hexes back to the tool, and
// edits how the background picture is shown. The tool owns the points and errors and the document
// owns the picture; the widgets only mirror them and are refilled on their signals. Edits go the
// other way, through setHexOfPoint() and changePicture(). Because filling a widget can look like
// an edit, m_refreshing and a signal blocker keep a refresh from being written back. The enum
// follows the order of the table's header labels, and the row column must come right after the hex
// column, since the code reaches it as HexColumn + axis.
enum Column { PointColumn, HexColumn, RowColumn, ErrorColumn };

} // namespace

CalibrationDock::CalibrationDock(EditorContext *context, CalibrationTool *tool, QWidget *parent)
    : QDockWidget(tr("Picture and Calibration"), parent),
      m_context(context),
      m_tool(tool),
      m_points(new QTableWidget(this)),
      m_help(new QLabel(this)),
      m_result(new QLabel(this)),
      m_apply(new QPushButton(tr("Fit &Grid"), this)),
      m_showPicture(new QCheckBox(tr("Show &picture"), this)),
      m_opacity(new QSlider(Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("calibrationDock"));
    m_help->setWordWrap(true);
    m_help->setText(tr("With the Calibrate tool (K), click the centres of three or more hexes "
                       "spread over the picture (two do when it is neither turned nor "
                       "stretched), check the column and row of each, then fit the grid."));
    m_result->setObjectName(QStringLiteral("calibrationResult"));
    m_result->setWordWrap(true);
    // Must come before refreshPoints(), which puts items into the columns made here.
    setUpPointsTable();

    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    // Also sets the slider's range, which has to stand before refreshPicture() sets its value: a
    // slider's default range ends at 99 and would cut 100% short.
    layout->addLayout(pictureControls());
    layout->addWidget(m_help);
    layout->addWidget(m_points);
    layout->addLayout(fitButtons());
    layout->addWidget(m_result);
    layout->addStretch();
    setWidget(body);

    connect(tool, &CalibrationTool::pointsChanged, this, &CalibrationDock::refreshPoints);
    connect(tool, &CalibrationTool::hexOfPointChanged, this, &CalibrationDock::showHexOfPoint);
    connect(tool, &CalibrationTool::fitted, this, &CalibrationDock::showFit);
    // Picture changes made elsewhere, undo and redo included, reach the controls this way; other
    // changes to the map are passed over.
    connect(context->document(), &MapDocument::changed, this, [this](const MapChange &change) {
        if (change.parts & MapChange::Picture)
            refreshPicture();
    });
    // The signals tell only of later changes, so the present state is read once here.
    refreshPoints();
    refreshPicture();
}

void CalibrationDock::setUpPointsTable()
{
    m_points->setColumnCount(4);
    m_points->setHorizontalHeaderLabels({tr("Point"), tr("Column"), tr("Row"), tr("Error")});
    m_points->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The header item exists only once the labels are set; before that this call returns null.
    m_points->horizontalHeaderItem(ErrorColumn)
        ->setToolTip(tr("How far the fitted grid puts the hex's centre from the click, in "
                        "pixels at 100% zoom"));
    m_points->verticalHeader()->hide();
    m_points->setMaximumHeight(160);
}

QLayout *CalibrationDock::pictureControls()
{
    auto *load = new QPushButton(tr("&Load Picture..."), this);
    connect(load, &QPushButton::clicked, this, &CalibrationDock::loadPictureRequested);
    // toggled also fires when refreshPicture() sets the box; changePicture() ignores it then.
    connect(m_showPicture, &QCheckBox::toggled, this, [this](bool on) {
        changePicture([on](MapPicture &picture) { picture.visible = on; });
    });
    m_opacity->setObjectName(QStringLiteral("pictureOpacity"));
    // An opacity below 5% in the document shows as 5 here, but the document keeps its own value
    // until the user moves the slider.
    m_opacity->setRange(5, 100);
    m_opacity->setPageStep(10);
    m_opacity->setToolTip(tr("Opacity of the picture: less lets the grid stand out"));
    // One undo step where the handle is let go, not one a pixel it moves.
    m_opacity->setTracking(false);
    connect(m_opacity, &QSlider::valueChanged, this, [this](int percent) {
        changePicture([percent](MapPicture &picture) { picture.opacity = percent / 100.0; });
    });
    auto *opacityLabel = new QLabel(tr("&Opacity:"), this);
    opacityLabel->setBuddy(m_opacity);

    auto *rows = new QVBoxLayout;
    auto *first = new QHBoxLayout;
    first->addWidget(load);
    first->addWidget(m_showPicture);
    first->addStretch();
    auto *second = new QHBoxLayout;
    second->addWidget(opacityLabel);
    second->addWidget(m_opacity, 1);
    rows->addLayout(first);
    rows->addLayout(second);
    return rows;
}

QLayout *CalibrationDock::fitButtons()
{
    auto *clear = new QPushButton(tr("&Clear Points"), this);
    connect(clear, &QPushButton::clicked, m_tool, &CalibrationTool::clear);
    // apply() returns false before it touches the document, so after a failure the map is as it
    // was and only this message follows.
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (!m_tool->apply())
            QMessageBox::information(this, tr("Calibration"),
                                     tr("These points do not fix a grid: click the centres of "
                                        "hexes in different columns and rows."));
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_apply);
    buttons->addWidget(clear);
    buttons->addStretch();
    return buttons;
}

// Runs the change on a copy of the picture and sets it in the document only if it differs, so an
// edit without effect sets nothing. While refreshPicture() fills the widgets it does nothing;
// otherwise an opacity of 0.333 would show as 33 and be written back as 0.33.
void CalibrationDock::changePicture(const std::function<void(MapPicture &)> &change)
{
    if (m_refreshing)
        return;
    MapPicture picture = m_context->document()->map().picture();
    change(picture);
    if (picture != m_context->document()->map().picture())
        m_context->document()->setPicture(picture);
}

// Builds all rows anew, which deletes the old spin boxes. It therefore answers changes to the list
// of points, while a corrected hex goes to showHexOfPoint().
void CalibrationDock::refreshPoints()
{
    const QVector<CalibrationPoint> points = m_tool->points();
    const QVector<double> errors = m_tool->errors();
    m_points->setRowCount(points.size());
    const Map &map = m_context->document()->map();
    for (int i = 0; i < points.size(); ++i) {
        m_points->setItem(i, PointColumn,
                          new QTableWidgetItem(tr("%1 (%2, %3)")
                                                   .arg(i + 1)
                                                   .arg(points[i].position.x(), 0, 'f', 1)
                                                   .arg(points[i].position.y(), 0, 'f', 1)));
        for (int axis = 0; axis < 2; ++axis) {
            auto *spin = new QSpinBox;
            // The range comes before the value, as a spin box by default stops at 99 and would cut
            // column 120. The signal is connected last, so filling the box is not taken for an
            // edit.
            spin->setRange(1, axis == 0 ? map.columns() : map.rows());
            spin->setValue(axis == 0 ? points[i].columnRow.x() : points[i].columnRow.y());
            // The row number i is captured by value; it stays right because each change to the
            // list rebuilds the rows. Axis 0 replaces the column and axis 1 the row, with the
            // other half read afresh from the tool.
            connect(spin, &QSpinBox::valueChanged, this, [this, i, axis](int value) {
                QPoint hex = m_tool->points().value(i).columnRow;
                (axis == 0 ? hex.rx() : hex.ry()) = value;
                m_tool->setHexOfPoint(i, hex);
            });
            m_points->setCellWidget(i, HexColumn + axis, spin);
        }
        // The tool has no errors until a fit and drops them at the next change, so the cell may
        // have to stay blank.
        auto *error = new QTableWidgetItem(
            i < errors.size() ? tr("%1 px").arg(errors[i], 0, 'f', 1) : QString());
        error->setFlags(error->flags() & ~Qt::ItemIsEditable);
        m_points->setItem(i, ErrorColumn, error);
    }
    // calibratedLayout() gives nothing for fewer than two points.
    m_apply->setEnabled(points.size() >= 2);
    if (errors.isEmpty())
        m_result->clear();
}

// Updates one row in place after its hex was corrected.
void CalibrationDock::showHexOfPoint(int index)
{
    // The spin boxes stay (one of them may be the sender): only their values.
    const QPoint hex = m_tool->points().value(index).columnRow;
    for (int axis = 0; axis < 2; ++axis) {
        auto *spin = qobject_cast<QSpinBox *>(m_points->cellWidget(index, HexColumn + axis));
        if (!spin)
            continue;
        // Without this a value changed here would go back to the tool as if the user had typed it.
        const QSignalBlocker blocker(spin);
        spin->setValue(axis == 0 ? hex.x() : hex.y());
    }
    // An error shown belongs to the fit before the change.
    for (int row = 0; row < m_points->rowCount(); ++row) {
        if (QTableWidgetItem *error = m_points->item(row, ErrorColumn))
            error->setText(QString());
    }
    m_result->clear();
}

// Runs after refreshPoints() when the tool has applied a fit, and reads the layout from the
// document, where the fit is already set.
void CalibrationDock::showFit()
{
    const QVector<double> errors = m_tool->errors();
    if (errors.isEmpty())
        return;
    const HexLayout layout = m_context->document()->map().layout();
    const double largest = *std::max_element(errors.begin(), errors.end());
    const double hexWidth = 2 * std::max(layout.size().width(), layout.size().height());
    // Sizes are doubled for display, and the larger one is the measure for the percentage: a size
    // of 20 x 18 reads 40.0 x 36.0 px, and a largest error of 2 px is 100 * 2 / 40 = 5.0%.
    m_result->setText(tr("Picture turned by %1\u00B0; hexes %2 x %3 px. Largest error %4 px "
                         "(%5% of a hex).")
                          .arg(m_tool->lastTurn(), 0, 'f', 2)
                          .arg(2 * layout.size().width(), 0, 'f', 1)
                          .arg(2 * layout.size().height(), 0, 'f', 1)
                          .arg(largest, 0, 'f', 1)
                          .arg(hexWidth > 0 ? 100 * largest / hexWidth : 0, 0, 'f', 1));
}

QString CalibrationDock::resultText() const { return m_result->text(); }

void CalibrationDock::refreshPicture()
{
    // The setters below emit their signals at once, so the flag has to be up before the first and
    // down only after the last.
    m_refreshing = true;
    const MapPicture picture = m_context->document()->map().picture();
    const bool hasPicture = !picture.fileName.isEmpty();
    m_showPicture->setEnabled(hasPicture);
    m_showPicture->setChecked(picture.visible);
    m_opacity->setEnabled(hasPicture);
    // Rounded, not cut off: 0.29 * 100 comes out just under 29 in floating point and would show as
    // 28.
    m_opacity->setValue(qRound(picture.opacity * 100));
    m_refreshing = false;
}

} // namespace HexMap::Editor
