// SPDX-License-Identifier: MIT
#include "editorwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QToolBar>
#include <QUndoStack>
#include <QUndoView>

#include "calibrationdock.h"
#include "calibrationtool.h"
#include "cellclipboard.h"
#include "colorbutton.h"
#include "documentfiles.h"
#include "editorcanvas.h"
#include "editorcontext.h"
#include "edittool.h"
#include "exportdialog.h"
#include "hexmap/mapdocument.h"
#include "hexstatusbar.h"
#include "itemclipboard.h"
#include "layersdock.h"
#include "manualdialog.h"
#include "printdialogs.h"
#include "sheetdialog.h"
#include "mapsizedialog.h"
#include "minimapdock.h"
#include "newmapdialog.h"
#include "newmapstyle.h"
#include "objectdock.h"
#include "objecttool.h"
#include "panefocus.h"
#include "recentfiles.h"
#include "styledock.h"
#include "symboldock.h"
#include "terraindock.h"
#include "tooloptions.h"
#include "toolset.h"

namespace HexMap::Editor {

namespace {

// Builds the main window and ties document, canvas, tools, panels and file handling together.
// Actions are made first and carry object names, by which the menus and tool bars then look them
// up; docks come before the menus because the View menu lists those it finds. The saved layout is
// restored once they all exist. Edits such as paste and delete ask the shared context which layer
// may be changed, and do nothing if it refuses. Closing goes through the question about unsaved
// work.
Map startingMap()
{
    // 30 columns by 20 rows; the hex radius of 30 is given to the style as well, so that the two
    // fit.
    Map map(30, 20, HexLayout::regular(Orientation::FlatTop, Stagger::StaggerOdd, 30));
    map.setStyle(newMapStyle(map.columns(), map.rows(), 30));
    map.setTerrains(starterTerrains());
    return map;
}

} // namespace

// The context takes the document and the canvas, and the tools and the status bar take the
// context. C++ initialises members in the order the class declares them, so the declarations have
// to keep this order too.
EditorWindow::EditorWindow(QWidget *parent)
    : QMainWindow(parent),
      m_document(new MapDocument(startingMap(), this)),
      m_canvas(new EditorCanvas(this)),
      m_context(new EditorContext(m_document, m_canvas, this)),
      m_tools(new ToolSet(m_context, this)),
      m_files(new DocumentFiles(m_document, this, this)),
      m_status(new HexStatusBar(m_context, this))
{
    setObjectName(QStringLiteral("editorWindow"));
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_canvas->setDocument(m_document);
    setCentralWidget(m_canvas);
    setStatusBar(m_status);
    createActions();
    createDocks();
    createMenus();
    createHelpMenu();
    // A stroke still being drawn is not yet finished work; ending it first puts it into the saved
    // file. There may be no tool in hand.
    m_files->setBeforeSave([this] {
        if (m_canvas->tool())
            m_canvas->tool()->finish();
    });
    connect(m_files, &DocumentFiles::stateChanged, this, &EditorWindow::updateTitle);
    connect(m_files, &DocumentFiles::documentReplaced, this, &EditorWindow::documentReplaced);
    // m_recent is made in createMenus, so this connection has to come after that call.
    connect(m_files, &DocumentFiles::fileUsed, m_recent, &RecentFiles::add);
    connect(m_files, &DocumentFiles::notice, this, &EditorWindow::showNotice);
    connect(m_files, &DocumentFiles::backgroundPictureChosen, this, &EditorWindow::setPicture);
    // Cancelling the question about unsaved work leaves the current map open.
    connect(m_recent, &RecentFiles::openRequested, this, [this](const QString &fileName) {
        if (m_files->maybeSave())
            m_files->openFile(fileName);
    });
    // Only docks and tool bars that already exist can be put back in place, so this follows all
    // the create calls.
    restoreWindowLayout();
    updateTitle();
    m_canvas->setFocus();
}

EditorWindow::~EditorWindow()
{
    // The document goes first, while the window is whole: its undo stack
    // says "clean" as it is destroyed, and the title would follow that.
    m_canvas->setDocument(nullptr);
    // The file handling works on the document, so it goes before it. Both are children of the
    // window; deleting them here takes them off its list, and they are not deleted a second time.
    delete m_files;
    delete m_document;
}

// The object name is the key by which action() finds it again. The shortcut starts to work once a
// menu or tool bar holds the action; being a child of the window is not enough.
QAction *EditorWindow::addAction(const QString &name, const QString &text,
                                 const QKeySequence &shortcut, void (EditorWindow::*slot)())
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

// Tools are asked first, so a tool's name wins over another action of the same name. The result is
// null for an unknown name, and callers pass it straight to a menu, so names there must match
// exactly.
QAction *EditorWindow::action(const QString &objectName) const
{
    if (QAction *tool = m_tools->action(objectName))
        return tool;
    return findChild<QAction *>(objectName);
}

void EditorWindow::createActions()
{
    // The type of the slot parameter also picks the overload: newMap exists with and without a
    // map, and only the one without fits. The bool the slots return is ignored by the connection.
    const auto files = [this](const QString &name, const QString &text, const QKeySequence &key,
                              bool (DocumentFiles::*slot)()) {
        auto *action = new QAction(text, this);
        action->setObjectName(name);
        action->setShortcut(key);
        connect(action, &QAction::triggered, m_files, slot);
        return action;
    };
    files(QStringLiteral("newMap"), tr("&New Map..."), QKeySequence::New, &DocumentFiles::newMap);
    files(QStringLiteral("open"), tr("&Open..."), QKeySequence::Open, &DocumentFiles::open);
    files(QStringLiteral("save"), tr("&Save"), QKeySequence::Save, &DocumentFiles::save);
    // Ctrl+Shift+S named outright: the standard key is empty without a
    // desktop theme.
    files(QStringLiteral("saveAs"), tr("Save &As..."), QKeySequence(tr("Ctrl+Shift+S")),
          &DocumentFiles::saveAs);
    addAction(QStringLiteral("exportMap"), tr("&Export..."), QKeySequence(tr("Ctrl+E")),
              &EditorWindow::exportMap);
    addAction(QStringLiteral("print"), tr("&Print..."), QKeySequence::Print, &EditorWindow::print);
    addAction(QStringLiteral("printPreview"), tr("Print Pre&view..."), QKeySequence(),
              &EditorWindow::printPreview);
    addAction(QStringLiteral("loadPicture"), tr("Background &Picture..."), QKeySequence(),
              &EditorWindow::loadPicture);
    auto *quit = new QAction(tr("&Quit"), this);
    quit->setObjectName(QStringLiteral("quit"));
    quit->setShortcut(QKeySequence::Quit);
    // Quit closes the window instead of ending the application directly, so closeEvent can ask
    // about unsaved work and save the layout.
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QUndoStack *stack = m_document->undoStack();
    // The undo stack itself keeps the text and the enabled state of these two actions up to date.
    QAction *undo = stack->createUndoAction(this, tr("&Undo"));
    undo->setObjectName(QStringLiteral("undo"));
    undo->setShortcut(QKeySequence::Undo);
    // The menu names what is undone; the tool bar stays short.
    undo->setIconText(tr("Undo"));
    QAction *redo = stack->createRedoAction(this, tr("&Redo"));
    redo->setObjectName(QStringLiteral("redo"));
    // Ctrl+Y or Ctrl+Shift+Z, whichever the platform names, and the other.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    // Added behind the platform's own keys, so its first choice stays the one menus show. Where
    // the platform names just Ctrl+Y, Ctrl+Shift+Z is appended.
    for (const QKeySequence &key : {QKeySequence(tr("Ctrl+Shift+Z")), QKeySequence(tr("Ctrl+Y"))}) {
        if (!redoKeys.contains(key))
            redoKeys << key;
    }
    redo->setShortcuts(redoKeys);
    redo->setIconText(tr("Redo"));
    addAction(QStringLiteral("copy"), tr("&Copy"), QKeySequence::Copy, &EditorWindow::copySelection);
    addAction(QStringLiteral("paste"), tr("&Paste"), QKeySequence::Paste, &EditorWindow::paste);
    addAction(QStringLiteral("clearSelection"), tr("&Delete"), QKeySequence::Delete,
              &EditorWindow::clearSelection);
    addAction(QStringLiteral("resizeMap"), tr("Map &Size..."), QKeySequence(),
              &EditorWindow::resizeMap);
    auto *sheet = new QAction(tr("Map S&heet..."), this);
    sheet->setObjectName(QStringLiteral("mapSheet"));
    connect(sheet, &QAction::triggered, this, [this] { SheetDialog::editSheet(m_document, this); });

    const auto view = [this](const QString &name, const QString &text, const QKeySequence &key,
                             void (MapView::*slot)()) {
        auto *action = new QAction(text, this);
        action->setObjectName(name);
        action->setShortcut(key);
        connect(action, &QAction::triggered, m_canvas, slot);
        return action;
    };
    view(QStringLiteral("zoomIn"), tr("Zoom &In"), QKeySequence::ZoomIn, &MapView::zoomIn);
    view(QStringLiteral("zoomOut"), tr("Zoom &Out"), QKeySequence::ZoomOut, &MapView::zoomOut);
    view(QStringLiteral("zoomToFit"), tr("&Fit Map"), QKeySequence(tr("Ctrl+0")),
         &MapView::zoomToFit);
    for (const bool forward : {true, false}) {
        auto *pane = new QAction(forward ? tr("Next &Panel") : tr("Pre&vious Panel"), this);
        pane->setObjectName(forward ? QStringLiteral("nextPane") : QStringLiteral("previousPane"));
        pane->setShortcut(forward ? QKeySequence(Qt::Key_F6) : QKeySequence(Qt::SHIFT | Qt::Key_F6));
        // The direction is captured by value, as the loop variable is gone by the time the key is
        // pressed.
        connect(pane, &QAction::triggered, this,
                [this, forward] { focusNextPane(this, m_canvas, forward); });
    }
}

void EditorWindow::createDocks()
{
    m_terrainDock = new TerrainDock(m_context, this);
    m_styleDock = new StyleDock(m_context, this);
    m_miniMapDock = new MiniMapDock(m_context, this);
    m_calibrationDock = new CalibrationDock(m_context, m_tools->calibration(), this);
    connect(m_calibrationDock, &CalibrationDock::loadPictureRequested, this,
            &EditorWindow::loadPicture);
    auto *history = new QDockWidget(tr("History"), this);
    history->setObjectName(QStringLiteral("historyDock"));
    m_undoView = new QUndoView(m_document->undoStack(), history);
    // The list's first line stands for the state before the first edit.
    m_undoView->setEmptyLabel(tr("<opened>"));
    // Every entry is a line of text: a long history is not laid out again
    // entry by entry after each edit.
    m_undoView->setUniformItemSizes(true);
    history->setWidget(m_undoView);

    // Docks added to the same area are stacked in the order of the calls, so this order is the
    // default layout.
    addDockWidget(Qt::RightDockWidgetArea, m_miniMapDock);
    auto *symbols = new SymbolDock(m_context, this);
    addDockWidget(Qt::RightDockWidgetArea, symbols);
    addDockWidget(Qt::RightDockWidgetArea, m_terrainDock);
    addDockWidget(Qt::RightDockWidgetArea, m_styleDock);
    addDockWidget(Qt::RightDockWidgetArea, history);
    auto *layers = new LayersDock(m_context, this);
    addDockWidget(Qt::RightDockWidgetArea, layers);
    addDockWidget(Qt::LeftDockWidgetArea, m_calibrationDock);
    // The calls build two groups of tabs: style, history, layers and object in one, terrain and
    // symbols in the other. Each call names a dock already in the group, so their order matters.
    tabifyDockWidget(m_styleDock, history);
    tabifyDockWidget(m_terrainDock, symbols);
    auto *object = new ObjectDock(m_context, this);
    addDockWidget(Qt::RightDockWidgetArea, object);
    tabifyDockWidget(history, layers);
    tabifyDockWidget(layers, object);
    // The cast is not checked at run time: the tool registered as "object" has to be an
    // ObjectTool. A newly placed object leads straight to the panel's name field.
    connect(static_cast<ObjectTool *>(m_tools->tool(QStringLiteral("object"))),
            &ObjectTool::objectPlaced, object, &ObjectDock::editName);
    // Picks the tab in front of each group for a first start; a saved layout restored later can
    // change that.
    layers->raise();
    m_terrainDock->raise();
    m_calibrationDock->hide();
    // The calibration panel comes with its tool.
    connect(m_tools, &ToolSet::currentChanged, this, [this](EditTool *tool) {
        // The panel is shown but not hidden again when another tool is taken up.
        if (tool == m_tools->calibration())
            m_calibrationDock->show();
    });
}

void EditorWindow::createMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(action(QStringLiteral("newMap")));
    file->addAction(action(QStringLiteral("open")));
    QMenu *recent = file->addMenu(tr("Open &Recent"));
    m_recent = new RecentFiles(recent, this);
    file->addAction(action(QStringLiteral("save")));
    file->addAction(action(QStringLiteral("saveAs")));
    file->addSeparator();
    file->addAction(action(QStringLiteral("loadPicture")));
    file->addAction(action(QStringLiteral("exportMap")));
    file->addAction(action(QStringLiteral("printPreview")));
    file->addAction(action(QStringLiteral("print")));
    file->addSeparator();
    file->addAction(action(QStringLiteral("quit")));

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    // An empty name stands for a separator.
    for (const char *name : {"undo", "redo", "", "copy", "paste", "clearSelection", "",
                             "resizeMap", "mapSheet"}) {
        if (*name)
            edit->addAction(action(QString::fromLatin1(name)));
        else
            edit->addSeparator();
    }

