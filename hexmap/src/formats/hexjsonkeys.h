// SPDX-License-Identifier: MIT
#pragma once

// The keys a HexJSON file's "hexes" object repeats. A JSON parser keeps the
// last value of a key given twice, so a repeated id loses a hex without a
// word; this scan of the text (already parsed, so known to be JSON) finds
// them to say so.

#include <QByteArray>
#include <QStringList>

namespace HexMap {

/// Each key of the top-level object's "hexes" object that appears more than
/// once, once, in the order of its second appearance.
QStringList repeatedHexKeys(const QByteArray &json);

} // namespace HexMap
