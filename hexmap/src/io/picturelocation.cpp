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
    MapPicture picture = map.picture();
    const QString stored = pictureNameForDocument(picture.fileName, documentFile);
    if (stored == picture.fileName)
        return map;
    picture.fileName = stored;
    Map named = map;
    named.setPicture(picture);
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
