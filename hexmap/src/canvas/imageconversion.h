// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace HexMap {

/// image in format, converted a band of rows at a time on the calling
/// thread. QImage::convertToFormat hands a large image to worker threads
/// and waits for them; where no thread can be started (an address space
/// limit) it would wait for ever. A null image when memory runs out.
QImage ConvertedInBands(const QImage &image, QImage::Format format);

} // namespace HexMap
