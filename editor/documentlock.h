// SPDX-License-Identifier: MIT
#pragma once

// The lock an editor holds on a document while it has it open: a lock file
// NAME.lock beside the document. It names the process that holds it, so a
// second editor can be told the file is open elsewhere, and a lock whose
// process is gone (a crash) is taken over at once.

#include <QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QLockFile;
QT_END_NAMESPACE

namespace HexMap::Editor {

class DocumentLock
{
public:
    enum class State {
        /// This editor holds the lock.
        Held,
        /// A running editor holds it: the file is open there.
        HeldElsewhere,
        /// No lock can be made beside the file (a read-only folder, say).
        Unavailable,
    };

    explicit DocumentLock(const QString &documentFile);
    ~DocumentLock();
    DocumentLock(const DocumentLock &) = delete;
    DocumentLock &operator=(const DocumentLock &) = delete;

    State state() const { return m_state; }
    /// Who holds the lock when it is held elsewhere ("process 4711 on
    /// host"); empty otherwise.
    QString holder() const { return m_holder; }

    static QString lockFileName(const QString &documentFile);

private:
    std::unique_ptr<QLockFile> m_lock;
    State m_state = State::Unavailable;
    QString m_holder;
};

} // namespace HexMap::Editor
