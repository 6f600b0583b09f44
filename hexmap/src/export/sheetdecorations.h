// SPDX-License-Identifier: MIT
#pragma once

// The parts of a printed sheet round the map, as vectors: the title, the
// legend, the scale bar and the compass rose. Read from the map once,
// measured, laid out round the map (sheetlayout.h) and drawn in the
// sheet's millimetres. Shared by SVG, PDF and printed pages.

#include <QString>
#include <QVector>

#include "hexmap/exportmap.h"
#include "scalebar.h"
#include "sheetlayout.h"
#include "sheetlegend.h"

class QPainter;

namespace HexMap {

class SheetDecorations
{
public:
    /// title is shown when the map's sheet has none; mmPerUnit is the
    /// map's size on paper; folder finds the map's own symbol sets.
    SheetDecorations(const Map &map, const SheetParts &parts, const QString &title, qreal mmPerUnit,
                     const QString &folder);

    /// No part to show: the sheet is the map alone.
    bool isEmpty() const;
    SheetLayout layout(const QSizeF &mapMm) const;
    /// Every part at its place; the painter's units are the sheet's
    /// millimetres.
    void draw(QPainter &painter, const SheetLayout &layout) const;

    const QVector<LegendEntry> &legend() const { return m_legend; }
    ScaleBarSpan scaleBar() const { return m_scale; }

private:
    QSizeF partSize(SheetPart part) const;
    void drawTitle(QPainter &painter, const QRectF &box) const;
    void drawLegend(QPainter &painter, const QRectF &box) const;
    void drawLegendSwatch(QPainter &painter, const LegendEntry &entry, const QRectF &swatch) const;
    void drawScaleBar(QPainter &painter, const QRectF &box) const;
    void drawCompass(QPainter &painter, const QRectF &box) const;

    const Map &m_map;
    SheetParts m_parts;
    QString m_title;
    QString m_folder;
    QString m_unit;
    double m_hexDistance = 0;
    QVector<LegendEntry> m_legend;
    ScaleBarSpan m_scale;
};

} // namespace HexMap
