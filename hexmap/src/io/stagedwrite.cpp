#include "stagedwrite.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/readonlyfile.h"

namespace HexMap {

namespace {

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A new file of a name nobody has yet, beside target; -1 when none can be made.
int CreateUniqueFile(const QString &target, QString &name)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = info.absoluteDir().filePath(
            QStringLiteral(".%1.%2.tmp")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        // 0666 less the umask, as any new file would get.
        const int fd = ::open(QFile::encodeName(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A second name for target beside it; empty when the file system cannot
// link, or there is no target.
QString LinkBeside(const QString &target)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = info.absoluteDir().filePath(
            QStringLiteral(".%1.%2.old")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (::link(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) == 0)
            return name;
        if (errno != EEXIST)
            break;
    }
    return QString();
}

} // namespace

StagedWrite::StagedWrite(const QString &fileName)
    : m_fileName(fileName)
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
        ::unlink(QFile::encodeName(m_temporaryName).constData());
    m_temporaryName.clear();
    m_staged = false;
}

bool StagedWrite::open()
{
    const QFileInfo target(m_fileName);
    if (target.isDir() || IsReadOnlyFile(target)) {
        m_error = QStringLiteral("%1 cannot be replaced").arg(m_fileName);
        return false;
    }
    // A link stays a link: the file it points to gets the new content.
    m_target = m_fileName;
    if (target.isSymLink()) {
        const QString pointedAt = target.canonicalFilePath();
        m_target = pointedAt.isEmpty() ? target.symLinkTarget() : pointedAt;
    }

    const int fd = CreateUniqueFile(m_target, m_temporaryName);
    if (fd < 0) {
        m_temporaryName.clear();
        m_error = QStringLiteral("%1: %2").arg(m_fileName, SystemError());
        return false;
    }
    // An existing file keeps its permission bits.
    struct stat existing {};
    if (::stat(QFile::encodeName(m_target).constData(), &existing) == 0)
        ::fchmod(fd, existing.st_mode & 07777);
    if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(m_file.errorString());
    }
    return true;
}

QIODevice &StagedWrite::device()
{
    return m_file;
}

bool StagedWrite::stage()
{
    if (!m_file.isOpen())
        return fail(QStringLiteral("%1 was not opened for writing").arg(m_fileName));
    // A write that failed part way (a full disk, a file size limit) shows in
    // the device's error, or only when the last buffer is flushed.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    if (::fsync(m_file.handle()) != 0)
        return fail(SystemError());
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    struct stat existing {};
    m_targetExisted = ::lstat(QFile::encodeName(m_target).constData(), &existing) == 0;
    if (m_targetExisted && S_ISREG(existing.st_mode))
        m_previousName = LinkBeside(m_target);
    m_staged = true;
    return true;
}

bool StagedWrite::publish()
{
    if (!m_staged)
        return fail(QStringLiteral("%1 was not staged").arg(m_fileName));
    if (std::rename(QFile::encodeName(m_temporaryName).constData(),
                    QFile::encodeName(m_target).constData())
        != 0)
        return fail(SystemError());
    m_published = true;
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
    if (!m_published)
        return false;
    const QByteArray target = QFile::encodeName(m_target);
    if (!m_targetExisted)
        return ::unlink(target.constData()) == 0;
    if (m_previousName.isEmpty()
        || std::rename(QFile::encodeName(m_previousName).constData(), target.constData()) != 0)
        return false;
    m_previousName.clear();
    return true;
}

void StagedWrite::releasePrevious()
{
    if (!m_previousName.isEmpty())
        ::unlink(QFile::encodeName(m_previousName).constData());
    m_previousName.clear();
}

void StagedWrite::syncFolder() const
{
    const QString folder = QFileInfo(m_target).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void StagedWrite::cancel()
{
    removeTemporary();
}

} // namespace HexMap
