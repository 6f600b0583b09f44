// SPDX-License-Identifier: MIT
#include "stagedwrite.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include "io/readonlyfile.h"

namespace HexMap {

namespace {

constexpr int kNameAttempts = 100;
const QString kTemporarySuffix = QStringLiteral("tmp");
const QString kPreviousSuffix = QStringLiteral("old");

// ".NAME.1234abcd.SUFFIX" beside target, for a random number.
QString NameBeside(const QString &target, const QString &suffix)
{
    const QFileInfo info(target);
    return info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.%3")
            .arg(info.fileName())
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
            .arg(suffix));
}

// Whether entry is a name NameBeside gives for a file called fileName.
bool IsNameBeside(const QString &entry, const QString &fileName)
{
    const qsizetype prefix = fileName.size() + 2; // the dots around the name
    constexpr qsizetype kNumberAndSuffix = 8 + 4;
    if (entry.size() != prefix + kNumberAndSuffix || entry[0] != QLatin1Char('.')
        || QStringView(entry).mid(1, fileName.size()) != fileName
        || entry[prefix - 1] != QLatin1Char('.') || entry[prefix + 8] != QLatin1Char('.'))
        return false;
    const QStringView suffix = QStringView(entry).right(3);
    if (suffix != kTemporarySuffix && suffix != kPreviousSuffix)
        return false;
    for (const QChar digit : QStringView(entry).mid(prefix, 8))
        if (!digit.isDigit() && !(digit >= QLatin1Char('a') && digit <= QLatin1Char('f')))
            return false;
    return true;
}

// Removes the temporaries and kept files of earlier writes to target whose
// process is gone: nobody holds their lock. Under the lock, so that a write
// that just made its file and has not locked it yet sees it go and takes
// another name.
void RemoveLeftOvers(const QString &target)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &entry : entries) {
        if (!IsNameBeside(entry, info.fileName()))
            continue;
        const QString name = folder.filePath(entry);
        Platform::FileLock lock;
        if (lock.tryLockExisting(name) && lock.stillNames(name))
            Platform::removeName(name);
    }
}

} // namespace

StagedWrite::StagedWrite(const QString &fileName, Streams streams)
    : m_fileName(fileName)
    , m_streams(streams)
    , m_target(fileName)
{
}

StagedWrite::~StagedWrite()
{
    cancel();
    releasePrevious();
}

bool StagedWrite::fail(const QString &why)
{
    m_error = why;
    removeTemporary();
    return false;
}

void StagedWrite::removeTemporary()
{
    if (m_file.isOpen())
        m_file.close();
    if (!m_temporaryName.isEmpty() && !m_published)
        Platform::removeName(m_temporaryName);
    m_temporaryMark.forget();
    m_temporaryLock.release();
    m_temporaryName.clear();
    m_staged = false;
}

bool StagedWrite::open()
{
    QString why;
    const Platform::FileKind kind = Platform::fileKind(m_fileName, &why);
    if (kind == Platform::FileKind::Unusable) {
        m_error = why;
        return false;
    }
    if (kind == Platform::FileKind::Folder) {
        m_error = QStringLiteral("it is a folder");
        return false;
    }
    if (kind == Platform::FileKind::Stream && m_streams == Streams::WriteThrough) {
        m_writesThrough = true;
        if (Platform::openStreamForWriting(m_fileName, m_file, &why))
            return true;
        m_error = why;
        return false;
    }
    const QFileInfo target(m_fileName);
    if (IsReadOnlyFile(target)) {
        m_error = QStringLiteral("the file is read-only");
        return false;
    }
    // A link stays a link: the file it points to gets the new content.
    m_target = m_fileName;
    if (Platform::isSymbolicLink(m_fileName)) {
        const QString pointedAt = target.canonicalFilePath();
        m_target = pointedAt.isEmpty() ? target.symLinkTarget() : pointedAt;
    }
    RemoveLeftOvers(m_target);
    return openTemporary();
}

