// SPDX-License-Identifier: MIT
#pragma once

// How a map looks, what its terrains are and the picture under its grid:
// plain values that belong to a Map.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QVector>

#include <array>

#include "hexmap/cell.h"
#include "hexmap/hexmap_export.h"
#include "hexmap/layeritems.h"

namespace HexMap {

/// How one style of a side feature is drawn: its colour and width. The
/// style decides the line's pattern (a track's and a border's dashes, a
/// railway's light ties inside the line).
struct HEXMAP_EXPORT SideFeatureLook
{
    QColor color;
    /// As a share of the distance from a hex's centre to its sides (0.01 to
    /// 1; a file's values are clamped to that).
    qreal width = 0.1;

    friend bool operator==(const SideFeatureLook &a, const SideFeatureLook &b)
    {
        return a.color == b.color && a.width == b.width;
    }
    friend bool operator!=(const SideFeatureLook &a, const SideFeatureLook &b) { return !(a == b); }
};

/// One look for each style of a feature, in the order of its style enum.
using SideFeatureLooks = std::array<SideFeatureLook, 3>;

/// The look THexMap's properties give a map, with the same defaults: grey
/// bevelled hexes with black outlines on teal, no labels.
struct HEXMAP_EXPORT MapStyle
{
    /// What a hex's label shows and where it lies.
    enum class LabelLayout {
        /// One label a hex, centred just above the middle: the hex's name
        /// where it has one, else its number (THexMap's labels).
        Classic,
        /// As printed hex maps: the number (labelFormat's text) small near
        /// the top edge, and the name, where the hex has one, in the middle;
        /// a name too wide shrinks down to minimumNameScale, then wraps to
        /// two lines, then is cut short with an ellipsis, so that it always
        /// stays inside its hex.
        NumberAndName,
    };
    /// How the text of a NumberAndName label stands out from what lies
    /// under it.
    enum class LabelContrast {
        /// labelColor as it is.
        None,
        /// labelColor inside a thin outline of the opposite lightness, which
        /// reads over any fill, terrain or picture.
        Halo,
        /// labelColor where it reads well on the hex's fill or terrain
        /// colour, else white on dark colours and black on light ones (by
        /// relative luminance).
        AutoColor,
    };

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
    LabelLayout labelLayout = LabelLayout::Classic;
    LabelContrast labelContrast = LabelContrast::None;
    /// NumberAndName: the smallest a name shrinks to before it wraps, as a
    /// share of labelFont's size (0.1 to 1; values outside are clamped). A
    /// share rather than a size in points follows the font as it changes.
    qreal minimumNameScale = 0.6;
    /// How rivers (RiverStyle order), borders (BorderStyle) and roads
    /// (RoadStyle) are drawn.
    SideFeatureLooks riverLooks = {{{QColor(0x2b, 0x6c, 0xd8), 0.13},
                                    {QColor(0x2b, 0x6c, 0xd8), 0.22},
                                    {QColor(0x1f, 0x5a, 0xc0), 0.34}}};
    SideFeatureLooks borderLooks = {{{QColor(0xb4, 0x12, 0x2c), 0.08},
                                     {QColor(0x7a, 0x2e, 0x8e), 0.12},
                                     {QColor(0x30, 0x30, 0x30), 0.08}}};
    SideFeatureLooks roadLooks = {{{QColor(0x8c, 0x5a, 0x2b), 0.10},
                                   {QColor(0x8c, 0x5a, 0x2b), 0.07},
                                   {QColor(0x20, 0x20, 0x20), 0.16}}};

    /// The looks of feature's styles.
    const SideFeatureLooks &sideLooks(SideFeature feature) const
    {
        return feature == SideFeature::River    ? riverLooks
               : feature == SideFeature::Border ? borderLooks
                                                : roadLooks;
    }
    SideFeatureLooks &sideLooks(SideFeature feature)
    {
        return feature == SideFeature::River    ? riverLooks
               : feature == SideFeature::Border ? borderLooks
                                                : roadLooks;
    }

