#include "stagedwrite.h"

#include <QFileInfo>

#include "../readonlyfile.h"

namespace HexMap {

StagedWrite::StagedWrite(const QString &fileName)
    : m_fileName(fileName)
    , m_file(fileName)
{
}

StagedWrite::~StagedWrite()
{
    cancel();
}

bool StagedWrite::open()
{
    const QFileInfo target(m_fileName);
    if (target.isDir() || IsReadOnlyFile(target)) {
        m_error = QStringLiteral("%1 cannot be replaced").arg(m_fileName);
        return false;
    }
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

QIODevice &StagedWrite::device()
{
    return m_file;
}

bool StagedWrite::commit()
{
    if (!m_file.isOpen()) {
        m_error = QStringLiteral("%1 was not opened for writing").arg(m_fileName);
        return false;
    }
    // QSaveFile::commit() does not notice a failed final flush of its
    // buffer (a full disk), so flush and check first.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
        m_error = m_file.errorString();
        m_file.cancelWriting();
        m_file.commit();
        return false;
    }
    if (!m_file.commit()) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

void StagedWrite::cancel()
{
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit();
    }
}

} // namespace HexMap
