// SPDX-License-Identifier: MIT
#pragma once

// The MapDocument that QML creates: MapDocument with what a QML program
// needs to edit a map (load and save by URL, cells by column/row, terrains,
// undo and redo) as invokables and properties. A MapItem shows any
// MapDocument; this one only adds the QML-facing calls.

#include <QColor>
#include <QPointF>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "hexmap/hexmap_quick_export.h"
#include "hexmap/mapdocument.h"

namespace HexMap {

class HEXMAP_QUICK_EXPORT QuickMapDocument : public MapDocument
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MapDocument)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY canRedoChanged)
    Q_PROPERTY(QString undoText READ undoText NOTIFY undoTextChanged)
    Q_PROPERTY(QString redoText READ redoText NOTIFY redoTextChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)
    /// The terrain palette as a list of {name, color, movementCost}.
    Q_PROPERTY(QVariantList terrains READ terrainList WRITE setTerrainList NOTIFY terrainsChanged)

public:
    explicit QuickMapDocument(QObject *parent = nullptr);
    ~QuickMapDocument() override;

    bool canUndo() const;
    bool canRedo() const;
    QString undoText() const;
    QString redoText() const;
    /// What the last failed load or save said; empty after a success.
    QString errorString() const;

    QVariantList terrainList() const;
    void setTerrainList(const QVariantList &terrains);

    /// Reads a file (a local file URL or a path); false and errorString on
    /// failure, and the document stays as it was.
    Q_INVOKABLE bool load(const QUrl &file);
    Q_INVOKABLE bool save(const QUrl &file);
    /// A new map of columns x rows hexes of the given radius, the style and
    /// terrains kept; clears the undo history.
    Q_INVOKABLE void newMap(int columns, int rows, int radius = 30);

    /// What a hex holds: {columnRow, onGrid, fill, terrain, terrainName,
    /// movementCost, value, label}; fill is "transparent" when unset,
    /// terrain -1 when none.
    Q_INVOKABLE QVariantMap cell(const QPointF &columnRow) const;
    /// An invalid colour (or "transparent") clears the fill.
    Q_INVOKABLE void setFill(const QPointF &columnRow, const QColor &fill);
    /// -1 clears the terrain.
    Q_INVOKABLE void setTerrain(const QPointF &columnRow, int terrain);
    Q_INVOKABLE void setValue(const QPointF &columnRow, int value);
    Q_INVOKABLE void setLabel(const QPointF &columnRow, const QString &label);
    Q_INVOKABLE void clearCell(const QPointF &columnRow);

    /// Edits between beginEdit and endEdit undo as one step (a stroke of
    /// painting, say).
    Q_INVOKABLE void beginEdit(const QString &text);
    Q_INVOKABLE void endEdit();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();

Q_SIGNALS:
    void canUndoChanged();
    void canRedoChanged();
    void undoTextChanged();
    void redoTextChanged();
    void errorStringChanged();
    void terrainsChanged();

private:
    void setErrorString(const QString &error);

    QString m_errorString;
    int m_openEdits = 0;
};

} // namespace HexMap
