// SPDX-License-Identifier: MIT
#pragma once

// How a colour looks to people with a dichromacy, and how far apart two
// colours look: Machado, Oliveira and Fernandes' (2009) simulation at full
// severity, applied to linear sRGB, and the CIEDE2000 difference in CIELAB
// (D65). With the WCAG contrast ratio for text. Pure arithmetic for tests.

#include <QColor>

#include <array>

namespace ColourVision {

enum class Vision {
    Normal,
    Protanopia,
    Deuteranopia,
    Tritanopia,
};

struct Lab
{
    double l = 0;
    double a = 0;
    double b = 0;
};

/// color as seen with vision, in linear sRGB (each 0..1).
std::array<double, 3> simulate(const QColor &color, Vision vision);
Lab labOfLinear(const std::array<double, 3> &linear);
Lab labOf(const QColor &color, Vision vision = Vision::Normal);
/// CIEDE2000 (kL = kC = kH = 1).
double deltaE2000(const Lab &x, const Lab &y);
/// WCAG 2 relative luminance and the contrast ratio of two colours (1..21).
double relativeLuminance(const QColor &color);
double contrastRatio(const QColor &a, const QColor &b);

} // namespace ColourVision
