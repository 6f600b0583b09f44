// SPDX-License-Identifier: MIT
#pragma once

// The control and a Map that should look the same: the control's
// properties carried over to a map's style, and bitmaps compared pixel for
// pixel with a message that says where they first differ.

#include <QImage>
#include <QString>

#include "hexmap/colors.h"
#include "hexmap/map.h"
#include "hexmap/thexmap.h"

namespace ControlMaps {

/// The map the control shows, as data: its grid, layout and style.
inline HexMap::Map mapOf(const HexMap::THexMap &control)
{
    using namespace HexMap;
    Map map(control.HexColumns(), control.HexRows(), HexLayout::classic(control.HexRadius()));
    MapStyle style;
    style.hexColor = ToQColor(control.HexColor());
    style.backgroundColor = ToQColor(control.BackColor());
    style.lineColor = ToQColor(control.LineColor());
    style.labelColor = ToQColor(control.FontColor());
    style.bevel = control.Hex3d();
    style.showLabels = control.HexShowLabels();
    style.gridOn = control.MapGridOn();
    style.labelFont = control.font();
    map.setStyle(style);
    if (!control.NoMapImage()) {
        MapPicture picture;
        picture.fileName = control.MapImageName();
        picture.visible = true;
        map.setPicture(picture);
    }
    return map;
}

/// Where two images first differ, or empty when they hold the same pixels.
inline QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    QString first;
    for (int y = 0; y < left.height(); ++y) {
        const auto *l = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            if (l[x] == r[x])
                continue;
            if (count++ == 0)
                first = QStringLiteral("pixel (%1, %2): %3 against %4")
                            .arg(x).arg(y).arg(l[x], 8, 16).arg(r[x], 8, 16);
        }
    }
    return count == 0 ? QString() : QStringLiteral("%1 (%2 pixels differ)").arg(first).arg(count);
}

} // namespace ControlMaps

#define COMPARE_IMAGES(actual, expected)                                                 \
    do {                                                                                 \
        const QString difference_ = ControlMaps::firstDifference((actual), (expected));  \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                        \
    } while (false)
