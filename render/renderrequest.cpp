// SPDX-License-Identifier: MIT
#include "renderrequest.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include "colorargument.h"
#include "hexmap/documentformat.h"
#include "lengthargument.h"
#include "messages.h"

namespace HexMapRender {

namespace {

// Option names, each followed by what its value is.
struct OptionText
{
    // Written without the leading dashes, as QCommandLineOption expects; OptionLabel adds them for
    // messages.
    const char *Name;
    const char *ValueName;
    // Kept untranslated; AddOptions passes it through Messages::tr when the parser is built.
    const char *Help;
};

// The table is constant data, so its texts are only marked for translation here. The "Messages"
// context has to match the class whose tr looks them up, or the translation is not found. Each
// name must also be spelt exactly as in ParseRenderArguments, which asks for options by name; a
// new row has no effect until it is read there too.
constexpr OptionText kOptions[] = {
    {"use-saved-map", "bool", QT_TRANSLATE_NOOP("Messages", "Freeze the map after the other settings (default false).")},
    {"map-grid-on", "bool", QT_TRANSLATE_NOOP("Messages", "Draw the hexes at all (default true).")},
    {"map-image-name", "file", QT_TRANSLATE_NOOP("Messages", "Background picture file (default Rome.bmp).")},
    {"no-map-image", "bool", QT_TRANSLATE_NOOP("Messages", "Plain background instead of the picture (default true).")},
    {"picture", "file", QT_TRANSLATE_NOOP("Messages", "Same as --map-image-name FILE --no-map-image false.")},
    {"hex-columns", "n", QT_TRANSLATE_NOOP("Messages", "Columns (default 8; a picture sets its own).")},
    {"hex-rows", "n", QT_TRANSLATE_NOOP("Messages", "Rows (default 8; a picture sets its own).")},
    {"hex-radius", "n", QT_TRANSLATE_NOOP("Messages", "Centre to left corner in pixels, odd goes up by one (default 30).")},
    {"hex-show-labels", "bool", QT_TRANSLATE_NOOP("Messages", "Write the column/row label in every hex (default false).")},
    {"hex-3d", "bool", QT_TRANSLATE_NOOP("Messages", "Bevel every hex (default true).")},
    {"hex-color", "color", QT_TRANSLATE_NOOP("Messages", "Hex fill in plain mode (default gray).")},
    {"back-color", "color", QT_TRANSLATE_NOOP("Messages", "Background (default teal).")},
    {"line-color", "color", QT_TRANSLATE_NOOP("Messages", "Hex edges (default black).")},
    {"font-color", "color", QT_TRANSLATE_NOOP("Messages", "Label text (default the window text colour).")},
    {"font", "family[,size]", QT_TRANSLATE_NOOP("Messages", "Label font, size in points.")},
    {"label-layout", "layout", QT_TRANSLATE_NOOP("Messages", "classic (one label a hex, as the control draws it) or number-and-name (the number "
                               "near the top edge, the name fitted in the middle); also over a --document's own.")},
    {"label-contrast", "way", QT_TRANSLATE_NOOP("Messages", "none, halo or auto-color: how number-and-name labels stand out on dark hexes; also "
                              "over a --document's own.")},
    {"minimum-name-scale", "share", QT_TRANSLATE_NOOP("Messages", "The smallest share of the label font a name shrinks to before it wraps, 0.1 to 1 "
                                    "(default 0.6); also over a --document's own.")},
    {"paint", "c,r=color", QT_TRANSLATE_NOOP("Messages", "Fill hex (c, r) in plain mode; may be repeated.")},
    {"document", "file", QT_TRANSLATE_NOOP("Messages", "Export this map file (.hexmap, or another format the library reads) instead of a "
                         "map made from the options above.")},
    {"format", "kind", QT_TRANSLATE_NOOP("Messages", "png, bmp, svg, pdf or hexmap: what to write (default: the output's extension).")},
    {"hex-size", "length", QT_TRANSLATE_NOOP("Messages", "The hex's size across the flats: 19mm, 0.75in, 54pt or 72px.")},
    {"dpi", "n", QT_TRANSLATE_NOOP("Messages", "Pixels per inch of PNG and BMP (default 96, or 300 with --hex-size).")},
    {"page", "size", QT_TRANSLATE_NOOP("Messages", "PDF pages: A4, A3, Letter, Legal or WxHmm (e.g. 200x300mm).")},
    {"orientation", "way", QT_TRANSLATE_NOOP("Messages", "portrait, landscape or auto: the one needing fewer pages (default).")},
    {"margin", "length", QT_TRANSLATE_NOOP("Messages", "Blank border of every page (default 10mm).")},
    {"overlap", "length", QT_TRANSLATE_NOOP("Messages", "How much of the map neighbouring pages share (default 0mm).")},
    {"title-at", "corner", QT_TRANSLATE_NOOP("Messages", "SVG and PDF: the map's title (its sheet's, else its name) in a corner beside the "
                           "map: top-left, top-right, bottom-left or bottom-right.")},
    {"legend-at", "corner", QT_TRANSLATE_NOOP("Messages", "SVG and PDF: a legend of the terrains, side features and symbols the map uses, in "
                            "that corner.")},
    {"scale-bar-at", "corner", QT_TRANSLATE_NOOP("Messages", "SVG and PDF: a scale bar (from the map's sheet: one hex is so many miles or km) "
                               "in that corner.")},
    {"compass-at", "corner", QT_TRANSLATE_NOOP("Messages", "SVG and PDF: a compass rose in that corner.")},
    {"look", "look", QT_TRANSLATE_NOOP("Messages", "classic (the control's pixels) or smooth (antialiased); default: classic at "
                     "one pixel a layout unit, smooth otherwise.")},
    {"hexjson-rows", "way", QT_TRANSLATE_NOOP("Messages", "up (the format's convention: the largest r on top; default) or down (the "
                            "smallest r on top, as earlier builds wrote): how HexJSON rows are read and "
                            "written.")},
    {"threads", "n", QT_TRANSLATE_NOOP("Messages", "Threads that draw bands of PNG and BMP (default: one a core, at most 8).")},
};

QString Quoted(const QString &text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString OptionLabel(const QString &name)
{
    return QStringLiteral("--") + name;
}

// Ignores case and surrounding spaces, so " Yes " counts as true. Anything outside the two word
// lists raises UsageError, including an empty value; the message quotes the text as it was typed,
// not the trimmed form.
bool ParseBool(const QString &name, const QString &text)
{
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("true") || value == QLatin1String("on") || value == QLatin1String("yes")
        || value == QLatin1String("1"))
        return true;
    if (value == QLatin1String("false") || value == QLatin1String("off") || value == QLatin1String("no")
        || value == QLatin1String("0"))
        return false;
    throw UsageError(Messages::tr("invalid value %1 for %2 (use true or false)")
                         .arg(Quoted(text), OptionLabel(name)).toStdString());
}

int ParseInt(const QString &name, const QString &text)
{
    bool ok = false;
    // toInt reads base 10 and reports failure for empty text, trailing characters and values that
    // do not fit an int, so "30px" and "99999999999" are both refused. Negative numbers pass;
    // callers that need a range check it themselves.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw UsageError(Messages::tr("invalid number %1 for %2")
                             .arg(Quoted(text), OptionLabel(name)).toStdString());
    return value;
}

// Turns the empty result of ParseColorArgument into a UsageError that names the option, so the
// colour options and --paint report a bad colour the same way.
HexMap::TColor ParseColor(const QString &name, const QString &text)
{
    if (const auto color = ParseColorArgument(text))
        return *color;
    throw UsageError(Messages::tr("invalid colour %1 for %2 (use a name or #rrggbb)")
                         .arg(Quoted(text), OptionLabel(name)).toStdString());
}

// Splits the optional size off the end: "Serif,12" becomes family "Serif" at 12 points, while
// "Serif" alone keeps the default font's size.
QFont ParseFont(const QString &text)
{
    QString family = text.trimmed();
    QFont font;
    // The last comma is the separator, so a family name may hold commas itself, but only if a size
    // follows: "A,B,12" gives the family "A,B", and "A,B" fails because "B" is not a number.
    const int comma = family.lastIndexOf(QLatin1Char(','));
    if (comma >= 0) {
        const int points = ParseInt(QStringLiteral("font"), family.mid(comma + 1));
        if (points <= 0)
            throw UsageError(Messages::tr("invalid font size in %1").arg(Quoted(text)).toStdString());
        font.setPointSize(points);
        family = family.left(comma).trimmed();
    }
    // Catches both an empty value and a size without a family, such as ",12".
    if (family.isEmpty())
        throw UsageError(Messages::tr("invalid font %1 for --font").arg(Quoted(text)).toStdString());
    font.setFamily(family);
    return font;
}

// Keeps the unit with the number rather than converting it, because a length in px can only become
// millimetres once the resolution is known. CheckRequest does that conversion for the margin and
// the overlap.
Length ParseLength(const QString &name, const QString &text, bool zeroAllowed)
{
    const std::optional<Length> length = ParseLengthArgument(text);
    if (!length)
        throw UsageError(Messages::tr("invalid length %1 for %2 (use a number and mm, in, pt or px)")
                             .arg(Quoted(text), OptionLabel(name)).toStdString());
    // A negative length is refused in either case; zeroAllowed only decides about 0. A margin or
    // overlap of 0 is meaningful, a hex size of 0 is not.
    if (length->value < 0 || (!zeroAllowed && length->value == 0))
        throw UsageError(Messages::tr("invalid length %1 for %2 (it must be more than 0)")
                             .arg(Quoted(text), OptionLabel(name)).toStdString());
    return *length;
}

QSizeF ParsePage(const QString &text)
{
    // Named sizes are tried first; only text that is not a known name is matched against the WxHmm
    // form.
    const QSizeF named = HexMap::namedPageSizeMm(text);
    if (named.isValid())
        return named;
    // Static, so the expression is compiled once. The unit is required and the first number is the
    // width: "200x300mm" and "200 X 300.5 mm" match, "200x300" does not.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d+\\.?\\d*)\\s*[xX]\\s*(\\d+\\.?\\d*)\\s*mm\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    // Reading the groups before testing the match is harmless: without a match they are empty and
    // convert to 0, which the check below refuses as well.
    const double width = match.captured(1).toDouble();
    const double height = match.captured(2).toDouble();
    // The form itself lets zero through, so "0x300mm" is caught by the width test.
    if (!match.hasMatch() || width <= 0 || height <= 0)
        throw UsageError(Messages::tr("invalid page %1 for --page (use A4, A3, Letter, Legal or WxHmm)")
                             .arg(Quoted(text)).toStdString());
    return QSizeF(width, height);
}

// Whether the option was given at all is not visible in the result, so CheckRequest is told that
// separately.
HexMap::PageOrientation ParseOrientation(const QString &text)
{
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("portrait"))
        return HexMap::PageOrientation::Portrait;
    if (value == QLatin1String("landscape"))
        return HexMap::PageOrientation::Landscape;
    if (value == QLatin1String("auto"))
        return HexMap::PageOrientation::Auto;
    throw UsageError(Messages::tr("invalid value %1 for --orientation (use portrait, landscape or auto)")
                         .arg(Quoted(text)).toStdString());
}

