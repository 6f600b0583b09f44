// SPDX-License-Identifier: MIT
#include "documentfiles.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QUndoStack>


#include "autosave.h"
#include "hexjsonrows.h"
#include "documentlock.h"
#include "editorlook.h"
#include "filekind.h"
#include "formatlosses.h"
#include "hexmap/documentformat.h"
#include "hexmap/mapdocument.h"
#include "newmapdialog.h"
#include "picturelocator.h"
#include "restoredialog.h"

namespace HexMap::Editor {

namespace {

// Carries a map between the editor and its files: opening, saving, locking, noticing outside
// changes and restoring autosaved work. Opening gets a lock, loads, then lets adoptFile() take
// over the name and lock; saving first asks about format losses, outside changes and locks, then
// writes and ends in the same adoptFile(). The file name, lock, stamp and read-only flag describe
// one file and must change together, after which tellAutosave() passes the name and stamp on.
// Questions about unsaved work are asked by maybeSave(), which the callers that replace the map
// run first.
QString formatName(const QString &extension)
{
    if (extension == QLatin1String("hexmap"))
        return DocumentFiles::tr("HexMap documents (keep everything)");
    if (extension == QLatin1String("tmx"))
        return DocumentFiles::tr("Tiled maps");
    if (extension == QLatin1String("hexjson"))
        return DocumentFiles::tr("HexJSON");
    return extension.toUpper();
}

// Builds the filter string of a Qt file dialog, whose entries are parted by two semicolons. With
// tmx and hexmap given and withAll set, the entries are All maps (*.hexmap *.tmx), then the HexMap
// one, then Tiled maps (*.tmx).
QString filterFor(const QStringList &extensions, bool withAll)
{
    QStringList filters;
    QStringList all;
    // The library's own format first: it is the one that keeps everything.
    QStringList ordered = extensions;
    if (ordered.removeAll(QStringLiteral("hexmap")))
        ordered.prepend(QStringLiteral("hexmap"));
    for (const QString &extension : ordered) {
        filters << QStringLiteral("%1 (*.%2)").arg(formatName(extension), extension);
        all << QStringLiteral("*.") + extension;
    }
    if (withAll)
        filters.prepend(DocumentFiles::tr("All maps (%1)").arg(all.join(QLatin1Char(' '))));
    return filters.join(QStringLiteral(";;"));
}

QString lastFolder()
{
    return QSettings().value(QStringLiteral("lastFolder"), QDir::homePath()).toString();
}

// HexJSON holds hexes and colours only: such a map gets the editor's look.
bool bringsNoLook(const QString &fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("hexjson"), Qt::CaseInsensitive) == 0;
}

void rememberFolder(const QString &fileName)
{
    QSettings().setValue(QStringLiteral("lastFolder"), QFileInfo(fileName).absolutePath());
}

} // namespace

// The autosave asks back through hasUnsavedWork() because the document's own modified flag misses
// restored work and lossy saves. A success clears the told flag, which lets autosaveFailed() speak
// up again at the next failure.
DocumentFiles::DocumentFiles(MapDocument *document, QWidget *window, QObject *parent)
    : QObject(parent), m_document(document), m_window(window), m_autosave(new Autosave(document, this))
{
    m_autosave->setUnsavedTest([this] { return hasUnsavedWork(); });
    connect(document, &MapDocument::modifiedChanged, this, &DocumentFiles::stateChanged);
    connect(m_autosave, &Autosave::failed, this, &DocumentFiles::autosaveFailed);
    connect(m_autosave, &Autosave::succeeded, this, [this] { m_toldAutosaveFails = false; });
}

// Call this after both m_fileName and m_stamp are set: restore() later takes this pair as the file
// the kept work belongs to and the state it was in.
void DocumentFiles::tellAutosave()
{
    m_autosave->setOriginalFile(m_fileName, m_stamp);
}

void DocumentFiles::autosaveFailed(const QString &reason)
{
    // Said once; the autosave tries again every interval, and says it
    // again only after it worked in between.
    if (m_toldAutosaveFails)
        return;
    m_toldAutosaveFails = true;
    const QString text = tr("Unsaved work cannot be kept aside in case of a crash: %1.").arg(reason);
    emit notice(text);
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Autosave Fails"),
                                text + QLatin1Char('\n') + QLatin1Char('\n')
                                    + tr("The editor keeps trying. Save your work to keep it safe."),
                                QMessageBox::Ok, m_window);
    // open() returns at once and the box outlives this method, so it is made on the heap and
    // deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Not in the way of a stroke in progress: the box waits beside it.
    box->open();
}

