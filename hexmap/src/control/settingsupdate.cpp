// SPDX-License-Identifier: MIT
#include "settingsupdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "control/inifiletext.h"
#include "io/boundedread.h"
#include "io/platform.h"
#include "io/readonlyfile.h"
#include "hexmap/errors.h"

namespace HexMap {

namespace {

// Changes a settings file in steps, so that a failure before the final rename leaves it as it was.
// Callers run Lock, Prepare, Stage and Publish in that order: Prepare works out the old and new
// text in memory, Stage writes temporary files and Publish renames. A failing step throws through
// Refuse, except Restore, which returns false.
bool WriteStaged(StagedWrite &file, const QByteArray &text)
{
    return file.open() && file.device().write(text) == text.size() && file.stage();
}

} // namespace

SettingsUpdate::SettingsUpdate(const QString &fileName, bool createFolder, int lockTimeoutMs)
    : m_fileName(fileName)
    , m_createFolder(createFolder)
    , m_lockTimeoutMs(lockTimeoutMs)
{
}

// Members are destroyed in reverse order of declaration, so both staged writes are gone before
// m_lock releases the lock.
SettingsUpdate::~SettingsUpdate() = default;

void SettingsUpdate::Refuse() const
{
    throw EIniFileException(QDir::toNativeSeparators(m_fileName));
}

void SettingsUpdate::Lock()
{
    const QFileInfo info(m_fileName);
    // The lock file lies beside the settings file, so tryLock needs the folder to exist first.
    if (m_createFolder && !info.exists() && !QDir().mkpath(info.absolutePath()))
        Refuse();
    m_lock = std::make_unique<QLockFile>(m_fileName + QStringLiteral(".lock"));
    if (!m_lock->tryLock(m_lockTimeoutMs)) {
        m_lock.reset();
        Refuse();
    }
}

void SettingsUpdate::Prepare(const QString &section,
                             const QList<std::pair<QString, QString>> &entries)
{
    // One bad entry refuses the whole update, before the file is even read.
    for (const auto &[key, value] : entries) {
        if (!IsStorableEntry(section, key, value))
            Refuse();
    }
    const QFileInfo info(m_fileName);
    m_existed = info.exists();
    m_oldText.clear();
    if (m_existed) {
        // A file of exactly 1048576 bytes still passes; one byte more is refused.
        if (!info.isFile() || IsReadOnlyFile(info) || info.size() > MaxFileSize)
            Refuse();
        // Opened as every reader opens a file: should a FIFO have taken its
        // place since the check above, the save is refused, not stuck.
        QFile current;
        QString why;
        if (Platform::openForReading(m_fileName, current, &why) != Platform::OpenOutcome::Opened)
            Refuse();
        // Read no more than the limit, should the file grow meanwhile.
        if (readAtMost(current, MaxFileSize, &m_oldText) != BoundedRead::Read
            || !IsEditableSettingsText(m_oldText))
            Refuse();
    } else if (m_createFolder && !QDir().mkpath(info.absolutePath())) {
        Refuse();
    }
    m_newText = WithIniValues(m_oldText, section, entries);
}

void SettingsUpdate::Stage(bool keepOld)
{
    m_new = std::make_unique<StagedWrite>(m_fileName, StagedWrite::Streams::Replace);
    if (!WriteStaged(*m_new, m_newText))
        Refuse();
    // The copy must be staged before Publish, while a failed write can still stop the save with
    // the file untouched.
    if (keepOld && !m_new->keepsPrevious()) {
        m_old = std::make_unique<StagedWrite>(m_fileName, StagedWrite::Streams::Replace);
        if (!WriteStaged(*m_old, m_oldText))
            Refuse();
    }
}

void SettingsUpdate::Publish()
{
    if (!m_new || !m_new->publish())
        Refuse();
}

bool SettingsUpdate::Restore()
{
    // m_old is set only when Stage had to make a copy; otherwise m_new holds the way back. Before
    // Stage both are null and the result is false.
    if (m_old)
        return m_old->publish();
    return m_new && m_new->restorePrevious();
}

} // namespace HexMap
