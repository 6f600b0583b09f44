// SPDX-License-Identifier: MIT
#include "newmapstyle.h"

#include <algorithm>

namespace HexMap::Editor {

namespace {

int digitsOf(int number)
{
    int digits = 1;
    for (number = std::max(number, 0); number >= 10; number /= 10)
        ++digits;
    return digits;
}

} // namespace

QString labelFormatForGrid(int columns, int rows)
{
    const int columnDigits = std::max(2, digitsOf(columns));
    const int rowDigits = std::max(2, digitsOf(rows));
    const QString separator = std::max(columnDigits, rowDigits) > 2 ? QStringLiteral(".")
                                                                    : QString();
    return QStringLiteral("{col:%1}%2{row:%3}")
        .arg(columnDigits, 2, 10, QLatin1Char('0'))
        .arg(separator)
        .arg(rowDigits, 2, 10, QLatin1Char('0'));
}

MapStyle newMapStyle(int columns, int rows, double hexRadius)
{
    MapStyle style;
    style.showLabels = true;
    style.hexColor = QColor(0xe8, 0xe4, 0xd8);
    style.backgroundColor = QColor(0xf4, 0xf2, 0xea);
    style.bevel = false;
    // Labels that fit a hex of any size the New Map dialog offers at 100%.
    style.labelFont.setPixelSize(std::clamp(int(hexRadius * 0.4), 6, 48));
    style.labelFormat = labelFormatForGrid(columns, rows);
    // Numbers out of the way of names, names fitted to their hex, and text
    // that stays readable on the dark terrains people paint.
    style.labelLayout = MapStyle::LabelLayout::NumberAndName;
    style.labelContrast = MapStyle::LabelContrast::AutoColor;
    return style;
}

} // namespace HexMap::Editor
