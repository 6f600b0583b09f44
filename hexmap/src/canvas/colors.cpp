// SPDX-License-Identifier: MIT
#include "hexmap/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace HexMap {

namespace {

// Converts between TColor numbers and QColor in both directions. A negative number is looked up in
// the application's palette at the time of the call; any other is unpacked as three bytes, red
// lowest. The way back works from plain red, green and blue, so a palette colour is turned into
// its current components.
QColor SystemColor(TColor color)
{
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
    case clScrollBar: return palette.color(QPalette::Button);
    case clBackground: return palette.color(QPalette::Window);
    case clActiveCaption: return palette.color(QPalette::Active, QPalette::Highlight);
    case clInactiveCaption: return palette.color(QPalette::Inactive, QPalette::Highlight);
    case clMenu: return palette.color(QPalette::Window);
    case clWindow: return palette.color(QPalette::Base);
    case clWindowFrame: return palette.color(QPalette::Shadow);
    case clMenuText: return palette.color(QPalette::WindowText);
    case clWindowText: return palette.color(QPalette::Text);
    case clCaptionText: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case clActiveBorder: return palette.color(QPalette::Active, QPalette::Window);
    case clInactiveBorder: return palette.color(QPalette::Inactive, QPalette::Window);
    case clAppWorkSpace: return palette.color(QPalette::Dark);
    case clHighlight: return palette.color(QPalette::Highlight);
    case clHighlightText: return palette.color(QPalette::HighlightedText);
    case clBtnFace: return palette.color(QPalette::Button);
    case clBtnShadow: return palette.color(QPalette::Dark);
    case clGrayText: return palette.color(QPalette::Disabled, QPalette::Text);
    case clBtnText: return palette.color(QPalette::ButtonText);
    case clInactiveCaptionText: return palette.color(QPalette::Inactive, QPalette::HighlightedText);
    case clBtnHighlight: return palette.color(QPalette::Light);
    // Negative numbers without a case above come out black.
    default: return QColor(Qt::black);
    }
}

} // namespace

QColor ToQColor(TColor color)
{
    if (color < 0)
        return SystemColor(color);
    // Bits above the lowest 24 are ignored. For example, 0xFF8000 gives red 0, green 128 and blue
    // 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQColor(const QColor &color)
{
    // Alpha is not carried over: a translucent colour gives the same number as an opaque one.
    const QColor rgb = color.toRgb();
    return RGBColor(rgb.red(), rgb.green(), rgb.blue());
}

} // namespace HexMap
