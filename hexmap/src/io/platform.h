// SPDX-License-Identifier: MIT
#pragma once

// Every call the library makes to the operating system for files, behind
// small functions. POSIX systems get the system's own calls; any other system
// gets Qt's portable classes. A port to another system is this file's work
// and nobody else's.

#include <QFile>
#include <QString>

#include <cstdio>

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

/// How making a file of a new name ended.
enum class CreateOutcome { Created, NameTaken, Failed };

/// Makes the file name, which must not exist yet, open for writing in file,
/// with the permissions any new file gets (0666 less the umask).
CreateOutcome createNewFile(const QString &name, QFile &file, QString *why);

/// Gives file the permission bits of the existing file from (nothing when
/// from does not exist).
void copyPermissions(const QString &from, QFile &file);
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

} // namespace HexMap::Platform