bool StagedWrite::openTemporary()
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        m_temporaryName = NameBeside(m_target, kTemporarySuffix);
        QString why;
        switch (Platform::createLockedFile(m_temporaryName, m_file, m_temporaryLock, &why)) {
        case Platform::CreateOutcome::Created:
            m_temporaryMark.keep(m_temporaryName);
            // An existing file keeps its permission bits.
            Platform::copyPermissions(m_target, m_file);
            return true;
        case Platform::CreateOutcome::NameTaken:
            continue;
        case Platform::CreateOutcome::Failed:
            m_temporaryName.clear();
            m_error = why;
            return false;
        }
    }
    m_temporaryName.clear();
    m_error = QStringLiteral("no free name for a temporary file beside it");
    return false;
}

QIODevice &StagedWrite::device()
{
    return m_file;
}

QString StagedWrite::writeFailure()
{
    // A short write leaves QFile without the system's reason.
    static const QString unknown = QFile().errorString();
    if (m_file.error() != QFileDevice::NoError && m_file.errorString() != unknown)
        return m_file.errorString();
    if (m_writesThrough || !m_file.isOpen())
        return QString();
    return Platform::probeWriteFailure(m_file);
}

bool StagedWrite::stage()
{
    if (!m_file.isOpen())
        return fail(QStringLiteral("it was not opened for writing"));
    // A write that failed part way (a full disk, a file size limit) shows in
    // the device's error, or only when the last buffer is flushed.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
        const QString why = writeFailure();
        return fail(why.isEmpty() ? m_file.errorString() : why);
    }
    if (m_writesThrough) {
        m_file.close();
        m_staged = true;
        return true;
    }
    QString why;
    if (!Platform::syncToDisk(m_file, &why))
        return fail(why);
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    const Platform::FileKind kind = Platform::fileKind(m_target);
    const bool link = Platform::isSymbolicLink(m_target);
    m_targetExisted = kind != Platform::FileKind::Missing || link;
    if (kind == Platform::FileKind::Regular && !link)
        keepPrevious();
    m_staged = true;
    return true;
}

// A second name for the target, locked like the temporary; none when the
// file system cannot link, or when the target is locked by another write
// (whose own kept file guards it only as long as that write runs).
void StagedWrite::keepPrevious()
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString name = NameBeside(m_target, kPreviousSuffix);
        bool nameTaken = false;
        if (!Platform::linkAlias(m_target, name, &nameTaken)) {
            if (nameTaken)
                continue;
            return;
        }
        if (!m_previousLock.tryLockExisting(name) || !m_previousLock.stillNames(name)) {
            m_previousLock.release();
            Platform::removeName(name);
            return;
        }
        m_previousName = name;
        m_previousMark.keep(name);
        return;
    }
}

bool StagedWrite::publish()
{
    if (!m_staged)
        return fail(QStringLiteral("it was not staged"));
    if (m_writesThrough) {
        m_published = true;
        m_staged = false;
        return true;
    }
    QString why;
    if (!Platform::replaceByRename(m_temporaryName, m_target, &why))
        return fail(why);
    m_published = true;
    m_temporaryMark.forget();
    m_temporaryLock.release();
    m_temporaryName.clear();
    m_staged = false;
    return true;
}

bool StagedWrite::commit()
{
    if (!stage() || !publish())
        return false;
    releasePrevious();
    syncFolder();
    return true;
}

bool StagedWrite::restorePrevious()
{
    if (!m_published || m_writesThrough)
        return false;
    if (!m_targetExisted)
        return Platform::removeName(m_target);
    if (m_previousName.isEmpty() || !Platform::replaceByRename(m_previousName, m_target, nullptr))
        return false;
    m_previousMark.forget();
    m_previousLock.release();
    m_previousName.clear();
    return true;
}

void StagedWrite::releasePrevious()
{
    if (!m_previousName.isEmpty())
        Platform::removeName(m_previousName);
    m_previousMark.forget();
    m_previousLock.release();
    m_previousName.clear();
}

void StagedWrite::syncFolder() const
{
    if (!m_writesThrough)
        Platform::syncFolder(QFileInfo(m_target).absolutePath());
}

void StagedWrite::cancel()
{
    removeTemporary();
}

} // namespace HexMap
