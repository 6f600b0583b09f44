#include "calibrationdock.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calibrationtool.h"
#include "editorcontext.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

CalibrationDock::CalibrationDock(EditorContext *context, CalibrationTool *tool, QWidget *parent)
    : QDockWidget(tr("Picture and Calibration"), parent),
      m_context(context),
      m_tool(tool),
      m_points(new QTableWidget(this)),
      m_help(new QLabel(this)),
      m_apply(new QPushButton(tr("Fit &Grid"), this)),
      m_showPicture(new QCheckBox(tr("Show &picture"), this))
{
    setObjectName(QStringLiteral("calibrationDock"));
    auto *load = new QPushButton(tr("&Load Picture..."), this);
    auto *clear = new QPushButton(tr("&Clear Points"), this);
    m_help->setWordWrap(true);
    m_help->setText(tr("With the Calibrate tool (K), click the centres of two hexes on the "
                       "picture (three when its hexes are wider or taller than regular ones), "
                       "check the column and row of each, then fit the grid."));
    m_points->setColumnCount(3);
    m_points->setHorizontalHeaderLabels({tr("Point"), tr("Column"), tr("Row")});
    m_points->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_points->verticalHeader()->hide();
    m_points->setMaximumHeight(120);

    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(load);
    pictureRow->addWidget(m_showPicture);
    pictureRow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_apply);
    buttons->addWidget(clear);
    buttons->addStretch();
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(pictureRow);
    layout->addWidget(m_help);
    layout->addWidget(m_points);
    layout->addLayout(buttons);
    layout->addStretch();
    setWidget(body);

    connect(load, &QPushButton::clicked, this, &CalibrationDock::loadPictureRequested);
    connect(clear, &QPushButton::clicked, tool, &CalibrationTool::clear);
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (!m_tool->apply())
            QMessageBox::information(this, tr("Calibration"),
                                     tr("These points do not fix a grid: click the centres of "
                                        "two hexes in different columns and rows."));
    });
    connect(m_showPicture, &QCheckBox::toggled, this, [this](bool on) {
        if (m_refreshing)
            return;
        MapPicture picture = m_context->document()->map().picture();
        picture.visible = on;
        m_context->document()->setPicture(picture);
    });
    connect(tool, &CalibrationTool::pointsChanged, this, &CalibrationDock::refreshPoints);
    connect(tool, &CalibrationTool::hexOfPointChanged, this, &CalibrationDock::showHexOfPoint);
    connect(context->document(), &MapDocument::changed, this, [this](const MapChange &change) {
        if (change.parts & MapChange::Picture)
            refreshPicture();
    });
    refreshPoints();
    refreshPicture();
}

void CalibrationDock::refreshPoints()
{
    const QVector<CalibrationPoint> points = m_tool->points();
    m_points->setRowCount(points.size());
    const Map &map = m_context->document()->map();
    for (int i = 0; i < points.size(); ++i) {
        m_points->setItem(i, 0, new QTableWidgetItem(tr("%1 (%2, %3)")
                                                         .arg(i + 1)
                                                         .arg(points[i].position.x(), 0, 'f', 1)
                                                         .arg(points[i].position.y(), 0, 'f', 1)));
        for (int axis = 0; axis < 2; ++axis) {
            auto *spin = new QSpinBox;
            spin->setRange(-9999, 99999);
            spin->setValue(axis == 0 ? points[i].columnRow.x() : points[i].columnRow.y());
            spin->setMaximum(axis == 0 ? map.columns() : map.rows());
            spin->setMinimum(1);
            connect(spin, &QSpinBox::valueChanged, this, [this, i, axis](int value) {
                QPoint hex = m_tool->points().value(i).columnRow;
                (axis == 0 ? hex.rx() : hex.ry()) = value;
                m_tool->setHexOfPoint(i, hex);
            });
            m_points->setCellWidget(i, axis + 1, spin);
        }
    }
    m_apply->setEnabled(points.size() >= 2);
}

void CalibrationDock::showHexOfPoint(int index)
{
    // The spin boxes stay (one of them may be the sender): only their values.
    const QPoint hex = m_tool->points().value(index).columnRow;
    for (int axis = 0; axis < 2; ++axis) {
        auto *spin = qobject_cast<QSpinBox *>(m_points->cellWidget(index, axis + 1));
        if (!spin)
            continue;
        const QSignalBlocker blocker(spin);
        spin->setValue(axis == 0 ? hex.x() : hex.y());
    }
}

void CalibrationDock::refreshPicture()
{
    m_refreshing = true;
    const MapPicture picture = m_context->document()->map().picture();
    m_showPicture->setEnabled(!picture.fileName.isEmpty());
    m_showPicture->setChecked(picture.visible);
    m_refreshing = false;
}

} // namespace HexMap::Editor
