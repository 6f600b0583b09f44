#pragma once

#include <QImage>
#include <QString>

#include "renderrequest.h"

namespace HexMap {
class THexMap;
}

namespace HexMapRender {

/// Hands the request's settings to the control through its accessors, then
/// fills the requested hexes. Raises what the control raises (a picture that
/// cannot be read, a map too large).
void ApplyRequest(HexMap::THexMap &map, const RenderRequest &request);

/// Writes image as BMP or PNG, chosen by the file's extension. Raises
/// UsageError for another extension or an empty map, and EFCreateError when
/// the file cannot be written.
void WriteMapPicture(const QImage &image, const QString &fileName);

} // namespace HexMapRender
