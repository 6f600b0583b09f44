// SPDX-License-Identifier: MIT
#pragma once

// What a map saved in a format other than .hexmap loses, in a map maker's
// words, before it is written: what the file cannot hold at all, and what
// the file keeps but other programs reading the format show otherwise.

#include <QString>
#include <QStringList>

#include "hexmap/map.h"

namespace HexMap::Editor {

struct FormatLosses
{
    /// The format's name as the user knows it ("HexJSON").
    QString format;
    /// Gone once saved: reopening the file does not bring these back.
    QStringList lost;
    /// Kept for this editor, shown differently by other programs.
    QStringList elsewhere;

    bool keepsEverything() const { return lost.isEmpty(); }
    bool isEmpty() const { return lost.isEmpty() && elsewhere.isEmpty(); }
};

/// What saving map as fileName (its format from the extension) loses.
FormatLosses formatLosses(const Map &map, const QString &fileName);

} // namespace HexMap::Editor
