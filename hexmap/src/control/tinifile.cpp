// SPDX-License-Identifier: MIT
#include "control/tinifile.h"

#include <QDir>
#include <QStandardPaths>

#include "hexmap/errors.h"
#include "control/inifiletext.h"
#include "control/settingsupdate.h"

namespace HexMap {

namespace {

// Writes keys to an INI file through a single path: WriteInteger makes text for WriteString, which
// hands a list of one entry to WriteStrings. The constructor settles the full path once, and
// m_inConfigFolder goes with it to each SettingsUpdate.
bool HasFolder(const QString &fileName)
{
    // On Windows the native separator is a backslash, so both styles count; elsewhere the two
    // tests are the same.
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
    // Refused before anything is touched, the lock file included.
    for (const auto &[ident, value] : Entries) {
        // One unfit entry throws here, so the good ones beside it are not written either.
        if (!IsStorableEntry(Section, ident, value))
            throw EIniFileException(QDir::toNativeSeparators(m_fileName));
    }
    SettingsUpdate update(m_fileName, m_inConfigFolder);
    update.Lock();
    update.Prepare(Section, Entries);
    update.Stage(false);
    update.Publish();
}

void TIniFile::WriteInteger(const QString &Section, const QString &Ident, long Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

} // namespace HexMap