HexMap::ExportLook ParseLook(const QString &text)
{
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("classic"))
        return HexMap::ExportLook::Classic;
    if (value == QLatin1String("smooth"))
        return HexMap::ExportLook::Smooth;
    throw UsageError(Messages::tr("invalid value %1 for --look (use classic or smooth)")
                         .arg(Quoted(text)).toStdString());
}

// Shared by the four options that place a part beside the map, which is why the option's name is
// passed in for the message.
HexMap::SheetCorner ParseCorner(const QString &name, const QString &text)
{
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("top-left"))
        return HexMap::SheetCorner::TopLeft;
    if (value == QLatin1String("top-right"))
        return HexMap::SheetCorner::TopRight;
    if (value == QLatin1String("bottom-left"))
        return HexMap::SheetCorner::BottomLeft;
    if (value == QLatin1String("bottom-right"))
        return HexMap::SheetCorner::BottomRight;
    throw UsageError(Messages::tr("invalid value %1 for %2 (use top-left, top-right, bottom-left or "
                                  "bottom-right)")
                         .arg(Quoted(text), OptionLabel(name)).toStdString());
}

HexMap::MapStyle::LabelLayout ParseLabelLayout(const QString &text)
{
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("classic"))
        return HexMap::MapStyle::LabelLayout::Classic;
    if (value == QLatin1String("number-and-name"))
        return HexMap::MapStyle::LabelLayout::NumberAndName;
    throw UsageError(Messages::tr("invalid value %1 for --label-layout (use classic or number-and-name)")
                         .arg(Quoted(text)).toStdString());
}

