// SPDX-License-Identifier: MIT
#include "smoothhexstamps.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cstring>

#include "labelmasks.h"

namespace HexMap {

namespace {

// Room round a shape's points in its stamp: antialiasing and square caps
// reach a pixel or so past them.
constexpr int kRoom = 3;

// Stamps kept at once, in pixels (8 MB, for each renderer); beyond, all are
// dropped.
constexpr size_t kMostPixels = size_t(2) << 20;

} // namespace

// Only spreads the keys: different keys may share a hash and are told apart by comparing them.
// Coordinates go through 32 unsigned bits, so a negative one does not fill the upper bits of a
// wider size_t.
size_t SmoothHexStamps::KeyHash::operator()(const SmoothStampKey &key) const
{
    size_t hash = size_t(key.kind) * 31 + key.lightEdges;
    for (size_t i = 0; i < key.points.size(); ++i)
        hash = hash * 1000003u ^ (size_t(std::uint32_t(key.points[i].x())) << 16)
            ^ size_t(std::uint32_t(key.points[i].y()));
    return (hash * 1000003u ^ size_t(key.fill)) * 1000003u ^ size_t(key.line);
}

// Draws the shape once into an image of its own and keeps just the covered pixels, as runs placed
// relative to the anchor. When the image cannot be made, the stamp has no runs and lay() draws
// nothing for it.
SmoothHexStamps::Stamp SmoothHexStamps::draw(const SmoothStampKey &key)
{
    // Starting at zero keeps the anchor itself within the bounds.
    QPoint least(0, 0), most(0, 0);
    for (const QPoint &point : key.points) {
        least = QPoint(std::min(least.x(), point.x()), std::min(least.y(), point.y()));
        most = QPoint(std::max(most.x(), point.x()), std::max(most.y(), point.y()));
    }
    // With points from -5 to 5 across, the origin is at -8 and the image 17 wide, columns -8 to 8.
    const QPoint origin = least - QPoint(kRoom, kRoom);
    QImage image(most.x() - origin.x() + 1 + kRoom, most.y() - origin.y() + 1 + kRoom,
                 QImage::Format_ARGB32_Premultiplied);
    Stamp stamp;
    if (image.isNull())
        return stamp;
    image.fill(Qt::transparent);
    {
        // The block ends this painter before the image's pixels are read below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPolygonF points(6);
        // The half puts each point on the centre of its pixel, so a one-pixel line along a row or
        // column covers whole pixels.
        for (int i = 0; i < 6; ++i)
            points[i] = QPointF(key.points[size_t(i)] - origin) + QPointF(0.5, 0.5);
        const auto onePixelPen = [&](const QColor &colour) {
            QPen pen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
            pen.setCosmetic(true);
            return pen;
        };
        if (key.kind == SmoothStampKey::Kind::Hex) {
            painter.setPen(onePixelPen(QColor::fromRgba64(QRgba64::fromRgba64(key.line))));
            // A fill of 0 leaves the inside uncovered, so what lies under shows through.
            painter.setBrush(key.fill ? QBrush(QColor::fromRgba64(QRgba64::fromRgba64(key.fill)))
                                      : QBrush(Qt::NoBrush));
            painter.drawPolygon(points);
        } else {
            // The light line, then the dark one, as the bevel's passes lay them.
            painter.setBrush(Qt::NoBrush);
            // With lightEdges 2 the light line joins corners 0, 1, 2 and the dark one 2, 3, 4, 5
            // and back to 0. Dark comes second, so it lies over the light line's ends.
            for (const bool lit : {true, false}) {
                const int from = lit ? 0 : key.lightEdges;
                const int to = lit ? key.lightEdges : 6;
                QPainterPath path;
                path.moveTo(points[from % 6]);
                for (int j = from + 1; j <= to; ++j)
                    path.lineTo(points[j % 6]);
                painter.setPen(onePixelPen(lit ? Qt::white : Qt::black));
                painter.drawPath(path);
            }
        }
    }
    // Runs of covered pixels, split where they turn from opaque to not.
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            if (line[x] == 0) {
                ++x;
                continue;
            }
            const bool opaque = qAlpha(line[x]) == 255;
            const int start = x;
            while (x < image.width() && line[x] != 0 && (qAlpha(line[x]) == 255) == opaque)
                ++x;
            // The pixels are found by offset, not by pointer, since the vector may move as it
            // grows.
            stamp.runs.push_back({y + origin.y(), start + origin.x(), x - start, opaque,
                                  int(stamp.pixels.size())});
            stamp.pixels.insert(stamp.pixels.end(), line + start, line + x);
            stamp.left = std::min(stamp.left, start + origin.x());
            // One past the last covered column, unlike left.
            stamp.right = std::max(stamp.right, x + origin.x());
        }
    }
    return stamp;
}

