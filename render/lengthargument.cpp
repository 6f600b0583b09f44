// SPDX-License-Identifier: MIT
#include "lengthargument.h"

#include <QRegularExpression>

#include <cmath>

namespace HexMapRender {

double Length::millimetres(double dpi) const
{
    switch (unit) {
    case Millimetre:
        return value;
    case Inch:
        return value * 25.4;
    case Point:
        return value * 25.4 / 72;
    case Pixel:
        // Needs a dpi other than 0; 72 pixels at 96 dpi are 19.05 mm.
        return value * 25.4 / dpi;
    }
    return value;
}

std::optional<Length> ParseLengthArgument(const QString &text)
{
    // Takes "5.", ".5" and a sign, so negative lengths pass, but no exponent and no number without
    // a unit. Being static, it is built once.
    static const QRegularExpression form(
        QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+))\\s*(mm|in|pt|px)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    Length length;
    length.value = match.captured(1).toDouble();
    // A very long run of digits matches the pattern yet overflows a double.
    if (!std::isfinite(length.value))
        return std::nullopt;
    const QString unit = match.captured(2).toLower();
    // The pattern admits four units, so what is left here is "mm".
    length.unit = unit == QLatin1String("in")   ? Length::Inch
                : unit == QLatin1String("pt") ? Length::Point
                : unit == QLatin1String("px") ? Length::Pixel
                                              : Length::Millimetre;
    return length;
}

} // namespace HexMapRender
