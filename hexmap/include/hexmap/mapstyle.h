// SPDX-License-Identifier: MIT
#pragma once

// How a map looks, what its terrains are and the picture under its grid:
// plain values that belong to a Map.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QVector>

#include "hexmap/hexmap_export.h"

namespace HexMap {

/// The look THexMap's properties give a map, with the same defaults: grey
/// bevelled hexes with black outlines on teal, no labels.
struct HEXMAP_EXPORT MapStyle
{
    QColor hexColor = QColor(0x80, 0x80, 0x80);
    QColor backgroundColor = QColor(0x00, 0x80, 0x80);
    QColor lineColor = QColor(0, 0, 0);
    QColor labelColor = QColor(0, 0, 0);
    bool bevel = true;
    bool showLabels = false;
    /// Draw the hexes at all; off shows the background (or picture) alone.
    bool gridOn = true;
    QFont labelFont;
    /// See labelformat.h; the default gives THexMap's "CCRR" labels.
    QString labelFormat = QStringLiteral("{col:02}{row:02}");

    friend bool operator==(const MapStyle &a, const MapStyle &b)
    {
        return a.hexColor == b.hexColor && a.backgroundColor == b.backgroundColor
            && a.lineColor == b.lineColor && a.labelColor == b.labelColor && a.bevel == b.bevel
            && a.showLabels == b.showLabels && a.gridOn == b.gridOn
            && a.labelFont == b.labelFont && a.labelFormat == b.labelFormat;
    }
    friend bool operator!=(const MapStyle &a, const MapStyle &b) { return !(a == b); }
};

/// One entry of a map's terrain palette.
struct HEXMAP_EXPORT Terrain
{
    QString name;
    QColor color;
    /// What entering a hex of this terrain costs a path; negative or
    /// infinite: impassable.
    double movementCost = 1.0;

    friend bool operator==(const Terrain &a, const Terrain &b)
    {
        return a.name == b.name && a.color == b.color && a.movementCost == b.movementCost;
    }
    friend bool operator!=(const Terrain &a, const Terrain &b) { return !(a == b); }
};

/// The background picture and where it lies under the grid. fileName may be
/// relative: a document resolves it against its own folder.
struct HEXMAP_EXPORT MapPicture
{
    QString fileName;
    /// Shown under the grid; false keeps the name but draws the background
    /// colour.
    bool visible = false;
    /// Where the picture's top left pixel lands, in layout coordinates.
    QPointF topLeft;
    /// Layout units per picture pixel, horizontally and vertically.
    QSizeF scale = QSizeF(1, 1);
    /// Degrees the scaled picture is turned about its top left corner,
    /// clockwise as the map is drawn (a scan that lay askew).
    double rotation = 0;
    /// 1 draws the picture as it is; less lets the background colour show
    /// through (0 to 1).
    double opacity = 1;

    /// From picture pixels to layout coordinates: scaled, turned, moved.
    QTransform toLayout() const;
    /// The layout rectangle a picture of that many pixels covers.
    QRectF boundsInLayout(QSize pixels) const;

    friend bool operator==(const MapPicture &a, const MapPicture &b)
    {
        return a.fileName == b.fileName && a.visible == b.visible && a.topLeft == b.topLeft
            && a.scale == b.scale && a.rotation == b.rotation && a.opacity == b.opacity;
    }
    friend bool operator!=(const MapPicture &a, const MapPicture &b) { return !(a == b); }
};

} // namespace HexMap