HexMap::MapStyle::LabelContrast ParseLabelContrast(const QString &text)
{
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("none"))
        return HexMap::MapStyle::LabelContrast::None;
    if (value == QLatin1String("halo"))
        return HexMap::MapStyle::LabelContrast::Halo;
    if (value == QLatin1String("auto-color"))
        return HexMap::MapStyle::LabelContrast::AutoColor;
    throw UsageError(Messages::tr("invalid value %1 for --label-contrast (use none, halo or auto-color)")
                         .arg(Quoted(text)).toStdString());
}

double ParseNameScale(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !(value >= 0.1 && value <= 1))
        throw UsageError(Messages::tr("invalid value %1 for --minimum-name-scale (use a number from 0.1 to 1)")
                             .arg(Quoted(text)).toStdString());
    return value;
}

// Returns true for "down" and false for "up", the form hexJsonRowsDown takes. Other text is an
// error rather than a silent "up".
bool ParseRowsDown(const QString &text)
{
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("up") || value == QLatin1String("down"))
        return value == QLatin1String("down");
    throw UsageError(Messages::tr("invalid value %1 for --hexjson-rows (use up or down)")
                         .arg(Quoted(text)).toStdString());
}

HexMap::ExportFormat ParseFormat(const QString &text)
{
    const HexMap::ExportFormat format = HexMap::exportFormatNamed(text);
    // FromFileName doubles as the answer for an unknown name. Refusing it here means that a
    // request whose Format is not FromFileName was given --format, which OutputFormat and
    // WritesMapFile rely on.
    if (format == HexMap::ExportFormat::FromFileName)
        throw UsageError(Messages::tr("invalid format %1 for --format (use png, bmp, svg, pdf or hexmap)")
                             .arg(Quoted(text)).toStdString());
    return format;
}