    QMenu *view = menuBar()->addMenu(tr("&View"));
    for (const char *name : {"zoomIn", "zoomOut", "zoomToFit", "nextPane", "previousPane"})
        view->addAction(action(QString::fromLatin1(name)));
    view->addSeparator();
    // Finds the docks made so far; one created after this call would have no entry in the View
    // menu.
    for (QDockWidget *dock : findChildren<QDockWidget *>())
        view->addAction(dock->toggleViewAction());

    QMenu *toolsMenu = menuBar()->addMenu(tr("&Tools"));
    QToolBar *toolBar = addToolBar(tr("Tools"));
    // Saved layouts recognise tool bars and docks by object name. Renaming one makes its saved
    // place get lost.
    toolBar->setObjectName(QStringLiteral("toolsToolBar"));
    toolBar->setIconSize(QSize(24, 24));
    // Menu and tool bar share the same action, so its checked and enabled state agree in both.
    for (QAction *tool : m_tools->actions()) {
        toolsMenu->addAction(tool);
        toolBar->addAction(tool);
    }
    toolBar->addSeparator();
    auto *fill = new ColorButton(tr("Fill Colour"), toolBar);
    fill->setObjectName(QStringLiteral("fillColor"));
    fill->setColor(m_context->fillColor());
    // Button and context follow each other. setFillColor signals only a real change of colour, so
    // the two connections cannot go round in circles.
    connect(fill, &ColorButton::colorPicked, m_context, &EditorContext::setFillColor);
    connect(m_context, &EditorContext::fillColorChanged, fill, &ColorButton::setColor);
    toolBar->addWidget(fill);
    // The settings of the tool in hand, on a line of their own.
    addToolBarBreak();
    QToolBar *settingsBar = addToolBar(tr("Tool Settings"));
    settingsBar->setObjectName(QStringLiteral("toolSettingsToolBar"));
    auto *options = new ToolOptions(m_tools, m_context, settingsBar, this);
    toolsMenu->addSeparator();
    for (QAction *brush : options->brushActions())
        toolsMenu->addAction(brush);

