// SPDX-License-Identifier: MIT
#include "fittedlabels.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPaintEngine>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLine>
#include <QThread>

#include <algorithm>
#include <cmath>

#include "hexmap/labelformat.h"
#include "hexmap/map.h"

#include "hexcolours.h"
#include "hexshape.h"
#include "hexwalk.h"
#include "labelcontrast.h"
#include "smoothrenderer.h"
#include "ownfont.h"

namespace HexMap {

namespace {

// The number's size, as a share of the label font's.
constexpr qreal kNumberShare = 0.75;
// Room between the number and the name, as a share of the number's height.
constexpr qreal kNumberGap = 0.1;
// How far a halo reaches round a glyph, as a share of the font's size.
constexpr qreal kHaloShare = 0.12;
// Copies of the glyphs round them that make a halo on pixels.
constexpr int kHaloCopies = 8;
// Room kept between the outline and the text, as a share of the distance
// from the centre to a side.
constexpr qreal kInsetShare = 0.08;
// Widths are measured at 96 dots per inch; another device's hinting may
// widen text a little.
constexpr qreal kWidthSlack = 1.04;
// Places a name may break at, nearest its middle, that are tried.
constexpr int kMostSplits = 24;
// Characters of a name that are fitted: more never fit two lines of a hex,
// and measuring them all would cost what the text's length asks.
constexpr qsizetype kMostFittedCharacters = 256;
// Laid-out texts kept; beyond them the store starts again.
constexpr std::size_t kMostKept = 8192;

const QImage &measureDevice()
{
    static const QImage image = [] {
        QImage measure(1, 1, QImage::Format_RGB32);
        measure.setDotsPerMeterX(3780);
        measure.setDotsPerMeterY(3780);
        return measure;
    }();
    return image;
}

QFont scaledFont(const QFont &font, qreal scale)
{
    QFont scaled = ownFont(font);
    scaled.setPointSizeF(std::max<qreal>(font.pointSizeF() * scale, 0.01));
    return scaled;
}

qreal haloExtent(const MapStyle &style)
{
    return style.labelContrast == MapStyle::LabelContrast::Halo
        ? kHaloShare * fontSizeInLayoutUnits(style.labelFont)
        : 0;
}

} // namespace

struct FittedLabels::State
{
    struct Key
    {
        QFont font;
        qreal minimumScale = 0;
        MapStyle::LabelContrast contrast = MapStyle::LabelContrast::None;
        HexCorners corners{};
        int dpi = 0;
        QString format;
        int columns = 0;
        int rows = 0;
        bool operator==(const Key &other) const
        {
            return font == other.font && minimumScale == other.minimumScale
                && contrast == other.contrast && corners == other.corners && dpi == other.dpi
                && format == other.format && columns == other.columns && rows == other.rows;
        }
    };
    bool ready = false;
    Key key;
    // Laid-out texts hold the font engines of the thread that laid them
    // out: a renderer a pool hands to another thread lays them out again.
    QThread *thread = nullptr;
    const QPaintDevice *device = nullptr;
    const HexColours *colours = nullptr;
    QFont measureFont; // the label font at 96 dots per inch
    QFont deviceFont;  // the same size in layout units on the device
    qreal lineHeight = 0;
    qreal ascent = 0;
    qreal halo = 0;
    HexCorners inside{};
    BlockPlace numberPlace;
    qreal nameTop = 0;
    qreal nameBottom = 0;
    std::unordered_map<QString, Placed> names;
    std::unordered_map<QString, Placed> numbers;
};

FittedLabels::FittedLabels()
    : d(std::make_unique<State>())
{
}

FittedLabels::~FittedLabels() = default;

qreal FittedLabels::reach(const MapStyle &style)
{
    if (!style.showLabels || style.labelLayout != MapStyle::LabelLayout::NumberAndName)
        return 0;
    // Text keeps inside its hex; ink may stray a little past its box.
    return 0.5 * fontSizeInLayoutUnits(style.labelFont) + haloExtent(style);
}

void FittedLabels::begin(const Map &map, const HexColours &colours, const QPaintDevice *device)
{
    const MapStyle &style = colours.style;
    const HexShape shape = hexShapeOnDevice(map.layout(), QTransform());
    State::Key key;
    key.font = style.labelFont;
    key.minimumScale = std::clamp<qreal>(style.minimumNameScale, 0.1, 1);
    key.contrast = style.labelContrast;
    key.corners = shape.corners;
    key.dpi = device ? device->logicalDpiY() : 96;
    key.format = style.labelFormat;
    key.columns = map.columns();
    key.rows = map.rows();
    d->device = device;
    d->colours = &colours;
    if (d->ready && d->key == key && d->thread == QThread::currentThread())
        return;
    d->ready = true;
    d->thread = QThread::currentThread();
    d->key = key;
    d->names.clear();
    d->numbers.clear();
    d->measureFont = fontInLayoutUnits(style.labelFont, nullptr);
    d->deviceFont = fontInLayoutUnits(style.labelFont, device);
    const QFontMetricsF metrics(d->measureFont, &measureDevice());
    d->lineHeight = metrics.height();
    d->ascent = metrics.ascent();
    d->halo = haloExtent(style);
    d->inside = insetCorners(shape.corners, shape.innerRadius,
                             kInsetShare * shape.innerRadius + d->halo);
    qreal top = 0, bottom = 0;
    for (const QPointF &corner : d->inside) {
        top = std::min(top, corner.y());
        bottom = std::max(bottom, corner.y());
    }
    // One size for every number: the one the widest of them fits at.
    const QFontMetricsF numberMetrics(scaledFont(d->measureFont, kNumberShare), &measureDevice());
    qreal widest = 0;
    for (const QPoint corner : {QPoint(1, 1), QPoint(key.columns, 1), QPoint(1, key.rows),
                                QPoint(key.columns, key.rows)})
        widest = std::max(widest, numberMetrics.horizontalAdvance(
                                      formatHexLabel(style.labelFormat, corner.x(), corner.y())));
    d->numberPlace = BlockPlace();
    d->nameTop = top;
    if (widest > 0) {
        d->numberPlace =
            placeNumber(d->inside, {widest * kWidthSlack, kNumberShare * d->lineHeight});
        if (d->numberPlace.scale > 0)
            d->nameTop = d->numberPlace.top
                + (1 + kNumberGap) * d->numberPlace.scale * kNumberShare * d->lineHeight;
    }
    d->nameBottom = bottom;
}

NameMeasures FittedLabels::measure(const QString &text, std::vector<int> &splits) const
{
    const QFontMetricsF metrics(d->measureFont, &measureDevice());
    NameMeasures measures;
    measures.lineHeight = d->lineHeight;
    measures.width = metrics.horizontalAdvance(text) * kWidthSlack;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    std::vector<int> breaks;
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
         at = finder.toNextBoundary())
        breaks.push_back(int(at));
    const int middle = int(text.size() / 2);
    std::sort(breaks.begin(), breaks.end(),
              [&](int a, int b) { return std::abs(a - middle) < std::abs(b - middle); });
    breaks.resize(std::min<std::size_t>(breaks.size(), kMostSplits));
    for (const int at : breaks) {
        const QString first = text.left(at).trimmed();
        const QString second = text.mid(at).trimmed();
        if (first.isEmpty() || second.isEmpty())
            continue;
        splits.push_back(at);
        measures.splitWidths.push_back(
            std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second))
            * kWidthSlack);
    }
    return measures;
}

