// SPDX-License-Identifier: MIT
#pragma once

// Reading the files a map names for its art (terrain tiles, tile objects,
// picture layers, symbols): a Qt resource as it is, any other file only when
// it is a regular one and only as far as a limit, so that a map naming a
// FIFO or a device, or a huge file, cannot hang or swamp whoever draws it.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace HexMap {

/// Most bytes of an art file read: far beyond any tile sheet or symbol.
constexpr qint64 maximumArtFileBytes = qint64(256) << 20;

/// The bytes of path, at most mostBytes; empty, with why when given, when
/// the file cannot be opened, is not a regular file, or is longer.
QByteArray readArtFile(const QString &path, qint64 mostBytes = maximumArtFileBytes,
                       QString *why = nullptr);

/// The picture in path with its alpha, in ARGB32 premultiplied (RGB32 when
/// it has no alpha); a null image when it cannot be read or is larger than
/// maximumSide pixels a side.
QImage readArtPicture(const QString &path, int maximumSide);

/// The pixel size of the picture in path, read from its header; an invalid
/// size when it cannot be read.
QSize artPictureSize(const QString &path);

} // namespace HexMap
