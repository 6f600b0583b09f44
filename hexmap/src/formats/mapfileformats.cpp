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

MapReadResult readHexMap(QIODevice &device, const QString &, const MapFileOptions &)
{
    return readHexMapDocument(device);
}

bool writeHexMap(const Map &map, QIODevice &device, const MapFileOptions &, QString *errorString,
                 QStringList *)
{
    return writeHexMapDocument(map, device, errorString);
}

HexJsonOptions hexJsonOptions(const MapFileOptions &options)
{
    HexJsonOptions hexJson;
    hexJson.rows = options.hexJsonRowsDown ? HexJsonOptions::Rows::Down : HexJsonOptions::Rows::Up;
    return hexJson;
}

MapReadResult readHexJsonDevice(QIODevice &device, const QString &, const MapFileOptions &options)
{
    QByteArray json;
    if (readAtMost(device, hexJsonMaximumFileBytes, &json) == BoundedRead::Failed) {
        MapReadResult result;
        result.errorString = device.errorString();
        return result;
    }
    return readHexJson(json, hexJsonOptions(options)); // says so when there was more than the limit
}

bool writeHexJsonDevice(const Map &map, QIODevice &device, const MapFileOptions &options,
                        QString *errorString, QStringList *warnings)
{
    const QByteArray json = writeHexJson(map, hexJsonOptions(options), errorString, warnings);
    return !json.isEmpty() && device.write(json) == json.size();
}

// TMX reads tileset pictures beside the file and writes one there.
MapReadResult readTmxIn(QIODevice &device, const QString &folder, const MapFileOptions &)
{
    return readTmx(device, folder);
}

bool writeTmxNamed(const Map &map, const QString &fileName, const MapFileOptions &,
                   QString *errorString, QStringList *warnings)
{
    return writeTmxFile(map, fileName, TmxWriteOptions(), errorString, warnings);
}

} // namespace

const QVector<MapFileFormat> &mapFileFormats()
{
    static const QVector<MapFileFormat> formats{
        {QStringLiteral("hexmap"), readHexMap, writeHexMap},
        {QStringLiteral("tmx"), readTmxIn, nullptr, writeTmxNamed},
        {QStringLiteral("hexjson"), readHexJsonDevice, writeHexJsonDevice},
    };
    return formats;
}

const MapFileFormat *mapFileFormatFor(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const MapFileFormat &format : mapFileFormats())
        if (format.extension == extension)
            return &format;
    return nullptr;
}

} // namespace HexMap