DocumentFiles::~DocumentFiles() = default;

QString DocumentFiles::fileName() const
{
    return m_fileName;
}

// False as well for a file opened in spite of another editor's lock, since adoptFile() and
// restore() keep a lock only in the Held state.
bool DocumentFiles::holdsLock() const
{
    return m_lock && m_lock->state() == DocumentLock::State::Held;
}

// Restored work counts as unsaved although the document was just reset to it, and so does a map
// written in a format that drops part of it: in both cases the file on disk lacks something the
// editor shows.
bool DocumentFiles::hasUnsavedWork() const
{
    return m_document->isModified() || m_restored || m_savedWithLosses;
}

QString DocumentFiles::openFilter() { return withHexJsonRowsDownFilter(filterFor(readableMapFormats(), true)); }
QString DocumentFiles::saveFilter() { return withHexJsonRowsDownFilter(filterFor(writableMapFormats(), false)); }

void DocumentFiles::showError(const QString &title, const QString &message)
{
    QMessageBox::warning(m_window, title, message);
}

// True means the caller may replace or close the map. A cancelled or failed save gives false, so
// the work stays. When the one thing outstanding is a lossy save, saving again to the same format
// would not help, so Save leads to a .hexmap document instead.
bool DocumentFiles::maybeSave()
{
    if (!hasUnsavedWork())
        return true;
    const QString name =
        fileName().isEmpty() ? tr("Untitled") : QFileInfo(fileName()).fileName();
    const bool onlyLosses = m_savedWithLosses && !m_document->isModified() && !m_restored;
    const auto answer = QMessageBox::warning(
        m_window, tr("Unsaved Changes"),
        onlyLosses ? tr("%1 was saved in a format that does not keep all of the map.\nDo you "
                        "want to save it as a .hexmap document, which keeps it all?")
                         .arg(name)
                   : tr("%1 has changes that are not saved.\nDo you want to save them?").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Save)
        return onlyLosses ? saveAsHexMap() : save();
    // The user gave the work up, so its autosave goes too; otherwise offerRestore() could bring it
    // up again.
    m_autosave->discard();
    return true;
}

bool DocumentFiles::newMap()
{
    if (!maybeSave())
        return false;
    NewMapDialog dialog(m_window);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    newMap(dialog.map());
    return true;
}

// Asks nothing: the caller must have run maybeSave(). The old autosave is discarded before
// tellAutosave() reports the empty name and stamp, and the signals come last, when listeners find
// the new state complete.
void DocumentFiles::newMap(const Map &map)
{
    // A fresh map: no file yet, nothing to undo.
    m_document->resetMap(map);
    m_fileOptions = MapFileOptions();
    m_restored = false;
    m_savedWithLosses = false;
    m_readOnly = false;
    m_fileName.clear();
    m_lock.reset();
    m_suggestedName.clear();
    m_stamp = FileStamp();
    m_autosave->discard();
    tellAutosave();
    emit documentReplaced();
    emit stateChanged();
}

bool DocumentFiles::open()
{
    if (!maybeSave())
        return false;
    QString selectedFilter;
    const QString fileName = QFileDialog::getOpenFileName(m_window, tr("Open Map"), lastFolder(),
                                                          openFilter(), &selectedFilter);
    if (fileName.isEmpty())
        return false;
    return openFile(fileName, mapFileOptionsForFilter(selectedFilter));
}

