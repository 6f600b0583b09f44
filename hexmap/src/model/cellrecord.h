// SPDX-License-Identifier: MIT
#pragma once

// The dense form of a Cell: everything but the label override and the side
// styles in 14 bytes, two-byte aligned so that an array of them costs exactly
// 14 bytes a hex. Labels and side styles are rare: the record notes that a
// hex has them and its chunk keeps them apart.

#include <QColor>
#include <QtGlobal>

#include "hexmap/cell.h"

namespace HexMap {

struct CellRecord
{
    enum Flag : quint8 {
        HasFill = 0x01,
        HasLabel = 0x02,
        HasSideStyles = 0x04,
    };

    // Two halves each, to keep the record's alignment at two bytes.
    quint16 fillLow = 0;
    quint16 fillHigh = 0;
    quint16 valueLow = 0;
    quint16 valueHigh = 0;
    qint16 terrain = -1;
    quint8 rivers = 0;
    quint8 borders = 0;
    quint8 roads = 0;
    quint8 flags = 0;

    bool isEmpty() const
    {
        return flags == 0 && terrain == -1 && valueLow == 0 && valueHigh == 0 && rivers == 0
            && borders == 0 && roads == 0;
    }
    bool hasLabel() const { return flags & HasLabel; }
    bool hasSideStyles() const { return flags & HasSideStyles; }

    QRgb fill() const { return QRgb(fillLow) | (QRgb(fillHigh) << 16); }
    void setFill(QRgb rgba)
    {
        fillLow = quint16(rgba & 0xFFFF);
        fillHigh = quint16(rgba >> 16);
    }
    qint32 value() const { return qint32(quint32(valueLow) | (quint32(valueHigh) << 16)); }
    void setValue(qint32 value)
    {
        valueLow = quint16(quint32(value) & 0xFFFF);
        valueHigh = quint16(quint32(value) >> 16);
    }

    /// Everything of cell but its label text and side styles (the record
    /// only notes that there are some).
    static CellRecord fromCell(const Cell &cell)
    {
        CellRecord record;
        if (cell.fill.isValid()) {
            record.flags |= HasFill;
            record.setFill(cell.fill.rgba());
        }
        record.terrain = qint16(cell.terrain < 0 ? -1 : cell.terrain);
        record.setValue(cell.value);
        record.rivers = cell.rivers & allHexSides;
        record.borders = cell.borders & allHexSides;
        record.roads = cell.roads & allHexSides;
        if (!cell.label.isEmpty())
            record.flags |= HasLabel;
        if ((cell.riverStyles & sideStyleMask(record.rivers)) != 0
            || (cell.borderStyles & sideStyleMask(record.borders)) != 0
            || (cell.roadStyles & sideStyleMask(record.roads)) != 0)
            record.flags |= HasSideStyles;
        return record;
    }

    /// The cell without its label text and side styles.
    Cell toCell() const
    {
        Cell cell;
        if (flags & HasFill)
            cell.fill = QColor::fromRgba(fill());
        cell.terrain = terrain;
        cell.value = value();
        cell.rivers = rivers;
        cell.borders = borders;
        cell.roads = roads;
        return cell;
    }

    /// cell as the store gives it back: fill as 8-bit RGBA, a negative
    /// terrain as -1, side bits beyond the six dropped, styles kept only for
    /// set sides.
    static Cell normalized(const Cell &cell)
    {
        Cell stored = fromCell(cell).toCell();
        stored.label = cell.label;
        stored.riverStyles = cell.riverStyles & sideStyleMask(stored.rivers);
        stored.borderStyles = cell.borderStyles & sideStyleMask(stored.borders);
        stored.roadStyles = cell.roadStyles & sideStyleMask(stored.roads);
        return stored;
    }

    friend bool operator==(const CellRecord &a, const CellRecord &b)
    {
        return a.fillLow == b.fillLow && a.fillHigh == b.fillHigh && a.valueLow == b.valueLow
            && a.valueHigh == b.valueHigh && a.terrain == b.terrain && a.rivers == b.rivers
            && a.borders == b.borders && a.roads == b.roads && a.flags == b.flags;
    }
    friend bool operator!=(const CellRecord &a, const CellRecord &b) { return !(a == b); }
};

static_assert(sizeof(CellRecord) == 14, "a dense hex costs 14 bytes");
static_assert(alignof(CellRecord) == 2, "records pack without padding");

} // namespace HexMap