    QToolBar *fileBar = addToolBar(tr("File"));
    fileBar->setObjectName(QStringLiteral("fileToolBar"));
    for (const char *name : {"newMap", "open", "save", "undo", "redo", "zoomIn", "zoomOut",
                             "zoomToFit"})
        fileBar->addAction(action(QString::fromLatin1(name)));
    // The file bar was added after the break, on the settings line; inserting it before the tool
    // bar moves it up to the first line.
    insertToolBar(toolBar, fileBar);
}

// Runs whenever the file name or the unsaved state may have changed, and once at the start.
void EditorWindow::updateTitle()
{
    const QString file = m_files->fileName();
    QString name = file.isEmpty() ? tr("Untitled") : QFileInfo(file).fileName();
    if (m_files->isReadOnly())
        name = tr("%1 (read-only)").arg(name);
    // Qt shows its mark for unsaved work in place of [*], switched by setWindowModified below. A
    // file a.json opened read-only gives "a.json (read-only)[*] - HexMap Editor".
    setWindowTitle(tr("%1[*] - HexMap Editor").arg(name));
    setWindowFilePath(file);
    setWindowModified(m_files->hasUnsavedWork());
}

void EditorWindow::restoreWindowLayout()
{
    // Size, place and docks as the last window closed had them.
    const QSettings settings;
    // With nothing saved yet the array is empty and restoreGeometry fails, which gives the first
    // window its default size.
    if (!restoreGeometry(settings.value(QStringLiteral("windowGeometry")).toByteArray()))
        resize(1200, 800);
    // The result is not needed: when nothing can be restored, the layout from createDocks and
    // createMenus stays.
    restoreState(settings.value(QStringLiteral("windowState")).toByteArray());
}