// Does not ask about unsaved work; open() does that beforehand, and reload() means to drop it.
// Until load() succeeds the current map, name and stamp stay as they are, so a refused lock or an
// unreadable file leaves the editor where it was.
bool DocumentFiles::openFile(const QString &name, const MapFileOptions &options)
{
    const QString fileName = QFileInfo(name).absoluteFilePath();
    bool readOnly = false;
    std::unique_ptr<DocumentLock> lock;
    if (fileName == m_fileName && m_lock) {
        // Opened again here: the lock this editor holds stays.
        lock = std::move(m_lock);
        readOnly = m_readOnly;
    } else {
        lock = lockFor(fileName, true, &readOnly);
        if (!lock)
            return false;
    }
    // Taken before reading: a write in between is noticed, not missed.
    const FileStamp stamp = fileStamp(fileName);
    QString error;
    if (!m_document->load(fileName, options, &error)) {
        // The lock was moved out of m_lock above; when the same file fails to load again it goes
        // back, since that file is still the one being edited. For another file the new lock is
        // released on return and m_lock was not touched.
        if (fileName == m_fileName)
            m_lock = std::move(lock);
        const FileKind kind = recogniseFile(fileName);
        if (kind.isKnown()) {
            tellNotAMap(fileName, kind, error);
            return false;
        }
        showError(tr("Cannot Open Map"),
                  tr("%1 could not be opened.\n\n%2\n\nThe map you were working on is "
                     "unchanged.")
                      .arg(QDir::toNativeSeparators(fileName), error));
        return false;
    }
    m_fileOptions = options;
    const QStringList warnings = m_document->warnings();
    if (bringsNoLook(fileName))
        m_document->resetMap(withEditorLook(m_document->map()));
    // Read now, because the lock is moved away in the next step and adoptFile() drops it unless it
    // is held.
    const DocumentLock::State lockState = lock->state();
    adoptFile(fileName, std::move(lock));
    // adoptFile() clears m_readOnly and leaves the stamp alone, so both are set after it, and
    // before tellAutosave() hands the stamp on.
    m_stamp = stamp;
    m_readOnly = readOnly;
    tellAutosave();
    emit documentReplaced();
    emit stateChanged();
    if (lockState == DocumentLock::State::Unavailable)
        emit notice(tr("%1 is open, but no lock could be made beside it (is the folder "
                       "read-only?): another editor opening it will not be warned.")
                        .arg(QFileInfo(fileName).fileName()));
    if (!warnings.isEmpty())
        QMessageBox::information(m_window, tr("Opened with Losses"),
                                 tr("%1 was opened, but some of it could not be kept:\n\n%2")
                                     .arg(QFileInfo(fileName).fileName(),
                                          warnings.join(QLatin1Char('\n'))));
    // The map counts as opened whatever comes of the search for its picture, so this comes last
    // and the result stays true.
    if (!m_document->pictureError().isEmpty())
        offerToLocatePicture(m_window, m_document);
    return true;
}

void DocumentFiles::tellNotAMap(const QString &fileName, const FileKind &kind, const QString &error)
{
    // What the file is and what to do, in words; the reader's own account
    // stays behind Show Details.
    const QString name = QFileInfo(fileName).fileName();
    QMessageBox box(QMessageBox::Information, tr("Not a Map"),
                    tr("%1 is %2, not a map: %3.\n\nThe map you were working on is unchanged.")
                        .arg(name, kind.what, kind.advice),
                    QMessageBox::Ok, m_window);
    box.setDetailedText(error);
    QPushButton *trace = nullptr;
    if (kind.isPicture)
        trace = box.addButton(tr("Use as Background &Picture"), QMessageBox::ActionRole);
    box.exec();
    // The signal is all that happens here: the file was not adopted, and the listener decides what
    // to do with the picture.
    if (trace && box.clickedButton() == trace)
        emit backgroundPictureChosen(fileName);
}

// Returns null when the user backs out, which callers take as a stop. A lock in a state other than
// HeldElsewhere is returned without a question, even if none could be made. After Open Read-Only
// or an Anyway answer the returned lock is not held, so callers must look at its state.
std::unique_ptr<DocumentLock> DocumentFiles::lockFor(const QString &fileName, bool opening,
                                                     bool *readOnly)
{
    auto lock = std::make_unique<DocumentLock>(fileName);
    *readOnly = false;
    if (lock->state() != DocumentLock::State::HeldElsewhere)
        return lock;
    const QString name = QFileInfo(fileName).fileName();
    QMessageBox box(QMessageBox::Warning, tr("Open in Another Editor"),
                    opening ? tr("%1 is open in another editor (%2).\n\nIf both change it, the "
                                 "one saved last overwrites the other's work.")
                                  .arg(name, lock->holder())
                            : tr("%1 is open in another editor (%2).\n\nSaving here overwrites "
                                 "what that editor saves, and it overwrites this.")
                                  .arg(name, lock->holder()),
                    QMessageBox::Cancel, m_window);
    QPushButton *readOnlyButton = nullptr;
    if (opening) {
        readOnlyButton = box.addButton(tr("Open &Read-Only"), QMessageBox::AcceptRole);
        box.setDefaultButton(readOnlyButton);
    }
    QPushButton *anyway =
        box.addButton(opening ? tr("Open &Anyway") : tr("Save &Anyway"), QMessageBox::DestructiveRole);
    box.exec();
    if (readOnlyButton && box.clickedButton() == readOnlyButton) {
        *readOnly = true;
        return lock;
    }
    if (box.clickedButton() == anyway)
        return lock;
    return nullptr;
}

