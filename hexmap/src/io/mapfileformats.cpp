#include "mapfileformats.h"

#include <QFileInfo>

namespace HexMap {

namespace {

bool writeHexMap(const Map &map, QIODevice &device, QString *errorString, QStringList *)
{
    return writeHexMapDocument(map, device, errorString);
}

} // namespace

const QVector<MapFileFormat> &mapFileFormats()
{
    static const QVector<MapFileFormat> formats{
        {QStringLiteral("hexmap"), readHexMapDocument, writeHexMap},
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
