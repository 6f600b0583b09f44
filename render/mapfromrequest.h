// SPDX-License-Identifier: MIT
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
    /// What the document's reader read but could not keep, and a picture
    /// left out.
    QStringList Warnings;
    /// The map shows a picture that could not be read: draw without it.
    bool PictureLeftOut = false;
};

/// The map the control would show with the request's settings: its grid,
/// layout and colours, the picture (which sets the grid, as the control's
/// picture mode does) and the --paint fills. Fills apply as PaintHex does:
/// not over a picture, not with the grid off, not on a frozen map. Raises
/// UsageError for a fill off the grid and what the picture reader raises.
MapSource MapFromRequest(const RenderRequest &request);

/// The map of a document file, with its reader's warnings. Raises
/// std::runtime_error when it cannot be read.
MapSource MapFromDocument(const QString &fileName, const HexMap::MapFileOptions &options);

/// The label settings the request gives, over the map's own style.
void ApplyLabelSettings(const RenderRequest &request, HexMap::Map &map);

/// Reads the background picture a document's map shows into Picture; one
/// that cannot be read (maps are often moved without their pictures) is
/// left out of the drawing with a warning naming the file. The map itself
/// keeps its picture, for a document written from it.
void ReadDocumentPicture(MapSource &source);

} // namespace HexMapRender