// Makes a file the current one after a load or save has succeeded. It clears the flags for
// restored, lossy and read-only, so callers set those that apply afterwards, and they set m_stamp
// themselves. The autosave is discarded because the file now holds the map.
void DocumentFiles::adoptFile(const QString &fileName, std::unique_ptr<DocumentLock> lock)
{
    m_restored = false;
    m_savedWithLosses = false;
    m_readOnly = false;
    m_fileName = QFileInfo(fileName).absoluteFilePath();
    // Only a lock this editor holds is kept; one held elsewhere is not ours.
    if (lock && lock->state() != DocumentLock::State::Held)
        lock.reset();
    // Replacing the pointer destroys the lock of the file edited before, unless the caller already
    // moved it out to hand it back here.
    m_lock = std::move(lock);
    m_autosave->discard();
    rememberFolder(fileName);
    emit fileUsed(fileName);
}

bool DocumentFiles::save()
{
    // A read-only file is not written in place; the user picks a name, and picking the same one
    // again brings back the lock question in saveTo().
    if (fileName().isEmpty() || m_readOnly)
        return saveAs();
    return saveTo(fileName());
}

bool DocumentFiles::saveAs()
{
    // Restored work without a current file has its original file's name in m_suggestedName; a map
    // with neither name is offered as untitled.hexmap in the last folder.
    QString suggested = fileName().isEmpty() ? m_suggestedName : fileName();
    if (suggested.isEmpty())
        suggested = lastFolder() + QStringLiteral("/untitled.hexmap");
    return saveAsNamed(suggested);
}

bool DocumentFiles::saveAsNamed(const QString &suggested)
{
    QString selectedFilter;
    QString fileName = QFileDialog::getSaveFileName(m_window, tr("Save Map As"), suggested,
                                                    saveFilter(), &selectedFilter);
    if (fileName.isEmpty())
        return false;
    // The format follows from the name, so a name without a suffix gets the one that keeps
    // everything.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".hexmap");
    return saveTo(fileName, mapFileOptionsForFilter(selectedFilter));
}

bool DocumentFiles::saveTo(const QString &name)
{
    return saveTo(name, m_fileOptions);
}

