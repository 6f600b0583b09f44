#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

#include "hexmap/types.h"

namespace HexMapRender {

/// Bad input on the command line; what() is the one-line message.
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
    QList<HexFill> Fills;
    QString OutputFile;
    bool HelpWanted = false;
};

/// Reads the arguments (without the program name). Raises UsageError.
RenderRequest ParseRenderArguments(const QStringList &arguments);

/// The text --help prints.
QString RenderHelpText();

} // namespace HexMapRender
