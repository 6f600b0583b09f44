// SPDX-License-Identifier: MIT
#pragma once

// The hexes' labels over terrain art on a raster device: each label's text
// drawn once into a picture (its stamp), kept by the renderer while the
// labels look the same, then copied onto whole device pixels wherever that
// label shows, frame after frame.

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace HexMap {

class Map;
struct HexColours;

class LabelStamps
{
public:
    /// The labels of the hexes reaching area, placed as the smooth look
    /// places them (centred, the bottom of the text's box on the centre
    /// line). False, drawing nothing, where the painter does not lie on
    /// whole device pixels (turned, or a vector device): the caller draws
    /// them as text.
    bool draw(QPainter &painter, const Map &map, const HexColours &colours, const QRectF &area);

private:
    // The font, colour and zoom the stamps are drawn for.
    QString m_look;
    // A stamp with where it lies from its hex's centre and its size, read
    // here rather than from the picture for each of a frame's labels.
    struct Stamp
    {
        explicit Stamp(const QImage &picture = QImage())
            : image(picture)
            , offset(picture.offset())
            , rect(picture.rect())
        {
        }
        QImage image;
        QPoint offset;
        QRect rect;
    };
    // Hexes' own labels by their text; the format's labels by the hex.
    QHash<QString, Stamp> m_stamps;
    QHash<quint64, Stamp> m_formatted;
};

} // namespace HexMap