// The steps run from questions to writing: losses, then changes on disk or a foreign lock, then
// the write, then the bookkeeping. A false result means that this call saved nothing, though the
// user may have reloaded the file meanwhile.
bool DocumentFiles::saveTo(const QString &name, const MapFileOptions &options)
{
    // Runs before the losses are worked out, so that they are judged on the map as this hook
    // leaves it.
    if (m_beforeSave)
        m_beforeSave();
    const QString fileName = QFileInfo(name).absoluteFilePath();
    const FormatLosses losses = formatLosses(m_document->map(), fileName);
    // Consent is kept for each full path, so repeated saves to one file ask once, while another
    // name asks again. It silences the question alone: m_savedWithLosses is still set below.
    if (!losses.isEmpty() && !m_lossesAccepted.contains(fileName)) {
        switch (askAboutLosses(fileName, losses)) {
        case LossAnswer::Anyway:
            m_lossesAccepted.insert(fileName);
            break;
        case LossAnswer::AsHexMap:
            return saveAsHexMap();
        case LossAnswer::Cancel:
            return false;
        }
    }
    // A read-only file does not count as the same even under its own name: it goes through
    // lockFor() again, so the user must confirm if another editor still has it.
    const bool sameFile = fileName == m_fileName && !m_readOnly;
    std::unique_ptr<DocumentLock> lock;
    if (sameFile) {
        // A stamp unlike the one kept from the last open or save means someone else touched the
        // file. After Reloaded the map to be saved is gone, so the result is false; after SavedAs
        // a nested saveTo() has already written and adopted another file, so nothing is left to
        // do.
        if (fileStamp(fileName) != m_stamp) {
            switch (askAboutChangeOnDisk(fileName)) {
            case ChangedOnDisk::Overwrite:
                break;
            case ChangedOnDisk::Reloaded:
            case ChangedOnDisk::Cancel:
                return false;
            case ChangedOnDisk::SavedAs:
                return true;
            }
        }
        // May be null when the file was opened in spite of another editor's lock; adoptFile()
        // accepts that, and the lock question is not put again at such a save.
        lock = std::move(m_lock);
    } else {
        bool readOnly = false;
        lock = lockFor(fileName, false, &readOnly);
        if (!lock)
            return false;
    }
    QString error;
    if (!m_document->save(fileName, options, &error)) {
        // The file is still being edited after a failed write, so its lock goes back where it came
        // from.
        if (sameFile)
            m_lock = std::move(lock);
        showError(tr("Cannot Save Map"),
                  tr("The map could not be saved to %1.\n\n%2\n\nNothing was lost: the map is "
                     "still open here, and any earlier file of that name is as it was.")
                      .arg(QDir::toNativeSeparators(fileName), error));
        return false;
    }
    // Kept so that a later plain save writes the same variant of the format without the dialog's
    // filter.
    m_fileOptions = options;
    adoptFile(fileName, std::move(lock));
    // Taken after the write, so the next save does not mistake this one for an outside change. The
    // loss flag also has to wait until here, because adoptFile() clears it.
    m_stamp = fileStamp(fileName);
    m_savedWithLosses = !losses.keepsEverything();
    tellAutosave();
    emit stateChanged();
    if (m_savedWithLosses)
        emit notice(tr("Saved as %1, which does not keep all of the map: it counts as unsaved "
                       "until saved as .hexmap.")
                        .arg(losses.format));
    return true;
}

// Distinguishes two cases. When this editor itself would lose something, it warns and makes saving
// as .hexmap the default; when just other programs would show the map differently, it informs and
// makes plain Save the default. Closing the box counts as Cancel.
DocumentFiles::LossAnswer DocumentFiles::askAboutLosses(const QString &fileName,
                                                        const FormatLosses &losses)
{
    const QString name = QFileInfo(fileName).fileName();
    const auto bullets = [](const QStringList &items) {
        QString list;
        for (const QString &item : items)
            list += QStringLiteral("\u2022 ") + item + QLatin1Char('\n');
        return list;
    };
    QString text;
    if (!losses.lost.isEmpty())
        text = tr("%1 does not keep all of this map. Saved as %2, it loses:\n\n%3\nReopened, the "
                  "map shows only what is left; a .hexmap document keeps it all.")
                   .arg(losses.format, name, bullets(losses.lost));
    else
        text = tr("%1 keeps all of this map for this editor.").arg(name);
    if (!losses.elsewhere.isEmpty())
        text += QStringLiteral("\n\n") + tr("Opened in other programs:\n\n%1").arg(bullets(losses.elsewhere));
    QMessageBox box(losses.lost.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                    tr("Save as %1").arg(losses.format), text.trimmed(), QMessageBox::Cancel,
                    m_window);
    QPushButton *asHexMap = nullptr;
    if (!losses.lost.isEmpty())
        asHexMap = box.addButton(tr("Save as .hexmap &Instead"), QMessageBox::AcceptRole);
    QPushButton *anyway = box.addButton(
        losses.lost.isEmpty() ? tr("&Save") : tr("Save as %1 &Anyway").arg(losses.format),
        losses.lost.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::DestructiveRole);
    box.setDefaultButton(asHexMap ? asHexMap : anyway);
    box.exec();
    if (asHexMap && box.clickedButton() == asHexMap)
        return LossAnswer::AsHexMap;
    if (box.clickedButton() == anyway)
        return LossAnswer::Anyway;
    return LossAnswer::Cancel;
}

// Proposes the current name with its last suffix replaced: /maps/coast.v2.tmx becomes
// /maps/coast.v2.hexmap. The user can still change it, and the result goes through saveTo() with
// its questions again.
bool DocumentFiles::saveAsHexMap()
{
    const QString current = fileName().isEmpty() ? m_suggestedName : fileName();
    const QString base = current.isEmpty()
        ? lastFolder() + QStringLiteral("/untitled")
        : QFileInfo(current).absolutePath() + QLatin1Char('/') + QFileInfo(current).completeBaseName();
    return saveAsNamed(base + QStringLiteral(".hexmap"));
}

