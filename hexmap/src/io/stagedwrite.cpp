#include "stagedwrite.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include "io/platform.h"
#include "io/readonlyfile.h"

namespace HexMap {

namespace {

// A new file of a name nobody has yet, beside target, open in file; false
// (with the system's words in why) when none can be made.
bool CreateUniqueFile(const QString &target, QString &name, QFile &file, QString *why)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = info.absoluteDir().filePath(
            QStringLiteral(".%1.%2.tmp")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        switch (Platform::createNewFile(name, file, why)) {
        case Platform::CreateOutcome::Created: return true;
        case Platform::CreateOutcome::NameTaken: continue;
        case Platform::CreateOutcome::Failed: return false;
        }
    }
    *why = QStringLiteral("no free name for a temporary file");
    return false;
}

// A second name for target beside it; empty when the file system cannot
// link, or there is no target.
QString LinkBeside(const QString &target)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = info.absoluteDir().filePath(
            QStringLiteral(".%1.%2.old")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        bool nameTaken = false;
        if (Platform::linkAlias(target, name, &nameTaken))
            return name;
        if (!nameTaken)
            break;
    }
    return QString();
}

} // namespace

StagedWrite::StagedWrite(const QString &fileName)
    : m_fileName(fileName)
    , m_target(fileName)
{
}

StagedWrite::~StagedWrite()
{
    cancel();
    releasePrevious();
}

bool StagedWrite::fail(const QString &why)
{
    m_error = why;
    removeTemporary();
    return false;
}

void StagedWrite::removeTemporary()
{
    if (m_file.isOpen())
        m_file.close();
    if (!m_temporaryName.isEmpty() && !m_published)
        Platform::removeName(m_temporaryName);
    m_temporaryName.clear();
    m_staged = false;
}

bool StagedWrite::open()
{
    const QFileInfo target(m_fileName);
    if (target.isDir() || IsReadOnlyFile(target)) {
        m_error = QStringLiteral("%1 cannot be replaced").arg(m_fileName);
        return false;
    }
    // A link stays a link: the file it points to gets the new content.
    m_target = m_fileName;
    if (target.isSymLink()) {
        const QString pointedAt = target.canonicalFilePath();
        m_target = pointedAt.isEmpty() ? target.symLinkTarget() : pointedAt;
    }

    QString why;
    if (!CreateUniqueFile(m_target, m_temporaryName, m_file, &why)) {
        m_temporaryName.clear();
        m_error = QStringLiteral("%1: %2").arg(m_fileName, why);
        return false;
    }
    // An existing file keeps its permission bits.
    Platform::copyPermissions(m_target, m_file);
    return true;
}

QIODevice &StagedWrite::device()
{
    return m_file;
}

bool StagedWrite::stage()
{
    if (!m_file.isOpen())
        return fail(QStringLiteral("%1 was not opened for writing").arg(m_fileName));
    // A write that failed part way (a full disk, a file size limit) shows in
    // the device's error, or only when the last buffer is flushed.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    QString why;
    if (!Platform::syncToDisk(m_file, &why))
        return fail(why);
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    const bool link = Platform::isSymbolicLink(m_target);
    const Platform::FileKind kind = Platform::fileKind(m_target);
    m_targetExisted = link || kind != Platform::FileKind::Missing;
    if (!link && kind == Platform::FileKind::Regular)
        m_previousName = LinkBeside(m_target);
    m_staged = true;
    return true;
}

bool StagedWrite::publish()
{
    if (!m_staged)
        return fail(QStringLiteral("%1 was not staged").arg(m_fileName));
    QString why;
    if (!Platform::replaceByRename(m_temporaryName, m_target, &why))
        return fail(why);
    m_published = true;
    m_temporaryName.clear();
    m_staged = false;
    return true;
}

bool StagedWrite::commit()
{
    if (!stage() || !publish())
        return false;
    releasePrevious();
    syncFolder();
    return true;
}

bool StagedWrite::restorePrevious()
{
    if (!m_published)
        return false;
    if (!m_targetExisted)
        return Platform::removeName(m_target);
    if (m_previousName.isEmpty() || !Platform::replaceByRename(m_previousName, m_target, nullptr))
        return false;
    m_previousName.clear();
    return true;
}

void StagedWrite::releasePrevious()
{
    if (!m_previousName.isEmpty())
        Platform::removeName(m_previousName);
    m_previousName.clear();
}

void StagedWrite::syncFolder() const
{
    Platform::syncFolder(QFileInfo(m_target).absolutePath());
}

void StagedWrite::cancel()
{
    removeTemporary();
}

} // namespace HexMap
