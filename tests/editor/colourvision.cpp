// SPDX-License-Identifier: MIT
#include "colourvision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ColourVision {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, severity 1.0, for linear RGB.
constexpr Matrix protanopia{{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix deuteranopia{{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix tritanopia{{{1.255528, -0.076749, -0.178779},
                             {-0.078411, 0.930809, 0.147602},
                             {0.004733, 0.691367, 0.303900}}};

double linearOf(int channel)
{
    // Undoes the sRGB transfer curve for a channel in 0..255. The two branches meet near 0.04045:
    // channel 10 gives about 0.0392 and is divided by 12.92, channel 11 gives about 0.0431 and
    // takes the power curve.
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double radians(double degrees) { return degrees * M_PI / 180.0; }

} // namespace

std::array<double, 3> simulate(const QColor &color, Vision vision)
{
    const std::array<double, 3> in{linearOf(color.red()), linearOf(color.green()),
                                   linearOf(color.blue())};
    const Matrix *m = nullptr;
    // Each enumerator either returns or sets m, and the loop below dereferences m, so a new kind
    // of vision needs its case here.
    switch (vision) {
    case Vision::Normal: return in;
    case Vision::Protanopia: m = &protanopia; break;
    case Vision::Deuteranopia: m = &deuteranopia; break;
    case Vision::Tritanopia: m = &tritanopia; break;
    }
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        const double v = (*m)[i][0] * in[0] + (*m)[i][1] * in[1] + (*m)[i][2] * in[2];
        // The matrices can leave the sRGB gamut: pure green under protanopia gives 1.052583 in the
        // first row, held to 1, and pure red gives -0.003882 in the last, held to 0.
        out[i] = std::clamp(v, 0.0, 1.0);
    }
    return out;
}

Lab labOfLinear(const std::array<double, 3> &c)
{
    // Linear sRGB to XYZ. The rows sum to the D65 white divided out below (0.95047, 1, 1.08883),
    // so white comes out as l = 100 with a and b about 0.
    const double x = 0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2];
    const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
    const double z = 0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2];
    const auto f = [](double t) {
        constexpr double d = 6.0 / 29.0;
        // The cube root is too steep near zero, so a straight line replaces it there. Black gives
        // f = 4/29, and 116 * 4/29 - 16 makes l exactly 0.
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
    };
    const double fx = f(x / 0.95047), fy = f(y / 1.0), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Lab labOf(const QColor &color, Vision vision) { return labOfLinear(simulate(color, vision)); }

double deltaE2000(const Lab &x, const Lab &y)
{
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean = (c1 + c2) / 2;
    const double pow7 = std::pow(cMean, 7);
    // Stretches the a axis for dull colours: g is 0.5 for two greys, about 0.15 at a mean chroma
    // of 25, and close to 0 for vivid ones.
    const double g = 0.5 * (1 - std::sqrt(pow7 / (pow7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double c1p = std::hypot(a1, x.b), c2p = std::hypot(a2, y.b);
    const auto hue = [](double a, double b) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = std::atan2(b, a) * 180.0 / M_PI;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(a1, x.b), h2 = hue(a2, y.b);
    const double dL = y.l - x.l;
    const double dC = c2p - c1p;
    double dh = 0;
    // A grey has no hue, so dh stays 0 if either colour is one. Otherwise the difference goes the
    // short way round: from 350 to 10 degrees is -340, which becomes 20.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));
    const double lMean = (x.l + y.l) / 2;
    const double cMeanP = (c1p + c2p) / 2;
    // With a grey its hue counts as 0, so the plain sum is the other colour's hue and must not be
    // halved.
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        // Averages across the 0/360 seam: 350 and 20 differ by more than 180 and sum to 370,
        // giving 5 rather than 185.
        if (std::abs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean))
        + 0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double pow7p = std::pow(cMeanP, 7);
    const double rC = 2 * std::sqrt(pow7p / (pow7p + std::pow(25.0, 7)));
    const double sL = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sC = 1 + 0.045 * cMeanP;
    const double sH = 1 + 0.015 * cMeanP * t;
    // Zero or negative, and strongest for vivid colours near hue 275, where it couples the chroma
    // and hue differences.
    const double rT = -std::sin(radians(2 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2)
                     + rT * (dC / sC) * (dH / sH));
}

double relativeLuminance(const QColor &color)
{
    return 0.2126 * linearOf(color.red()) + 0.7152 * linearOf(color.green())
        + 0.0722 * linearOf(color.blue());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // Lighter over darker, so the order of the arguments does not matter: black and white give
    // 1.05 / 0.05 = 21, equal colours 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace ColourVision