// Looks through the few last used stamps before hashing the key, and draws on a miss. The
// reference holds only until a later call drops the stamps.
const SmoothHexStamps::Stamp &SmoothHexStamps::stamp(const SmoothStampKey &key)
{
    for (const Recent &recent : m_recent)
        if (recent.stamp && recent.key == key)
            return *recent.stamp;
    auto found = m_stamps.find(key);
    if (found == m_stamps.end()) {
        Stamp drawn = draw(key);
        // Only covered pixels count. A stamp larger than the limit by itself is still kept, after
        // the others are dropped.
        if (m_pixels + drawn.pixels.size() > kMostPixels) {
            m_stamps.clear();
            // These entries point into m_stamps, so they must go when it is cleared.
            m_recent = {};
            m_pixels = 0;
        }
        m_pixels += drawn.pixels.size();
        found = m_stamps.emplace(key, std::move(drawn)).first;
    }
    // Entries are replaced in turn, whichever was used last.
    m_recent[m_nextRecent++ % m_recent.size()] = {key, &found->second};
    return found->second;
}

void SmoothHexStamps::lay(const PixelRows &rows, const SmoothStampKey &key, QPoint anchor)
{
    const Stamp &laid = stamp(key);
    const QRect &clip = rows.clip;
    if (laid.runs.empty())
        return;
    // Runs were gathered row by row from the top, so the first and last give the stamp's rows.
    const Run &first = laid.runs.front();
    const Run &last = laid.runs.back();
    // A stamp wholly inside the clip needs no test for each run. The 1 is there because laid.right
    // is exclusive and clip.right() is not.
    if (anchor.y() + first.dy >= clip.top() && anchor.y() + last.dy <= clip.bottom()
        && anchor.x() + laid.left >= clip.left() && anchor.x() + laid.right <= clip.right() + 1) {
        for (const Run &run : laid.runs) {
            const QRgb *source = laid.pixels.data() + run.offset;
            QRgb *target = rows.line(anchor.y() + run.dy) + anchor.x() + run.dx;
            if (run.opaque) {
                // Opaque pixels replace what lies under, so they need no blending.
                std::memcpy(target, source, size_t(run.length) * sizeof(QRgb));
                continue;
            }
            for (int i = 0; i < run.length; ++i)
                target[i] = source[i] + multiplyPixel(target[i], 255 - qAlpha(source[i]));
        }
        return;
    }
    for (const Run &run : laid.runs) {
        const int y = anchor.y() + run.dy;
        if (y < clip.top() || y > clip.bottom())
            continue;
        const int from = std::max(anchor.x() + run.dx, clip.left());
        const int to = std::min(anchor.x() + run.dx + run.length, clip.right() + 1);
        if (from >= to)
            continue;
        // Skips the pixels cut off at the left: a run starting at 10 with the clip at 12 begins 2
        // pixels into its source.
        const QRgb *source = laid.pixels.data() + run.offset + (from - anchor.x() - run.dx);
        QRgb *target = rows.line(y) + from;
        if (run.opaque) {
            std::memcpy(target, source, size_t(to - from) * sizeof(QRgb));
            continue;
        }
        // Source over, as Qt blends a premultiplied pixel: what the stamp
        // holds plus what lies under times the rest of its alpha.
        for (int i = 0; i < to - from; ++i)
            target[i] = source[i] + multiplyPixel(target[i], 255 - qAlpha(source[i]));
    }
}

} // namespace HexMap
