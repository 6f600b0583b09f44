// SPDX-License-Identifier: MIT
#include "autosave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>

#include "hexmap/documentformat.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

namespace {

constexpr int defaultIntervalMs = 60 * 1000;
// Both names new copies and selects them in leftBehind(). Lock and note names end in ".lock" and
// ".ini" after it, so they do not match that filter.
const QString suffix = QStringLiteral(".hexmap");

QString lockName(const QString &autosaveFile) { return autosaveFile + QStringLiteral(".lock"); }
QString noteName(const QString &autosaveFile) { return autosaveFile + QStringLiteral(".ini"); }

} // namespace

Autosave::Autosave(MapDocument *document, QObject *parent)
    : QObject(parent), m_document(document), m_timer(new QTimer(this))
{
    // A random name keeps several editors or documents from writing the same copy. Nothing is
    // created on disk until write() finds unsaved work.
    m_fileName = folder() + QLatin1Char('/')
        + QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix;
    m_timer->setInterval(defaultIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &Autosave::saveNow);
    m_timer->start();
}

Autosave::~Autosave()
{
    // A proper close: unsaved work was either saved or given up by the user.
    discard();
}

void Autosave::setInterval(int milliseconds) { m_timer->setInterval(milliseconds); }
int Autosave::interval() const { return m_timer->interval(); }

// The path depends on the application's name and organisation, so these must be set before the
// first Autosave is made and stay the same between runs, or leftBehind() looks in another folder.
QString Autosave::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/autosave");
}

// Only remembers the values; they reach the disk with the next write().
void Autosave::setOriginalFile(const QString &fileName, const FileStamp &stamp)
{
    m_originalFile = fileName;
    m_originalStamp = stamp;
}

// Called by the timer and open to direct calls. succeeded() also follows when there was nothing to
// save.
bool Autosave::saveNow()
{
    QString reason;
    if (!write(&reason)) {
        emit failed(reason);
        return false;
    }
    emit succeeded();
    return true;
}

bool Autosave::write(QString *reason)
{
    // A set m_unsaved decides alone; the document's own flag counts only without it. With nothing
    // unsaved an earlier copy is out of date, so it is removed and this counts as success.
    if (!(m_unsaved ? m_unsaved() : m_document->isModified())) {
        discard();
        return true;
    }
    if (!QDir().mkpath(folder())) {
        *reason = tr("the folder %1 cannot be made").arg(QDir::toNativeSeparators(folder()));
        return false;
    }
    // Taken at the first write and then held until discard(), which is how leftBehind() in another
    // editor knows that this copy is in use.
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(lockName(m_fileName));
        // Zero means that age alone never makes a lock stale; otherwise an editor open for long
        // could lose its lock to another.
        m_lock->setStaleLockTime(0);
        if (!m_lock->tryLock(0)) {
            // A non-null m_lock means the lock is held, so after a failure it is cleared and the
            // next write tries again.
            m_lock.reset();
            *reason = tr("no file can be made in %1").arg(QDir::toNativeSeparators(folder()));
            return false;
        }
    }
    // The picture by its full name: the copy lies in another folder than
    // the file a relative name is relative to.
    Map copy = m_document->map();
    MapPicture picture = copy.picture();
    if (!picture.fileName.isEmpty() && QFileInfo(picture.fileName).isRelative()) {
        const QString base = m_document->fileName();
        const QDir dir = base.isEmpty() ? QDir::current() : QFileInfo(base).absoluteDir();
        // With the map in /maps and the picture "img/a.png", the copy names "/maps/img/a.png".
        // Only the copy changes, not the document. A map without a file name uses the current
        // folder.
        picture.fileName = QDir::cleanPath(dir.absoluteFilePath(picture.fileName));
        copy.setPicture(picture);
    }
    // The map goes first, since leftBehind() searches for map files and can manage without a note,
    // but would never find a note alone.
    if (!writeMapFile(copy, m_fileName, reason))
        return false;
    QSettings note(noteName(m_fileName), QSettings::IniFormat);
    note.setValue(QStringLiteral("originalFile"), m_originalFile);
    note.setValue(QStringLiteral("savedAt"), QDateTime::currentDateTime());
    note.setValue(QStringLiteral("columns"), copy.columns());
    note.setValue(QStringLiteral("rows"), copy.rows());
    note.setValue(QStringLiteral("originalExists"), m_originalStamp.exists);
    note.setValue(QStringLiteral("originalSize"), m_originalStamp.size);
    note.setValue(QStringLiteral("originalModifiedNs"), m_originalStamp.modifiedNs);
    note.setValue(QStringLiteral("originalInode"), m_originalStamp.inode);
    // QSettings would otherwise write later, and status() could not yet tell of a failure.
    note.sync();
    if (note.status() != QSettings::NoError) {
        *reason = tr("%1 cannot be written").arg(QDir::toNativeSeparators(noteName(m_fileName)));
        return false;
    }
    return true;
}

// May be called when nothing was written, as removing a missing file merely fails. The lock goes
// last, so no other editor can take the copy for abandoned work while it is being deleted.
void Autosave::discard()
{
    QFile::remove(m_fileName);
    QFile::remove(noteName(m_fileName));
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

// Lists the newest copy first, and nothing when the folder does not exist.
QVector<AutosavedWork> Autosave::leftBehind()
{
    QVector<AutosavedWork> found;
    const QDir dir(folder());
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*") + suffix}, QDir::Files,
                                                   QDir::Time)) {
        const QString file = info.absoluteFilePath();
        QLockFile lock(lockName(file));
        // A lock is not judged by its age, but QLockFile can still take over one whose process on
        // this machine has died, as after a crash.
        lock.setStaleLockTime(0);
        // A lock held by a running editor: its work, not left behind.
        if (!lock.tryLock(0))
            continue;
        // The lock only served to ask whether an owner is alive; the result holds no claim on the
        // file.
        lock.unlock();
        QSettings note(noteName(file), QSettings::IniFormat);
        AutosavedWork work;
        work.autosaveFile = file;
        work.originalFile = note.value(QStringLiteral("originalFile")).toString();
        // A missing or incomplete note still gives an entry: the time falls back to the file's
        // own, columns and rows to 0, and the stamp to a file that does not exist.
        work.savedAt = note.value(QStringLiteral("savedAt"), info.lastModified()).toDateTime();
        work.columns = note.value(QStringLiteral("columns"), 0).toInt();
        work.rows = note.value(QStringLiteral("rows"), 0).toInt();
        work.bytes = info.size();
        work.originalStamp.exists = note.value(QStringLiteral("originalExists"), false).toBool();
        work.originalStamp.size = note.value(QStringLiteral("originalSize")).toLongLong();
        work.originalStamp.modifiedNs = note.value(QStringLiteral("originalModifiedNs")).toLongLong();
        work.originalStamp.inode = note.value(QStringLiteral("originalInode")).toULongLong();
        found << work;
    }
    return found;
}

// Works from the names alone and holds no lock, so a leftover lock file is deleted by hand as
// well.
void Autosave::remove(const AutosavedWork &work)
{
    QFile::remove(work.autosaveFile);
    QFile::remove(noteName(work.autosaveFile));
    QFile::remove(lockName(work.autosaveFile));
}

} // namespace HexMap::Editor
