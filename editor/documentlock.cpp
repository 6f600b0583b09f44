// SPDX-License-Identifier: MIT
#include "documentlock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>

namespace HexMap::Editor {

QString DocumentLock::lockFileName(const QString &documentFile)
{
    return QFileInfo(documentFile).absoluteFilePath() + QStringLiteral(".lock");
}

DocumentLock::DocumentLock(const QString &documentFile)
    : m_lock(std::make_unique<QLockFile>(lockFileName(documentFile)))
{
    // Only a dead holder makes a lock stale: a document stays open for
    // hours, and a lock is not old because its editor has been open long.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_state = State::Held;
        return;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    // A lock file that cannot be read is not a holder either: something
    // else is in the way, and no lock can be made there.
    if (m_lock->error() == QLockFile::LockFailedError
        && m_lock->getLockInfo(&pid, &host, &application)) {
        m_state = State::HeldElsewhere;
        m_holder = QCoreApplication::translate("DocumentLock", "process %1 on %2").arg(pid).arg(host);
    } else {
        m_state = State::Unavailable;
    }
    m_lock.reset();
}

DocumentLock::~DocumentLock()
{
    if (m_lock)
        m_lock->unlock();
}

} // namespace HexMap::Editor
