#include "renderrequest.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include "colorargument.h"

namespace HexMapRender {

namespace {

// Option names, each followed by what its value is.
struct OptionText
{
    const char *Name;
    const char *ValueName;
    const char *Help;
};

constexpr OptionText kOptions[] = {
    {"use-saved-map", "bool", "Freeze the map after the other settings (default false)."},
    {"map-grid-on", "bool", "Draw the hexes at all (default true)."},
    {"map-image-name", "file", "Background picture file (default Rome.bmp)."},
    {"no-map-image", "bool", "Plain background instead of the picture (default true)."},
    {"picture", "file", "Same as --map-image-name FILE --no-map-image false."},
    {"hex-columns", "n", "Columns (default 8; a picture sets its own)."},
    {"hex-rows", "n", "Rows (default 8; a picture sets its own)."},
    {"hex-radius", "n", "Centre to left corner in pixels, odd goes up by one (default 30)."},
    {"hex-show-labels", "bool", "Write the column/row label in every hex (default false)."},
    {"hex-3d", "bool", "Bevel every hex (default true)."},
    {"hex-color", "color", "Hex fill in plain mode (default gray)."},
    {"back-color", "color", "Background (default teal)."},
    {"line-color", "color", "Hex edges (default black)."},
    {"font-color", "color", "Label text (default the window text colour)."},
    {"font", "family[,size]", "Label font, size in points."},
    {"paint", "c,r=color", "Fill hex (c, r) in plain mode; may be repeated."},
};

QString Quoted(const QString &text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString OptionLabel(const QString &name)
{
    return QStringLiteral("--") + name;
}

bool ParseBool(const QString &name, const QString &text)
{
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("true") || value == QLatin1String("on") || value == QLatin1String("yes")
        || value == QLatin1String("1"))
        return true;
    if (value == QLatin1String("false") || value == QLatin1String("off") || value == QLatin1String("no")
        || value == QLatin1String("0"))
        return false;
    throw UsageError(QStringLiteral("invalid value %1 for %2 (use true or false)")
                         .arg(Quoted(text), OptionLabel(name)).toStdString());
}

int ParseInt(const QString &name, const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("invalid number %1 for %2")
                             .arg(Quoted(text), OptionLabel(name)).toStdString());
    return value;
}

HexMap::TColor ParseColor(const QString &name, const QString &text)
{
    if (const auto color = ParseColorArgument(text))
        return *color;
    throw UsageError(QStringLiteral("invalid colour %1 for %2 (use a name or #rrggbb)")
                         .arg(Quoted(text), OptionLabel(name)).toStdString());
}

QFont ParseFont(const QString &text)
{
    QString family = text.trimmed();
    QFont font;
    const int comma = family.lastIndexOf(QLatin1Char(','));
    if (comma >= 0) {
        const int points = ParseInt(QStringLiteral("font"), family.mid(comma + 1));
        if (points <= 0)
            throw UsageError(QStringLiteral("invalid font size in %1").arg(Quoted(text)).toStdString());
        font.setPointSize(points);
        family = family.left(comma).trimmed();
    }
    if (family.isEmpty())
        throw UsageError(QStringLiteral("invalid font %1 for --font").arg(Quoted(text)).toStdString());
    font.setFamily(family);
    return font;
}

HexFill ParseFill(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(-?\\d+)\\s*,\\s*(-?\\d+)\\s*=(.*)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        throw UsageError(QStringLiteral("invalid value %1 for --paint (use C,R=COLOR)")
                             .arg(Quoted(text)).toStdString());
    return {{ParseInt(QStringLiteral("paint"), match.captured(1)),
             ParseInt(QStringLiteral("paint"), match.captured(2))},
            ParseColor(QStringLiteral("paint"), match.captured(3))};
}

void AddOptions(QCommandLineParser &parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help and exit.")));
    for (const OptionText &option : kOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.Name), QString::fromLatin1(option.Help),
                                            QString::fromLatin1(option.ValueName)));
    parser.addPositionalArgument(QStringLiteral("output"),
                                 QStringLiteral("The picture to write: .bmp or .png."));
}

} // namespace

QString RenderHelpText()
{
    QCommandLineParser parser;
    AddOptions(parser);
    parser.setApplicationDescription(
        QStringLiteral("Renders a hex map with the THexMap control and writes it as BMP or PNG.\n"
                       "bool is true or false; color is a name (teal, clTeal) or #rrggbb."));
    return parser.helpText();
}

RenderRequest ParseRenderArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    AddOptions(parser);
    if (!parser.parse(QStringList{QStringLiteral("hexmap-render")} + arguments))
        throw UsageError(parser.errorText().toStdString());

    RenderRequest request;
    if (parser.isSet(QStringLiteral("help"))) {
        request.HelpWanted = true;
        return request;
    }
    // The last of a repeated setting wins, as on most command lines.
    const auto last = [&](const char *name) {
        return parser.values(QString::fromLatin1(name)).constLast();
    };
    const auto given = [&](const char *name) { return parser.isSet(QString::fromLatin1(name)); };
    const auto boolOf = [&](const char *name) { return ParseBool(QString::fromLatin1(name), last(name)); };
    const auto intOf = [&](const char *name) { return ParseInt(QString::fromLatin1(name), last(name)); };
    const auto colorOf = [&](const char *name) { return ParseColor(QString::fromLatin1(name), last(name)); };

    if (given("use-saved-map")) request.UseSavedMap = boolOf("use-saved-map");
    if (given("map-grid-on")) request.MapGridOn = boolOf("map-grid-on");
    if (given("map-image-name")) request.MapImageName = last("map-image-name");
    if (given("no-map-image")) request.NoMapImage = boolOf("no-map-image");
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
    for (const QString &fill : parser.values(QStringLiteral("paint")))
        request.Fills.append(ParseFill(fill));

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        throw UsageError("no output file given (see --help)");
    if (positional.size() > 1)
        throw UsageError(QStringLiteral("more than one output file: %1")
                             .arg(positional.join(QLatin1Char(' '))).toStdString());
    request.OutputFile = positional.constFirst();
    return request;
}

} // namespace HexMapRender