void EditorWindow::saveWindowLayout()
{
    QSettings settings;
    // The keys have to match those read in restoreWindowLayout.
    settings.setValue(QStringLiteral("windowGeometry"), saveGeometry());
    settings.setValue(QStringLiteral("windowState"), saveState());
}

void EditorWindow::createHelpMenu()
{
    QMenu *help = menuBar()->addMenu(tr("&Help"));
    QAction *keys = help->addAction(tr("&Keyboard Shortcuts"), this, &EditorWindow::showShortcuts);
    keys->setObjectName(QStringLiteral("shortcuts"));
    keys->setShortcut(QKeySequence::HelpContents);
    QAction *manual = help->addAction(tr("HexMap Editor &Manual"), this,
                                      [this] { ManualDialog::showManual(this); });
    manual->setObjectName(QStringLiteral("manual"));
    QAction *about = help->addAction(tr("&About HexMap Editor"), this, &EditorWindow::showAbout);
    about->setObjectName(QStringLiteral("about"));
}

QString EditorWindow::shortcutsText() const
{
    // Every action with a key, menu by menu, as the menus name them.
    QString text;
    // Built from the menus each time, so a new action with a key shows up without a second list to
    // maintain. Submenus are not entered.
    for (QAction *menuAction : menuBar()->actions()) {
        QMenu *menu = menuAction->menu();
        if (!menu)
            continue;
        QString rows;
        for (QAction *each : menu->actions()) {
            // Also passes over separators. shortcut() is the first key of an action, so the
            // further keys of redo are not listed.
            if (each->shortcut().isEmpty())
                continue;
            // text() returns a copy, so the menu keeps its own: "&Open..." is listed as "Open".
            // The key is escaped because a character such as < would otherwise be read as markup.
            rows += QStringLiteral("<tr><td>%1</td><td>&nbsp;&nbsp;<b>%2</b></td></tr>")
                        .arg(each->text().remove(QLatin1Char('&')).remove(QStringLiteral("...")),
                             each->shortcut().toString(QKeySequence::NativeText).toHtmlEscaped());
        }
        // A menu without a single key gets no heading.
        if (!rows.isEmpty())
            text += QStringLiteral("<h4>%1</h4><table>%2</table>")
                        .arg(menuAction->text().remove(QLatin1Char('&')), rows);
    }
    return text;
}

