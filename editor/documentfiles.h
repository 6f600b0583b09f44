#pragma once

// The File menu's work on one document: new, open, save, save as, the
// question before unsaved work is closed or replaced, restoring autosaved
// work after a crash, and a message box for every failure (the document and
// the files on disk stay as they were).

#include <QObject>
#include <QString>

#include <functional>

#include "hexmap/documentformat.h"

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace HexMap {
class Map;
class MapDocument;
}

namespace HexMap::Editor {

class Autosave;

class DocumentFiles : public QObject
{
    Q_OBJECT

public:
    DocumentFiles(MapDocument *document, QWidget *window, QObject *parent = nullptr);

    Autosave *autosave() const { return m_autosave; }

    /// Asks for a new map's shape and starts it (after maybeSave).
    bool newMap();
    void newMap(const Map &map);
    /// Asks for a file and opens it (after maybeSave).
    bool open();
    /// Opens fileName; a message box says why when it cannot. Saves to it
    /// later keep options.
    bool openFile(const QString &fileName, const MapFileOptions &options = MapFileOptions());
    bool save();
    bool saveAs();
    bool saveTo(const QString &fileName);
    bool saveTo(const QString &fileName, const MapFileOptions &options);
    /// Whether the unsaved work may go: true when there is none, or the
    /// user saved it or chose to discard it.
    bool maybeSave();
    /// Offers the work an editor left behind when it did not close; true
    /// when some was restored.
    bool offerRestore();
    /// Whether the work shown came from an autosave and was not saved yet.
    bool isRestored() const { return m_restored; }
    /// The file the work shown belongs to; empty for a new or restored map
    /// (the document keeps the name of the file it last read or wrote).
    QString fileName() const;
    /// Edits since the last save, or restored work not saved yet.
    bool hasUnsavedWork() const;

    /// Called before every save: the window ends a stroke in progress, so
    /// that it is part of what is saved.
    void setBeforeSave(std::function<void()> beforeSave) { m_beforeSave = std::move(beforeSave); }

    /// File dialog filters for the formats the library reads and writes.
    static QString openFilter();
    static QString saveFilter();

signals:
    /// A file was opened or saved (for the recent files).
    void fileUsed(const QString &fileName);
    /// The document now holds other work than before (new, open, restore).
    void documentReplaced();
    /// fileName() or hasUnsavedWork() may have changed.
    void stateChanged();

private:
    void showError(const QString &title, const QString &message);
    /// After a load or save: the map is now that file's, with no autosave.
    void adoptFile(const QString &fileName);

    MapDocument *m_document;
    QWidget *m_window;
    Autosave *m_autosave;
    bool m_restored = false;
    bool m_untitled = true;
    QString m_suggestedName;
    /// The choices of the file's format the work was last opened or saved with.
    MapFileOptions m_fileOptions;
    std::function<void()> m_beforeSave;
};

} // namespace HexMap::Editor
