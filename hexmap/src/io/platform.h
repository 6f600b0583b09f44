// SPDX-License-Identifier: MIT
#pragma once

// Every call the library makes to the operating system for files and
// signals, behind small functions. POSIX systems get the system's own calls;
// any other system gets Qt's portable classes, which do all but the locks and
// the signals. A port to another system is this file's work and nobody else's.

#include <QFile>
#include <QString>

#include <cstdio>

#include "hexmap/programsupport.h"

namespace HexMap::Platform {

/// What a name refers to, a final symbolic link followed.
enum class FileKind {
    Missing,  // nothing, or a symbolic link to nothing
    Regular,
    Folder,
    Stream,   // a FIFO or a character device: written and read in order only
    Other,    // a socket, a block device
    Unusable, // the system cannot tell (a loop of links, no permission)
};

/// The kind of fileName; for Unusable, the system's words in why.
FileKind fileKind(const QString &fileName, QString *why = nullptr);
/// Whether fileName itself (not what it points to) is a symbolic link.
bool isSymbolicLink(const QString &fileName);
/// Size, time and identity of fileName, a final symbolic link followed.
FileState fileState(const QString &fileName);

/// How opening a file for reading ended.
enum class OpenOutcome { Opened, Failed, NotRegularFile };

/// The one way the library opens a file to read it: into file, and only
/// when it is a regular file. The file is opened first, without waiting (a
/// FIFO would wait for a writer), and then checked by its descriptor, so
/// that nothing can swap it between a check and the open. On failure why
/// holds the system's words, or for NotRegularFile what the file is ("a
/// FIFO", "a folder"). Read it with readAtMost (io/boundedread.h): a
/// regular file may still grow.
OpenOutcome openForReading(const QString &fileName, QFile &file, QString *why);

/// Opens an existing FIFO or device for writing straight through (a FIFO
/// waits for its reader, as a shell's redirection does).
bool openStreamForWriting(const QString &fileName, QFile &file, QString *why);

/// How making a file of a new name ended.
enum class CreateOutcome { Created, NameTaken, Failed };

/// An exclusive advisory lock on a file, held while this lives: the mark of
/// a staged write still at work on it. Locks exist on POSIX systems only;
/// elsewhere nothing is ever locked, and tryLockExisting() always fails.
class FileLock
{
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    /// Locks the existing regular file name (not through a link) without
    /// waiting. False when it is gone, cannot be opened, or somebody holds a
    /// lock on it.
    bool tryLockExisting(const QString &name);
    /// Whether name still names the file this lock holds.
    bool stillNames(const QString &name) const;
    bool isLocked() const { return m_handle >= 0; }
    void release();

private:
    friend CreateOutcome createLockedFile(const QString &name, QFile &file, FileLock &lock,
                                          QString *why);
    int m_handle = -1;
};

/// Makes the file name, which must not exist yet, open for writing in file
/// (with the permissions any new file gets: 0666 less the umask), locked by
/// lock until its release(), which may come after file closes. NameTaken
/// also when another write's cleanup took the new file away before it was
/// locked: try another name.
CreateOutcome createLockedFile(const QString &name, QFile &file, FileLock &lock, QString *why);

/// Gives file the permission bits of the existing file from (nothing when
/// from does not exist).
void copyPermissions(const QString &from, QFile &file);
/// Why writes to file fail, when its device did not say ("Unknown error"
/// after a short write): the system's words for one more byte written at
/// its end, or nothing when that byte goes through. For a file about to be
/// thrown away only.
QString probeWriteFailure(QFile &file);
/// Syncs what was written to file to the disk. False, with the system's
/// words in why, when the disk refused.
bool syncToDisk(QFile &file, QString *why);
/// Syncs a folder, so that a rename in it survives a crash.
void syncFolder(const QString &folder);
/// Renames from over to in one step, replacing a file there.
bool replaceByRename(const QString &from, const QString &to, QString *why);
/// Gives the file existing the second name alias. False when alias exists
/// (nameTaken set) or the file system has no hard links.
bool linkAlias(const QString &existing, const QString &alias, bool *nameTaken);
/// Removes the name of a file.
bool removeName(const QString &name);

/// Whether stream is a terminal (false where the system cannot tell).
bool isTerminal(std::FILE *stream);

/// Removes, when the process gets SIGINT, SIGTERM or SIGHUP, the files the
/// temporary-name table (io/temporarynames.h) holds, then ends the process
/// as the signal would have. A signal the process ignores or handles itself
/// is left alone.
void removeTemporariesOnSignals();
/// Ignores SIGXFSZ, so that a write past the file size limit fails with an
/// error the writer reports instead of ending the process.
void reportFileSizeLimitAsError();
/// Removes a file by a name kept as bytes; safe inside a signal handler.
void removeNameFromSignalHandler(const char *name);

} // namespace HexMap::Platform
