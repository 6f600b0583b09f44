// SPDX-License-Identifier: MIT
// MapView's answers to the mouse, the wheel and the keys, its tooltips and
// what it tells assistive technology.

#include "hexmap/mapview.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

#include "model/hexdescription.h"
#include "hexmap/viewnavigation.h"
#include "mapviewprivate.h"

namespace HexMap {

namespace {

// One notch of the wheel with Ctrl: a quarter of a doubling.
constexpr qreal wheelZoomPerNotch = 0.25;

} // namespace

// MapViewAccessible derives both name and description from the current hex, so both are announced
// as changed. Without an active assistive client no events are built.
void MapView::Private::updateAccessibility()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent name(q, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent description(q, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

bool MapView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QPoint hex = hexAt(help->pos());
        if (hex.isNull() || !d->toolTipsEnabled) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        // The hex's rectangle, in viewport coordinates, bounds the tooltip: Qt hides it once the
        // pointer leaves that rectangle.
        QToolTip::showText(help->globalPos(), hexDescription(d->tiles.map(), hex), viewport(),
                           hexRect(hex));
        return true;
    }
    case QEvent::Leave:
        // Forgetting the hovered hex tells listeners that the pointer is gone, and lets hexHovered
        // fire again when it comes back onto the same hex.
        if (!d->hovered.isNull()) {
            d->hovered = QPoint();
            emit hexHovered(QPoint());
        }
        break;
    default: break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void MapView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // angleDelta counts 120 per notch, and finer wheels send fractions of one. Each notch
        // multiplies the zoom by 2^0.25, about 1.19, so four notches double it and four back
        // restore it.
        const qreal notches = event->angleDelta().y() / 120.0;
        if (notches != 0) {
            d->syncDevicePixelRatio();
            d->zoomAbout(d->zoom * std::exp2(notches * wheelZoomPerNotch), event->position());
        }
        // Ctrl with the wheel is consumed even without a vertical turn, so it doesn't scroll the
        // view.
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // A pan returns before pressedHex and pressedButton are set, so dragging the map neither
    // selects a hex nor emits hexPressed.
    if (event->button() == Qt::MiddleButton
        || (event->button() == Qt::LeftButton && d->spaceHeld)) {
        d->panning = true;
        d->panStart = pos;
        d->panStartOrigin = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        viewport()->setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    d->pressedHex = hexAt(pos);
    d->pressedButton = event->button();
    // Emitted off the grid too, with QPoint(); only the selection below needs a real hex.
    emit hexPressed(d->pressedHex, event->button(), event->modifiers());
    if (event->button() == Qt::LeftButton && !d->pressedHex.isNull()) {
        if (event->modifiers() & Qt::ControlModifier) {
            // Ctrl toggles the hex in a copy of the selection and hands the result to
            // setSelection. The hex becomes current even when the click has just deselected it.
            QSet<QPoint> selection = d->selection;
            if (!selection.remove(d->pressedHex))
                selection.insert(d->pressedHex);
            setSelection(selection);
            setCurrentHex(d->pressedHex);
        } else {
            d->moveCurrent(d->pressedHex, event->modifiers());
        }
    }
    event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (d->panning) {
        // Mouse positions are logical pixels but the origin is in device pixels: a drag of 10 to
        // the right at a ratio of 2 moves the origin 20 to the left. Measuring from the press, not
        // the last move, keeps rounding errors from adding up.
        const QPoint moved = (pos - d->panStart) * d->devicePixelRatio;
        d->setOrigin(d->panStartOrigin - moved);
        return;
    }
    const QPoint hex = hexAt(pos);
    if (hex != d->hovered) {
        d->hovered = hex;
        emit hexHovered(hex);
    }
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (d->panning) {
        d->panning = false;
        // The space bar may outlast the drag; the open hand then shows that another one can start.
        if (d->spaceHeld)
            viewport()->setCursor(Qt::OpenHandCursor);
        else
            viewport()->unsetCursor();
        return;
    }
    // Only the button pressed last can complete a click; clearing it below keeps a further release
    // from emitting a second one.
    if (event->button() != d->pressedButton)
        return;
    d->pressedButton = Qt::NoButton;
    const QPoint hex = hexAt(event->position().toPoint());
    if (hex == d->pressedHex)
        emit hexClicked(hex, event->button(), event->modifiers());
}

void MapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton || d->spaceHeld)
        return;
    const QPoint hex = hexAt(event->position().toPoint());
    // The second press of a double click arrives here instead of in mousePressEvent, so it is
    // recorded for the release that follows, which emits hexClicked as well.
    d->pressedHex = hex;
    d->pressedButton = event->button();
    emit hexDoubleClicked(hex, event->button(), event->modifiers());
}

void MapView::keyPressEvent(QKeyEvent *event)
{
    switch (zoomKeyOf(event)) {
    case ZoomKey::In: zoomIn(); return;
    case ZoomKey::Out: zoomOut(); return;
    case ZoomKey::Fit: zoomToFit(); return;
    case ZoomKey::None: break;
    }
    // A held key repeats; the repeats skip this branch so that they don't put the open hand back
    // over the closed one during a pan.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        d->spaceHeld = true;
        viewport()->setCursor(Qt::OpenHandCursor);
        return;
    }
    if (!d->document) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const Map &map = d->tiles.map();
    // The first key starts at the hex in the middle of what is shown.
    const QPoint start = hexAt(viewport()->rect().center());
    const int page = rowsPerPage(map.layout(), viewport()->height(), d->zoom);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const std::optional<QPoint> step = keyStep(map.layout(), map.columns(), map.rows(),
                                               event->key(), int(modifiers), d->current, start,
                                               page);
    if (!step) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const QPoint to = *step;
    // Accepted before the bounds check, so a key that would step off the map does nothing instead
    // of falling through to the scroll area.
    event->accept();
    // Only Shift is passed on: the Ctrl of a key such as Ctrl+Home has already served to choose
    // the hex.
    if (map.contains(to))
        d->moveCurrent(to, modifiers & Qt::ShiftModifier);
}

void MapView::keyReleaseEvent(QKeyEvent *event)
{
    // Auto-repeat sends releases as well; taking one for the real release would end spaceHeld
    // while the key is still down.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        d->spaceHeld = false;
        // A pan under way keeps its closed hand; mouseReleaseEvent resets the cursor when it ends.
        if (!d->panning)
            viewport()->unsetCursor();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

} // namespace HexMap
