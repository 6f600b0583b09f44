// SPDX-License-Identifier: MIT
#include "io/platform.h"

#include <QDateTime>
#include <QFileInfo>

#include "io/temporarynames.h"

// HEXMAP_PORTABLE_PLATFORM builds the portable path on a POSIX system too,
// to check that it still compiles and passes.
#if defined(Q_OS_UNIX) && !defined(HEXMAP_PORTABLE_PLATFORM)
#define HEXMAP_POSIX_PLATFORM 1
#endif

#ifdef HEXMAP_POSIX_PLATFORM
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace HexMap::Platform {

#ifdef HEXMAP_POSIX_PLATFORM

namespace {

// Callers use constData() of the returned temporary, which lives only to the end of the full
// expression. Keep the array in a variable when the pointer is needed longer, as tryLockExisting
// does.
QByteArray Native(const QString &fileName)
{
    return QFile::encodeName(fileName);
}

// The default argument reads errno at the moment of each call, so this must come before ::close or
// anything else that may overwrite errno.
QString SystemError(int error = errno)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Block devices and sockets fall through to Other; only FIFOs and character devices count as
// streams.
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

// Meant for a mode already found not to be a regular file; a regular one would get the last text.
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
    return QStringLiteral("a special file");
}

// Hands descriptor to file, which closes it from then on.
bool Adopt(int descriptor, QFile &file, QIODevice::OpenMode mode, QString *why)
{
    // The caller gives up the descriptor whatever the outcome: on success the QFile closes it, on
    // failure it is closed below. Closing it again in the caller could hit an unrelated file that
    // got the same number.
    if (file.open(descriptor, mode, QFileDevice::AutoCloseHandle))
        return true;
    *why = file.errorString();
    ::close(descriptor);
    return false;
}

// Inode numbers are unique only within one file system, so the device has to match as well.
bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

FileKind fileKind(const QString &fileName, QString *why)
{
    struct stat status {};
    // stat follows links: a link to a folder is a Folder, and a link whose target is gone gives
    // ENOENT and so Missing. Other errors, such as a folder that may not be searched, give
    // Unusable.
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
    // lstat looks at the link itself where stat would look at its target. A name that cannot be
    // examined counts as no link.
    struct stat status {};
    return ::lstat(Native(fileName).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

FileState fileState(const QString &fileName)
{
    FileState state;
    struct stat status {};
    // A file that cannot be examined gives the default state, whatever the reason.
    if (::stat(Native(fileName).constData(), &status) != 0)
        return state;
    state.exists = true;
    state.size = status.st_size;
    // Seconds and nanoseconds are joined in 64 bits: 2 s and 5 ns give 2000000005.
    state.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    state.identity = status.st_ino;
    return state;
}

OpenOutcome openForReading(const QString &fileName, QFile &file, QString *why)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO. The type is
    // then checked on the descriptor rather than by name, so the file checked is the file read
    // even if the name is given to another one meanwhile.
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

bool openStreamForWriting(const QString &fileName, QFile &file, QString *why)
{
    // Without O_CREAT a missing name is an error, and without O_NONBLOCK opening a FIFO waits
    // until it has a reader.
    const int descriptor = ::open(Native(fileName).constData(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) {
        *why = SystemError();
        return false;
    }
    return Adopt(descriptor, file, QIODevice::WriteOnly, why);
}

FileLock::~FileLock()
{
    release();
}

bool FileLock::tryLockExisting(const QString &name)
{
    // A lock held before is given up first, even when the new attempt then fails.
    release();
    const QByteArray native = Native(name);
    // Never through a link, and never waiting on a FIFO. A file we may only
    // write (mode 0200) is opened for writing, which changes nothing in it.
    int descriptor = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0 && errno == EACCES)
        descriptor = ::open(native.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting. All three failures look
    // the same to the caller: no lock, and m_handle still -1.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
        || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return false;
    }
    m_handle = descriptor;
    return true;
}

// Compares the locked file with what the name denotes now. It is false without a lock, after the
// name was removed or given to another file, and when a link took its place, since lstat does not
// follow it.
bool FileLock::stillNames(const QString &name) const
{
    struct stat held {};
    struct stat named {};
    return m_handle >= 0 && ::fstat(m_handle, &held) == 0
        && ::lstat(Native(name).constData(), &named) == 0 && SameFile(held, named);
}

void FileLock::release()
{
    // An flock lock belongs to the open file, so it ends when the last duplicate of the descriptor
    // is closed, not necessarily here. Setting -1 makes a second call do nothing.
    if (m_handle >= 0)
        ::close(m_handle);
    m_handle = -1;
}

CreateOutcome createLockedFile(const QString &name, QFile &file, FileLock &lock, QString *why)
{
    lock.release();
    // O_EXCL makes the test for an existing name and the creation one step, and a dangling link
    // counts as existing. The process's umask narrows the 0666.
    const int descriptor =
        ::open(Native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == EEXIST)
            return CreateOutcome::NameTaken;
        *why = SystemError();
        return CreateOutcome::Failed;
    }
    // Another save's cleanup may have found the file unlocked in the moment
    // since the open and removed it (it removes only under the lock).
    lock.m_handle = descriptor;
    // stillNames reads m_handle, so the descriptor must be stored before this test. The name is
    // not unlinked here, because by now it may belong to another process's file.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || !lock.stillNames(name)) {
        lock.release();
        return CreateOutcome::NameTaken;
    }
    // The file gets a descriptor of its own: the lock outlives its close.
    const int writing = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    // From here on the name is known to be ours, so a failure removes it, and does so before the
    // lock goes: in the other order another process could lock the file in between.
    if (writing < 0) {
        *why = SystemError();
        ::unlink(Native(name).constData());
        lock.release();
        return CreateOutcome::Failed;
    }
    if (!Adopt(writing, file, QIODevice::WriteOnly, why)) {
        ::unlink(Native(name).constData());
        lock.release();
        return CreateOutcome::Failed;
    }
    return CreateOutcome::Created;
}

void copyPermissions(const QString &from, QFile &file)
{
    struct stat existing {};
    // The mask keeps the permission, set-id and sticky bits and drops the file type. When the
    // other file cannot be examined, the new file keeps the mode it was created with.
    if (::stat(Native(from).constData(), &existing) == 0)
        ::fchmod(file.handle(), existing.st_mode & 07777);
}

QString probeWriteFailure(QFile &file)
{
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0)
        return SystemError();
    // Tries to add one byte at the end to make the system name the reason a write failed. An empty
    // result means the byte went in, and the file is then one zero byte longer. pwrite leaves the
    // file position alone.
    if (::pwrite(file.handle(), "", 1, status.st_size) == 1)
        return QString();
    return SystemError();
}

