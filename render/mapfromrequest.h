#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "hexmap/map.h"
#include "renderrequest.h"

namespace HexMapRender {

/// The map an export draws, and the picture under it when there is one.
struct MapSource
{
    HexMap::Map Map;
    QImage Picture;
    /// Where a relative picture name of a document is looked up.
    QString PictureFolder;
    /// What the document's reader read but could not keep.
    QStringList Warnings;
};

/// The map the control would show with the request's settings: its grid,
/// layout and colours, the picture (which sets the grid, as the control's
/// picture mode does) and the --paint fills. Fills apply as PaintHex does:
/// not over a picture, not with the grid off, not on a frozen map. Raises
/// UsageError for a fill off the grid and what the picture reader raises.
MapSource MapFromRequest(const RenderRequest &request);

/// The map of a document file, with its reader's warnings. Raises
/// std::runtime_error when it cannot be read.
MapSource MapFromDocument(const QString &fileName);


} // namespace HexMapRender
