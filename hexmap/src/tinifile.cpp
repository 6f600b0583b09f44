/*
 * Saves entries in an INI file by reading the whole text, editing it in memory and replacing the
 * file in one go. WriteInteger and WriteString both end in WriteStrings, which does the file work
 * and throws EIniFileException wherever it refuses. A file name without a folder is placed in the
 * user's configuration folder, which is created when the file does not exist yet.
 */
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
    WriteStrings(Section, {{Ident, Value}});
}

void TIniFile::WriteStrings(const QString &Section,
                            const QList<std::pair<QString, QString>> &Entries)
{
    const auto refuse = [this] { return EIniFileException(QDir::toNativeSeparators(m_fileName)); };
    // All entries are checked before the file is read, so one that cannot be stored stops the call
    // with nothing written, not half the list.
    for (const auto &[ident, value] : Entries) {
        if (!IsStorableEntry(Section, ident, value))
            throw refuse();
    }

    const QFileInfo info(m_fileName);
    QByteArray text;
    if (info.exists()) {
        QFile current(m_fileName);
        if (!info.isFile() || IsReadOnlyFile(info) || !current.open(QIODevice::ReadOnly))
            throw refuse();
        text = current.readAll();
        // readAll() also returns what it got before an error; without this test that shortened
        // text would replace the whole file.
        if (current.error() != QFileDevice::NoError)
            throw refuse();
    } else if (m_inConfigFolder && !QDir().mkpath(info.absolutePath())) {
        throw refuse();
    }

    for (const auto &[ident, value] : Entries)
        text = WithIniValue(text, Section, ident, value);
    // Flushed first: commit() would put a file cut short by a full disk in
    // place of the old one when only the flush of its buffer failed.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush()
        || !file.commit())
        throw refuse();
}

void TIniFile::WriteInteger(const QString &Section, const QString &Ident, long Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

} // namespace HexMap
