#pragma once

// Stamps of the hex labels of a grid, each drawn once through the canvas on
// its box and kept until the font, the text colour or the box colour change.
// Labels differ in text, so each has its own stamp; a render then copies
// them instead of laying out and blending text again. A new box colour for
// the same font and text colour draws each label once more, on one sheet:
// their sizes and whether their text stays in its box are kept apart.

#include <QFont>
#include <QSize>

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <unordered_map>
#include <vector>

#include "hexmap/hexmap_export.h"
#include "hexmap/pixelstamp.h"
#include "hexmap/types.h"

namespace HexMap {

class HEXMAP_EXPORT TLabelStamps
{
public:
    /// Most labels kept for one look; larger grids are drawn label by label.
    static constexpr long long MaxLabels = 250000;

    /// Makes the labels of a columns x rows grid ready for this look. False
    /// when a label cannot be stamped (its text reaches outside its box, or
    /// a colour blends), the grid has more than MaxLabels hexes, or a label
    /// is wider or higher than visible (the map's size, when given): no more
    /// of it can show, and its stamp would cost memory for all of it.
    bool Prepare(const QFont &font, TColor fontColor, TColor boxColor, Integer columns,
                 Integer rows, TStampEasel &easel, QSize visible = QSize());

    /// The label of a hex of the grid last prepared, anchored on the hex's
    /// centre.
    const TPixelStamp &At(Integer column, Integer row) const;

    /// The lowest row any prepared label reaches, relative to its anchor
    /// (just below it).
    Integer Bottom() const { return m_current ? m_current->Bottom : 0; }

    /// Calls visit(dy, from, to) for each row that some prepared label
    /// covers, with the columns from .. to - 1 that hold all their pixels in
    /// that row, relative to the anchor.
    template <typename Visit>
    void ForEachCoveredRow(Visit &&visit) const
    {
        if (m_current)
            for (const auto &[dy, span] : m_current->Covered)
                visit(dy, span.first, span.second);
    }

private:
    struct LabelSet
    {
        QFont Font;
        QRgb FontColour = 0;
        QRgb BoxColour = 0;
        bool InUse = false;
        std::uint64_t LastUse = 0;
        Integer Bottom = 0;
        std::map<Integer, std::pair<Integer, Integer>> Covered;
        std::unordered_map<std::uint64_t, TPixelStamp> Labels;
    };
    struct Pending
    {
        Integer Column;
        Integer Row;
        Integer Width;
        Integer Height;
        QRect Cell;
    };

    // How a label's text lies, whatever the colour of its box: its size, and
    // whether drawing it sets pixels of its box alone (then one drawing on
    // any background gives its stamp).
    struct Shape
    {
        Integer Width = 0;
        Integer Height = 0;
        bool Checked = false;
        bool InBox = false;
    };

    LabelSet &SetFor(const QFont &font, QRgb fontColour, QRgb boxColour);
    bool Draw(LabelSet &set, TColor fontColor, TColor boxColor, TStampEasel &easel,
              QSize visible);
    bool DrawSheet(LabelSet &set, TColor fontColor, TColor boxColor, TStampEasel &easel,
                   std::size_t first, std::size_t last, Integer sheetWidth, Integer sheetHeight);
    Shape &ShapeOf(const LabelSet &set, TColor fontColor, Integer column, Integer row,
                   TCanvas &measure);

    std::array<LabelSet, 2> m_sets;
    LabelSet *m_current = nullptr;
    std::uint64_t m_uses = 0;
    std::vector<Pending> m_pending;
    QFont m_shapeFont;
    QRgb m_shapeFontColour = 0;
    std::unordered_map<std::uint64_t, Shape> m_shapes;
};

} // namespace HexMap
