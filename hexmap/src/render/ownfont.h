// SPDX-License-Identifier: MIT
#pragma once

// Fonts a render draws with, in copies of their own.

#include <QFont>

namespace HexMap {

/// font in a copy that shares no data with it. Copies of a QFont share the
/// handle of the glyph cache of the thread that first drew with them; a
/// render on a worker thread draws the map's fonts while other threads draw
/// them too, so it draws with fonts of its own.
inline QFont ownFont(const QFont &font)
{
    QFont own = font;
    // A change detaches the copy; undone, the font is as it was.
    if (font.pixelSize() > 0) {
        own.setPixelSize(font.pixelSize() + 1);
        own.setPixelSize(font.pixelSize());
    } else {
        const qreal size = font.pointSizeF();
        own.setPointSizeF(size + 1);
        own.setPointSizeF(size);
    }
    return own;
}

} // namespace HexMap