// Carries out Reload and Save As itself and reports how they ended, so the calling saveTo() just
// goes on or stops. If either fails or is cancelled the answer is Cancel, and the save is called
// off.
DocumentFiles::ChangedOnDisk DocumentFiles::askAboutChangeOnDisk(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const bool gone = !fileStamp(fileName).exists;
    QMessageBox box(QMessageBox::Warning, tr("File Changed on Disk"),
                    gone ? tr("%1 was removed or renamed since you opened it.").arg(name)
                         : tr("%1 was changed on disk since you opened or last saved it, by "
                              "another editor or program.\n\nSaving now replaces those changes "
                              "with the map shown here.")
                               .arg(name),
                    QMessageBox::Cancel, m_window);
    QPushButton *overwrite =
        box.addButton(gone ? tr("&Save") : tr("&Overwrite"), QMessageBox::DestructiveRole);
    // A file that is gone cannot be read again, so the button is left out and the pointer stays
    // null, which the test after exec() allows for.
    QPushButton *reloadButton = gone ? nullptr
                                     : box.addButton(tr("&Reload (lose changes here)"),
                                                     QMessageBox::ResetRole);
    QPushButton *saveAsButton = box.addButton(tr("Save &As..."), QMessageBox::AcceptRole);
    box.setDefaultButton(saveAsButton);
    box.exec();
    if (box.clickedButton() == overwrite)
        return ChangedOnDisk::Overwrite;
    if (reloadButton && box.clickedButton() == reloadButton)
        return reload() ? ChangedOnDisk::Reloaded : ChangedOnDisk::Cancel;
    if (box.clickedButton() == saveAsButton)
        return saveAs() ? ChangedOnDisk::SavedAs : ChangedOnDisk::Cancel;
    return ChangedOnDisk::Cancel;
}

// Drops the changes made here without asking, once the file loads. As the name is the current one,
// openFile() keeps a lock already held instead of taking a new one.
bool DocumentFiles::reload()
{
    const QString fileName = m_fileName;
    return openFile(fileName);
}

bool DocumentFiles::offerRestore()
{
    const QVector<AutosavedWork> left = Autosave::leftBehind();
    if (left.isEmpty())
        return false;
    RestoreDialog dialog(left, m_window);
    dialog.exec();
    // Only what the user turned down goes; the rest stays for later.
    for (const AutosavedWork &work : dialog.declined())
        Autosave::remove(work);
    if (!dialog.chosen())
        return false;
    const AutosavedWork work = *dialog.chosen();
    const MapReadResult read = readMapFile(work.autosaveFile);
    if (!read.ok()) {
        // Leaving here skips the removal below, so the unreadable work stays on disk and can be
        // offered again.
        showError(tr("Cannot Restore"),
                  tr("The kept work could not be read:\n%1").arg(read.errorString));
        return false;
    }
    m_document->resetMap(read.map);
    // Has to come before saveNow(): it tells the autosave which original file and stamp the new
    // copy belongs to.
    restore(work);
    Autosave::remove(work);
    emit documentReplaced();
    emit stateChanged();
    // Written again at once, so a second crash does not lose it.
    m_autosave->saveNow();
    return true;
}

void DocumentFiles::restore(const AutosavedWork &work)
{
    // The work is the original file's, still unsaved: a save goes there,
    // after the usual check that nobody wrote it since the work was read.
    m_restored = true;
    m_readOnly = false;
    m_fileName.clear();
    m_lock.reset();
    m_stamp = FileStamp();
    m_suggestedName = work.originalFile;
    // If the user backs out of the lock question, the map stays open without a file name, and
    // m_suggestedName makes Save As propose the original file.
    if (!work.originalFile.isEmpty()) {
        bool readOnly = false;
        std::unique_ptr<DocumentLock> lock = lockFor(work.originalFile, true, &readOnly);
        if (lock) {
            m_fileName = QFileInfo(work.originalFile).absoluteFilePath();
            m_readOnly = readOnly;
            // The stamp from the time of the autosave, not the present one: if the file was
            // written since, the two differ and saveTo() asks before overwriting it.
            m_stamp = work.originalStamp;
            if (lock->state() == DocumentLock::State::Held)
                m_lock = std::move(lock);
        }
    }
    tellAutosave();
}

} // namespace HexMap::Editor