QStringList FittedLabels::linesOf(const QString &text, const NameFit &fit,
                                  const std::vector<int> &splits) const
{
    if (!fit.elided) {
        if (fit.lines == 1)
            return {text};
        const int at = splits[size_t(fit.split)];
        return {text.left(at).trimmed(), text.mid(at).trimmed()};
    }
    const QFontMetricsF metrics(scaledFont(d->measureFont, fit.scale), &measureDevice());
    const qreal width = fit.width / kWidthSlack;
    if (fit.lines == 1)
        return {metrics.elidedText(text, Qt::ElideRight, width)};
    // As much as fits on the first line, broken where the text may break
    // (anywhere between characters where it never may), the rest cut short
    // on the second.
    const auto longestFitting = [&](QTextBoundaryFinder::BoundaryType type) {
        QTextBoundaryFinder finder(type, text);
        int best = 0;
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at <= text.size();
             at = finder.toNextBoundary()) {
            if (metrics.horizontalAdvance(text.left(at).trimmed()) > width)
                break;
            best = int(at);
        }
        return best;
    };
    int at = longestFitting(QTextBoundaryFinder::Line);
    if (at == 0)
        at = longestFitting(QTextBoundaryFinder::Grapheme);
    const QString rest = text.mid(at).trimmed();
    QStringList lines{text.left(at).trimmed()};
    if (!rest.isEmpty())
        lines << metrics.elidedText(rest, Qt::ElideRight, width);
    return lines;
}

