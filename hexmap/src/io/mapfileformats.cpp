/*
 * Chooses how a map is read and written by the extension of its file name. Small adapters bring
 * the format functions, which differ in their parameters, to a common shape, and a static table
 * pairs them with an extension. The lookup returns a pointer into that table, or null. The hexmap
 * and hexjson entries write to a device; the tmx entry has a null device writer and takes a file
 * name instead, so a caller must check which writer is set.
 */
#include "mapfileformats.h"

#include <QFile>
#include <QFileInfo>

#include "hexmap/hexjsonformat.h"
#include "hexmap/tmxformat.h"
#include "formats/boundedfileread.h"
#include "io/boundedread.h"

namespace HexMap {

namespace {

bool writeHexMap(const Map &map, QIODevice &device, QString *errorString, QStringList *)
{
    return writeHexMapDocument(map, device, errorString);
}

MapReadResult readHexMap(QIODevice &device, const QString &)
{
    return readHexMapDocument(device);
}

MapReadResult readHexJsonDevice(QIODevice &device, const QString &)
{
    QByteArray json;
    if (readAtMost(device, hexJsonMaximumFileBytes, &json) == BoundedRead::Failed) {
        MapReadResult result;
        result.errorString = device.errorString();
        return result;
    }
    return readHexJson(json); // says so when there was more than the limit
}

bool writeHexJsonDevice(const Map &map, QIODevice &device, QString *errorString,
                        QStringList *warnings)
{
    const QByteArray json = writeHexJson(map, HexJsonOptions(), errorString, warnings);
    // An empty array means the conversion failed; a write that took fewer bytes than offered
    // counts as failure too.
    return !json.isEmpty() && device.write(json) == json.size();
}

bool writeTmxNamed(const Map &map, const QString &fileName, QString *errorString,
                   QStringList *warnings)
{
    return writeTmxFile(map, fileName, TmxWriteOptions(), errorString, warnings);
}

} // namespace

const QVector<MapFileFormat> &mapFileFormats()
{
    static const QVector<MapFileFormat> formats{
        {QStringLiteral("hexmap"), readHexMap, writeHexMap},
        // TMX reads tileset pictures beside the file and writes one there.
        {QStringLiteral("tmx"), readTmx, nullptr, writeTmxNamed},
        {QStringLiteral("hexjson"), readHexJsonDevice, writeHexJsonDevice},
    };
    return formats;
}

const MapFileFormat *mapFileFormatFor(const QString &fileName)
{
    // suffix() is what follows the last dot: "a.b.TMX" gives "tmx". A name without a dot gives an
    // empty string, which matches no entry.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const MapFileFormat &format : mapFileFormats())
        if (format.extension == extension)
            return &format;
    return nullptr;
}

} // namespace HexMap
