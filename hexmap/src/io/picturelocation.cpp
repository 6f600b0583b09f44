// SPDX-License-Identifier: MIT
#include "io/picturelocation.h"

#include <QDir>
#include <QFileInfo>

namespace HexMap {

QString pictureNameForDocument(const QString &pictureFile, const QString &documentFile)
{
    if (pictureFile.isEmpty() || !QFileInfo(pictureFile).isAbsolute())
        return pictureFile;
    // For a document /maps/a/doc.hexmap, the picture /maps/pics/p.png is stored as
    // "../pics/p.png".
    const QDir folder = QFileInfo(documentFile).absoluteDir();
    return QDir::fromNativeSeparators(folder.relativeFilePath(pictureFile));
}

namespace {

void nameTerrainImages(Map &map, const QString &documentFile)
{
    // The names are changed in a local list, which goes back to the map only when at least one
    // differs, so a map whose names already fit is not set again.
    QVector<Terrain> terrains = map.terrains();
    bool renamed = false;
    for (Terrain &terrain : terrains)
        for (TerrainImage &image : terrain.images) {
            const QString stored = pictureNameForDocument(image.image.fileName, documentFile);
            renamed = renamed || stored != image.image.fileName;
            image.image.fileName = stored;
        }
    if (renamed)
        map.setTerrains(terrains);
}

void nameSymbolSets(Map &map, const QString &documentFile)
{
    QVector<SymbolSetSource> sets = map.symbolSets();
    bool renamed = false;
    for (SymbolSetSource &set : sets) {
        // A set names a folder rather than a file, but the path is made relative in the same way.
        const QString stored = pictureNameForDocument(set.folder, documentFile);
        renamed = renamed || stored != set.folder;
        set.folder = stored;
    }
    if (renamed)
        map.setSymbolSets(sets);
}

void namePictureLayers(Map &map, const QString &documentFile)
{
    for (int index = 0; index < map.layerCount(); ++index) {
        if (map.layer(index).kind() != LayerKind::Picture)
            continue;
        PictureLayer layer(map.layer(index));
        MapPicture picture = layer.picture();
        const QString stored = pictureNameForDocument(picture.fileName, documentFile);
        // Layers whose name already fits are skipped, so replaceLayer runs only for a real change.
        if (stored == picture.fileName)
            continue;
        picture.fileName = stored;
        layer.setPicture(picture);
        map.replaceLayer(index, layer);
    }
}

void nameObjectImages(Map &map, const QString &documentFile)
{
    for (int index = 0; index < map.layerCount(); ++index) {
        // The ids and objects come from this local layer, while changeItem acts on the map itself.
        const Layer layer = map.layer(index);
        if (!layer.holdsItems())
            continue;
        const ItemLayer items(layer);
        for (const ItemId id : items.ids()) {
            if (items.itemType(id) != ItemType::Object)
                continue;
            MapObject object = items.object(id);
            const QString stored = pictureNameForDocument(object.image.fileName, documentFile);
            if (stored == object.image.fileName)
                continue;
            object.image.fileName = stored;
            map.changeItem(object);
        }
    }
}

} // namespace

Map withPictureNamedFor(const Map &map, const QString &documentFile)
{
    // The passes change this copy, and the caller's map keeps its own names. Each pass covers a
    // different kind of name.
    Map named = map;
    namePictureLayers(named, documentFile);
    nameTerrainImages(named, documentFile);
    nameSymbolSets(named, documentFile);
    nameObjectImages(named, documentFile);
    return named;
}

QString locatePictureFile(const QString &storedName, const QString &documentFolder)
{
    if (storedName.isEmpty())
        return QString();
    // An empty folder stands for the current working directory.
    const QDir folder(documentFolder.isEmpty() ? QDir::currentPath() : documentFolder);
    // cleanPath folds the "..": "../pics/p.png" in /maps/a becomes /maps/pics/p.png.
    const QString named = QFileInfo(storedName).isAbsolute()
        ? QDir::cleanPath(storedName)
        : QDir::cleanPath(folder.absoluteFilePath(storedName));
    if (QFileInfo::exists(named))
        return named;
    // Only the last part of the name is tried here: for "../pics/p.png" in /maps/a that is
    // /maps/a/p.png. When neither file exists, the result is the place the document names, so a
    // non-empty result is no proof that the file is there.
    const QString beside = folder.absoluteFilePath(QFileInfo(storedName).fileName());
    return QFileInfo::exists(beside) ? beside : named;
}

} // namespace HexMap
