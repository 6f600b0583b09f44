// SPDX-License-Identifier: MIT
#pragma once

// Text colours that read on what lies under them, by the relative luminance
// and contrast ratio of sRGB colours (as colour contrast guidelines for the
// web define them). Plain arithmetic.

#include <QColor>

namespace HexMap {

/// 0 for black to 1 for white; alpha is ignored.
qreal relativeLuminance(const QColor &colour);

/// From 1 (the same lightness) to 21 (black on white).
qreal contrastRatio(const QColor &a, const QColor &b);

/// preferred where it contrasts with under enough for small text (4.5 to
/// 1), else white or black, whichever contrasts more with under.
QColor readableTextColor(const QColor &preferred, const QColor &under);

/// The outline drawn round text of colour text so that it reads on any
/// ground: nearly opaque white round dark text, black round light text.
QColor haloColor(const QColor &text);

} // namespace HexMap