// Takes "3,4=teal" apart into column 3, row 4 and the text "teal", which goes to ParseColor.
HexFill ParseFill(const QString &text)
{
    // A minus sign is accepted so that a negative position is read as a number; whether the hex
    // lies on the grid is decided in MapFromRequest, since a picture can change the grid's size.
    static const QRegularExpression form(QStringLiteral("^\\s*(-?\\d+)\\s*,\\s*(-?\\d+)\\s*=(.*)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        throw UsageError(Messages::tr("invalid value %1 for --paint (use C,R=COLOR)")
                             .arg(Quoted(text)).toStdString());
    // The groups hold only digits and a sign, but ParseInt can still refuse them when the number
    // does not fit an int.
    return {{ParseInt(QStringLiteral("paint"), match.captured(1)),
             ParseInt(QStringLiteral("paint"), match.captured(2))},
            ParseColor(QStringLiteral("paint"), match.captured(3))};
}

// Used for both the help text and the real parse, so the two list the same options. Call it once
// for each parser.
void AddOptions(QCommandLineParser &parser)
{
    // Lets a long option be written with one dash, so -dpi 300 means the same as --dpi 300 instead
    // of a run of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        Messages::tr("Show this help and exit.")));
    parser.addOption(QCommandLineOption(QStringLiteral("version"),
                                        Messages::tr("Show the program's version and exit.")));
    parser.addOption(QCommandLineOption(QStringLiteral("list-symbols"),
                                        Messages::tr("List the built-in symbols (id, category, name) and exit.")));
    parser.addOption(QCommandLineOption({QStringLiteral("q"), QStringLiteral("quiet")},
                                        Messages::tr("No progress bar.")));
    // The options above are plain switches; each one from the table takes a value, because a value
    // name is passed.
    for (const OptionText &option : kOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.Name), Messages::tr(option.Help),
                                            QString::fromLatin1(option.ValueName)));
    parser.addPositionalArgument(QStringLiteral("output"),
                                 Messages::tr("The file to write: .png, .bmp, .svg, .pdf or .hexmap; "
                                                "- for standard output (with --format)."));
}

