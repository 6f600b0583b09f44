// SPDX-License-Identifier: MIT
#pragma once

// The File menu's work on one document: new, open, save, save as, the
// question before unsaved work is closed or replaced, restoring autosaved
// work after a crash, and a message box for every failure (the document and
// the files on disk stay as they were). While a file is open its lock is
// held, so a second editor is told; before a save over it, a change on disk
// since it was read is noticed and asked about.

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

#include "filestamp.h"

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
struct AutosavedWork;
struct FileKind;
struct FormatLosses;
class DocumentLock;

class DocumentFiles : public QObject
{
    Q_OBJECT

public:
    DocumentFiles(MapDocument *document, QWidget *window, QObject *parent = nullptr);
    ~DocumentFiles() override;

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
    /// Edits since the last save, restored work not saved yet, or a map
    /// last saved in a format that lost part of it.
    bool hasUnsavedWork() const;
    /// Opened read-only because another editor has the file: Save asks
    /// for another name.
    bool isReadOnly() const { return m_readOnly; }
    /// Whether this editor holds the open file's lock.
    bool holdsLock() const;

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
    /// Something the user should know that needs no answer (for the
    /// status bar).
    void notice(const QString &text);
    /// A picture opened as a map by mistake, which the user chose to put
    /// under the grid instead.
    void backgroundPictureChosen(const QString &fileName);

private:
    void showError(const QString &title, const QString &message);
    /// After a load or save: the map is now that file's, with no autosave.
    void adoptFile(const QString &fileName, std::unique_ptr<DocumentLock> lock);
    /// The lock for a file about to be opened or saved to, after asking
    /// when another editor has it; null when the user cancelled. readOnly
    /// is set when the user chose to open it read-only.
    std::unique_ptr<DocumentLock> lockFor(const QString &fileName, bool opening, bool *readOnly);
    enum class ChangedOnDisk { Overwrite, Reloaded, SavedAs, Cancel };
    /// Asks what to do when the file was written by someone else since
    /// this editor read or saved it.
    ChangedOnDisk askAboutChangeOnDisk(const QString &fileName);
    bool reload();
    /// What the autosave records beside its copy: the file and its stamp.
    void tellAutosave();
    void restore(const AutosavedWork &work);
    void autosaveFailed(const QString &reason);
    enum class LossAnswer { Anyway, AsHexMap, Cancel };
    /// Before a format that loses part of the map (or shows it otherwise
    /// elsewhere) is written: the whole list, and the way out.
    LossAnswer askAboutLosses(const QString &fileName, const FormatLosses &losses);
    bool saveAsHexMap();
    /// Says what a file that did not open is, when its content tells.
    void tellNotAMap(const QString &fileName, const FileKind &kind, const QString &error);
    /// The Save As dialog, with suggested as the name it starts with.
    bool saveAsNamed(const QString &suggested);

    MapDocument *m_document;
    QWidget *m_window;
    Autosave *m_autosave;
    bool m_restored = false;
    bool m_readOnly = false;
    QString m_fileName;
    FileStamp m_stamp;
    std::unique_ptr<DocumentLock> m_lock;
    /// Saved last in a format that lost part of the map: the work counts
    /// as unsaved until a format that keeps everything has it.
    bool m_savedWithLosses = false;
    /// Files whose losses the user accepted in this session.
    QSet<QString> m_lossesAccepted;
    /// Whether the user was told the autosave fails (once until it works).
    bool m_toldAutosaveFails = false;
    QString m_suggestedName;
    /// The choices of the file's format the work was last opened or saved with.
    MapFileOptions m_fileOptions;
    std::function<void()> m_beforeSave;
};

} // namespace HexMap::Editor
