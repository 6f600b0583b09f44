// SPDX-License-Identifier: MIT
// The picture drawer: a picture layer's picture where its placement puts it.
#include "builtindrawers.h"

#include <QDir>
#include <QFileInfo>

#include "hexmap/imagecache.h"
#include "hexmap/layer.h"
#include "hexmap/map.h"

#include "pictureplacement.h"

namespace HexMap {

namespace {

// A relative name under folder; where that file is missing, the file of the
// same name in folder (a picture that moved with its map).
QString pictureFile(const QString &name, const QString &folder)
{
    if (QDir::isAbsolutePath(name) || folder.isEmpty())
        return name;
    const QString under = QDir(folder).filePath(name);
    if (QFileInfo::exists(under))
        return under;
    return QDir(folder).filePath(QFileInfo(name).fileName());
}

} // namespace

void PictureLayerDrawer::draw(QPainter &painter, const Map &map, int layerIndex, const QRectF &,
                              const LayerDrawContext &context)
{
    const PictureLayer layer(map.layer(layerIndex));
    MapPicture placement = layer.picture();
    if (placement.fileName.isEmpty())
        return;
    const QImage picture = context.images->file(pictureFile(placement.fileName, context.folder));
    // The layer's opacity is the picture's, and the renderer has set it.
    placement.opacity = 1;
    drawPlacedPicture(painter, placement, picture);
}

} // namespace HexMap