// Settings that are each fine but do not go together.
void CheckRequest(const RenderRequest &request, bool orientationGiven)
{
    // The label layout, contrast and name scale are not among the settings tested, so they may be
    // combined with --document.
    if (!request.DocumentFile.isEmpty() && request.MapSettingsGiven())
        throw UsageError(Messages::tr("--document takes the map from the file; drop the options that make one").toStdString());
    const bool toStandardOutput = request.OutputFile == QLatin1String("-");
    const HexMap::ExportFormat format = request.OutputFormat();
    // FromFileName from OutputFormat means neither --format nor the extension named an export
    // format. That is still fine when the extension belongs to another map format the library can
    // write, which WritesMapFile tells.
    if (format == HexMap::ExportFormat::FromFileName && !request.WritesMapFile()) {
        if (toStandardOutput)
            throw UsageError(Messages::tr("writing to standard output (-) needs --format").toStdString());
        throw UsageError(Messages::tr("cannot write '%1': the output must end in .png, .bmp, .svg, "
                                        ".pdf or .hexmap (or give --format)")
                             .arg(request.OutputFile).toStdString());
    }
    // The corner parts are refused for other formats instead of being dropped without a word.
    if (!request.SheetParts.isEmpty() && format != HexMap::ExportFormat::Pdf
        && format != HexMap::ExportFormat::Svg)
        throw UsageError(Messages::tr("--title-at, --legend-at, --scale-bar-at and --compass-at apply to SVG "
                                      "and PDF output only").toStdString());
    // orientationGiven is a separate argument because Orientation has a value even when the user
    // gave none, unlike the optional page settings beside it.
    const bool pages = request.PageSize || request.Margin || request.Overlap || orientationGiven;
    if (pages && format != HexMap::ExportFormat::Pdf)
        throw UsageError(Messages::tr("--page, --orientation, --margin and --overlap apply to PDF output only").toStdString());
    // Without a page size there is nothing for these three to apply to. This runs after the format
    // test, so a PNG with --margin is told about PDF first.
    if ((request.Margin || request.Overlap || orientationGiven) && !request.PageSize)
        throw UsageError(Messages::tr("--orientation, --margin and --overlap need --page").toStdString());
    if (request.PageSize) {
        // Needed only for lengths in px; the result for mm, in and pt does not depend on the
        // resolution.
        const double dpi = request.EffectiveDpi();
        // When no margin is given the check uses 10 mm, and 0 mm for the overlap, the defaults the
        // help text states.
        const double margin = request.Margin ? request.Margin->millimetres(dpi) : 10;
        const double overlap = request.Overlap ? request.Overlap->millimetres(dpi) : 0;
        // The shorter side is tested because the page may be turned either way; what fits there
        // also fits along the longer side.
        const double shortSide = std::min(request.PageSize->width(), request.PageSize->height());
        // The margin is taken from both edges. On a 200x300mm page a margin of 100 mm uses up the
        // whole 200 and is refused.
        if (2 * margin >= shortSide)
            throw UsageError(Messages::tr("a margin of %1 mm leaves no room on a page %2 mm wide")
                                 .arg(margin).arg(shortSide).toStdString());
        // Compared with the printable part of the short side: a 200x300mm page with 10 mm margins
        // prints 180 mm, so an overlap of 180 mm is refused. Neighbouring pages would then share
        // everything they print and never move on across the map.
        if (overlap >= shortSide - 2 * margin)
            throw UsageError(Messages::tr("an overlap of %1 mm is as large as what a page prints (%2 mm)")
                                 .arg(overlap).arg(shortSide - 2 * margin).toStdString());
    }
}

} // namespace

QString RenderHelpText()
{
    // A parser of its own, used only to format the text; no arguments are parsed with it.
    QCommandLineParser parser;
    AddOptions(parser);
    parser.setApplicationDescription(
        Messages::tr("Exports a hex map, made from the options or read from a document, as PNG, BMP,\n"
                       "SVG, PDF or a .hexmap document, at a true size on paper when asked.\n"
                       "bool is true or false; color is a name (teal, clTeal) or #rrggbb;\n"
                       "a length is a number and a unit: mm, in, pt or px (pixels at --dpi)."));
    // The usage line names the program, not the path it was started by
    // (the line's first word is Qt's, and may be translated).
    QString text = parser.helpText();
    const QString path = QCoreApplication::arguments().value(0);
    // Searching for an empty path would succeed at position 0 and put the name in front of the
    // text, so an empty path counts as not found.
    const qsizetype at = path.isEmpty() ? -1 : text.indexOf(path);
    // Only a match before the first line break is replaced, which keeps the same text further
    // down, in an option's description, untouched.
    if (at >= 0 && at < text.indexOf(QLatin1Char('\n')))
        text.replace(at, path.size(), QStringLiteral("hexmap-render"));
    return text;
}

