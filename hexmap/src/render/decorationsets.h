// SPDX-License-Identifier: MIT
#pragma once

// The values behind MapDecorations, with no QObject and no pixels: per set,
// a style index a hex in square chunks of hexes, and the set's styles. A
// copy is cheap and shares every chunk until one side writes to it, so a
// view keeps a snapshot to draw from while the program goes on writing.

#include <QColor>
#include <QHash>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

#include "hexmap/mapdecorations.h"

namespace HexMap {

/// Everything one set lays on one hex.
struct HexDecoration
{
    QColor tint;
    QPen outline = QPen(Qt::NoPen);
    MapDecorations::Mark mark = MapDecorations::Mark::None;
    QColor markColor;

    bool isEmpty() const
    {
        return !tint.isValid() && outline.style() == Qt::NoPen
            && mark == MapDecorations::Mark::None;
    }
    friend bool operator==(const HexDecoration &a, const HexDecoration &b)
    {
        return a.tint == b.tint && a.outline == b.outline && a.mark == b.mark
            && a.markColor == b.markColor;
    }
};

size_t qHash(const HexDecoration &decoration, size_t seed = 0) noexcept;

/// One row's run of hexes: columns first to last of row.
struct HexRun
{
    int row;
    int first;
    int last;
};

/// The runs of a region of column/rows, row by row, left to right, not
/// overlapping; only hexes with column and row of at least 1.
QVector<HexRun> runsOf(const QRegion &columnRows);
QVector<HexRun> runsOf(const QList<QPoint> &columnRows);
/// Runs (sorted as runsOf gives them) as a region of column/rows.
QRegion regionOf(const QVector<HexRun> &runs);

class DecorationSet
{
public:
    /// Hexes a chunk side.
    static constexpr int chunkSide = 32;

    explicit DecorationSet(const QString &name = QString()) : m_name(name) {}

    QString name() const { return m_name; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    /// What the set lays on a hex; null where nothing.
    const HexDecoration *at(QPoint columnRow) const;
    /// Whether any hex of columnRows has a decoration.
    bool meets(const QRect &columnRows) const;
    /// The hexes with a decoration.
    QRegion extent() const;

    /// Gives each hex of runs what edit makes of its decoration; answers
    /// the runs of hexes whose decoration changed.
    QVector<HexRun> edit(const QVector<HexRun> &runs,
                         const std::function<HexDecoration(const HexDecoration &)> &edit);
    /// Takes every decoration away; answers the extent it had.
    QRegion clear();

private:
    struct Chunk
    {
        std::array<quint32, chunkSide * chunkSide> styles{};
        int used = 0;
    };
    static QPoint chunkOf(QPoint columnRow)
    {
        return {(columnRow.x() - 1) / chunkSide, (columnRow.y() - 1) / chunkSide};
    }
    static int indexIn(QPoint columnRow)
    {
        return (columnRow.y() - 1) % chunkSide * chunkSide + (columnRow.x() - 1) % chunkSide;
    }
    static constexpr int maximumStyles = 4096;
    quint32 styleOf(const HexDecoration &decoration);
    void compactStyles();
    Chunk *writableChunk(QPoint chunk);

    QString m_name;
    bool m_visible = true;
    // Index 0 is no decoration; styles no hex has are dropped now and then.
    QVector<HexDecoration> m_styles{HexDecoration()};
    QHash<HexDecoration, quint32> m_styleIndex;
    QHash<QPoint, std::shared_ptr<const Chunk>> m_chunks;
};

/// The sets in drawing order.
class DecorationSets
{
public:
    const QVector<DecorationSet> &sets() const { return m_sets; }
    bool isEmpty() const { return m_sets.isEmpty(); }
    int indexOf(const QString &name) const;
    const DecorationSet *find(const QString &name) const;
    /// The set of that name, made (last, so drawn on top) when missing.
    DecorationSet &obtain(const QString &name);
    /// Answers the extent the set had.
    QRegion remove(const QString &name);
    /// Whether a shown set decorates any hex of columnRows.
    bool meets(const QRect &columnRows) const;

private:
    QVector<DecorationSet> m_sets;
};

/// The values a MapDecorations holds (defined beside it).
const DecorationSets &decorationSetsOf(const MapDecorations &decorations);

} // namespace HexMap
