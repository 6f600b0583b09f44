// SPDX-License-Identifier: MIT
#include "mapwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>

#include <hexmap/mapdocument.h>
#include <hexmap/mapview.h>

#include "terrainmap.h"

using namespace HexMap;

// The signals are connected before the view is centred, and the labels are then filled by hand,
// since a signal reports only later changes. Hovering and clicking both end in showHex, which
// writes the status text.
MapWindow::MapWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_document(new MapDocument(terrainMap(500, 500), this))
    , m_view(new MapView(m_document, this))
    , m_brush(new QComboBox(this))
    , m_zoomLabel(new QLabel(this))
{
    setCentralWidget(m_view);
    createToolBar();
    statusBar()->addPermanentWidget(m_zoomLabel);

    connect(m_view, &MapView::hexHovered, this, &MapWindow::showHex);
    connect(m_view, &MapView::hexClicked, this, &MapWindow::paintHex);
    connect(m_view, &MapView::zoomChanged, this, &MapWindow::showZoom);

    setWindowTitle(tr("Map View"));
    m_view->centerOn(QPoint(250, 250));
    m_view->setCurrentHex(QPoint(250, 250));
    showZoom(m_view->zoom());
    // A null point stands for no hex and brings up the usage hint until the pointer reaches the
    // map.
    showHex(QPoint());
}

void MapWindow::createToolBar()
{
    QToolBar *tools = addToolBar(tr("Map"));
    QAction *zoomIn = tools->addAction(tr("Zoom &In"), m_view, &MapView::zoomIn);
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    QAction *zoomOut = tools->addAction(tr("Zoom &Out"), m_view, &MapView::zoomOut);
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    tools->addAction(tr("&Whole Map"), m_view, &MapView::zoomToFit);
    // The lambda supplies the zoom factor, where 1 is 100%.
    tools->addAction(tr("&Actual Size"), m_view, [this] { m_view->setZoom(1); });
    tools->addSeparator();

    QAction *undo = m_document->undoStack()->createUndoAction(this);
    undo->setShortcut(QKeySequence::Undo);
    tools->addAction(undo);
    QAction *redo = m_document->undoStack()->createRedoAction(this);
    redo->setShortcut(QKeySequence::Redo);
    tools->addAction(redo);
    tools->addSeparator();

    auto *brushLabel = new QLabel(tr("&Paint:"), this);
    // The buddy makes the label's Alt+P shortcut move the focus to the brush box.
    brushLabel->setBuddy(m_brush);
    tools->addWidget(brushLabel);
    // The box is filled in palette order, so an item's index is also its terrain's index. paintHex
    // passes that index straight to the document, so sorting or filtering the items would paint
    // the wrong terrain.
    for (const Terrain &terrain : m_document->map().terrains()) {
        QPixmap swatch(12, 12);
        swatch.fill(terrain.color);
        m_brush->addItem(QIcon(swatch), terrain.name);
    }
    // Index 2 is Forest in the palette that terrainMap sets.
    m_brush->setCurrentIndex(2);
    tools->addWidget(m_brush);
}

void MapWindow::showHex(QPoint columnRow)
{
    if (columnRow.isNull()) {
        statusBar()->showMessage(tr("Click a hex to paint it; Ctrl+wheel zooms"));
        return;
    }
    const Map &map = m_document->map();
    const int terrain = map.cell(columnRow).terrain;
    // A negative terrain means the hex has none, and it must not be used as an index into the
    // list.
    const QString name = terrain >= 0 ? map.terrains().at(terrain).name : tr("nothing");
    statusBar()->showMessage(tr("Column %1, row %2: %3").arg(columnRow.x()).arg(columnRow.y()).arg(name));
}

void MapWindow::paintHex(QPoint columnRow, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || columnRow.isNull())
        return;
    m_document->setTerrain(columnRow, m_brush->currentIndex());
    // The pointer is still on the same hex, so the text is renewed here instead of waiting for the
    // next hover.
    showHex(columnRow);
}

void MapWindow::showZoom(qreal zoom)
{
    // The factor is rounded to whole percent: 0.666 shows as 67%.
    m_zoomLabel->setText(tr("%1%").arg(qRound(zoom * 100)));
}
