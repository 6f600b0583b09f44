// SPDX-License-Identifier: MIT
#pragma once

// The editor's main window: the canvas in the middle, the tools on a tool
// bar, the palette, style, overview, undo history and calibration in docks,
// and the menus. The work itself is done by the tools, docks, dialogs and
// DocumentFiles; this class puts them together.

#include <QMainWindow>

QT_BEGIN_NAMESPACE
class QAction;
class QUndoView;
QT_END_NAMESPACE

namespace HexMap {
class MapDocument;
}

namespace HexMap::Editor {

class CalibrationDock;
class DocumentFiles;
class EditorCanvas;
class EditorContext;
class HexStatusBar;
class MiniMapDock;
class RecentFiles;
class StyleDock;
class TerrainDock;
class ToolSet;

class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit EditorWindow(QWidget *parent = nullptr);
    ~EditorWindow() override;

    MapDocument *document() const { return m_document; }
    EditorCanvas *canvas() const { return m_canvas; }
    EditorContext *context() const { return m_context; }
    ToolSet *tools() const { return m_tools; }
    DocumentFiles *files() const { return m_files; }
    HexStatusBar *hexStatusBar() const { return m_status; }
    QAction *action(const QString &objectName) const;
    /// The Help menu's list of keys, as rich text.
    QString shortcutsText() const;

    /// Copies the selected cells to the clipboard; pastes them at the
    /// current hex; clears the selected hexes.
    void copySelection();
    void paste();
    void clearSelection();
    /// Asks for a picture and puts it under the grid.
    void loadPicture();
    void setPicture(const QString &fileName);
    void print();
    void printPreview();
    void exportMap();
    /// Asks for new columns and rows.
    void resizeMap();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createDocks();
    void updateTitle();
    void documentReplaced();
    void showNotice(const QString &text);
    void restoreWindowLayout();
    void saveWindowLayout();
    void createHelpMenu();
    void showShortcuts();
    void showAbout();
    QAction *addAction(const QString &name, const QString &text, const QKeySequence &shortcut,
                       void (EditorWindow::*slot)());

    MapDocument *m_document;
    EditorCanvas *m_canvas;
    EditorContext *m_context;
    ToolSet *m_tools;
    DocumentFiles *m_files;
    HexStatusBar *m_status;
    RecentFiles *m_recent = nullptr;
    TerrainDock *m_terrainDock = nullptr;
    StyleDock *m_styleDock = nullptr;
    MiniMapDock *m_miniMapDock = nullptr;
    CalibrationDock *m_calibrationDock = nullptr;
    QUndoView *m_undoView = nullptr;
};

} // namespace HexMap::Editor
