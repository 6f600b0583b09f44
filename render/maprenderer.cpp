#include "maprenderer.h"

#include <QFileInfo>
#include <QImageWriter>

#include "hexmap/errors.h"
#include "hexmap/thexmap.h"
#include "io/stagedwrite.h"

namespace HexMapRender {

void ApplyRequest(HexMap::THexMap &map, const RenderRequest &request)
{
    // The label font first, so the renders below already use it. The
    // picture's name before the mode, so the picture is read once.
    if (request.LabelFont)
        map.setFont(*request.LabelFont);
    if (request.FontColor) map.SetFontColor(*request.FontColor);
    if (request.MapImageName) map.SetMapImageName(*request.MapImageName);
    if (request.NoMapImage) map.SetNoMapImage(*request.NoMapImage);
    if (request.HexRadius) map.SetHexRadius(*request.HexRadius);
    if (request.HexColumns) map.SetHexColumns(*request.HexColumns);
    if (request.HexRows) map.SetHexRows(*request.HexRows);
    if (request.HexShowLabels) map.SetHexShowLabels(*request.HexShowLabels);
    if (request.Hex3d) map.SetHex3d(*request.Hex3d);
    if (request.HexColor) map.SetHexColor(*request.HexColor);
    if (request.BackColor) map.SetBackColor(*request.BackColor);
    if (request.LineColor) map.SetLineColor(*request.LineColor);
    if (request.MapGridOn) map.SetMapGridOn(*request.MapGridOn);
    // Freezing comes last: it keeps what the settings above rendered.
    if (request.UseSavedMap) map.SetUseSavedMap(*request.UseSavedMap);
    for (const HexFill &fill : request.Fills)
        map.PaintHex(fill.Color, HexMap::bsSolid, fill.Hex);
}

void WriteMapPicture(const QImage &image, const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix != QLatin1String("bmp") && suffix != QLatin1String("png"))
        throw UsageError(QStringLiteral("cannot write '%1': the output must end in .bmp or .png")
                             .arg(fileName).toStdString());
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        throw UsageError("the map is empty (0 x 0 pixels); nothing to write");

    // The library's staged write: a write cut short (a full disk, a file
    // size limit) fails the commit and leaves an earlier file as it was.
    HexMap::StagedWrite file(fileName);
    if (!file.open())
        throw HexMap::EFCreateError(fileName);
    QImageWriter writer(&file.device(), suffix.toLatin1());
    if (!writer.write(image) || !file.commit())
        throw HexMap::EFCreateError(fileName);
}

} // namespace HexMapRender
