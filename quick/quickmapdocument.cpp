// SPDX-License-Identifier: MIT
#include "hexmap/quickmapdocument.h"

#include <QUndoStack>
#include <QtQml/qqml.h>

#include "hexmap/hexlayout.h"
#include "hexmap/map.h"

namespace HexMap {

namespace {

// Offers a map document's calls in the types QML works with: points as QPointF, files as QUrl,
// terrains and cells as variant lists and maps. The edits convert their arguments and hand them to
// MapDocument, whose undo stack backs undo, redo and grouped edits, with the stack's signals
// passed on. load() and save() leave their outcome in errorString. Hex coordinates go through this
// rounding, so (2.6, 3.2) means hex (3, 3).
QPoint columnRowOf(const QPointF &point)
{
    return point.toPoint();
}

QString localPath(const QUrl &file)
{
    return file.isLocalFile() ? file.toLocalFile() : file.toString();
}

// MapItem.document is a MapDocument, which lives in the core library and so
// is not one of the module's declared types: registered here, without a QML
// name, so that QML may assign a document to it in place (document:
// MapDocument { ... }) and C++ may hand it any MapDocument.
void registerMapDocumentType()
{
    qmlRegisterAnonymousType<MapDocument>("HexMap", 1);
}
// Runs the registration as the library is loaded, before QML can use the type.
Q_CONSTRUCTOR_FUNCTION(registerMapDocumentType)

} // namespace

QuickMapDocument::QuickMapDocument(QObject *parent) : MapDocument(parent)
{
    QUndoStack *stack = undoStack();
    connect(stack, &QUndoStack::canUndoChanged, this, &QuickMapDocument::canUndoChanged);
    connect(stack, &QUndoStack::canRedoChanged, this, &QuickMapDocument::canRedoChanged);
    connect(stack, &QUndoStack::undoTextChanged, this, &QuickMapDocument::undoTextChanged);
    connect(stack, &QUndoStack::redoTextChanged, this, &QuickMapDocument::redoTextChanged);
    connect(this, &MapDocument::changed, this, [this](const MapChange &change) {
        // Shape counts as well as Terrains, so terrainsChanged is also sent for a change that
        // names only the shape.
        if (change.parts & (MapChange::Terrains | MapChange::Shape))
            emit terrainsChanged();
    });
}

QuickMapDocument::~QuickMapDocument()
{
    // MapDocument's destructor clears the stack, which says canUndoChanged:
    // by then this part of the object is gone.
    disconnect(undoStack(), nullptr, this, nullptr);
}

bool QuickMapDocument::canUndo() const { return undoStack()->canUndo(); }
bool QuickMapDocument::canRedo() const { return undoStack()->canRedo(); }
QString QuickMapDocument::undoText() const { return undoStack()->undoText(); }
QString QuickMapDocument::redoText() const { return undoStack()->redoText(); }
QString QuickMapDocument::errorString() const { return m_errorString; }

// Sends the signal only for a new text, so repeated successes, which set an empty string, stay
// silent.
void QuickMapDocument::setErrorString(const QString &error)
{
    if (error == m_errorString)
        return;
    m_errorString = error;
    emit errorStringChanged();
}

QVariantList QuickMapDocument::terrainList() const
{
    QVariantList list;
    // The order matters: a cell refers to a terrain by its index in this list, as cell() and
    // setTerrain() use it.
    for (const Terrain &terrain : map().terrains()) {
        list.append(QVariantMap{{QStringLiteral("name"), terrain.name},
                                {QStringLiteral("color"), terrain.color},
                                {QStringLiteral("movementCost"), terrain.movementCost}});
    }
    return list;
}

void QuickMapDocument::setTerrainList(const QVariantList &terrains)
{
    QVector<Terrain> palette;
    for (const QVariant &entry : terrains) {
        const QVariantMap fields = entry.toMap();
        Terrain terrain;
        terrain.name = fields.value(QStringLiteral("name")).toString();
        terrain.color = fields.value(QStringLiteral("color")).value<QColor>();
        // A missing cost counts as 1; a missing name gives an empty string and a missing colour an
        // invalid QColor.
        terrain.movementCost = fields.value(QStringLiteral("movementCost"), 1.0).toDouble();
        palette.append(terrain);
    }
    setTerrains(palette);
}

bool QuickMapDocument::load(const QUrl &file)
{
    QString error;
    const bool ok = MapDocument::load(localPath(file), &error);
    // Success clears the message of an earlier failure, so errorString speaks of the last load or
    // save.
    setErrorString(ok ? QString() : error);
    if (ok)
        emit terrainsChanged();
    return ok;
}

bool QuickMapDocument::save(const QUrl &file)
{
    QString error;
    const bool ok = MapDocument::save(localPath(file), &error);
    setErrorString(ok ? QString() : error);
    return ok;
}

// Takes just the style and the terrains over from the current map; the cells start afresh. Both
// are copied before resetMap() replaces the map that old refers to.
void QuickMapDocument::newMap(int columns, int rows, int radius)
{
    const Map &old = map();
    Map fresh(columns, rows, HexLayout::classic(radius));
    fresh.setStyle(old.style());
    fresh.setTerrains(old.terrains());
    resetMap(fresh);
}

QVariantMap QuickMapDocument::cell(const QPointF &columnRow) const
{
    const QPoint hex = columnRowOf(columnRow);
    const Cell cell = map().cell(hex);
    const QVector<Terrain> terrains = map().terrains();
    // Guards the lookups below. With three terrains, an index of -1 or 5 gives an empty name and
    // the cost 1, while "terrain" still reports the raw index.
    const bool hasTerrain = cell.terrain >= 0 && cell.terrain < terrains.size();
    return {
        {QStringLiteral("columnRow"), hex},
        {QStringLiteral("onGrid"), map().contains(hex)},
        {QStringLiteral("fill"), cell.fill.isValid() ? cell.fill : QColor(Qt::transparent)},
        {QStringLiteral("terrain"), cell.terrain},
        {QStringLiteral("terrainName"), hasTerrain ? terrains.at(cell.terrain).name : QString()},
        {QStringLiteral("movementCost"), hasTerrain ? terrains.at(cell.terrain).movementCost : 1.0},
        {QStringLiteral("value"), cell.value},
        {QStringLiteral("label"), map().labelText(hex)},
    };
}

// The reverse of cell(), which reports a missing fill as transparent: a fill read there and
// written back stays no fill. Partly transparent colours are kept.
void QuickMapDocument::setFill(const QPointF &columnRow, const QColor &fill)
{
    // QML's "transparent" is a valid colour; for a map it means no fill.
    MapDocument::setFill(columnRowOf(columnRow), fill.alpha() == 0 ? QColor() : fill);
}

// Every negative index becomes -1, the value for no terrain. An index past the end of the palette
// is not checked here.
void QuickMapDocument::setTerrain(const QPointF &columnRow, int terrain)
{
    MapDocument::setTerrain(columnRowOf(columnRow), terrain < 0 ? -1 : terrain);
}

void QuickMapDocument::setValue(const QPointF &columnRow, int value)
{
    MapDocument::setValue(columnRowOf(columnRow), value);
}

void QuickMapDocument::setLabel(const QPointF &columnRow, const QString &label)
{
    MapDocument::setLabel(columnRowOf(columnRow), label);
}

void QuickMapDocument::clearCell(const QPointF &columnRow)
{
    // One call with a default Cell replaces the whole cell, instead of resetting its fields one by
    // one.
    MapDocument::setCell(columnRowOf(columnRow), Cell());
}

void QuickMapDocument::beginEdit(const QString &text)
{
    // Counts nested edits: after two calls it is 2, two endEdit() calls bring it back to 0, and a
    // third returns without touching the stack.
    ++m_openEdits;
    undoStack()->beginMacro(text);
}

void QuickMapDocument::endEdit()
{
    if (m_openEdits == 0)
        return; // an endEdit without its beginEdit would close the stack's own macro
    --m_openEdits;
    undoStack()->endMacro();
}

void QuickMapDocument::undo()
{
    // QUndoStack refuses to undo or redo while a macro is open, so this has no effect between
    // beginEdit() and endEdit().
    undoStack()->undo();
}

void QuickMapDocument::redo()
{
    undoStack()->redo();
}

} // namespace HexMap
