#include "hexmap/labelstamps.h"

#include <algorithm>

#include "hexmap/colors.h"
#include "hexmap/hexdrawing.h"
#include "hexmap/hexgeometry.h"

namespace HexMap {

namespace {

// Room around each label on the sheet, where a text reaching outside its box
// would show.
constexpr Integer kMargin = 4;
constexpr Integer kSheetWidth = 2048;
constexpr Integer kSheetMaxHeight = 2048;
// Labels covering the map more often than this, or with more pixels than
// the second limit in all, are not worth stamping.
constexpr long long kMaxLabelCover = 64;
constexpr long long kMaxLabelPixels = 1LL << 27;

std::uint64_t LabelKey(Integer column, Integer row)
{
    return (std::uint64_t(std::uint32_t(column)) << 32) | std::uint32_t(row);
}

} // namespace

TLabelStamps::LabelSet &TLabelStamps::SetFor(const QFont &font, QRgb fontColour, QRgb boxColour)
{
    for (LabelSet &set : m_sets) {
        if (set.InUse && set.FontColour == fontColour && set.BoxColour == boxColour
            && set.Font == font)
            return set;
    }
    LabelSet &oldest = *std::min_element(m_sets.begin(), m_sets.end(),
                                         [](const LabelSet &a, const LabelSet &b) {
                                             return a.LastUse < b.LastUse;
                                         });
    oldest.Font = font;
    oldest.FontColour = fontColour;
    oldest.BoxColour = boxColour;
    oldest.InUse = true;
    oldest.Labels.clear();
    oldest.Bottom = 0;
    oldest.Covered.clear();
    return oldest;
}

bool TLabelStamps::Prepare(const QFont &font, TColor fontColor, TColor boxColor, Integer columns,
                           Integer rows, TStampEasel &easel, QSize visible)
{
    if ((long long)std::max(columns, 0) * std::max(rows, 0) > MaxLabels)
        return false;
    LabelSet &set = SetFor(font, ToQColor(fontColor).rgba(), ToQColor(boxColor).rgba());
    set.LastUse = ++m_uses;
    m_current = &set;
    m_pending.clear();
    for (Integer row = 1; row <= rows; ++row)
        for (Integer column = 1; column <= columns; ++column)
            if (set.Labels.find(LabelKey(column, row)) == set.Labels.end())
                m_pending.push_back({column, row, 0, 0, {}});
    if (m_pending.empty())
        return true;
    if (!Draw(set, fontColor, boxColor, easel, visible)) {
        // Keep no half-made set: the next render tries again from scratch.
        set.InUse = false;
        set.Labels.clear();
        set.Covered.clear();
        set.Bottom = 0;
        m_current = nullptr;
        return false;
    }
    return true;
}

TLabelStamps::Shape &TLabelStamps::ShapeOf(const LabelSet &set, TColor fontColor, Integer column,
                                           Integer row, TCanvas &measure)
{
    if (m_shapeFontColour != set.FontColour || !(m_shapeFont == set.Font)) {
        m_shapes.clear();
        m_shapeFont = set.Font;
        m_shapeFontColour = set.FontColour;
    }
    const auto [found, added] = m_shapes.try_emplace(LabelKey(column, row));
    if (added) {
        measure.Font = TFont{set.Font, fontColor};
        const QString text = HexLabelText(column, row);
        found->second.Width = measure.TextWidth(text);
        found->second.Height = measure.TextHeight(text);
    }
    return found->second;
}

bool TLabelStamps::Draw(LabelSet &set, TColor fontColor, TColor boxColor, TStampEasel &easel,
                        QSize visible)
{
    // Measure on a picture like the map's, then lay the labels out in rows
    // on sheets and draw a sheet at a time.
    if (!easel.Clear(1, 1))
        return false;
    TCanvas &measure = easel.Dark().Canvas();
    std::size_t first = 0;
    Integer x = 0;
    Integer y = 0;
    Integer shelf = 0;
    long long labelArea = 0;
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        Pending &label = m_pending[i];
        const Shape &shape = ShapeOf(set, fontColor, label.Column, label.Row, measure);
        label.Width = shape.Width;
        label.Height = shape.Height;
        // Labels larger than the map, or so large together that they cover
        // it several times over, are drawn hex by hex, clipped by the map's
        // bitmap, rather than stamped from sheets of their full size: no more
        // of them can show.
        labelArea += (long long)label.Width * label.Height;
        if (visible.isValid()
            && (label.Width > visible.width() || label.Height > visible.height()
                || labelArea > std::min(kMaxLabelCover * visible.width() * visible.height(),
                                        kMaxLabelPixels)))
            return false;
        const Integer cellWidth = label.Width + 2 * kMargin;
        const Integer cellHeight = label.Height + 2 * kMargin;
        if (x > 0 && x + cellWidth > kSheetWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y > 0 && y + cellHeight > kSheetMaxHeight) {
            if (!DrawSheet(set, fontColor, boxColor, easel, first, i, kSheetWidth, y))
                return false;
            first = i;
            x = y = shelf = 0;
        }
        label.Cell = QRect(x, y, cellWidth, cellHeight);
        x += cellWidth;
        shelf = std::max(shelf, cellHeight);
    }
    return DrawSheet(set, fontColor, boxColor, easel, first, m_pending.size(),
                     std::max(kSheetWidth, x), y + shelf);
}

