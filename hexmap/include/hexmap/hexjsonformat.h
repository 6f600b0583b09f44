// SPDX-License-Identifier: MIT
#pragma once

// HexJSON: hex maps as JSON, {"layout": "odd-r" | "even-r" | "odd-q" |
// "even-q", "hexes": {"<id>": {"q": .., "r": .., ...}, ...}}, the format
// hex cartograms are shared in. Our column 1 is the smallest q; row 1 is
// the largest r (rows run up the screen, the format's convention: its
// authors' files put the north at the largest r) unless HexJsonOptions::rows
// says Down. Each hex's id and its fields other than q, r and colour are kept
// as the hex's properties (Map::hexProperties, the id under "id"); "colour"
// is the fill. README.md lists what the format keeps and drops.

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "hexmap/documentformat.h"
#include "hexmap/hexmap_export.h"
#include "hexmap/map.h"

namespace HexMap {

struct HEXMAP_EXPORT HexJsonOptions
{
    /// Which way r runs on the screen. Up (the format's convention, and the
    /// default): row 1 is the largest r. Down (what earlier builds read and
    /// wrote by default): row 1 is the smallest r, the map the Up
    /// one mirrored top to bottom (every hex keeps its neighbours). Writing
    /// with Up gives the last row r = 0, with Down the first.
    enum class Rows { Down, Up };
    Rows rows = Rows::Up;
    /// The hex size of a map read (HexJSON has none), as HexLayout::size()
    /// of a flat-top layout; pointy-top layouts get it transposed. The
    /// default is THexMap's radius 30 hex.
    QSizeF hexSize = QSizeF(30, 26);
};

HEXMAP_EXPORT MapReadResult readHexJson(const QByteArray &json,
                                        const HexJsonOptions &options = HexJsonOptions());
HEXMAP_EXPORT MapReadResult readHexJsonFile(const QString &fileName,
                                            const HexJsonOptions &options = HexJsonOptions());

/// The file's text; errorString says why when it is empty. warnings name
/// what the format cannot keep.
HEXMAP_EXPORT QByteArray writeHexJson(const Map &map, const HexJsonOptions &options = HexJsonOptions(),
                                      QString *errorString = nullptr, QStringList *warnings = nullptr);
/// Writes through a staged write.
HEXMAP_EXPORT bool writeHexJsonFile(const Map &map, const QString &fileName,
                                    const HexJsonOptions &options = HexJsonOptions(),
                                    QString *errorString = nullptr, QStringList *warnings = nullptr);

} // namespace HexMap
