// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

#include "hexmap/documentformat.h"
#include "hexmap/exportmap.h"
#include "hexmap/mapstyle.h"
#include "hexmap/types.h"
#include "lengthargument.h"

namespace HexMapRender {

/// Bad input on the command line (exit status 2); what() is the one-line
/// message.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// One --paint C,R=COLOR.
struct HexFill
{
    HexMap::TPoint Hex;
    HexMap::TColor Color = HexMap::clBlack;
};

/// What to render and where to write it. Settings left unset keep the
/// control's defaults.
struct RenderRequest
{
    std::optional<bool> UseSavedMap;
    std::optional<bool> MapGridOn;
    std::optional<QString> MapImageName;
    std::optional<bool> NoMapImage;
    std::optional<int> HexColumns;
    std::optional<int> HexRows;
    std::optional<int> HexRadius;
    std::optional<bool> HexShowLabels;
    std::optional<bool> Hex3d;
    std::optional<HexMap::TColor> HexColor;
    std::optional<HexMap::TColor> BackColor;
    std::optional<HexMap::TColor> LineColor;
    std::optional<HexMap::TColor> FontColor;
    std::optional<QFont> LabelFont;
    /// How labels are laid out; unlike the settings above these apply to a
    /// --document's map too, over its own style.
    std::optional<HexMap::MapStyle::LabelLayout> LabelLayout;
    std::optional<HexMap::MapStyle::LabelContrast> LabelContrast;
    std::optional<double> MinimumNameScale;
    QList<HexFill> Fills;

    /// A map file to export instead of a map made from the settings above.
    QString DocumentFile;
    /// From --format; FromFileName takes the output's extension.
    HexMap::ExportFormat Format = HexMap::ExportFormat::FromFileName;
    std::optional<Length> HexSize;
    std::optional<double> Dpi;
    /// Portrait page size in millimetres.
    std::optional<QSizeF> PageSize;
    HexMap::PageOrientation Orientation = HexMap::PageOrientation::Auto;
    std::optional<Length> Margin;
    std::optional<Length> Overlap;
    HexMap::ExportLook Look = HexMap::ExportLook::Automatic;
    /// The title, legend, scale bar and compass round the map.
    HexMap::SheetParts SheetParts;
    int Threads = 0;
    /// How map files are read (--document) and written (.hexjson output).
    HexMap::MapFileOptions FileOptions;
    bool Quiet = false;

    /// "-" for standard output.
    QString OutputFile;
    bool HelpWanted = false;
    bool VersionWanted = false;
    bool ListSymbolsWanted = false;

    /// Whether any setting that shapes a map was given (they do not mix
    /// with --document).
    bool MapSettingsGiven() const;
    /// Whether the output is a map file of another tool's format (.tmx,
    /// .hexjson), written by readMapFile's counterpart rather than exported.
    bool WritesMapFile() const;
    /// --dpi, else 300 with --hex-size (a size on paper asks for print) and
    /// 96 without (one pixel a layout unit, the control's pixels).
    double EffectiveDpi() const { return Dpi ? *Dpi : HexSize ? 300.0 : 96.0; }
    /// The format written: --format, else the output's extension.
    HexMap::ExportFormat OutputFormat() const;
};

/// Reads the arguments (without the program name). Raises UsageError.
RenderRequest ParseRenderArguments(const QStringList &arguments);

/// The text --help prints.
QString RenderHelpText();

} // namespace HexMapRender
