// SPDX-License-Identifier: MIT
#include "gamewindow.h"

#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QUndoStack>

#include <hexmap/mapdocument.h>

#include "gameview.h"
#include "islandmap.h"
#include "movement.h"

using namespace HexMap;

namespace {

// Movement points the scout has for each move.
constexpr double movementPoints = 6;

} // namespace

// The window keeps m_scout and m_reachable only as copies worked out from the document's map.
// Clicks change the document, its changed signal leads to mapChanged, and that refreshes both the
// copies and the view. m_document is declared before m_view, so the view is built on a finished
// document.
GameWindow::GameWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_document(new MapDocument(islandMap(), this))
    , m_view(new GameView(m_document, this))
{
    setCentralWidget(m_view);
    createMenus();
    connect(m_view, &MapView::hexClicked, this, &GameWindow::hexClicked);
    connect(m_view, &MapView::hexHovered, this, &GameWindow::hexHovered);
    // Moves, undo, redo and loading all come through here.
    connect(m_document, &MapDocument::changed, this, &GameWindow::mapChanged);
    setWindowTitle(tr("Island Scout"));
    // The document got its map before the signal was connected, so the first scout and range have
    // to be fetched by hand.
    mapChanged();
}

void GameWindow::createMenus()
{
    QMenu *game = menuBar()->addMenu(tr("&Game"));
    game->addAction(tr("&Open..."), QKeySequence::Open, this, &GameWindow::openGameFromDialog);
    game->addAction(tr("&Save"), QKeySequence::Save, this, &GameWindow::saveGame);
    game->addAction(tr("Save &As..."), QKeySequence::SaveAs, this, &GameWindow::saveGameAs);
    game->addSeparator();
    game->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    // The stack's own actions follow what can be undone and enable themselves accordingly. Undoing
    // needs no game code, because mapChanged finds the scout again wherever the map now has it.
    QAction *undo = m_document->undoStack()->createUndoAction(this, tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    edit->addAction(undo);
    QAction *redo = m_document->undoStack()->createRedoAction(this, tr("&Redo"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(redo);
}

bool GameWindow::openGame(const QString &fileName)
{
    QString error;
    // The user is told of the failure here, so a caller needs only the result: main ends the
    // program on false, while the dialog path ignores it.
    if (!m_document->load(fileName, &error)) {
        QMessageBox::warning(this, tr("Open Game"), error);
        return false;
    }
    return true;
}

void GameWindow::openGameFromDialog()
{
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Open Game"), QString(),
                                                          tr("HexMap games (*.hexmap)"));
    if (!fileName.isEmpty())
        openGame(fileName);
}

void GameWindow::saveGame()
{
    // A new game has no file name until it is first loaded or saved, so Save asks for one.
    if (m_document->fileName().isEmpty()) {
        saveGameAs();
        return;
    }
    QString error;
    if (!m_document->save(m_document->fileName(), &error))
        QMessageBox::warning(this, tr("Save Game"), error);
}

void GameWindow::saveGameAs()
{
    QString fileName = QFileDialog::getSaveFileName(this, tr("Save Game"), QStringLiteral("game.hexmap"),
                                                    tr("HexMap games (*.hexmap)"));
    if (fileName.isEmpty())
        return;
    // A name typed without the ending gets it: "isle" becomes "isle.hexmap".
    if (!fileName.endsWith(QLatin1String(".hexmap")))
        fileName += QLatin1String(".hexmap");
    QString error;
    if (!m_document->save(fileName, &error))
        QMessageBox::warning(this, tr("Save Game"), error);
}

void GameWindow::hexClicked(QPoint columnRow, Qt::MouseButton button)
{
    m_view->clearSelection(); // the range is the game's highlight
    // Columns and rows count from 1, so the null point (0, 0) can stand for "no hex". Turning down
    // the scout's own hex also keeps moveScout from listing one hex twice, once emptied and once
    // filled.
    if (button != Qt::LeftButton || columnRow.isNull() || columnRow == m_scout)
        return;
    // A map without the scout (one made in the editor) takes it where the
    // first click puts it; after that it moves within its range.
    const bool settingDown = m_scout.isNull() && enterCost(m_document->map(), columnRow) >= 0;
    // Without a scout m_reachable is empty, so only settingDown can let the click through; with
    // one, settingDown is false and the range alone decides.
    if (settingDown || m_reachable.contains(columnRow))
        moveScout(columnRow);
}

void GameWindow::hexHovered(QPoint columnRow)
{
    // This test also guards the path search below: with no scout the range is empty, so
    // cheapestPath is never asked to start from a null point.
    if (columnRow.isNull() || !m_reachable.contains(columnRow)) {
        m_view->setWay({});
        QString message;
        // With a scout on the map and no hex under the pointer, the message stays empty and wipes
        // the old one.
        if (m_scout.isNull())
            message = tr("Click a hex to set the scout down");
        else if (!columnRow.isNull())
            message = tr("Out of reach");
        statusBar()->showMessage(message);
        return;
    }
    double cost = 0;
    // The cost adds up the hexes entered, not the one left: a grass hex (1) and then a forest hex
    // (2) show as 3 of 6.
    m_view->setWay(cheapestPath(m_document->map(), m_scout, columnRow, &cost));
    statusBar()->showMessage(tr("Column %1, row %2: %3 of %4 movement points")
                                 .arg(columnRow.x())
                                 .arg(columnRow.y())
                                 .arg(cost)
                                 .arg(movementPoints));
}

void GameWindow::moveScout(QPoint to)
{
    // One undoable command for both hexes: the scout leaves one and enters
    // the other.
    QVector<QPair<QPoint, Cell>> cells;
    if (!m_scout.isNull()) {
        // The cell is copied and only its value changed, so the terrain under the scout survives
        // the move.
        Cell from = m_document->map().cell(m_scout);
        from.value = 0;
        cells.append({m_scout, from});
    }
    Cell into = m_document->map().cell(to);
    into.value = scoutValue;
    cells.append({to, into});
    m_document->setCells(cells, tr("Move Scout"));
    // The way shown began at the hex the scout has just left.
    m_view->setWay({});
}

void GameWindow::mapChanged()
{
    const Map &map = m_document->map();
    m_scout = findScout(map);
    // An empty range is what sends hexClicked and hexHovered to their set-down case.
    m_reachable = m_scout.isNull() ? QVector<QPoint>() : reachableHexes(map, m_scout, movementPoints);
    m_view->setScout(m_scout);
    m_view->setReachable(m_reachable);
}
