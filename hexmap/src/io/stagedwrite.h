// SPDX-License-Identifier: MIT
#pragma once

// The one way this library (and its programs) write a file: everything goes
// to a temporary file beside the target, is flushed, checked and synced to
// the disk, and only then renamed over the target. A write that fails at any
// point leaves an earlier file of that name as it was and no temporary file
// behind.
//
// commit() does both steps at once. A save of several files that belong
// together stages each of them first (stage(): written and synced under the
// temporary name) and then publishes them back to back, so that the files
// are replaced within a few system calls of each other.
//
// The temporary file (and the earlier file kept under a second name, see
// restorePrevious) is locked while its write is under way, and named in the
// table a program's signal handler clears (hexmap/programsupport.h). A
// write removes what writes to the same target left behind when their
// process was killed: the temporaries and kept files nobody holds a lock on.

#include <QFile>
#include <QIODevice>
#include <QString>

#include "io/platform.h"
#include "io/temporarynames.h"


namespace HexMap {

class StagedWrite
{
public:
    /// What a target that is a FIFO or a character device gets.
    enum class Streams {
        WriteThrough, // the content goes straight into it, as to standard output
        Replace,      // it is replaced by a regular file, as any other target
    };

    explicit StagedWrite(const QString &fileName, Streams streams = Streams::WriteThrough);
    /// Removes the temporary file unless it was published.
    ~StagedWrite();
    StagedWrite(const StagedWrite &) = delete;
    StagedWrite &operator=(const StagedWrite &) = delete;

    /// Opens the temporary file (or the stream written through). False when
    /// it cannot be made, or when the target is a read-only file (see
    /// IsReadOnlyFile), a folder, or a name the system cannot follow (a loop
    /// of symbolic links).
    bool open();
    /// Where the content goes, once open() succeeded.
    QIODevice &device();
    /// stage() and publish(). False, with the target untouched, when any
    /// write, the flush, the sync or the rename failed.
    bool commit();
    /// Drops what was written; the target stays as it was.
    void cancel();

    /// First step: flushes what was written, checks that every write reached
    /// the file, syncs it to the disk and closes it. The target is untouched.
    bool stage();
    /// Second step, after stage(): renames the staged file over the target.
    bool publish();
    /// Syncs the target's folder, so that the rename itself survives a crash.
    void syncFolder() const;

    /// stage() keeps the file it will replace under a second name (a hard
    /// link, where the file system has them) until releasePrevious(): the
    /// rename then only swaps names, and the old file's blocks are freed
    /// after it rather than inside it. After publish(), puts that file back
    /// in place (or removes the target when there was none before); false
    /// when it cannot.
    bool restorePrevious();
    /// Whether stage() could keep the file it will replace.
    bool keepsPrevious() const { return !m_previousName.isEmpty() || !m_targetExisted; }
    /// Drops the kept file (commit() and the destructor do it too).
    void releasePrevious();

    QString fileName() const { return m_fileName; }
    /// Why open(), commit(), stage() or publish() failed, in the system's
    /// words ("No space left on device"), without the file's name.
    QString errorString() const { return m_error; }
    /// After a write to device() failed, before cancel(): why, in the
    /// system's words; empty when it cannot tell.
    QString writeFailure();

private:
    bool fail(const QString &why);
    bool openTemporary();
    void keepPrevious();
    void removeTemporary();

    QString m_fileName;
    Streams m_streams;
    QString m_target; // the file the rename replaces: a symbolic link's target
    QString m_temporaryName;
    Platform::FileLock m_temporaryLock;
    TemporaryName m_temporaryMark;
    QString m_previousName;
    Platform::FileLock m_previousLock;
    TemporaryName m_previousMark;
    bool m_targetExisted = false;
    bool m_writesThrough = false;
    QFile m_file;
    bool m_staged = false;
    bool m_published = false;
    QString m_error;
};

} // namespace HexMap