    friend bool operator==(const MapStyle &a, const MapStyle &b)
    {
        return a.hexColor == b.hexColor && a.backgroundColor == b.backgroundColor
            && a.lineColor == b.lineColor && a.labelColor == b.labelColor && a.bevel == b.bevel
            && a.showLabels == b.showLabels && a.gridOn == b.gridOn
            && a.labelFont == b.labelFont && a.labelFormat == b.labelFormat
            && a.labelLayout == b.labelLayout && a.labelContrast == b.labelContrast
            && a.minimumNameScale == b.minimumNameScale && a.riverLooks == b.riverLooks
            && a.borderLooks == b.borderLooks && a.roadLooks == b.roadLooks;
    }
    friend bool operator!=(const MapStyle &a, const MapStyle &b) { return !(a == b); }
};

/// A picture a terrain draws over its hexes' fill.
struct HEXMAP_EXPORT TerrainImage
{
    TileImage image;
    /// The picture's size in layout units; empty for the hex's bounding box.
    QSizeF size;
    /// From the hex's centre to the picture's centre, in layout units (a
    /// TMX tile taller than its cell sits up from the centre).
    QPointF offset;

    friend bool operator==(const TerrainImage &a, const TerrainImage &b)
    {
        return a.image == b.image && a.size == b.size && a.offset == b.offset;
    }
    friend bool operator!=(const TerrainImage &a, const TerrainImage &b) { return !(a == b); }
};

/// One entry of a map's terrain palette.
struct HEXMAP_EXPORT Terrain
{
    Terrain() = default;
    /// A plain terrain: the three values a palette entry always had.
    Terrain(const QString &name, const QColor &color, double movementCost = 1.0)
        : name(name)
        , color(color)
        , movementCost(movementCost)
    {
    }

    QString name;
    QColor color;
    /// What entering a hex of this terrain costs a path; negative or
    /// infinite: impassable.
    double movementCost = 1.0;
    /// Terrain art: pictures drawn over the fill, one per hex, chosen among
    /// the variants by terrainImageVariant() so a hex always gets the same.
    QVector<TerrainImage> images;
    /// "set:name" of a symbol drawn in every hex of the terrain; empty for
    /// none.
    QString symbol;
    /// A pattern drawn over the fill in patternColor; Qt::NoBrush for none.
    Qt::BrushStyle pattern = Qt::NoBrush;
    QColor patternColor;

    friend bool operator==(const Terrain &a, const Terrain &b)
    {
        return a.name == b.name && a.color == b.color && a.movementCost == b.movementCost
            && a.images == b.images && a.symbol == b.symbol && a.pattern == b.pattern
            && a.patternColor == b.patternColor;
    }
    friend bool operator!=(const Terrain &a, const Terrain &b) { return !(a == b); }
};

/// Which of count variants the hex at columnRow shows: the same for the
/// same hex and count on every run and machine, spread evenly over a map.
HEXMAP_EXPORT int terrainImageVariant(QPoint columnRow, int count);

/// What a printed sheet of the map says about it besides the map itself.
struct HEXMAP_EXPORT MapSheet
{
    QString title;
    /// The distance across one hex (centre to centre of neighbours) in
    /// distanceUnit, for the scale bar; 0 for none.
    double hexDistance = 0;
    /// "mi", "km" or any other unit's short name.
    QString distanceUnit;

    friend bool operator==(const MapSheet &a, const MapSheet &b)
    {
        return a.title == b.title && a.hexDistance == b.hexDistance
            && a.distanceUnit == b.distanceUnit;
    }
    friend bool operator!=(const MapSheet &a, const MapSheet &b) { return !(a == b); }
};

/// A symbol set a map uses besides the built-in one: the name its symbol ids
/// start with ("forest:oak") and the folder of its pictures (relative to the
/// map's folder when relative).
struct HEXMAP_EXPORT SymbolSetSource
{
    QString name;
    QString folder;

    friend bool operator==(const SymbolSetSource &a, const SymbolSetSource &b)
    {
        return a.name == b.name && a.folder == b.folder;
    }
    friend bool operator!=(const SymbolSetSource &a, const SymbolSetSource &b) { return !(a == b); }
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
