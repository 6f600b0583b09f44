// SPDX-License-Identifier: MIT
#include "io/picturelocation.h"

#include <QDir>
#include <QFileInfo>

namespace HexMap {

QString pictureNameForDocument(const QString &pictureFile, const QString &documentFile)
{
    if (pictureFile.isEmpty() || !QFileInfo(pictureFile).isAbsolute())
        return pictureFile;
    const QDir folder = QFileInfo(documentFile).absoluteDir();
    return QDir::fromNativeSeparators(folder.relativeFilePath(pictureFile));
}

Map withPictureNamedFor(const Map &map, const QString &documentFile)
{
    Map named = map;
    for (int index = 0; index < map.layerCount(); ++index) {
        if (map.layer(index).kind() != LayerKind::Picture)
            continue;
        PictureLayer layer(map.layer(index));
        MapPicture picture = layer.picture();
        const QString stored = pictureNameForDocument(picture.fileName, documentFile);
        if (stored == picture.fileName)
            continue;
        picture.fileName = stored;
        layer.setPicture(picture);
        named.replaceLayer(index, layer);
    }
    return named;
}

QString locatePictureFile(const QString &storedName, const QString &documentFolder)
{
    if (storedName.isEmpty())
        return QString();
    const QDir folder(documentFolder.isEmpty() ? QDir::currentPath() : documentFolder);
    const QString named = QFileInfo(storedName).isAbsolute()
        ? QDir::cleanPath(storedName)
        : QDir::cleanPath(folder.absoluteFilePath(storedName));
    if (QFileInfo::exists(named))
        return named;
    const QString beside = folder.absoluteFilePath(QFileInfo(storedName).fileName());
    return QFileInfo::exists(beside) ? beside : named;
}

} // namespace HexMap