bool TLabelStamps::DrawSheet(LabelSet &set, TColor fontColor, TColor boxColor, TStampEasel &easel,
                             std::size_t first, std::size_t last, Integer sheetWidth,
                             Integer sheetHeight)
{
    bool allInBox = true;
    for (std::size_t i = first; i < last; ++i) {
        const Pending &label = m_pending[i];
        sheetWidth = std::max(sheetWidth, label.Cell.right() + 1);
        const Shape &shape = m_shapes[LabelKey(label.Column, label.Row)];
        allInBox = allInBox && shape.Checked && shape.InBox;
    }
    // Text known to stay in its box needs one drawing; otherwise a dark and
    // a light background show which pixels it sets and whether they blend.
    if (!easel.Clear(sheetWidth, sheetHeight, !allInBox))
        return false;
    const auto draw = [&](TCanvas &canvas) {
        canvas.Font = TFont{set.Font, fontColor};
        canvas.Brush.Color = boxColor;
        canvas.Brush.Style = bsSolid;
        for (std::size_t i = first; i < last; ++i) {
            const Pending &label = m_pending[i];
            canvas.TextOut(label.Cell.left() + kMargin, label.Cell.top() + kMargin,
                           HexLabelText(label.Column, label.Row));
        }
    };
    if (allInBox)
        draw(easel.Dark().Canvas());
    else
        easel.DrawOnBoth(draw);
    for (std::size_t i = first; i < last; ++i) {
        const Pending &label = m_pending[i];
        // The anchor sits where the hex centre would be for this origin.
        const TPoint origin{label.Cell.left() + kMargin, label.Cell.top() + kMargin};
        const TPoint offset = HexLabelOrigin({0, 0}, label.Width, label.Height);
        const TPoint anchor{origin.X - offset.X, origin.Y - offset.Y};
        TPixelStamp &stamp = set.Labels[LabelKey(label.Column, label.Row)];
        if (allInBox) {
            stamp.TakeArea(easel.Dark().Image(),
                           QRect(origin.X, origin.Y, label.Width, label.Height), anchor);
        } else {
            // Text reaching past its box blends there and so fails to be taken.
            if (!stamp.Take(easel, label.Cell, anchor))
                return false;
            Shape &shape = m_shapes[LabelKey(label.Column, label.Row)];
            shape.Checked = true;
            shape.InBox = !stamp.Empty() && stamp.Top() >= offset.Y
                && stamp.Bottom() <= offset.Y + label.Height && stamp.Left() >= offset.X
                && stamp.Right() <= offset.X + label.Width;
        }
        if (!stamp.Empty())
            set.Bottom = std::max(set.Bottom, stamp.Bottom());
        stamp.ForEachRun([&](Integer dy, Integer dx, Integer length) {
            const auto [row, added] = set.Covered.try_emplace(dy, dx, dx + length);
            if (!added) {
                row->second.first = std::min(row->second.first, dx);
                row->second.second = std::max(row->second.second, dx + length);
            }
        });
    }
    return true;
}

const TPixelStamp &TLabelStamps::At(Integer column, Integer row) const
{
    return m_current->Labels.find(LabelKey(column, row))->second;
}

} // namespace HexMap
