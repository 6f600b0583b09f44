// SPDX-License-Identifier: MIT
#pragma once

// A font as a file describes it (QFont::toString's text).

#include <QFont>
#include <QString>

namespace HexMap {

/// The font description describes, when it is one that writes back as
/// itself: out-of-range numbers QFont would keep only approximately (a
/// letter spacing past what it can hold, say) make no font.
bool fontFromDescription(const QString &description, QFont *font);

} // namespace HexMap
