#include "hexmap/tinifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "hexmap/errors.h"
#include "inifiletext.h"
#include "readonlyfile.h"

namespace HexMap {

namespace {

bool HasFolder(const QString &fileName)
{
    return fileName.contains(QLatin1Char('/')) || fileName.contains(QDir::separator());
}

} // namespace

TIniFile::TIniFile(const QString &FileName)
    : m_fileName(FileName)
{
    if (!HasFolder(FileName)) {
        m_fileName = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                         .filePath(FileName);
        m_inConfigFolder = true;
    }
}

void TIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    const auto refuse = [this] { return EIniFileException(QDir::toNativeSeparators(m_fileName)); };
    if (!IsStorableEntry(Section, Ident, Value))
        throw refuse();

    const QFileInfo info(m_fileName);
    QByteArray text;
    if (info.exists()) {
        QFile current(m_fileName);
        if (!info.isFile() || IsReadOnlyFile(info) || !current.open(QIODevice::ReadOnly))
            throw refuse();
        text = current.readAll();
        if (current.error() != QFileDevice::NoError)
            throw refuse();
    } else if (m_inConfigFolder && !QDir().mkpath(info.absolutePath())) {
        throw refuse();
    }

    QSaveFile file(m_fileName);
    const QByteArray edited = WithIniValue(text, Section, Ident, Value);
    if (!file.open(QIODevice::WriteOnly) || file.write(edited) != edited.size() || !file.commit())
        throw refuse();
}

void TIniFile::WriteInteger(const QString &Section, const QString &Ident, long Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

} // namespace HexMap
