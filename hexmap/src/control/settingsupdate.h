// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QLockFile>
#include <QString>

#include <memory>
#include <utility>

#include "io/stagedwrite.h"

namespace HexMap {

/// One change of a settings file, in steps that a save of several files can
/// interleave with its other writes. Every step that fails raises
/// EIniFileException naming the file; until Publish() the file is untouched.
///
/// Saves of one settings file are serialised by a lock file beside it
/// ("<name>.lock"), across processes too: Lock() waits for another holder at
/// most LockTimeoutMs and holds the lock until the update is destroyed. A
/// lock left by a process that died is taken over at once.
class SettingsUpdate
{
public:
    static constexpr int LockTimeoutMs = 10000;
    /// Larger settings files are refused: they are not ours to edit, and
    /// every save rewrites the whole file.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    /// createFolder: make the file's folder when it is missing.
    SettingsUpdate(const QString &fileName, bool createFolder, int lockTimeoutMs = LockTimeoutMs);
    ~SettingsUpdate();
    SettingsUpdate(const SettingsUpdate &) = delete;
    SettingsUpdate &operator=(const SettingsUpdate &) = delete;

    void Lock();
    /// Reads the file as it stands and works out its new text. Refuses,
    /// before anything is written, an entry that is not one line, a file
    /// that is not a plain writable file, one above MaxFileSize and one in
    /// UTF-16.
    void Prepare(const QString &section, const QList<std::pair<QString, QString>> &entries);
    /// Writes the new text under a temporary name, synced to the disk. With
    /// keepOld the old file is kept for Restore(): under a second name, or
    /// where the file system cannot link, as a copy staged the same way.
    void Stage(bool keepOld);
    /// Renames the new text over the file.
    void Publish();
    /// After Publish(): puts the old file back (or removes the file when
    /// there was none). False when that fails too.
    bool Restore();

    QString FileName() const { return m_fileName; }

private:
    [[noreturn]] void Refuse() const;

    QString m_fileName;
    bool m_createFolder;
    int m_lockTimeoutMs;
    std::unique_ptr<QLockFile> m_lock;
    bool m_existed = false;
    QByteArray m_oldText;
    QByteArray m_newText;
    std::unique_ptr<StagedWrite> m_new;
    std::unique_ptr<StagedWrite> m_old;
};

} // namespace HexMap
