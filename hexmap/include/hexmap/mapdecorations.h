// SPDX-License-Identifier: MIT
#pragma once

// What a program lays over a map while it runs (a movement range, a fog of
// war, another player's selection): per-hex tints, outlines and marks in
// named sets, drawn by the views into their cached tiles over the map and
// under the view's own selection. Nothing of it is part of the map or its
// document: it is never saved and never undone.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPen>
#include <QPoint>
#include <QRegion>
#include <QStringList>

#include <memory>

#include "hexmap/hexmap_export.h"

namespace HexMap {

class DecorationSets;

/// Decorations in named sets. A set is made when it is first written to
/// (or shown or hidden) and drawn in the order the sets were made, each
/// over the ones before it; within a set, tints under outlines under marks.
/// Hexes are 1-based column/row pairs; a QRegion of them holds rectangles
/// of column/rows (QRect(QPoint(1, 1), QPoint(10, 10)) is the first ten
/// columns of the first ten rows). Hexes off the map are kept but never
/// drawn.
///
/// Views redraw only the tiles where a hex's decoration changed: writing
/// what a hex has already changes nothing, and changed() names only the
/// hexes whose decoration changed.
class HEXMAP_EXPORT MapDecorations : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList sets READ sets NOTIFY setsChanged)

public:
    /// A small figure at a hex's centre.
    enum class Mark {
        None,
        /// A filled disc, half the hex's height across.
        Dot,
        /// A circle, two thirds of the hex's height across.
        Ring,
        /// A diagonal cross, half the hex's height across.
        Cross,
    };
    Q_ENUM(Mark)

    explicit MapDecorations(QObject *parent = nullptr);
    ~MapDecorations() override;

    /// The sets' names in drawing order, the lowest first.
    QStringList sets() const;
    bool hasSet(const QString &set) const;
    /// Whether a set is drawn; sets are shown when made, an unknown set is
    /// not shown.
    Q_INVOKABLE bool isVisible(const QString &set) const;

    /// The tint of a hex in a set; an invalid QColor where it has none.
    Q_INVOKABLE QColor tint(const QString &set, QPoint columnRow) const;
    /// The outline of a hex in a set; Qt::NoPen where it has none.
    QPen outline(const QString &set, QPoint columnRow) const;
    Q_INVOKABLE HexMap::MapDecorations::Mark mark(const QString &set, QPoint columnRow) const;
    Q_INVOKABLE QColor markColor(const QString &set, QPoint columnRow) const;
    /// The hexes of a set that have any decoration.
    QRegion hexes(const QString &set) const;
    /// The hexes where a shown set has any decoration.
    QRegion shownHexes() const;

public Q_SLOTS:
    /// Lays color over the hexes (its alpha lets the map show through);
    /// an invalid colour takes the tint away. Neighbouring hexes of one
    /// tint are filled as one shape, without seams between them.
    void setTint(const QString &set, const QRegion &columnRows, const QColor &color);
    void setTint(const QString &set, const QList<QPoint> &columnRows, const QColor &color);
    /// Outlines the hexes with pen, drawn only along the edges where a hex
    /// meets one without the same outline in the set: outlining a region
    /// at once draws its border. The pen's width is in layout units (a
    /// cosmetic pen's in device pixels); Qt::NoPen takes the outline away.
    void setOutline(const QString &set, const QRegion &columnRows, const QPen &pen);
    void setOutline(const QString &set, const QList<QPoint> &columnRows, const QPen &pen);
    /// Puts a mark on the hexes; Mark::None takes it away.
    void setMark(const QString &set, const QRegion &columnRows, HexMap::MapDecorations::Mark mark,
                 const QColor &color);
    void setMark(const QString &set, const QList<QPoint> &columnRows,
                 HexMap::MapDecorations::Mark mark, const QColor &color);
    /// Takes every decoration of the set off the hexes.
    void clear(const QString &set, const QRegion &columnRows);
    void clear(const QString &set, const QList<QPoint> &columnRows);
    /// Takes every decoration of the set off every hex; the set stays.
    void clearSet(const QString &set);
    void removeSet(const QString &set);
    /// Shows or hides a whole set at once (making it when it is unknown).
    void setVisible(const QString &set, bool visible);

Q_SIGNALS:
    /// A set was made or removed.
    void setsChanged();
    void visibilityChanged(const QString &set, bool visible);
    /// The hexes (column/row rectangles) whose drawn decorations changed.
    void changed(const QRegion &columnRows);

private:
    // The values the views' tile caches draw from.
    friend const DecorationSets &decorationSetsOf(const MapDecorations &decorations);
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace HexMap
