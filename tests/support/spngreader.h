// SPDX-License-Identifier: MIT
#pragma once

// A PNG read by libspng, a decoder apart from the libpng that Qt reads
// with: a file both take, with the same pixels, is one readers agree on.
// libspng checks every chunk's CRC and the stream's Adler-32.

#include <QByteArray>
#include <QImage>
#include <QString>

/// The picture in file as Format_RGB32, or a null image with the
/// decoder's complaint in error.
QImage readPngWithSpng(const QByteArray &file, QString *error = nullptr);
