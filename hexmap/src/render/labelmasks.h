// SPDX-License-Identifier: MIT
#pragma once

// Hex labels for the classic look, kept as coverage masks: how much of each
// pixel the text of a label covers, drawn once per font and text and then
// laid down in any colours. The control writes a label as a box of the
// colour under it with the text blended in; blending a colour at a coverage
// is plain arithmetic, so a new label or hex colour costs no new text
// drawing. Whether the arithmetic gives exactly what Qt draws is checked
// once for every pair of colours and image format; where it does not (or a
// text's coverage differs between colour channels), that label is drawn
// through Qt instead, straight onto the pixels inside the clip. So are labels
// too large to keep a mask of: what they cost follows the pixels they cover
// there, and the masks a font keeps are held to a budget of bytes.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pixelrows.h"

namespace HexMap {

struct LabelMask
{
    QString text;
    /// The box: the text's advance by the font's height; the text's
    /// baseline lies ascent below its top.
    int width = 0;
    int height = 0;
    int ascent = 0;
    /// Whether the coverage below is the whole of the text: false when it
    /// reaches far outside its box or its channels differ, or when the label
    /// is drawn through Qt each time (there is no coverage then).
    bool composable = false;
    /// Coverage of each pixel of the box, row by row.
    std::vector<std::uint8_t> box;
    /// The columns of each row of the box between its first and last
    /// covered pixel (from, to; from == to for a row the text leaves bare).
    std::vector<std::pair<int, int>> inked;
    /// Coverage outside the box, relative to its top left.
    struct Run
    {
        int dy;
        int dx;
        int length;
        int offset;
    };
    std::vector<Run> outside;
    std::vector<std::uint8_t> outsideCoverage;

    /// The box as it was last laid down, in the colours of then: the next
    /// render in those colours copies it.
    struct Composed
    {
        QRgb text = 0;
        QRgb box = 0;
        std::vector<QRgb> pixels;
    };
    mutable std::array<Composed, 2> composed;
    mutable std::uint8_t nextComposed = 0;
};

/// Each channel of pixel x times a / 255, rounded as Qt's raster engine
/// rounds it.
inline QRgb multiplyPixel(QRgb x, unsigned a)
{
    unsigned t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

/// Text of colour text at coverage (0 .. 255) over the pixel under, as Qt's
/// raster engine blends it.
inline QRgb blendText(QRgb text, unsigned coverage, QRgb under)
{
    return multiplyPixel(text, coverage) + multiplyPixel(under, 255 - coverage);
}

class LabelMasks
{
public:
    LabelMasks();
    ~LabelMasks();
    LabelMasks(const LabelMasks &) = delete;
    LabelMasks &operator=(const LabelMasks &) = delete;

    /// The font and label format the lookups below mean from now on.
    void use(const QFont &font, const QString &format);
    /// The mask of the label of columnRow (the format's, or text when that
    /// is not empty); null when it is not made yet: it is queued for
    /// makeQueued().
    const LabelMask *find(QPoint columnRow, const QString &text);
    /// Draws the queued labels, all at once. Unless mayStartAgain is false,
    /// the masks kept may all be dropped first to make room (the masks found
    /// before are gone then): returns whether they were.
    bool makeQueued(bool mayStartAgain = true);

    /// Lays label down with its box's top left on at, inside the rows'
    /// clip: a box of colour box with the text blended in colour text.
    void draw(const PixelRows &rows, QPoint at, const LabelMask &label, QRgb text, QRgb box);

private:
    struct FontMasks;
    struct Table
    {
        QRgb text;
        QRgb box;
        std::array<QRgb, 256> pixels;
    };

    void make(FontMasks &font, const std::vector<QString> &texts, const std::vector<int> &widths);
    bool composes(const LabelMask &label, QRgb text, QRgb box, QImage::Format format);
    const Table &table(QRgb text, QRgb box);
    const LabelMask::Composed &composedBox(const LabelMask &label, QRgb text, QRgb box);
    void drawThroughQt(const PixelRows &rows, QPoint at, const LabelMask &label, QRgb text,
                       QRgb box) const;
    QImage newScratch(int width, int height, QImage::Format format) const;

    std::vector<std::unique_ptr<FontMasks>> m_fonts;
    FontMasks *m_current = nullptr;
    QString m_format;
    std::vector<QString> m_queued;
    std::vector<Table> m_tables;
    std::uint64_t m_uses = 0;
};

} // namespace HexMap
