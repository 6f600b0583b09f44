#include "documentfiles.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QUndoStack>

#include "autosave.h"
#include "hexjsonrows.h"
#include "hexmap/documentformat.h"
#include "hexmap/mapdocument.h"
#include "newmapdialog.h"

namespace HexMap::Editor {

namespace {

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

void rememberFolder(const QString &fileName)
{
    QSettings().setValue(QStringLiteral("lastFolder"), QFileInfo(fileName).absolutePath());
}

} // namespace

DocumentFiles::DocumentFiles(MapDocument *document, QWidget *window, QObject *parent)
    : QObject(parent), m_document(document), m_window(window), m_autosave(new Autosave(document, this))
{
    m_autosave->setUnsavedTest([this] { return hasUnsavedWork(); });
    connect(document, &MapDocument::modifiedChanged, this, &DocumentFiles::stateChanged);
}

QString DocumentFiles::fileName() const
{
    return m_untitled ? QString() : m_document->fileName();
}

bool DocumentFiles::hasUnsavedWork() const
{
    return m_document->isModified() || m_restored;
}

QString DocumentFiles::openFilter() { return withHexJsonRowsDownFilter(filterFor(readableMapFormats(), true)); }
QString DocumentFiles::saveFilter() { return withHexJsonRowsDownFilter(filterFor(writableMapFormats(), false)); }

void DocumentFiles::showError(const QString &title, const QString &message)
{
    QMessageBox::warning(m_window, title, message);
}

bool DocumentFiles::maybeSave()
{
    if (!hasUnsavedWork())
        return true;
    const QString name =
        fileName().isEmpty() ? tr("Untitled") : QFileInfo(fileName()).fileName();
    const auto answer = QMessageBox::warning(
        m_window, tr("Unsaved Changes"),
        tr("%1 has changes that are not saved.\nDo you want to save them?").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Save)
        return save();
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

void DocumentFiles::newMap(const Map &map)
{
    // A fresh map: no file yet, nothing to undo.
    m_document->resetMap(map);
    m_fileOptions = MapFileOptions();
    m_restored = false;
    m_untitled = true;
    m_suggestedName.clear();
    m_autosave->discard();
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

bool DocumentFiles::openFile(const QString &fileName, const MapFileOptions &options)
{
    QString error;
    if (!m_document->load(fileName, options, &error)) {
        showError(tr("Cannot Open Map"),
                  tr("%1 could not be opened.\n\n%2\n\nThe map you were working on is "
                     "unchanged.")
                      .arg(QDir::toNativeSeparators(fileName), error));
        return false;
    }
    m_fileOptions = options;
    adoptFile(fileName);
    emit documentReplaced();
    emit stateChanged();
    if (!m_document->warnings().isEmpty())
        QMessageBox::information(m_window, tr("Opened with Losses"),
                                 tr("%1 was opened, but some of it could not be kept:\n\n%2")
                                     .arg(QFileInfo(fileName).fileName(),
                                          m_document->warnings().join(QLatin1Char('\n'))));
    if (!m_document->pictureError().isEmpty())
        QMessageBox::information(m_window, tr("Background Picture"),
                                 tr("The background picture could not be read:\n%1")
                                     .arg(m_document->pictureError()));
    return true;
}

void DocumentFiles::adoptFile(const QString &fileName)
{
    m_restored = false;
    m_untitled = false;
    m_autosave->discard();
    rememberFolder(fileName);
    emit fileUsed(fileName);
}

bool DocumentFiles::save()
{
    if (fileName().isEmpty())
        return saveAs();
    return saveTo(fileName());
}

bool DocumentFiles::saveAs()
{
    QString suggested = fileName().isEmpty() ? m_suggestedName : fileName();
    if (suggested.isEmpty())
        suggested = lastFolder() + QStringLiteral("/untitled.hexmap");
    QString selectedFilter;
    QString fileName = QFileDialog::getSaveFileName(m_window, tr("Save Map As"), suggested,
                                                    saveFilter(), &selectedFilter);
    if (fileName.isEmpty())
        return false;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".hexmap");
    return saveTo(fileName, mapFileOptionsForFilter(selectedFilter));
}

bool DocumentFiles::saveTo(const QString &fileName)
{
    return saveTo(fileName, m_fileOptions);
}

bool DocumentFiles::saveTo(const QString &fileName, const MapFileOptions &options)
{
    if (m_beforeSave)
        m_beforeSave();
    QString error;
    if (!m_document->save(fileName, options, &error)) {
        showError(tr("Cannot Save Map"),
                  tr("The map could not be saved to %1.\n\n%2\n\nNothing was lost: the map is "
                     "still open here, and any earlier file of that name is as it was.")
                      .arg(QDir::toNativeSeparators(fileName), error));
        return false;
    }
    m_fileOptions = options;
    adoptFile(fileName);
    emit stateChanged();
    if (!m_document->warnings().isEmpty())
        QMessageBox::information(
            m_window, tr("Saved with Losses"),
            tr("%1 was saved, but its format does not keep everything the map holds:\n\n%2\n\n"
               "Save as a .hexmap document to keep it all.")
                .arg(QFileInfo(fileName).fileName(), m_document->warnings().join(QLatin1Char('\n'))));
    return true;
}

bool DocumentFiles::offerRestore()
{
    const QVector<AutosavedWork> left = Autosave::leftBehind();
    if (left.isEmpty())
        return false;
    const AutosavedWork &work = left.first();
    const QString what = work.originalFile.isEmpty()
        ? tr("an untitled map")
        : QDir::toNativeSeparators(work.originalFile);
    const auto answer = QMessageBox::question(
        m_window, tr("Restore Unsaved Work"),
        tr("The editor did not close properly last time. Unsaved work on %1 was kept from %2.\n\n"
           "Restore it?")
            .arg(what, QLocale().toString(work.savedAt, QLocale::ShortFormat)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) {
        for (const AutosavedWork &each : left)
            Autosave::remove(each);
        return false;
    }
    const MapReadResult read = readMapFile(work.autosaveFile);
    if (!read.ok()) {
        showError(tr("Cannot Restore"),
                  tr("The kept work could not be read:\n%1").arg(read.errorString));
        return false;
    }
    m_document->resetMap(read.map);
    Autosave::remove(work);
    m_restored = true;
    m_untitled = true;
    m_suggestedName = work.originalFile;
    emit documentReplaced();
    emit stateChanged();
    // Written again at once, so a second crash does not lose it.
    m_autosave->saveNow();
    return true;
}

} // namespace HexMap::Editor
