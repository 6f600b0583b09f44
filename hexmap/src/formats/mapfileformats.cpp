// SPDX-License-Identifier: MIT
#include "mapfileformats.h"

#include <QFile>
#include <QFileInfo>

#include "hexmap/hexjsonformat.h"
#include "hexmap/tmxformat.h"
#include "formats/boundedfileread.h"
#include "io/boundedread.h"

namespace HexMap {

namespace {

// Gives the built-in map formats one common shape, so that a caller can pick an entry from a table
// and call its functions without knowing the format. The small functions here adapt each format's
// own reader and writer, passing on what it needs from the context and ignoring the rest. Formats
// differ in how they write: to an open device, or by file name.
MapReadResult readHexMap(QIODevice &device, const MapFileContext &)
{
    return readHexMapDocument(device);
}

bool writeHexMap(const Map &map, QIODevice &device, const MapFileContext &, QString *errorString,
                 QStringList *)
{
    return writeHexMapDocument(map, device, errorString);
}

// The one place where the general row setting becomes HexJSON's own, so reading and writing agree
// on the direction.
HexJsonOptions hexJsonOptions(const MapFileOptions &options)
{
    HexJsonOptions hexJson;
    hexJson.rows = options.hexJsonRowsDown ? HexJsonOptions::Rows::Down : HexJsonOptions::Rows::Up;
    return hexJson;
}

MapReadResult readHexJsonDevice(QIODevice &device, const MapFileContext &context)
{
    QByteArray json;
    if (readAtMost(device, hexJsonMaximumFileBytes, &json) == BoundedRead::Failed) {
        MapReadResult result;
        result.errorString = device.errorString();
        return result;
    }
    return readHexJson(json, hexJsonOptions(context.options)); // says so when there was more than the limit
}

bool writeHexJsonDevice(const Map &map, QIODevice &device, const MapFileContext &context,
                        QString *errorString, QStringList *warnings)
{
    const QByteArray json = writeHexJson(map, hexJsonOptions(context.options), errorString, warnings);
    // An empty array is how writeHexJson reports failure. A device that takes fewer bytes than
    // given counts as a failure too.
    return !json.isEmpty() && device.write(json) == json.size();
}

// TMX reads tileset pictures beside the file and writes one there.
MapReadResult readTmxIn(QIODevice &device, const MapFileContext &context)
{
    return readTmx(device, context.folder);
}

// Takes a name instead of a device, because the pictures need a folder to go to.
bool writeTmxNamed(const Map &map, const QString &fileName, const MapFileOptions &,
                   QString *errorString, QStringList *warnings)
{
    return writeTmxFile(map, fileName, TmxWriteOptions(), errorString, warnings);
}

} // namespace

const QVector<MapFormatEntry> &builtInMapFormats()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. An empty slot means the format lacks that way of writing: tmx has no device writer,
    // the other two no writer by name.
    static const QVector<MapFormatEntry> formats{
        {QStringLiteral("hexmap"), readHexMap, writeHexMap, {}},
        {QStringLiteral("tmx"), readTmxIn, {}, writeTmxNamed},
        {QStringLiteral("hexjson"), readHexJsonDevice, writeHexJsonDevice, {}},
    };
    return formats;
}

} // namespace HexMap