void EditorWindow::showShortcuts()
{
    QMessageBox box(QMessageBox::NoIcon, tr("Keyboard Shortcuts"), shortcutsText(), QMessageBox::Close,
                    this);
    box.setTextFormat(Qt::RichText);
    box.exec();
}

void EditorWindow::showAbout()
{
    QMessageBox::about(this, tr("About HexMap Editor"),
                       tr("<h3>HexMap Editor %1</h3><p>Makes and edits hex maps: paint colours and "
                          "terrains, label hexes, draw rivers, borders and roads, trace a scanned "
                          "map, and print or export at a true size.</p><p>Built with Qt %2.</p>")
                           .arg(QApplication::applicationVersion(), QString::fromLatin1(qVersion())));
}

void EditorWindow::showNotice(const QString &text)
{
    // Long enough to be read; the next notice or hint replaces it.
    statusBar()->showMessage(text, 20000);
}

// Brings the window back to a starting point after new, open or restore: whatever pointed into the
// old map is dropped before the view is set.
void EditorWindow::documentReplaced()
{
    m_tools->calibration()->clear();
    // Without a cell layer the index is negative, and setActiveLayer turns it into 0.
    m_context->setActiveLayer(m_document->map().indexOfFirstLayer(LayerKind::Cells));
    m_canvas->clearSelection();
    m_canvas->zoomToFit();
    // Fitting may enlarge a small map but must not shrink a large one: a fit of 0.4 becomes 1, a
    // fit of 2 stays.
    if (m_canvas->zoom() < 1)
        m_canvas->setZoom(1);
    // A map larger than the window starts at its first hex.
    m_canvas->centerOn(QPoint(1, 1));
    updateTitle();
}