// Works in stages: the raw parse, the early exits, each option's own value, then the output name
// and the checks across options. The first fault found raises UsageError, so a returned request
// has passed all of them, except for the early exits.
RenderRequest ParseRenderArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    AddOptions(parser);
    // parse skips the first entry as the program's name, so one is put in front; otherwise the
    // first real argument would be lost. Unlike process, it returns on an error instead of ending
    // the program, and the error becomes a UsageError.
    if (!parser.parse(QStringList{QStringLiteral("hexmap-render")} + arguments))
        throw UsageError(parser.errorText().toStdString());

    RenderRequest request;
    // Help, version and the symbol list return before any value is converted and before an output
    // file is demanded. Help wins when several are given. An unknown option has already failed
    // above, even next to --help.
    if (parser.isSet(QStringLiteral("help"))) {
        request.HelpWanted = true;
        return request;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        request.VersionWanted = true;
        return request;
    }
    if (parser.isSet(QStringLiteral("list-symbols"))) {
        request.ListSymbolsWanted = true;
        return request;
    }
    // The last of a repeated setting wins, as on most command lines.
    const auto last = [&](const char *name) {
        // Call only for an option that is set: the list of values is empty otherwise, and
        // constLast needs at least one element.
        return parser.values(QString::fromLatin1(name)).constLast();
    };
    // The helpers from here on take the bare option name once, so the name looked up and the one
    // shown in an error message cannot differ.
    const auto given = [&](const char *name) { return parser.isSet(QString::fromLatin1(name)); };
    const auto boolOf = [&](const char *name) { return ParseBool(QString::fromLatin1(name), last(name)); };
    const auto intOf = [&](const char *name) { return ParseInt(QString::fromLatin1(name), last(name)); };
    const auto colorOf = [&](const char *name) { return ParseColor(QString::fromLatin1(name), last(name)); };

    // Each setting is stored only when given. MapSettingsGiven depends on an unset option staying
    // empty, and the defaults are filled in later, by MapFromRequest.
    if (given("use-saved-map")) request.UseSavedMap = boolOf("use-saved-map");
    if (given("map-grid-on")) request.MapGridOn = boolOf("map-grid-on");
    if (given("map-image-name")) request.MapImageName = last("map-image-name");
    if (given("no-map-image")) request.NoMapImage = boolOf("no-map-image");
    // Read after --map-image-name and --no-map-image so that it overrides both, whatever their
    // order on the command line.
    if (given("picture")) {
        request.MapImageName = last("picture");
        request.NoMapImage = false;
    }
    if (given("hex-columns")) request.HexColumns = intOf("hex-columns");
    if (given("hex-rows")) request.HexRows = intOf("hex-rows");
    if (given("hex-radius")) request.HexRadius = intOf("hex-radius");
    if (given("hex-show-labels")) request.HexShowLabels = boolOf("hex-show-labels");
    if (given("hex-3d")) request.Hex3d = boolOf("hex-3d");
    if (given("hex-color")) request.HexColor = colorOf("hex-color");
    if (given("back-color")) request.BackColor = colorOf("back-color");
    if (given("line-color")) request.LineColor = colorOf("line-color");
    if (given("font-color")) request.FontColor = colorOf("font-color");
    if (given("font")) request.LabelFont = ParseFont(last("font"));
    if (given("label-layout")) request.LabelLayout = ParseLabelLayout(last("label-layout"));
    if (given("label-contrast")) request.LabelContrast = ParseLabelContrast(last("label-contrast"));
    if (given("minimum-name-scale")) request.MinimumNameScale = ParseNameScale(last("minimum-name-scale"));
    // The one option whose repeats all count. They are kept in the order given, which decides the
    // colour when a hex is named twice.
    for (const QString &fill : parser.values(QStringLiteral("paint")))
        request.Fills.append(ParseFill(fill));
    const auto lengthOf = [&](const char *name, bool zeroAllowed) {
        return ParseLength(QString::fromLatin1(name), last(name), zeroAllowed);
    };
    // ParseInt lets negative numbers through, so the three sizes are checked here. Zero is
    // accepted. The given test also guards the dereference of a setting that may be empty.
    if (given("hex-columns") && *request.HexColumns < 0)
        throw UsageError(Messages::tr("invalid number for --hex-columns (use 0 or more)").toStdString());
    if (given("hex-rows") && *request.HexRows < 0)
        throw UsageError(Messages::tr("invalid number for --hex-rows (use 0 or more)").toStdString());
    if (given("hex-radius") && *request.HexRadius < 0)
        throw UsageError(Messages::tr("invalid number for --hex-radius (use 0 or more)").toStdString());

    if (given("document")) request.DocumentFile = last("document");
    if (given("format")) request.Format = ParseFormat(last("format"));
    if (given("hex-size")) request.HexSize = lengthOf("hex-size", false);
    if (given("dpi")) {
        bool ok = false;
        const double dpi = last("dpi").trimmed().toDouble(&ok);
        // The comparison is negated to refuse "nan" as well, and the upper limit also stops "inf".
        if (!ok || !(dpi > 0) || dpi > 100000)
            throw UsageError(Messages::tr("invalid value %1 for --dpi (use a number from 1 to 100000)")
                                 .arg(Quoted(last("dpi"))).toStdString());
        request.Dpi = dpi;
    }
    if (given("page")) request.PageSize = ParsePage(last("page"));
    if (given("orientation")) request.Orientation = ParseOrientation(last("orientation"));
    // Zero is allowed for the margin and the overlap, but not for the hex size above.
    if (given("margin")) request.Margin = lengthOf("margin", true);
    if (given("overlap")) request.Overlap = lengthOf("overlap", true);
    if (given("look")) request.Look = ParseLook(last("look"));
    const auto cornerOf = [&](const char *name) {
        return ParseCorner(QString::fromLatin1(name), last(name));
    };
    if (given("title-at")) request.SheetParts.title = cornerOf("title-at");
    if (given("legend-at")) request.SheetParts.legend = cornerOf("legend-at");
    if (given("scale-bar-at")) request.SheetParts.scaleBar = cornerOf("scale-bar-at");
    if (given("compass-at")) request.SheetParts.compass = cornerOf("compass-at");
    if (given("hexjson-rows")) request.FileOptions.hexJsonRowsDown = ParseRowsDown(last("hexjson-rows"));
    if (given("threads")) {
        request.Threads = intOf("threads");
        // Tested only when the option is given; otherwise Threads keeps the value the request
        // starts with.
        if (request.Threads < 1 || request.Threads > 256)
            throw UsageError(Messages::tr("invalid number for --threads (use 1 to 256)").toStdString());
    }
    request.Quiet = given("quiet");

    // A lone "-" is not an option to Qt's parser, so it arrives here like a file name;
    // CheckRequest then asks for --format.
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        throw UsageError(Messages::tr("no output file given (see --help)").toStdString());
    if (positional.size() > 1)
        throw UsageError(Messages::tr("more than one output file: %1")
                             .arg(positional.join(QLatin1Char(' '))).toStdString());
    request.OutputFile = positional.constFirst();
    // Must come last, since the checks need the output name as well as the format and the page
    // settings.
    CheckRequest(request, parser.isSet(QStringLiteral("orientation")));
    return request;
}

