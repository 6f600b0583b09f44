// SPDX-License-Identifier: MIT
#include "labelmasks.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "hexmap/labelformat.h"

namespace HexMap {

namespace {

// Text is measured and drawn as on the control's bitmaps: 96 dots per inch.
constexpr int kDotsPerMeter = 3780;
// Rows of labels break at this width; a single wider cell widens its sheet instead.
constexpr int kSheetWidth = 2048;
// A sheet is drawn before another row would pass this height, though one row alone may be higher.
constexpr int kSheetMaxHeight = 1024;
// Fonts, masks and formatted labels kept; beyond them a cache starts again.
constexpr std::size_t kFonts = 4;
// Counted for one font, in makeQueued.
constexpr std::size_t kMasks = 100000;
// Colour pairs whose blends are kept; beyond them the pair added first goes.
constexpr std::size_t kTables = 32;
// Bytes of composed label boxes kept for one font; beyond them they start again.
constexpr std::size_t kComposedBytes = 16u << 20;
// Bytes of coverage kept for one font; beyond them the masks start again,
// and a walk needing more has the rest drawn through Qt.
constexpr std::size_t kMaskBytes = 16u << 20;
// Pixels of a label's cell on a sheet (its box and the margin round it)
// beyond which it is drawn through Qt each time: a mask that large is as
// slow to make as the label is to draw, and would take as much memory as
// the text's size asks, whatever part of it shows.
constexpr qint64 kLargestMaskCell = qint64(1) << 18;

// The column takes the high half and the row the low. Going through 32 unsigned bits keeps a
// negative row out of the column's half: (1, -1) gives 0x1ffffffff.
std::uint64_t columnRowKey(QPoint columnRow)
{
    return std::uint64_t(std::uint32_t(columnRow.x())) << 32 | std::uint32_t(columnRow.y());
}

std::uint64_t colourPairKey(QRgb text, QRgb box, QImage::Format format)
{
    // Both colours are opaque: the alpha bytes make room for the format.
    return std::uint64_t(text & 0xffffff) << 32 | std::uint64_t(box & 0xffffff) << 8
        | std::uint64_t(format & 0xff);
}

} // namespace

// What is kept for one font. use() selects the entry, find() looks masks up in it and queues the
// texts it lacks, makeQueued() draws those, and draw() puts a mask on the pixels.
struct LabelMasks::FontMasks
{
    QFont font;
    int margin = 4;
    std::uint64_t lastUse = 0;
    // An unordered_map leaves its elements in place as it grows, so pointers to masks hold until
    // the masks are cleared or the font is dropped.
    std::unordered_map<QString, LabelMask> masks;
    // Labels of the format, by column/row; they point into masks.
    QString format;
    std::unordered_map<std::uint64_t, const LabelMask *> formatted;
    // Whether composing gives Qt's pixels, by colours and format.
    std::unordered_map<std::uint64_t, bool> composes;
    // Totals of the pixels in composed boxes and of the coverage in masks, to be kept in step
    // wherever either is added or thrown away.
    std::size_t composedBytes = 0;
    std::size_t maskBytes = 0;
};

LabelMasks::LabelMasks() = default;
LabelMasks::~LabelMasks() = default;

// The resolution is set so that a font sized in points takes the same pixels on each bitmap made
// here. A side under 1 becomes 1, as QPainter cannot draw on a null image.
QImage LabelMasks::newScratch(int width, int height, QImage::Format format) const
{
    QImage image(std::max(width, 1), std::max(height, 1), format);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    return image;
}

// Has to come before find, makeQueued and draw, which all work on m_current.
void LabelMasks::use(const QFont &font, const QString &format)
{
    // Texts still waiting belong to the font and format used before.
    m_queued.clear();
    m_format = format;
    FontMasks *found = nullptr;
    for (const auto &entry : m_fonts)
        if (entry->font == font)
            found = entry.get();
    if (!found) {
        if (m_fonts.size() >= kFonts) {
            // The font used longest ago makes room, and pointers to its masks end with it.
            const auto oldest = std::min_element(m_fonts.begin(), m_fonts.end(),
                                                 [](const auto &a, const auto &b) {
                                                     return a->lastUse < b->lastUse;
                                                 });
            m_fonts.erase(oldest);
        }
        m_fonts.push_back(std::make_unique<FontMasks>());
        found = m_fonts.back().get();
        found->font = font;
        const QImage probe = newScratch(1, 1, QImage::Format_RGB32);
        // Room around each label for text reaching past its box.
        found->margin = std::max(4, QFontMetrics(font, &probe).height());
    }
    found->lastUse = ++m_uses;
    // A new format changes which text a hex shows, not how a text looks, so the masks stay and
    // only the lookup by hex is dropped.
    if (found->format != format) {
        found->format = format;
        found->formatted.clear();
    }
    m_current = found;
}

// An empty text asks for the hex's formatted label. A null result means that the text now waits
// for makeQueued and can be found after it.
const LabelMask *LabelMasks::find(QPoint columnRow, const QString &text)
{
    FontMasks &font = *m_current;
    if (text.isEmpty()) {
        // Found by column and row, a label is not formatted again.
        const auto formatted = font.formatted.find(columnRowKey(columnRow));
        if (formatted != font.formatted.end())
            return formatted->second;
    }
    const QString shown = text.isEmpty() ? formatHexLabel(m_format, columnRow.x(), columnRow.y())
                                         : text;
    const auto found = font.masks.find(shown);
    if (found == font.masks.end()) {
        // A text asked for twice is queued twice; makeQueued sorts that out.
        m_queued.push_back(shown);
        return nullptr;
    }
    if (text.isEmpty())
        font.formatted.emplace(columnRowKey(columnRow), &found->second);
    return &found->second;
}

// True means that the font's earlier masks were thrown away, so pointers from find are no longer
// valid and labels have to be found again. With mayStartAgain false, masks are only added.
bool LabelMasks::makeQueued(bool mayStartAgain)
{
    if (m_queued.empty())
        return false;
    std::vector<QString> texts;
    std::unordered_set<QString> seen;
    // The set takes its copy before the text is moved out.
    for (QString &text : m_queued)
        if (seen.insert(text).second)
            texts.push_back(std::move(text));
    m_queued.clear();
    FontMasks &font = *m_current;
    const QImage probe = newScratch(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(font.font, &probe);
    std::vector<int> widths;
    widths.reserve(texts.size());
    std::size_t needed = 0;
    for (const QString &text : texts) {
        widths.push_back(metrics.horizontalAdvance(text));
        // An estimate: coverage outside the boxes is not known until the labels are drawn. A
        // negative advance counts as 0.
        needed += size_t(std::max(widths.back(), 0)) * size_t(std::max(metrics.height(), 0));
    }
    const bool startAgain = mayStartAgain
        && (font.masks.size() + texts.size() > kMasks || font.maskBytes + needed > kMaskBytes);
    // formatted goes along with the masks because it points into them, and their composed boxes
    // vanish too, hence both totals at 0. composes stays, since it depends on the font and
    // colours.
    if (startAgain) {
        font.formatted.clear();
        font.masks.clear();
        font.maskBytes = 0;
        font.composedBytes = 0;
    }
    make(font, texts, widths);
    return startAgain;
}

void LabelMasks::make(FontMasks &font, const std::vector<QString> &texts,
                      const std::vector<int> &widths)
{
    // Lay the labels out in rows on sheets, each in a cell with a margin
    // all round, and draw a sheet at a time: white text on black gives the
    // coverage in every channel.
    struct Placed
    {
        // Points into texts, which stays unchanged until the last sheet is drawn.
        const QString *text;
        QRect cell;
        int width;
    };
    QImage sheet = newScratch(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(font.font, &sheet);
    const int height = metrics.height();
    const int ascent = metrics.ascent();
    const int margin = font.margin;
    std::vector<Placed> placed;
    const auto drawSheet = [&](int sheetWidth, int sheetHeight) {
        if (placed.empty())
            return;
        sheet = newScratch(sheetWidth, sheetHeight, QImage::Format_RGB32);
        sheet.fill(0xff000000u);
        {
            // The painter's block ends before the pixels are read, so the drawing is finished by
            // then.
            QPainter painter(&sheet);
            painter.setFont(font.font);
            painter.setPen(Qt::white);
            for (const Placed &label : placed)
                painter.drawText(QPoint(label.cell.left() + margin,
                                        label.cell.top() + margin + ascent),
                                 *label.text);
        }
        for (const Placed &label : placed) {
            LabelMask mask;
            mask.text = *label.text;
            mask.width = label.width;
            mask.height = height;
            mask.ascent = ascent;
            // Assumed until a pixel below shows otherwise.
            mask.composable = true;
            mask.box.assign(size_t(label.width) * size_t(height), 0);
            const QRect box(label.cell.left() + margin, label.cell.top() + margin, label.width,
                            height);
            for (int y = label.cell.top(); y <= label.cell.bottom(); ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(sheet.constScanLine(y));
                for (int x = label.cell.left(); x <= label.cell.right();) {
                    const QRgb pixel = line[x];
                    const unsigned coverage = qRed(pixel);
                    // Channels differ where text is smoothed by subpixels, and one byte of
                    // coverage cannot hold that.
                    if (coverage != unsigned(qGreen(pixel)) || coverage != unsigned(qBlue(pixel)))
                        mask.composable = false;
                    if (box.contains(x, y)) {
                        mask.box[size_t(y - box.top()) * size_t(label.width) + size_t(x - box.left())] =
                            std::uint8_t(coverage);
                        ++x;
                        continue;
                    }
                    if (coverage == 0) {
                        ++x;
                        continue;
                    }
                    // Text reaching the edge of its cell may go on past it.
                    if (y == label.cell.top() || y == label.cell.bottom()
                        || x == label.cell.left() || x == label.cell.right())
                        mask.composable = false;
                    // Ink outside the box is kept as runs along a row, each ending at a clear
                    // pixel, the box or the cell's edge. The margin is mostly clear, so this takes
                    // far less than a full bitmap.
                    const int start = x;
                    const int offset = int(mask.outsideCoverage.size());
                    while (x <= label.cell.right() && !box.contains(x, y) && qRed(line[x]) != 0) {
                        mask.outsideCoverage.push_back(std::uint8_t(qRed(line[x])));
                        ++x;
                    }
                    // Places are relative to the box, so they may be negative: two pixels left of
                    // it is -2.
                    mask.outside.push_back(
                        {y - box.top(), start - box.left(), x - start, offset});
                }
            }
            mask.inked.assign(size_t(height), {0, 0});
            // Added only once the sheet is drawn, so the limit tested in the loop below counts
            // finished sheets.
            font.maskBytes += mask.box.size() + mask.outsideCoverage.size()
                + mask.outside.size() * sizeof(LabelMask::Run)
                + mask.inked.size() * sizeof(mask.inked[0]);
            for (int row = 0; row < height; ++row) {
                const std::uint8_t *coverage = mask.box.data() + size_t(row) * size_t(label.width);
                // The end is exclusive: ink in columns 3 to 6 gives {3, 7}. A blank row ends with
                // both at the width, which makes the whole row box colour in composedBox.
                int from = 0, to = label.width;
                while (from < to && coverage[from] == 0)
                    ++from;
                while (to > from && coverage[to - 1] == 0)
                    --to;
                mask.inked[size_t(row)] = {from, to};
            }
            font.masks.insert_or_assign(mask.text, std::move(mask));
        }
        placed.clear();
    };
    // x and y are where the next cell goes, and shelf is the height of the row being filled.
    int x = 0;
    int y = 0;
    int shelf = 0;
    int sheetWidth = kSheetWidth;
    for (size_t i = 0; i < texts.size(); ++i) {
        const QString &text = texts[i];
        const int width = widths[i];
        const int cellWidth = width + 2 * margin;
        const int cellHeight = height + 2 * margin;
        // Such a label gets its measures but no coverage. With a height and a margin of 20 a cell
        // is 60 high, so the first test takes texts wider than 4329.
        if (qint64(cellWidth) * cellHeight > kLargestMaskCell
            || font.maskBytes + size_t(width) * size_t(height) > kMaskBytes) {
            LabelMask mask;
            mask.text = text;
            mask.width = width;
            mask.height = height;
            mask.ascent = ascent;
            font.masks.insert_or_assign(mask.text, std::move(mask));
            continue;
        }
        // x > 0 lets a cell wider than the sheet stand alone in a row instead of breaking without
        // end.
        if (x > 0 && x + cellWidth > kSheetWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // All cells are equally high, so this happens at the start of a row, with y as the height
        // filled so far. Cells 48 high make 21 rows, 1008 pixels, to a sheet.
        if (y > 0 && y + cellHeight > kSheetMaxHeight) {
            drawSheet(sheetWidth, y);
            x = y = shelf = 0;
            sheetWidth = kSheetWidth;
        }
        placed.push_back({&text, QRect(x, y, cellWidth, cellHeight), width});
        sheetWidth = std::max(sheetWidth, x + cellWidth);
        x += cellWidth;
        shelf = std::max(shelf, cellHeight);
    }
    // The last sheet is seldom full; with nothing placed, nothing is drawn.
    drawSheet(sheetWidth, y + shelf);
}

// Works out the blend for all 256 coverages once, so that composing a pixel is a lookup. Use the
// result before the next call, which may drop or move tables.
const LabelMasks::Table &LabelMasks::table(QRgb text, QRgb box)
{
    for (const Table &table : m_tables)
        if (table.text == text && table.box == box)
            return table;
    if (m_tables.size() >= kTables)
        m_tables.erase(m_tables.begin());
    Table table{text, box, {}};
    for (unsigned coverage = 0; coverage < 256; ++coverage)
        table.pixels[coverage] = blendText(text, coverage, box);
    m_tables.push_back(table);
    return m_tables.back();
}

// Tests once for each font, colour pair and format whether composing matches Qt, and the first
// label drawn answers for all later ones.
bool LabelMasks::composes(const LabelMask &label, QRgb text, QRgb box, QImage::Format format)
{
    const auto [found, added] = m_current->composes.try_emplace(colourPairKey(text, box, format));
    if (!added)
        return found->second;
    // Draw the label both ways over a background unlike either colour.
    const int margin = m_current->margin;
    const QRect area(0, 0, label.width + 2 * margin, label.height + 2 * margin);
    // The exclusive or changes four bits in each channel, so a box channel of ff becomes a5 and a
    // pixel left unpainted shows up.
    const QRgb under = 0xff000000u | ((box ^ 0x5a5a5a) & 0xffffff);
    QImage drawn = newScratch(area.width(), area.height(), format);
    drawn.fill(under);
    QImage composed = drawn.copy();
    drawThroughQt(PixelRows(drawn, area), QPoint(margin, margin), label, text, box);
    const Table &pixels = table(text, box);
    for (int y = 0; y < label.height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(composed.scanLine(y + margin));
        for (int x = 0; x < label.width; ++x)
            line[x + margin] = pixels.pixels[label.box[size_t(y) * size_t(label.width) + size_t(x)]];
    }
    // These pixels blend with the background, as the box does not cover them.
    for (const LabelMask::Run &run : label.outside) {
        auto *line = reinterpret_cast<QRgb *>(composed.scanLine(run.dy + margin));
        for (int i = 0; i < run.length; ++i) {
            QRgb &pixel = line[run.dx + margin + i];
            pixel = blendText(text, label.outsideCoverage[size_t(run.offset + i)], pixel);
        }
    }
    // A single differing pixel sends this combination through Qt from then on.
    found->second = drawn == composed;
    return found->second;
}

void LabelMasks::drawThroughQt(const PixelRows &rows, QPoint at, const LabelMask &label,
                               QRgb text, QRgb box) const
{
    // Straight onto the pixels, so that the text blends with what lies
    // there and costs what shows. The painter gets all of the clip, not only
    // the label's part: Qt draws the curves of a text reaching far past its
    // device as straight pieces, and on the clip a label comes out as it
    // does on a whole bitmap of that size.
    const int margin = m_current->margin;
    const QRect &clip = rows.clip;
    const QRect reach = QRect(at.x() - margin, at.y() - margin, label.width + 2 * margin,
                              label.height + 2 * margin)
        & clip;
    if (reach.isEmpty())
        return;
    // Wraps the caller's memory without copying, from the clip's first pixel on. The stride stays
    // that of the full rows, so lines are still found.
    QImage pixels(reinterpret_cast<uchar *>(rows.line(clip.top()) + clip.left()), clip.width(),
                  clip.height(), rows.stride, rows.format);
    // A QImage made round existing memory does not know the resolution, and without it the font
    // would take another size than the mask was measured at.
    pixels.setDotsPerMeterX(kDotsPerMeter);
    pixels.setDotsPerMeterY(kDotsPerMeter);
    QPainter painter(&pixels);
    painter.setClipRect(reach.translated(-clip.topLeft()));
    // The painter counts from the clip's corner: a label at (105, 50) in a clip from (100, 40) is
    // drawn at (5, 10).
    const QPoint origin = at - clip.topLeft();
    painter.fillRect(QRect(origin, QSize(label.width, label.height)), QColor::fromRgb(box));
    painter.setFont(m_current->font);
    painter.setPen(QColor::fromRgb(text));
    painter.drawText(QPoint(origin.x(), origin.y() + label.ascent), label.text);
}

// Gives the label's whole box in these colours, ready to copy. A label holds two such boxes, so
// alternating between two colour pairs composes nothing anew. The result may be emptied or
// overwritten by the next call.
const LabelMask::Composed &LabelMasks::composedBox(const LabelMask &label, QRgb text, QRgb box)
{
    // An emptied box still carries its colours, so its pixels are checked too.
    for (const LabelMask::Composed &composed : label.composed)
        if (composed.text == text && composed.box == box && !composed.pixels.empty())
            return composed;
    FontMasks &font = *m_current;
    const size_t bytes = size_t(label.width) * size_t(label.height) * sizeof(QRgb);
    if (font.composedBytes + bytes > kComposedBytes) {
        // Swapping with a new vector gives the memory back, which clear() would not.
        for (auto &entry : font.masks)
            for (LabelMask::Composed &composed : entry.second.composed)
                std::vector<QRgb>().swap(composed.pixels);
        font.composedBytes = 0;
    }
    LabelMask::Composed &composed = label.composed[label.nextComposed];
    // Switches between 0 and 1, so the box filled longer ago is the next to be replaced.
    label.nextComposed ^= 1;
    // A box that is replaced has the same size and is already counted.
    if (composed.pixels.empty())
        font.composedBytes += bytes;
    composed.text = text;
    composed.box = box;
    composed.pixels.resize(size_t(label.width) * size_t(label.height));
    // Box colour where a row holds no text, the blend in between.
    const QRgb *pixels = table(text, box).pixels.data();
    for (int row = 0; row < label.height; ++row) {
        QRgb *line = composed.pixels.data() + size_t(row) * size_t(label.width);
        const std::uint8_t *coverage = label.box.data() + size_t(row) * size_t(label.width);
        // For {3, 7} in a width of 10, columns 0 to 2 and 7 to 9 are filled and 3 to 6 blended.
        const auto [from, to] = label.inked[size_t(row)];
        std::fill(line, line + from, box);
        for (int x = from; x < to; ++x)
            line[x] = pixels[coverage[x]];
        std::fill(line + to, line + label.width, box);
    }
    return composed;
}

// Copies the composed box and blends the ink round it, where that gives the pixels Qt would;
// otherwise Qt draws the label.
void LabelMasks::draw(const PixelRows &rows, QPoint at, const LabelMask &label, QRgb text,
                      QRgb box)
{
    if (!label.composable || !composes(label, text, box, rows.format)) {
        drawThroughQt(rows, at, label, text, box);
        return;
    }
    const QRect &clip = rows.clip;
    const QRect inside = QRect(at, QSize(label.width, label.height)) & clip;
    if (!inside.isEmpty()) {
        const LabelMask::Composed &composed = composedBox(label, text, box);
        // Only the part inside the clip is copied: a label at x = -3 in a clip from 0 starts at
        // its column 3.
        const size_t rowBytes = size_t(inside.width()) * sizeof(QRgb);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            std::memcpy(rows.line(y) + inside.left(),
                        composed.pixels.data() + size_t(y - at.y()) * size_t(label.width)
                            + size_t(inside.left() - at.x()),
                        rowBytes);
    }
    for (const LabelMask::Run &run : label.outside) {
        const int y = at.y() + run.dy;
        if (y < clip.top() || y > clip.bottom())
            continue;
        QRgb *line = rows.line(y);
        const int from = std::max(at.x() + run.dx, clip.left());
        // The end is exclusive while QRect::right() is the last column inside, hence the 1.
        const int to = std::min(at.x() + run.dx + run.length, clip.right() + 1);
        // The coverage index counts from the run's own start: a run from 98, clipped at 100,
        // begins with its third value.
        for (int x = from; x < to; ++x)
            line[x] = blendText(text, label.outsideCoverage[size_t(run.offset + x - at.x() - run.dx)],
                                line[x]);
    }
}

} // namespace HexMap
