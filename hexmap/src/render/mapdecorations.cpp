// SPDX-License-Identifier: MIT
#include "hexmap/mapdecorations.h"

#include "decorationsets.h"

namespace HexMap {

// Keeps named sets of hex decorations and tells listeners which hexes need drawing again. Getters
// look a set up by name and fall back to an empty value when the set or the decoration is missing.
// Setters turn a region or a list of points into runs and pass them, with a small function from
// old decoration to new, through applyEdit(), which makes the set if needed and emits the signals.
// Changes of hexes are announced only where they show, so a hidden set is edited silently until
// setVisible() reports its whole extent.
class MapDecorations::Private
{
public:
    DecorationSets sets;
};

// Gives a reader the sets themselves without copying; the reference is good only as long as
// decorations lives.
const DecorationSets &decorationSetsOf(const MapDecorations &decorations)
{
    return decorations.d->sets;
}

namespace {

using Edit = std::function<HexDecoration(const HexDecoration &)>;

} // namespace

MapDecorations::MapDecorations(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
}

// Defined here, where Private is a complete type, because deleting d needs its full definition.
MapDecorations::~MapDecorations() = default;

QStringList MapDecorations::sets() const
{
    QStringList names;
    for (const DecorationSet &set : d->sets.sets())
        names.append(set.name());
    return names;
}

bool MapDecorations::hasSet(const QString &set) const
{
    return d->sets.find(set) != nullptr;
}

// An unknown set counts as not visible, the same answer as for a hidden one; hasSet() tells them
// apart.
bool MapDecorations::isVisible(const QString &set) const
{
    const DecorationSet *found = d->sets.find(set);
    return found && found->isVisible();
}

// Null both when no set has the name and when the set has nothing at the hex, so the getters need
// one test for the two cases.
static const HexDecoration *decorationAt(const DecorationSets &sets, const QString &set,
                                         QPoint columnRow)
{
    const DecorationSet *found = sets.find(set);
    return found ? found->at(columnRow) : nullptr;
}

QColor MapDecorations::tint(const QString &set, QPoint columnRow) const
{
    const HexDecoration *decoration = decorationAt(d->sets, set, columnRow);
    return decoration ? decoration->tint : QColor();
}

QPen MapDecorations::outline(const QString &set, QPoint columnRow) const
{
    const HexDecoration *decoration = decorationAt(d->sets, set, columnRow);
    return decoration ? decoration->outline : QPen(Qt::NoPen);
}

MapDecorations::Mark MapDecorations::mark(const QString &set, QPoint columnRow) const
{
    const HexDecoration *decoration = decorationAt(d->sets, set, columnRow);
    return decoration ? decoration->mark : Mark::None;
}

QColor MapDecorations::markColor(const QString &set, QPoint columnRow) const
{
    const HexDecoration *decoration = decorationAt(d->sets, set, columnRow);
    return decoration && decoration->mark != Mark::None ? decoration->markColor : QColor();
}

// The extent is given for a hidden set too; shownHexes() is what leaves hidden sets out.
QRegion MapDecorations::hexes(const QString &set) const
{
    const DecorationSet *found = d->sets.find(set);
    return found ? found->extent() : QRegion();
}

QRegion MapDecorations::shownHexes() const
{
    QRegion shown;
    for (const QString &set : sets()) {
        if (isVisible(set))
            shown += hexes(set);
    }
    return shown;
}

// One edit of the hexes of runs in a set; tells what changed where it shows.
static void applyEdit(MapDecorations *q, DecorationSets &sets, const QString &name,
                      const QVector<HexRun> &runs, const Edit &edit)
{
    // Asked before obtain(), which makes a missing set; afterwards the name would be found either
    // way. A new set is announced even when runs is empty.
    const bool made = !sets.find(name);
    DecorationSet &set = sets.obtain(name);
    const QVector<HexRun> changed = set.edit(runs, edit);
    if (made)
        emit q->setsChanged();
    // Only the runs edit() reports as changed are passed on, not all that were asked for.
    if (!changed.isEmpty() && set.isVisible())
        emit q->changed(regionOf(changed));
}

// The edit starts from a copy of the old decoration, so a hex with an outline and a mark keeps
// both when it gets a tint. The colour is captured by value because the function outlives this
// call.
static Edit tintEdit(const QColor &color)
{
    return [color](const HexDecoration &old) {
        HexDecoration decoration = old;
        decoration.tint = color;
        return decoration;
    };
}

static Edit outlineEdit(const QPen &pen)
{
    return [pen](const HexDecoration &old) {
        HexDecoration decoration = old;
        decoration.outline = pen;
        return decoration;
    };
}

static Edit markEdit(MapDecorations::Mark mark, const QColor &color)
{
    return [mark, color](const HexDecoration &old) {
        HexDecoration decoration = old;
        decoration.mark = mark;
        // Taking a mark away drops its colour as well: markEdit(Mark::None, red) stores an invalid
        // colour, not red, so no leftover colour sets the hex apart from one never marked.
        decoration.markColor = mark == MapDecorations::Mark::None ? QColor() : color;
        return decoration;
    };
}

// Ignores the old decoration and returns a default one, so tint, outline and mark go together.
static Edit clearEdit()
{
    return [](const HexDecoration &) { return HexDecoration(); };
}

void MapDecorations::setTint(const QString &set, const QRegion &columnRows, const QColor &color)
{
    applyEdit(this, d->sets, set, runsOf(columnRows), tintEdit(color));
}

void MapDecorations::setTint(const QString &set, const QList<QPoint> &columnRows,
                             const QColor &color)
{
    applyEdit(this, d->sets, set, runsOf(columnRows), tintEdit(color));
}

void MapDecorations::setOutline(const QString &set, const QRegion &columnRows, const QPen &pen)
{
    applyEdit(this, d->sets, set, runsOf(columnRows), outlineEdit(pen));
}

void MapDecorations::setOutline(const QString &set, const QList<QPoint> &columnRows,
                                const QPen &pen)
{
    applyEdit(this, d->sets, set, runsOf(columnRows), outlineEdit(pen));
}

void MapDecorations::setMark(const QString &set, const QRegion &columnRows, Mark mark,
                             const QColor &color)
{
    applyEdit(this, d->sets, set, runsOf(columnRows), markEdit(mark, color));
}

void MapDecorations::setMark(const QString &set, const QList<QPoint> &columnRows, Mark mark,
                             const QColor &color)
{
    applyEdit(this, d->sets, set, runsOf(columnRows), markEdit(mark, color));
}

void MapDecorations::clear(const QString &set, const QRegion &columnRows)
{
    // Without this test applyEdit() would make an empty set of that name and emit setsChanged()
    // just for clearing it.
    if (hasSet(set))
        applyEdit(this, d->sets, set, runsOf(columnRows), clearEdit());
}

void MapDecorations::clear(const QString &set, const QList<QPoint> &columnRows)
{
    if (hasSet(set))
        applyEdit(this, d->sets, set, runsOf(columnRows), clearEdit());
}

void MapDecorations::clearSet(const QString &set)
{
    if (!hasSet(set))
        return;
    // The set is known to exist here, so obtain() only fetches it. It stays in the list, merely
    // emptied, hence no setsChanged().
    DecorationSet &found = d->sets.obtain(set);
    const QRegion had = found.clear();
    if (!had.isEmpty() && found.isVisible())
        emit changed(had);
}

void MapDecorations::removeSet(const QString &set)
{
    if (!hasSet(set))
        return;
    // The set is gone before either signal is emitted, so a listener that asks for its hexes gets
    // none. The region has to be kept from remove(), as it can't be looked up afterwards.
    const QRegion had = d->sets.remove(set);
    emit setsChanged();
    if (!had.isEmpty())
        emit changed(had);
}

void MapDecorations::setVisible(const QString &set, bool visible)
{
    // Naming an unknown set makes it, so a set can be hidden before its first hex is decorated.
    // setsChanged() is then emitted even if the visibility already matches and the call ends at
    // the next test.
    const bool made = !hasSet(set);
    DecorationSet &found = d->sets.obtain(set);
    if (made)
        emit setsChanged();
    if (found.isVisible() == visible)
        return;
    found.setVisible(visible);
    // The whole extent is reported both ways: showing a set has to draw its hexes, hiding it has
    // to draw them without it. An empty set emits visibilityChanged() alone.
    const QRegion extent = found.extent();
    emit visibilityChanged(set, visible);
    if (!extent.isEmpty())
        emit changed(extent);
}

} // namespace HexMap