bool RenderRequest::MapSettingsGiven() const
{
    // Tests whether a setting was given, not its value: --hex-3d true counts even though true is
    // the default. A new option that shapes the made map has to be added here, or --document would
    // accept it and then ignore it.
    return UseSavedMap || MapGridOn || MapImageName || NoMapImage || HexColumns || HexRows || HexRadius
        || HexShowLabels || Hex3d || HexColor || BackColor || LineColor || FontColor || LabelFont
        || !Fills.isEmpty();
}

bool RenderRequest::WritesMapFile() const
{
    // True only if no --format was given, the extension is not one of the export formats, and the
    // library lists it as a writable map format. The suffix is lowered first, so the extension's
    // case does not matter.
    return Format == HexMap::ExportFormat::FromFileName
        && HexMap::exportFormatForFileName(OutputFile) == HexMap::ExportFormat::FromFileName
        && HexMap::writableMapFormats().contains(QFileInfo(OutputFile).suffix().toLower());
}

HexMap::ExportFormat RenderRequest::OutputFormat() const
{
    // An explicit --format beats the extension: png with an output named map.pdf gives PNG.
    // Otherwise the extension decides, and FromFileName comes back when it names no export format,
    // so callers have to handle that value.
    if (Format != HexMap::ExportFormat::FromFileName)
        return Format;
    return HexMap::exportFormatForFileName(OutputFile);
}

} // namespace HexMapRender