bool syncToDisk(QFile &file, QString *why)
{
    // fsync covers only what has reached the descriptor; data still in the QFile's buffer must be
    // flushed before this call.
    if (::fsync(file.handle()) == 0)
        return true;
    *why = SystemError();
    return false;
}

void syncFolder(const QString &folder)
{
    // A new or renamed name is an entry in its folder, so it lasts through a power loss only once
    // the folder itself is synced. A failure is not reported.
    const int descriptor = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

bool replaceByRename(const QString &from, const QString &to, QString *why)
{
    // rename replaces an existing target in one step, so others see either the old file or the new
    // one. Both names must be on the same file system.
    if (std::rename(Native(from).constData(), Native(to).constData()) == 0)
        return true;
    if (why)
        *why = SystemError();
    return false;
}

bool linkAlias(const QString &existing, const QString &alias, bool *nameTaken)
{
    // A hard link does not replace an existing name; it fails with EEXIST. nameTaken is written
    // only on failure, so it tells nothing after a success.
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

// Takes ready bytes instead of a QString, because encoding a name allocates memory, which a signal
// handler must not do. unlink is among the calls POSIX permits there.
void removeNameFromSignalHandler(const char *name)
{
    ::unlink(name);
}

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// 0 until a handler starts removing, 1 while it does, 2 once it is done.
std::atomic<int> g_ending{0};

void RemoveTemporariesAndEnd(int number)
{
    // Another thread may get the same or another ending signal meanwhile:
    // it waits for the removal rather than end the process half way.
    int idle = 0;
    // Only the first handler moves g_ending from 0 to 1 and does the removal; any later one finds
    // 1 or 2 and waits.
    if (g_ending.compare_exchange_strong(idle, 1)) {
        removeTemporaryNamesNow();
        g_ending.store(2);
    } else {
        // Up to 5000 waits of 1 ms, about five seconds, after which the process ends even if the
        // removal has not finished. poll without descriptors serves as a sleep.
        for (int waited = 0; waited < 5000 && g_ending.load() != 2; ++waited)
            ::poll(nullptr, 0, 1);
    }
    // Raised again with the default action, the signal ends the process as
    // it would have without us once this handler returns.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(number, &standard, nullptr);
    ::raise(number);
}

} // namespace

void removeTemporariesOnSignals()
{
    for (const int number : kEndingSignals) {
        struct sigaction current {};
        // With a null new action, sigaction only reports the present one. A program started under
        // nohup, for example, keeps ignoring SIGHUP.
        if (::sigaction(number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
            continue; // ignored or handled by the program: left as it is
        struct sigaction removing {};
        removing.sa_handler = RemoveTemporariesAndEnd;
        sigemptyset(&removing.sa_mask);
        // Blocks all the ending signals in the thread that runs the handler, so a second one
        // cannot interrupt the removal there and wait for itself. Other threads can still receive
        // one, which is what g_ending is for.
        for (const int other : kEndingSignals)
            sigaddset(&removing.sa_mask, other);
        ::sigaction(number, &removing, nullptr);
    }
}

void reportFileSizeLimitAsError()
{
    struct sigaction ignoring {};
    // With SIGXFSZ ignored, a write beyond the file size limit fails with EFBIG instead of ending
    // the process. The setting holds for the whole process.
    ignoring.sa_handler = SIG_IGN;
    sigemptyset(&ignoring.sa_mask);
    ::sigaction(SIGXFSZ, &ignoring, nullptr);
}

#else // Qt's portable classes: no locks, no signals

FileKind fileKind(const QString &fileName, QString *)
{
    // Stream and Unusable are not told apart here, and the reason argument is left untouched.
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

FileState fileState(const QString &fileName)
{
    FileState state;
    const QFileInfo info(fileName);
    if (!info.exists())
        return state;
    state.exists = true;
    state.size = info.size();
    // Milliseconds scaled to nanoseconds: 1500 ms give 1500000000, so the last six digits are
    // zero. The identity keeps its default value.
    state.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    return state;
}

OpenOutcome openForReading(const QString &fileName, QFile &file, QString *why)
{
    // Checked by name first: the systems this path serves have no FIFOs
    // among their files that an open would wait on.
    const QFileInfo info(fileName);
    // A missing file passes this check, so that the open below supplies the error text.
    if (info.exists() && !info.isFile()) {
        *why = info.isDir() ? QStringLiteral("a folder") : QStringLiteral("a special file");
        return OpenOutcome::NotRegularFile;
    }
    file.setFileName(fileName);
    if (file.open(QIODevice::ReadOnly))
        return OpenOutcome::Opened;
    *why = file.errorString();
    return OpenOutcome::Failed;
}

bool openStreamForWriting(const QString &fileName, QFile &file, QString *why)
{
    file.setFileName(fileName);
    if (file.open(QIODevice::WriteOnly))
        return true;
    *why = file.errorString();
    return false;
}

FileLock::~FileLock() = default;

bool FileLock::tryLockExisting(const QString &)
{
    // Reports every file as one that could not be locked.
    return false;
}

bool FileLock::stillNames(const QString &) const
{
    return false;
}

void FileLock::release()
{
}

CreateOutcome createLockedFile(const QString &name, QFile &file, FileLock &, QString *why)
{
    if (QFileInfo::exists(name))
        return CreateOutcome::NameTaken;
    file.setFileName(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return CreateOutcome::Created;
    // The name may have been taken between the first check and the open; looking again tells that
    // case from a real failure.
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

QString probeWriteFailure(QFile &file)
{
    // The flush is part of the test: write may only fill the QFile's buffer, and the error shows
    // when the byte is passed on.
    if (!file.seek(file.size()) || file.write("", 1) != 1 || !file.flush())
        return file.errorString();
    return QString();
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
    // QFile::rename refuses a target that exists, which is why the old file is removed first.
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
    // False with nameTaken also false means that no link can be made at all, not that another name
    // might work.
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

void removeNameFromSignalHandler(const char *)
{
}

void removeTemporariesOnSignals()
{
}

void reportFileSizeLimitAsError()
{
}

#endif

} // namespace HexMap::Platform
