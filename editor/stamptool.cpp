// SPDX-License-Identifier: MIT
#include "stamptool.h"

#include <QKeyEvent>
#include <QPainter>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "hexmap/mapdocument.h"
#include "symbollibrary.h"

namespace HexMap::Editor {

namespace {

// Places symbols on a symbol layer of the map. press() and applyAt() turn a click or a hex into a
// position and hand it to stamp(), which builds the item from the symbol chosen in the context and
// the rotation and scale held here. takeKey() changes those two values through turn() and grow(),
// so they affect later stamps only. move() records where a click would land, and paintOverlay()
// draws the preview there; changes to this state are followed by overlayChanged().
constexpr double turnStep = 15;
// A factor, not an amount: a step down multiplies by 1 / 1.25 and so undoes a step up, unless a
// limit was hit in between.
constexpr double growStep = 1.25;
constexpr double smallestScale = 0.1;
constexpr double largestScale = 10;

} // namespace

StampTool::StampTool(EditorContext *context, QObject *parent) : EditTool(context, parent) {}

QString StampTool::name() const { return tr("Stamp S&ymbol"); }
QString StampTool::toolTip() const
{
    return tr("Stamp the chosen symbol on a hex, with Shift where the pointer is; [ ] turn it, "
              "Shift+[ ] size it (U)");
}
QKeySequence StampTool::shortcut() const { return QKeySequence(Qt::Key_U); }
QString StampTool::id() const { return QStringLiteral("stamp"); }

QString StampTool::keyAction() const
{
    if (context()->symbol().isEmpty())
        return tr("Choose a symbol in the Symbols panel first");
    const SymbolInfo symbol = set(context()->symbol()).symbol(context()->symbol());
    // An id that its set does not know is shown as it stands.
    return tr("Space: stamp %1 on the hex").arg(symbol.isValid() ? symbol.name : context()->symbol());
}

QIcon StampTool::icon() const
{
    const QImage image = SymbolSet::builtIn().render(QStringLiteral("hexmap:tower"), QSize(32, 32),
                                                     QColor(0x30, 0x30, 0x30));
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

SymbolSet StampTool::set(const QString &id) const
{
    return symbolSetOf(availableSymbolSets(*context()->document()), id);
}

void StampTool::press(const ToolEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    // With Shift any point in the map's bounding rectangle will do; without it the event must
    // carry a hex.
    if (event.modifiers & Qt::ShiftModifier) {
        if (context()->document()->map().boundingRect().contains(event.layoutPos))
            stamp(MapPosition::atPoint(event.layoutPos));
    } else if (!event.hex.isNull()) {
        stamp(MapPosition::atHex(event.hex));
    }
}

void StampTool::move(const ToolEvent &event)
{
    const Map &map = context()->document()->map();
    const bool free = event.modifiers & Qt::ShiftModifier;
    // The same conditions as in press(), so the preview shows only where a click would stamp. Keep
    // the two in step.
    m_hovering = free ? map.boundingRect().contains(event.layoutPos) : !event.hex.isNull();
    m_hover = free ? event.layoutPos : map.layout().toPixel(event.hex);
    emit overlayChanged();
}

void StampTool::applyAt(QPoint hex) { stamp(MapPosition::atHex(hex)); }

void StampTool::stamp(const MapPosition &position)
{
    if (context()->symbol().isEmpty()) {
        emit context()->toolMessage(tr("Choose a symbol in the Symbols panel first"));
        return;
    }
    MapDocument *document = context()->document();
    // A map without a symbol layer gets one with its first stamp, in the
    // same undo step.
    const bool adding = document->map().indexOfFirstLayer(LayerKind::Symbols) < 0;
    // Decided before layerForEdit() is called, since that call may add the layer and change the
    // answer; beginMacro() and endMacro() must see the same value.
    if (adding)
        document->undoStack()->beginMacro(tr("Stamp"));
    const int layer = context()->layerForEdit(LayerKind::Symbols, true);
    // Without a layer nothing is placed, but the code still runs on to endMacro(), as an open
    // macro would swallow later commands.
    if (layer >= 0) {
        SymbolItem item;
        item.position = position;
        item.symbol = context()->symbol();
        item.scale = m_scale;
        item.rotation = m_rotation;
        // Only one-colour symbols take the colour from the context; the others keep the item's
        // default.
        if (set(context()->symbol()).symbol(context()->symbol()).oneColor)
            item.color = context()->symbolColor();
        document->addItem(layer, item);
    }
    if (adding)
        document->undoStack()->endMacro();
}

// True tells the caller that the key was used here.
bool StampTool::takeKey(const QKeyEvent &event)
{
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    switch (event.key()) {
    case Qt::Key_BracketLeft:
        shift ? grow(1 / growStep) : turn(-turnStep);
        return true;
    case Qt::Key_BracketRight:
        shift ? grow(growStep) : turn(turnStep);
        return true;
    // Shift+[ and Shift+] as a US keyboard sends them.
    case Qt::Key_BraceLeft: grow(1 / growStep); return true;
    case Qt::Key_BraceRight: grow(growStep); return true;
    default: return false;
    }
}

void StampTool::turn(double degrees)
{
    // Adding 360 keeps the sum from going negative, where fmod() would give a negative angle: 0
    // turned by -15 becomes 345, and 345 turned by 15 becomes 720 and so 0.
    m_rotation = std::fmod(m_rotation + degrees + 360, 360);
    emit context()->toolMessage(tr("Stamps turned %1°").arg(m_rotation));
    emit overlayChanged();
}

void StampTool::grow(double factor)
{
    // Ten steps up from 1 give about 9.31; the eleventh would give 11.64 and stops at 10.
    m_scale = std::clamp(m_scale * factor, smallestScale, largestScale);
    emit context()->toolMessage(tr("Stamps at %1 %").arg(std::lround(m_scale * 100)));
    emit overlayChanged();
}

void StampTool::paintOverlay(QPainter &painter) const
{
    if (!m_hovering || context()->symbol().isEmpty())
        return;
    const EditorCanvas *canvas = context()->canvas();
    const SymbolSet set = this->set(context()->symbol());
    // As the map draws it: a square as wide as the smaller side of a hex
    // (every hex has the same box).
    const QRect hex = canvas->hexRect(QPoint(1, 1));
    const double side = std::min(hex.width(), hex.height()) * m_scale;
    // Under two pixels there is nothing useful to render.
    if (side < 2)
        return;
    const QImage image = set.render(context()->symbol(), QSize(int(side), int(side)),
                                    context()->symbolColor());
    if (image.isNull())
        return;
    painter.save();
    painter.setOpacity(0.6);
    // The origin moves to the pointer's place before the rotation, and the picture is drawn from
    // minus half its side, so it turns about its centre. With a side of 40 it starts at (-20,
    // -20).
    painter.translate(canvas->mapFromLayout(m_hover));
    painter.rotate(m_rotation);
    painter.drawImage(QPointF(-side / 2, -side / 2), image);
    painter.restore();
}

void StampTool::deactivate()
{
    // Hides the preview until the next move(); m_hover may stay stale because it is read only
    // while m_hovering is set.
    m_hovering = false;
    emit overlayChanged();
}

} // namespace HexMap::Editor