// Selected items go before selected hexes. The clipboard is replaced only if there is something to
// copy, so an empty selection leaves its contents alone.
void EditorWindow::copySelection()
{
    if (!m_context->selectedItems().isEmpty()) {
        // The clipboard takes ownership of the data.
        if (QMimeData *data = copyItems(m_document->map(), m_context->selectedItems()))
            QApplication::clipboard()->setMimeData(data);
        return;
    }
    // Passes -1 when the active layer is not a cell layer.
    const int layer = m_document->map().layer(m_context->activeLayer()).kind() == LayerKind::Cells
        ? m_context->activeLayer()
        : -1;
    if (QMimeData *data = copyCells(m_document->map(), m_canvas->selection(), layer))
        QApplication::clipboard()->setMimeData(data);
}

void EditorWindow::paste()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QPoint anchor = m_canvas->currentHex();
    // With no current hex, the first hex of the map is where the paste begins.
    if (anchor.isNull())
        anchor = QPoint(1, 1);
    const Layer active = m_document->map().layer(m_context->activeLayer());
    // Both have to hold, items on the clipboard and an active layer that takes them; otherwise the
    // data is tried as cells.
    if (canPasteItems(data) && active.holdsItems()) {
        // Asking with the active layer's own kind leaves the lock as the one reason for a refusal,
        // and the context tells the user of it.
        const int layer = m_context->layerForEdit(active.kind());
        if (layer >= 0)
            m_context->setSelectedItems(pasteItems(*m_document, layer, *data, anchor));
        // A locked layer ends the paste here; it does not go on to the cells.
        return;
    }
    if (!canPaste(data))
        return;
    const int layer = m_context->layerForEdit(LayerKind::Cells);
    if (layer < 0)
        return;
    const QVector<QPoint> written = pasteCells(*m_document, *data, anchor, layer);
    // What was written becomes the selection, so it can be seen and copied or deleted at once.
    m_canvas->setSelection(QSet<QPoint>(written.cbegin(), written.cend()));
}

