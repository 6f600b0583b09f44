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
const QString suffix = QStringLiteral(".hexmap");

QString lockName(const QString &autosaveFile) { return autosaveFile + QStringLiteral(".lock"); }
QString noteName(const QString &autosaveFile) { return autosaveFile + QStringLiteral(".ini"); }

} // namespace

Autosave::Autosave(MapDocument *document, QObject *parent)
    : QObject(parent), m_document(document), m_timer(new QTimer(this))
{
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

QString Autosave::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/autosave");
}

bool Autosave::saveNow()
{
    if (!(m_unsaved ? m_unsaved() : m_document->isModified())) {
        discard();
        return true;
    }
    if (!QDir().mkpath(folder()))
        return false;
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(lockName(m_fileName));
        m_lock->setStaleLockTime(0);
        if (!m_lock->tryLock(0)) {
            m_lock.reset();
            return false;
        }
    }
    if (!writeMapFile(m_document->map(), m_fileName))
        return false;
    QSettings note(noteName(m_fileName), QSettings::IniFormat);
    note.setValue(QStringLiteral("originalFile"), m_document->fileName());
    note.setValue(QStringLiteral("savedAt"), QDateTime::currentDateTime());
    note.sync();
    return note.status() == QSettings::NoError;
}

void Autosave::discard()
{
    QFile::remove(m_fileName);
    QFile::remove(noteName(m_fileName));
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

QVector<AutosavedWork> Autosave::leftBehind()
{
    QVector<AutosavedWork> found;
    const QDir dir(folder());
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*") + suffix}, QDir::Files,
                                                   QDir::Time)) {
        const QString file = info.absoluteFilePath();
        QLockFile lock(lockName(file));
        lock.setStaleLockTime(0);
        // A lock held by a running editor: its work, not left behind.
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        QSettings note(noteName(file), QSettings::IniFormat);
        found << AutosavedWork{file, note.value(QStringLiteral("originalFile")).toString(),
                               note.value(QStringLiteral("savedAt"), info.lastModified())
                                   .toDateTime()};
    }
    return found;
}

void Autosave::remove(const AutosavedWork &work)
{
    QFile::remove(work.autosaveFile);
    QFile::remove(noteName(work.autosaveFile));
    QFile::remove(lockName(work.autosaveFile));
}

} // namespace HexMap::Editor
