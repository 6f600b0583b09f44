/*
 * Lets a render over a picture reuse what the map image already holds. Record notes both images'
 * cache keys, the hex geometry and the clipped label boxes once a render is complete; Holds later
 * compares them with the images at hand. RestoreLabels makes no check of its own, so it counts on
 * both images still having the recorded size.
 */
#include "hexmap/pictureoverlay.h"

#include <cstring>

#include "hexmap/hexgeometry.h"
#include "hexmap/labelstamps.h"
#include "hexmap/maprendering.h"

namespace HexMap {

bool TPictureOverlay::Holds(const QImage &map, const QImage &picture, const TMapLook &look,
                            const TPixelStamp *hex) const
{
    if (!m_known || map.cacheKey() != m_mapKey || picture.cacheKey() != m_pictureKey
        || map.size() != m_size || picture.size() != m_size)
        return false;
    // Labels are not compared, since their old boxes can be put back from the picture.
    if (!hex)
        return !m_hexes;
    // The same stamp at the same centres sets the same pixels.
    return m_hexes && look.Columns == m_columns && look.Rows == m_rows
        && look.Radius == m_radius && look.HalfHeight == m_halfHeight
        && hex->CoversSamePixels(m_hex);
}

void TPictureOverlay::RestoreLabels(QImage &map, const QImage &picture) const
{
    // Both images are taken as four bytes a pixel, but each has its own stride.
    const qsizetype stride = map.bytesPerLine();
    const qsizetype sourceStride = picture.bytesPerLine();
    uchar *bits = map.bits();
    const uchar *source = picture.constBits();
    for (const QRect &box : m_labelBoxes) {
        const size_t bytes = size_t(box.width()) * sizeof(QRgb);
        const qsizetype offset = qsizetype(box.left()) * qsizetype(sizeof(QRgb));
        for (int y = box.top(); y <= box.bottom(); ++y)
            std::memcpy(bits + y * stride + offset, source + y * sourceStride + offset, bytes);
    }
}

void TPictureOverlay::Record(const QImage &map, const QImage &picture, const TMapLook &look,
                             const TPixelStamp *hex, const TLabelStamps &labels)
{
    m_size = map.size();
    m_hexes = hex != nullptr;
    m_columns = look.Columns;
    m_rows = look.Rows;
    m_radius = look.Radius;
    m_halfHeight = look.HalfHeight;
    if (hex)
        m_hex = *hex;
    m_labelBoxes.clear();
    if (look.ShowLabels) {
        const QRect inside = map.rect();
        for (Integer row = 1; row <= look.Rows; ++row) {
            for (Integer column = 1; column <= look.Columns; ++column) {
                const TPixelStamp &label = labels.At(column, row);
                if (label.Empty())
                    continue;
                // Right and Bottom lie one past the last pixel, so Left -10 and Right 11 give 21
                // columns. Clipping to the map keeps RestoreLabels' copies inside both images.
                const TPoint centre = HexToPixel({column, row}, look.Radius, look.HalfHeight);
                const QRect box = QRect(centre.X + label.Left(), centre.Y + label.Top(),
                                        label.Right() - label.Left(),
                                        label.Bottom() - label.Top())
                    & inside;
                if (!box.isEmpty())
                    m_labelBoxes.push_back(box);
            }
        }
    }
    // Read after the last write to the map, because a later write changes its key.
    m_mapKey = map.cacheKey();
    m_pictureKey = picture.cacheKey();
    m_known = true;
}

} // namespace HexMap
