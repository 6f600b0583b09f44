// SPDX-License-Identifier: MIT
#include "mapfromrequest.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <stdexcept>

#include "hexmap/colors.h"
#include "hexmap/documentformat.h"
#include "hexmap/exportmap.h"
#include "hexmap/picturefile.h"
#include "messages.h"

namespace HexMapRender {

namespace {

// The control's grid for a picture: as many whole hexes as fit across and
// down.
QPoint GridForPicture(QSize picture, const HexMap::HexLayout &layout)
{
    // An invalid layout gives a 0 x 0 grid here, so no division runs on its pitches.
    if (!layout.isValid())
        return QPoint();
    // Casting to int drops a hex that only partly fits: a picture 200 pixels wide over a column
    // pitch of 45 gives 4 columns (4.44 cut down). A picture smaller than one pitch gives 0.
    return QPoint(int(picture.width() / layout.columnPitch()), int(picture.height() / layout.rowPitch()));
}

} // namespace

MapSource MapFromRequest(const RenderRequest &request)
{
    MapSource source;
    const HexMap::HexLayout layout = HexMap::HexLayout::classic(request.HexRadius.value_or(30));
    int columns = request.HexColumns.value_or(8);
    int rows = request.HexRows.value_or(8);

    HexMap::MapStyle style;
    // Settings the request leaves out fall back to a value given here, or, for the three colours
    // tested with if, to what MapStyle starts with.
    style.labelFont = request.LabelFont.value_or(QGuiApplication::font());
    style.labelColor = HexMap::ToQColor(request.FontColor.value_or(HexMap::clWindowText));
    if (request.HexColor) style.hexColor = HexMap::ToQColor(*request.HexColor);
    if (request.BackColor) style.backgroundColor = HexMap::ToQColor(*request.BackColor);
    if (request.LineColor) style.lineColor = HexMap::ToQColor(*request.LineColor);
    style.bevel = request.Hex3d.value_or(true);
    style.showLabels = request.HexShowLabels.value_or(false);
    style.gridOn = request.MapGridOn.value_or(true);

    // The picture is read only when it is shown: a plain map never needs it.
    const bool pictureShown = !request.NoMapImage.value_or(true);
    HexMap::MapPicture picture;
    if (pictureShown) {
        const QString name = request.MapImageName.value_or(QStringLiteral("Rome.bmp"));
        HexMap::PictureReadError error;
        source.Picture = HexMap::readPictureFile(name, &error);
        // A null image means the read failed. Unlike ReadDocumentPicture, which goes on without
        // the picture, this stops the export.
        if (source.Picture.isNull())
            throw std::runtime_error(error.message().toStdString());
        // Stored as an absolute path, so the map's picture name does not depend on the folder the
        // program was started in.
        picture.fileName = QFileInfo(name).absoluteFilePath();
        picture.visible = true;
        const QPoint grid = GridForPicture(source.Picture.size(), layout);
        // The picture's grid replaces any HexColumns and HexRows in the request, and the fills
        // below are checked against it.
        columns = grid.x();
        rows = grid.y();
    }

    source.Map = HexMap::Map(columns, rows, layout);
    source.Map.setStyle(style);
    source.Map.setPicture(picture);

    const bool fillsApply = style.gridOn && !pictureShown && !request.UseSavedMap.value_or(false);
    for (const HexFill &fill : request.Fills) {
        const QPoint columnRow(fill.Hex.X, fill.Hex.Y);
        // The bounds check comes before the fillsApply test, so a fill off the grid is an error
        // even when no fills would be drawn.
        if (!source.Map.contains(columnRow))
            throw UsageError(Messages::tr("--paint %1,%2 is off the %3 x %4 grid")
                                 .arg(columnRow.x()).arg(columnRow.y()).arg(columns).arg(rows)
                                 .toStdString());
        if (!fillsApply)
            continue;
        // The cell is copied, changed and put back, so its other contents stay. When two fills
        // name the same hex, the later one wins.
        HexMap::Cell cell = source.Map.cell(columnRow);
        cell.fill = HexMap::ToQColor(fill.Color);
        source.Map.setCell(columnRow, cell);
    }
    return source;
}

void ApplyLabelSettings(const RenderRequest &request, HexMap::Map &map)
{
    // Works on a copy of the style and sets it back whole; a setting the request lacks keeps the
    // map's own value.
    HexMap::MapStyle style = map.style();
    if (request.LabelLayout) style.labelLayout = *request.LabelLayout;
    if (request.LabelContrast) style.labelContrast = *request.LabelContrast;
    if (request.MinimumNameScale) style.minimumNameScale = *request.MinimumNameScale;
    map.setStyle(style);
}

MapSource MapFromDocument(const QString &fileName, const HexMap::MapFileOptions &options)
{
    HexMap::MapReadResult read = HexMap::readMapFile(fileName, options);
    if (!read.ok())
        throw std::runtime_error(Messages::tr("cannot read %1: %2").arg(fileName, read.errorString)
                                     .toStdString());
    MapSource source;
    source.Map = read.map;
    // Only the folder is noted here; ReadDocumentPicture needs it later to find the picture, so it
    // must run on the source this returns.
    source.PictureFolder = QFileInfo(fileName).absolutePath();
    source.Warnings = read.warnings;
    return source;
}

void ReadDocumentPicture(MapSource &source)
{
    QString error;
    source.Picture = HexMap::readMapPicture(source.Map, source.PictureFolder, &error);
    // The error text, not a null Picture, decides whether a warning is due.
    if (error.isEmpty())
        return;
    source.Warnings.append(Messages::tr("background picture %1 left out: %2")
                               .arg(source.Map.picture().fileName, error));
    source.PictureLeftOut = true;
}

} // namespace HexMapRender
