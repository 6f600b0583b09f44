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

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <hexmap/errors.h>
#include <hexmap/tinifile.h>

namespace {

void Silence(QtMsgType, const QMessageLogContext &, const QString &) {}

using Keys = QMap<QByteArray, QByteArray>;          // lower-case key -> value
using Sections = QMap<QByteArray, Keys>;            // lower-case name -> keys

QList<QByteArray> Lines(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

bool Printable(const QByteArray &text)
{
    for (char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

std::optional<QByteArray> SectionName(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith('[') || !trimmed.contains(']'))
        return std::nullopt;
    return trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed().toLower();
}

// Reads sections the way a settings reader does: the first section of a
// name and the first key of a name in it count.
Sections Read(const QByteArray &text)
{
    Sections sections;
    std::optional<QByteArray> current;
    QList<QByteArray> seen;
    for (const QByteArray &line : Lines(text)) {
        if (const auto name = SectionName(line)) {
            current = seen.contains(*name) ? std::optional<QByteArray>() : name;
            seen.append(*name);
            if (current)
                sections[*current];
            continue;
        }
        const int equals = line.indexOf('=');
        if (!current || equals <= 0)
            continue;
        const QByteArray key = line.left(equals).trimmed().toLower();
        Keys &keys = sections[*current];
        if (!key.isEmpty() && !keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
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
    qInstallMessageHandler(Silence);
    SettingsPath(); // made before the exit handler, so destroyed after it
    std::atexit(RemoveSettingsFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray before(reinterpret_cast<const char *>(data), qsizetype(size));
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
        std::abort(); // a writable file must take the update
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const Sections after = Read(file.readAll());
    const Keys options = after.value("options");
    if (options.value("imagename") != imageName.toUtf8()
        || options.value("hexcolumns") != QByteArray::number(columns)
        || options.value("hexrows") != "8" || options.value("hexradius") != "30")
        std::abort();

    if (WellFormed(before)) {
        const Sections old = Read(before);
        for (auto section = old.cbegin(); section != old.cend(); ++section) {
            const Keys now = after.value(section.key());
            for (auto key = section->cbegin(); key != section->cend(); ++key) {
                const bool written = section.key() == "options"
                    && (key.key() == "imagename" || key.key() == "hexcolumns"
                        || key.key() == "hexrows" || key.key() == "hexradius");
                if (!written && now.value(key.key()) != key.value())
                    std::abort();
            }
        }
    }
    return 0;
}
