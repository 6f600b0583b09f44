// SPDX-License-Identifier: MIT
#include "labelcontrast.h"

#include <algorithm>
#include <cmath>

namespace HexMap {

namespace {

// Small text reads at this contrast ratio or more.
constexpr qreal kReadableContrast = 4.5;

// Undoes the sRGB encoding of a channel from 0 to 1, because the weights of relativeLuminance hold
// for linear light: 0.5 becomes about 0.21.
qreal linearChannel(qreal channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

qreal relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF())
        + 0.0722 * linearChannel(rgb.blueF());
}

qreal contrastRatio(const QColor &a, const QColor &b)
{
    const qreal la = relativeLuminance(a), lb = relativeLuminance(b);
    // Taking the lighter colour over the darker makes the order of arguments irrelevant. The 0.05
    // keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextColor(const QColor &preferred, const QColor &under)
{
    if (!under.isValid() || contrastRatio(preferred, under) >= kReadableContrast)
        return preferred;
    const QColor white(Qt::white), black(Qt::black);
    // Equal contrast goes to black.
    return contrastRatio(white, under) > contrastRatio(black, under) ? white : black;
}

QColor haloColor(const QColor &text)
{
    // Black and white contrast equally with a luminance of about 0.18.
    QColor halo = relativeLuminance(text) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    halo.setAlpha(220);
    return halo;
}

} // namespace HexMap
