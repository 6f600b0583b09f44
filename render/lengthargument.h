// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace HexMapRender {

/// A length given on the command line: a number and a unit, "19mm",
/// "0.75in", "54pt" or "72px" (pixels at the output's dpi).
struct Length
{
    double value = 0;
    enum Unit { Millimetre, Inch, Point, Pixel } unit = Millimetre;

    /// The length in millimetres, a pixel taken at dpi.
    double millimetres(double dpi) const;
};

/// Nothing when text is not a number followed by one of the units.
std::optional<Length> ParseLengthArgument(const QString &text);

} // namespace HexMapRender
