// SPDX-License-Identifier: MIT
#include "io/platform.h"

#include <QFileInfo>

// HEXMAP_PORTABLE_PLATFORM builds the portable path on a POSIX system too,
// to check that it still compiles and passes.
#if defined(Q_OS_UNIX) && !defined(HEXMAP_PORTABLE_PLATFORM)
#define HEXMAP_POSIX_PLATFORM 1
#endif

#ifdef HEXMAP_POSIX_PLATFORM
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace HexMap::Platform {

#ifdef HEXMAP_POSIX_PLATFORM

namespace {

QByteArray Native(const QString &fileName)
{
    return QFile::encodeName(fileName);
}

QString SystemError(int error = errno)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileKind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISFIFO(mode) || S_ISCHR(mode))
        return FileKind::Stream;
    return FileKind::Other;
}

QString Described(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

// Hands descriptor to file, which closes it from then on.
bool Adopt(int descriptor, QFile &file, QIODevice::OpenMode mode, QString *why)
{
    if (file.open(descriptor, mode, QFileDevice::AutoCloseHandle))
        return true;
    *why = file.errorString();
    ::close(descriptor);
    return false;
}

} // namespace

FileKind fileKind(const QString &fileName, QString *why)
{
    struct stat status {};
    if (::stat(Native(fileName).constData(), &status) == 0)
        return KindOfMode(status.st_mode);
    if (errno == ENOENT)
        return FileKind::Missing;
    if (why)
        *why = SystemError();
    return FileKind::Unusable;
}

bool isSymbolicLink(const QString &fileName)
{
    struct stat status {};
    return ::lstat(Native(fileName).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

OpenOutcome openForReading(const QString &fileName, QFile &file, QString *why)
{
    const int descriptor =
        ::open(Native(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        *why = SystemError();
        return OpenOutcome::Failed;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        *why = SystemError();
        ::close(descriptor);
        return OpenOutcome::Failed;
    }
    if (!S_ISREG(status.st_mode)) {
        *why = Described(status.st_mode);
        ::close(descriptor);
        return OpenOutcome::NotRegularFile;
    }
    // Reads wait for the disk as usual from here on.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        *why = SystemError();
        ::close(descriptor);
        return OpenOutcome::Failed;
    }
    return Adopt(descriptor, file, QIODevice::ReadOnly, why) ? OpenOutcome::Opened
                                                             : OpenOutcome::Failed;
}

CreateOutcome createNewFile(const QString &name, QFile &file, QString *why)
{
    const int descriptor =
        ::open(Native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == EEXIST)
            return CreateOutcome::NameTaken;
        *why = SystemError();
        return CreateOutcome::Failed;
    }
    if (Adopt(descriptor, file, QIODevice::WriteOnly, why))
        return CreateOutcome::Created;
    ::unlink(Native(name).constData());
    return CreateOutcome::Failed;
}

void copyPermissions(const QString &from, QFile &file)
{
    struct stat existing {};
    if (::stat(Native(from).constData(), &existing) == 0)
        ::fchmod(file.handle(), existing.st_mode & 07777);
}

bool syncToDisk(QFile &file, QString *why)
{
    if (::fsync(file.handle()) == 0)
        return true;
    *why = SystemError();
    return false;
}

void syncFolder(const QString &folder)
{
    const int descriptor = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

bool replaceByRename(const QString &from, const QString &to, QString *why)
{
    if (std::rename(Native(from).constData(), Native(to).constData()) == 0)
        return true;
    if (why)
        *why = SystemError();
    return false;
}

bool linkAlias(const QString &existing, const QString &alias, bool *nameTaken)
{
    if (::link(Native(existing).constData(), Native(alias).constData()) == 0)
        return true;
    *nameTaken = errno == EEXIST;
    return false;
}

bool removeName(const QString &name)
{
    return ::unlink(Native(name).constData()) == 0;
}

bool isTerminal(std::FILE *stream)
{
    return ::isatty(::fileno(stream)) == 1;
}

#else // Qt's portable classes

FileKind fileKind(const QString &fileName, QString *)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return FileKind::Missing;
    if (info.isDir())
        return FileKind::Folder;
    return info.isFile() ? FileKind::Regular : FileKind::Other;
}

bool isSymbolicLink(const QString &fileName)
{
    return QFileInfo(fileName).isSymLink();
}

OpenOutcome openForReading(const QString &fileName, QFile &file, QString *why)
{
    // Checked by name first: the systems this path serves have no FIFOs
    // among their files that an open would wait on.
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile()) {
        *why = info.isDir() ? QStringLiteral("a folder") : QStringLiteral("not a regular file");
        return OpenOutcome::NotRegularFile;
    }
    file.setFileName(fileName);
    if (file.open(QIODevice::ReadOnly))
        return OpenOutcome::Opened;
    *why = file.errorString();
    return OpenOutcome::Failed;
}

CreateOutcome createNewFile(const QString &name, QFile &file, QString *why)
{
    if (QFileInfo::exists(name))
        return CreateOutcome::NameTaken;
    file.setFileName(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return CreateOutcome::Created;
    if (QFileInfo::exists(name))
        return CreateOutcome::NameTaken;
    *why = file.errorString();
    return CreateOutcome::Failed;
}

void copyPermissions(const QString &from, QFile &file)
{
    if (QFileInfo::exists(from))
        file.setPermissions(QFile::permissions(from));
}

bool syncToDisk(QFile &file, QString *why)
{
    // Qt has no call for it; a port adds the system's (FlushFileBuffers).
    if (file.flush())
        return true;
    *why = file.errorString();
    return false;
}

void syncFolder(const QString &)
{
}

bool replaceByRename(const QString &from, const QString &to, QString *why)
{
    // Not one step: a port uses the system's replacing rename (MoveFileEx).
    QFile::remove(to);
    QFile source(from);
    if (source.rename(to))
        return true;
    if (why)
        *why = source.errorString();
    return false;
}

bool linkAlias(const QString &, const QString &, bool *nameTaken)
{
    *nameTaken = false;
    return false;
}

bool removeName(const QString &name)
{
    return QFile::remove(name);
}

bool isTerminal(std::FILE *)
{
    return false;
}

#endif

} // namespace HexMap::Platform
