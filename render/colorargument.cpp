// SPDX-License-Identifier: MIT
#include "colorargument.h"

#include <QColor>
#include <QRegularExpression>

#include "hexmap/colors.h"

namespace HexMapRender {

std::optional<HexMap::TColor> ParseColorArgument(const QString &text)
{
    // QColor reads more forms than these (#rgb, #aarrggbb, "transparent"); a
    // map colour has no alpha, so only names and #rrggbb are taken.
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]+$"));
    QString spelled = text.trimmed();
    if (spelled.startsWith(QLatin1String("cl"), Qt::CaseInsensitive) && spelled.size() > 2)
        spelled = spelled.mid(2); // the control's own names: clTeal, clGray
    if (!hex.match(spelled).hasMatch() && !name.match(spelled).hasMatch())
        return std::nullopt;
    if (spelled.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const QColor color = QColor::fromString(spelled);
    if (!color.isValid())
        return std::nullopt;
    return HexMap::FromQColor(color);
}

} // namespace HexMapRender