FittedLabels::Placed FittedLabels::place(const QStringList &lines, qreal scale, qreal top) const
{
    Placed placed;
    const QFont font = scaledFont(d->deviceFont, scale);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    const qreal lineHeight = scale * d->lineHeight;
    placed.haloWidth = 2 * d->halo * scale;
    for (int i = 0; i < lines.size(); ++i) {
        Line line;
        line.layout = std::make_unique<QTextLayout>(lines[i], font, d->device);
        line.layout->setTextOption(option);
        line.layout->setCacheEnabled(true);
        line.layout->beginLayout();
        QTextLine textLine = line.layout->createLine();
        if (textLine.isValid())
            textLine.setLineWidth(1e6);
        line.layout->endLayout();
        if (!textLine.isValid())
            continue;
        // Baselines where the measured font puts them, whatever taller
        // fallback glyphs the line holds.
        const qreal baseline = top + i * lineHeight + d->ascent * scale;
        const QRectF natural = textLine.naturalTextRect();
        line.position = QPointF(-natural.width() / 2 - natural.left(), baseline - textLine.ascent());
        placed.bounds |= QRectF(-natural.width() / 2, top + i * lineHeight, natural.width(),
                                lineHeight);
        if (placed.haloWidth > 0) {
            for (const QGlyphRun &run : line.layout->glyphRuns()) {
                const QRawFont raw = run.rawFont();
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype g = 0; g < glyphs.size() && g < positions.size(); ++g)
                    placed.halo.addPath(raw.pathForGlyph(glyphs[g])
                                            .translated(positions[g] + line.position));
            }
        }
        placed.lines.push_back(std::move(line));
    }
    return placed;
}

const FittedLabels::Placed &FittedLabels::name(const QString &text)
{
    const auto found = d->names.find(text);
    if (found != d->names.end())
        return found->second;
    if (d->names.size() >= kMostKept)
        d->names.clear();
    QString fitted = text;
    if (fitted.size() > kMostFittedCharacters) {
        // Cut where a character ends, the rest to be elided.
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        characters.setPosition(kMostFittedCharacters);
        if (!characters.isAtBoundary())
            characters.toPreviousBoundary();
        fitted = text.left(std::max<qsizetype>(characters.position(), 1)) + QChar(0x2026);
    }
    std::vector<int> splits;
    const NameMeasures measures = measure(fitted, splits);
    const NameFit fit = fitName(d->inside, d->nameTop, d->nameBottom, measures, d->key.minimumScale);
    Placed placed = place(linesOf(fitted, fit, splits), fit.scale, fit.top);
    return d->names.emplace(text, std::move(placed)).first->second;
}

FittedLabels::Placed FittedLabels::number(const QString &text) const
{
    if (d->numberPlace.scale <= 0 || text.isEmpty())
        return {};
    return place({text}, kNumberShare * d->numberPlace.scale, d->numberPlace.top);
}

void FittedLabels::drawPlaced(QPainter &painter, const Placed &placed, const QPointF &centre,
                              const QColor &text, bool halo) const
{
    if (halo && placed.haloWidth > 0) {
        const QColor colour = haloColor(text);
        const QPaintEngine *engine = painter.paintEngine();
        if (engine && engine->type() == QPaintEngine::Raster) {
            // On pixels, the glyphs laid round themselves: glyphs come out
            // alike wherever a tile starts, where a stroked outline differs
            // a little from tile to tile.
            painter.setPen(colour);
            const qreal reach = placed.haloWidth / 2;
            for (int k = 0; k < kHaloCopies; ++k) {
                const qreal angle = 2 * M_PI * k / kHaloCopies;
                const QPointF offset(reach * std::cos(angle), reach * std::sin(angle));
                for (const Line &line : placed.lines)
                    line.layout->draw(&painter, centre + line.position + offset);
            }
        } else if (!placed.halo.isEmpty()) {
            painter.setBrush(Qt::NoBrush);
            painter.strokePath(placed.halo.translated(centre),
                               QPen(colour, placed.haloWidth, Qt::SolidLine, Qt::RoundCap,
                                    Qt::RoundJoin));
        }
    }
    painter.setPen(text);
    for (const Line &line : placed.lines)
        line.layout->draw(&painter, centre + line.position);
}

void FittedLabels::draw(QPainter &painter, const VisibleHex &hex)
{
    const MapStyle &style = d->colours->style;
    const QColor under = d->colours->labelBox(hex.cell);
    const QColor text = style.labelContrast == MapStyle::LabelContrast::AutoColor
        ? readableTextColor(style.labelColor, under)
        : style.labelColor;
    const bool halo = style.labelContrast == MapStyle::LabelContrast::Halo;
    const QString numberText = formatHexLabel(style.labelFormat, hex.columnRow.x(), hex.columnRow.y());
    if (!numberText.isEmpty() && d->numberPlace.scale > 0) {
        auto found = d->numbers.find(numberText);
        if (found == d->numbers.end()) {
            if (d->numbers.size() >= kMostKept)
                d->numbers.clear();
            found = d->numbers.emplace(numberText, number(numberText)).first;
        }
        drawPlaced(painter, found->second, hex.centre, text, halo);
    }
    if (hex.cell && !hex.cell->label.isEmpty())
        drawPlaced(painter, name(hex.cell->label), hex.centre, text, halo);
}

} // namespace HexMap
