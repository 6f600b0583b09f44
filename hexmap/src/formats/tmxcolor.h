// SPDX-License-Identifier: MIT
#pragma once

// Colours as TMX writes them: "#rrggbb", or "#aarrggbb" when not opaque.

#include <QColor>
#include <QString>

namespace HexMap {

inline QString tmxColorName(const QColor &color)
{
    return color.alpha() == 255 ? color.name(QColor::HexRgb) : color.name(QColor::HexArgb);
}

/// An invalid colour for anything that is not one of the two forms (the
/// leading '#' may be missing, as some writers leave it out).
inline QColor tmxColorFromName(QString name)
{
    if (!name.startsWith(QLatin1Char('#')))
        name.prepend(QLatin1Char('#'));
    if (name.size() != 7 && name.size() != 9)
        return QColor();
    return QColor::fromString(name);
}

} // namespace HexMap
