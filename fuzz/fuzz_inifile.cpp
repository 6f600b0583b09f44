// SPDX-License-Identifier: MIT
// Puts arbitrary bytes in a settings file, then updates it the way SaveMap
// does. Whatever the file held, the four keys must afterwards read back with
// the values written; when the file was well formed, every other section and
// key must have survived unchanged. Anything else is a finding.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <hexmap/errors.h>
#include "control/tinifile.h"

#include "fuzzsetup.h"

namespace {

// Names compare without regard to case, so they are kept case-folded.
using Keys = QMap<QString, QByteArray>;   // key -> value as stored
using Sections = QMap<QString, Keys>;    // section -> its keys

// Lines end in CR LF, LF or a lone CR.
QList<QByteArray> Lines(const QByteArray &text)
{
    QByteArray unified = text;
    unified.replace("\r\n", "\n").replace('\r', '\n');
    return unified.split('\n');
}

bool Printable(const QByteArray &text)
{
    for (char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

// What a line says to a settings reader: UTF-8, byte order mark and
// surrounding white space ignored.
QString Meaning(const QByteArray &line)
{
    QString meaning = QString::fromUtf8(line);
    if (meaning.startsWith(QChar(0xFEFF)))
        meaning.remove(0, 1);
    return meaning.trimmed();
}

// Reads sections the way a settings reader does: a line starting with "["
// opens a section (named up to "]"); in it, "key=value" lines that are no
// comments. The first section of a name and the first key of a name in it
// count.
Sections Read(const QByteArray &text)
{
    Sections sections;
    std::optional<QString> current;
    QList<QString> seen;
    for (const QByteArray &line : Lines(text)) {
        const QString meaning = Meaning(line);
        if (meaning.startsWith(QLatin1Char('['))) {
            const qsizetype close = meaning.indexOf(QLatin1Char(']'));
            const QString name = meaning.mid(1, close < 0 ? -1 : close - 1).trimmed().toCaseFolded();
            current = seen.contains(name) ? std::optional<QString>() : std::optional<QString>(name);
            seen.append(name);
            if (current)
                sections[*current];
            continue;
        }
        const qsizetype equals = meaning.indexOf(QLatin1Char('='));
        if (!current || equals < 0 || meaning.startsWith(QLatin1Char(';')))
            continue;
        const QString key = meaning.left(equals).trimmed().toCaseFolded();
        Keys &keys = sections[*current];
        if (!keys.contains(key))
            keys.insert(key, line.mid(line.indexOf('=') + 1).trimmed());
    }
    return sections;
}

// Plain printable lines, every one a section header, a key=value pair inside
// a section, or blank; no name twice.
bool WellFormed(const QByteArray &text)
{
    bool inSection = false;
    QList<QByteArray> sectionNames;
    QList<QByteArray> keyNames;
    for (const QByteArray &line : Lines(text)) {
        if (!Printable(line))
            return false;
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith('[')) {
            if (!trimmed.endsWith(']') || trimmed.count('[') != 1 || trimmed.count(']') != 1)
                return false;
            const QByteArray name = trimmed.mid(1, trimmed.size() - 2).trimmed().toLower();
            if (name.isEmpty() || sectionNames.contains(name))
                return false;
            sectionNames.append(name);
            keyNames.clear();
            inSection = true;
            continue;
        }
        const int equals = trimmed.indexOf('=');
        if (!inSection || equals <= 0 || trimmed.startsWith(';'))
            return false;
        const QByteArray key = trimmed.left(equals).trimmed().toLower();
        if (key.isEmpty() || key.contains('[') || keyNames.contains(key))
            return false;
        keyNames.append(key);
    }
    return true;
}

QString SettingsPath()
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("hexmap-fuzz-%1.ini").arg(getpid()));
    return path;
}

void RemoveSettingsFile()
{
    QFile::remove(SettingsPath());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSetup::silenceMessages();
    SettingsPath(); // made before the exit handler, so destroyed after it
    std::atexit(RemoveSettingsFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray before = FuzzSetup::bytesOf(data, size);
    const QString path = SettingsPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(before) != before.size())
            std::abort();
    }

    const QString imageName = QStringLiteral("/maps/a map.bmp");
    const int columns = int(size % 1000) - 500; // negative values too
    try {
        HexMap::TIniFile ini(path);
        ini.WriteString(QStringLiteral("Options"), QStringLiteral("ImageName"), imageName);
        ini.WriteInteger(QStringLiteral("Options"), QStringLiteral("HexColumns"), columns);
        ini.WriteInteger(QStringLiteral("Options"), QStringLiteral("HexRows"), 8);
        ini.WriteInteger(QStringLiteral("Options"), QStringLiteral("HexRadius"), 30);
    } catch (const HexMap::EHexMapError &) {
        // A writable file must take the update, unless it is one the writer
        // refuses to edit: UTF-16 or UTF-32 text, or larger than 1 MiB.
        const bool refusable = before.startsWith("\xFF\xFE") || before.startsWith("\xFE\xFF")
            || before.contains('\0') || before.size() > 1024 * 1024;
        if (!refusable)
            std::abort();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != before)
            std::abort(); // refused, so untouched
        return 0;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const Sections after = Read(file.readAll());
    const Keys options = after.value(QStringLiteral("options"));
    if (options.value(QStringLiteral("imagename")) != imageName.toUtf8()
        || options.value(QStringLiteral("hexcolumns")) != QByteArray::number(columns)
        || options.value(QStringLiteral("hexrows")) != "8"
        || options.value(QStringLiteral("hexradius")) != "30")
        std::abort();

    if (WellFormed(before)) {
        const Sections old = Read(before);
        for (auto section = old.cbegin(); section != old.cend(); ++section) {
            const Keys now = after.value(section.key());
            for (auto key = section->cbegin(); key != section->cend(); ++key) {
                static const QStringList kWritten = {
                    QStringLiteral("imagename"), QStringLiteral("hexcolumns"),
                    QStringLiteral("hexrows"), QStringLiteral("hexradius")};
                const bool written = section.key() == QLatin1String("options")
                    && kWritten.contains(key.key());
                if (!written && now.value(key.key()) != key.value())
                    std::abort();
            }
        }
    }
    return 0;
}