void EditorWindow::clearSelection()
{
    if (!m_context->selectedItems().isEmpty()) {
        const Layer active = m_document->map().layer(m_context->activeLayer());
        // Used for its test of the lock only, as the items are named by their ids and need no
        // layer index.
        if (m_context->layerForEdit(active.kind()) >= 0)
            m_document->removeItems(m_context->selectedItems());
        return;
    }
    QVector<QPair<QPoint, Cell>> cells;
    // Deleting writes an empty cell over each selected hex; the size of the map stays as it is.
    for (const QPoint hex : m_canvas->selection())
        cells << qMakePair(hex, Cell());
    // Returning before layerForEdit matters: with nothing selected, a message about a wrong or
    // locked layer would make no sense.
    if (cells.isEmpty())
        return;
    const int layer = m_context->layerForEdit(LayerKind::Cells);
    if (layer >= 0)
        m_document->setCells(layer, cells, tr("Delete"));
}

void EditorWindow::loadPicture()
{
    QStringList patterns;
    // The filter follows the image formats Qt can read on this system: png and jpg give "Pictures
    // (*.png *.jpg)".
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString fileName = QFileDialog::getOpenFileName(
        this, tr("Background Picture"), QFileInfo(m_files->fileName()).absolutePath(),
        tr("Pictures (%1)").arg(patterns.join(QLatin1Char(' '))));
    // The name is empty when the dialog was cancelled.
    if (!fileName.isEmpty())
        setPicture(fileName);
}

// Called after the file dialog, and also when a picture was opened as a map and the user chose to
// put it under the grid.
void EditorWindow::setPicture(const QString &fileName)
{
    MapPicture picture;
    // Stored as an absolute path, so that it does not depend on the current folder.
    picture.fileName = QFileInfo(fileName).absoluteFilePath();
    picture.visible = true;
    // The picture starts at the top left corner of the map.
    picture.topLeft = m_document->map().boundingRect().topLeft();
    m_document->setPicture(picture);
    // Whether the file can be read shows only after the document has been given the picture. On
    // failure that step is undone, which brings back the picture there was before; this relies on
    // setPicture having pushed exactly one step.
    if (m_document->picture().isNull()) {
        QMessageBox::warning(this, tr("Background Picture"),
                             tr("%1 could not be shown:\n%2")
                                 .arg(QDir::toNativeSeparators(fileName), m_document->pictureError()));
        m_document->undoStack()->undo();
        return;
    }
    m_calibrationDock->show();
}

void EditorWindow::print() { printThroughDialog(*m_document, this); }

void EditorWindow::printPreview() { showPrintPreview(*m_document, this); }

void EditorWindow::exportMap()
{
    ExportDialog dialog(m_document, this);
    dialog.exec();
}

void EditorWindow::resizeMap()
{
    // The dialog starts from the current size, and the map is touched only if it is accepted.
    MapSizeDialog dialog(m_document->columns(), m_document->rows(), this);
    if (dialog.exec() == QDialog::Accepted)
        m_document->resize(dialog.columns(), dialog.rows());
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    // False means the user cancelled or the save did not succeed; ignoring the event keeps the
    // window open.
    if (!m_files->maybeSave()) {
        event->ignore();
        return;
    }
    // Saved only once the close is certain, and while the docks are still as the user left them.
    saveWindowLayout();
    event->accept();
}

} // namespace HexMap::Editor
