#pragma once

// The one way this library writes a file: everything goes to a temporary
// file beside the target, is flushed and checked, and only then renamed over
// the target. A write that fails at any point leaves an earlier file of that
// name as it was and no temporary file behind.

#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace HexMap {

class StagedWrite
{
public:
    explicit StagedWrite(const QString &fileName);
    ~StagedWrite();
    StagedWrite(const StagedWrite &) = delete;
    StagedWrite &operator=(const StagedWrite &) = delete;

    /// Opens the temporary file. False when it cannot be made, or when the
    /// target is a read-only file or a folder.
    bool open();
    /// Where the content goes, once open() succeeded.
    QIODevice &device();
    /// Flushes and syncs what was written and renames it over the target.
    /// False, with the target untouched, when any write, the flush or the
    /// rename failed.
    bool commit();
    /// Drops what was written; the target stays as it was.
    void cancel();

    QString fileName() const { return m_fileName; }
    /// Why open() or commit() failed.
    QString errorString() const { return m_error; }

private:
    QString m_fileName;
    QSaveFile m_file;
    QString m_error;
};

} // namespace HexMap
