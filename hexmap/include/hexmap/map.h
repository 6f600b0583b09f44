// SPDX-License-Identifier: MIT
#pragma once

// A hex map as data: its shape (columns x rows on a layout), its style, its
// terrain palette, its background picture and what each hex holds. Cells are
// kept in chunks allocated on the first write, so storage follows what is
// set, not the size of the grid. Map is implicitly shared: copies are cheap
// and a copy's chunks are only duplicated when one of the two changes them.
// Reentrant: any number of threads may call the const functions of one map,
// or of copies of it, while another thread writes to a copy of its own.

#include <QPoint>
#include <QRect>
#include <QSharedDataPointer>
#include <QVariantMap>
#include <QVector>

#include <functional>

#include "hexmap/cell.h"
#include "hexmap/hexlayout.h"
#include "hexmap/hexmap_export.h"
#include "hexmap/mapstyle.h"

namespace HexMap {

class MapData;

class HEXMAP_EXPORT Map
{
public:
    /// 8 x 8 hexes on HexLayout::classic(30) with the default style: the
    /// map THexMap shows at first.
    Map();
    /// columns and rows below 0 count as 0.
    Map(int columns, int rows, const HexLayout &layout = HexLayout::classic(30));
    Map(const Map &other);
    Map(Map &&other) noexcept;
    Map &operator=(const Map &other);
    Map &operator=(Map &&other) noexcept;
    ~Map();

    /// Largest number of columns, of rows, and of hexes in all a map may
    /// have (a map larger than this is refused by the readers).
    static constexpr int maximumSide = 1 << 20;
    static constexpr qint64 maximumHexes = qint64(1) << 30;
    /// Largest terrain index a cell may hold.
    static constexpr int maximumTerrainIndex = 0x7FFF;

    int columns() const;
    int rows() const;
    /// Keeps the cells that stay on the grid and drops the others; sizes
    /// beyond the maxima are clamped to them.
    void resize(int columns, int rows);

    HexLayout layout() const;
    void setLayout(const HexLayout &layout);
    /// Columns, rows, orientation and stagger.
    HexGrid grid() const;
    /// The bounding rectangle of every hex, in layout coordinates.
    QRectF boundingRect() const;

    MapStyle style() const;
    void setStyle(const MapStyle &style);

    QVector<Terrain> terrains() const;
    void setTerrains(const QVector<Terrain> &terrains);

    MapPicture picture() const;
    void setPicture(const MapPicture &picture);

    /// Whether column/row is on the grid (1 .. columns, 1 .. rows).
    bool contains(QPoint columnRow) const;

    /// The cell at column/row; an empty Cell off the grid or where nothing
    /// was set.
    Cell cell(QPoint columnRow) const;
    /// Stores cell (an empty one clears the hex). Off the grid, or with a
    /// terrain above maximumTerrainIndex: false and nothing changes. The map
    /// keeps fills as 8-bit RGBA, any negative terrain as -1 and the six side
    /// bits only; cell() gives the cell back in that form.
    bool setCell(QPoint columnRow, const Cell &cell);

    /// The label shown on a hex: its cell's label, else the style's format.
    QString labelText(QPoint columnRow) const;
    /// The colour a hex is filled with: its fill, else its terrain's colour,
    /// else the style's hex colour.
    QColor fillColor(QPoint columnRow) const;

    /// Sets or clears one side feature on a hex and the same side seen from
    /// its neighbour (when that is on the grid), so both agree.
    bool setSideFeature(QPoint columnRow, int direction, SideFeature feature, bool on);

    /// Calls visit for every hex with a non-empty cell, chunk by chunk.
    void forEachCell(const std::function<void(QPoint columnRow, const Cell &cell)> &visit) const;
    /// The same, for the hexes of one rectangle of column/rows, row by row.
    void forEachCellIn(const QRect &columnRows,
                       const std::function<void(QPoint columnRow, const Cell &cell)> &visit) const;
    /// Named values a hex carries besides its Cell: what another format
    /// has for a hex and a Cell cannot hold (a HexJSON hex's id and further
    /// fields), kept so that the program can read them and writing the map
    /// back keeps them. Stored apart from the cells, in a table of only the
    /// hexes that have any; empty for most maps.
    QVariantMap hexProperties(QPoint columnRow) const;
    /// Replaces a hex's properties (an empty map clears them). Off the
    /// grid: false and nothing changes.
    bool setHexProperties(QPoint columnRow, const QVariantMap &properties);
    /// Calls visit for every hex that has properties, row by row.
    void forEachHexProperties(
        const std::function<void(QPoint columnRow, const QVariantMap &properties)> &visit) const;

    /// Number of non-empty cells.
    qint64 cellCount() const;
    /// Bytes held for the cells (chunks and label overrides).
    qint64 cellMemoryBytes() const;

    /// Same shape, layout, style, terrains, picture, cells and hex
    /// properties.
    friend HEXMAP_EXPORT bool operator==(const Map &a, const Map &b);
    friend bool operator!=(const Map &a, const Map &b) { return !(a == b); }

private:
    QSharedDataPointer<MapData> d;
};

} // namespace HexMap
