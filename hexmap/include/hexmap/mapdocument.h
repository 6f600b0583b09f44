// SPDX-License-Identifier: MIT
#pragma once

// A map being edited: it owns a Map and a QUndoStack, makes every edit an
// undoable command and says what changed, so that several views can show it
// and repaint only what an edit touched. Its properties and invokables are
// what QML sees of it (the QML module registers it as MapDocument): cells,
// edits and strokes, layers, items, files by URL, all in plain Qt values.

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

#include <memory>

#include "hexmap/cell.h"
#include "hexmap/documentformat.h"
#include "hexmap/hexmap_export.h"
#include "hexmap/layer.h"
#include "hexmap/map.h"
#include "hexmap/mapchange.h"
#include "hexmap/mapstyle.h"

QT_BEGIN_NAMESPACE
class QUndoStack;
QT_END_NAMESPACE

namespace HexMap {

class HEXMAP_EXPORT MapDocument : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileNameChanged)
    Q_PROPERTY(bool modified READ isModified NOTIFY modifiedChanged)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(int rows READ rows NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY canRedoChanged)
    Q_PROPERTY(QString undoText READ undoText NOTIFY undoTextChanged)
    Q_PROPERTY(QString redoText READ redoText NOTIFY redoTextChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)
    /// The terrain palette as a list of {name, color, movementCost}.
    Q_PROPERTY(QVariantList terrains READ terrainList WRITE setTerrainList NOTIFY terrainsChanged)
    /// The layers from the bottom, as {name, kind, visible, locked, opacity,
    /// itemCount}; kind is "cells", "picture", "symbols", "text" or
    /// "objects".
    Q_PROPERTY(QVariantList layers READ layerList NOTIFY layersChanged)

public:
    explicit MapDocument(QObject *parent = nullptr);
    explicit MapDocument(const Map &map, QObject *parent = nullptr);
    ~MapDocument() override;

    const Map &map() const;
    int columns() const;
    int rows() const;
    QUndoStack *undoStack() const;

    /// The background picture as loaded from map().picture().fileName
    /// (through the library's picture reader, resolved against the document's
    /// folder); a null image when there is none or it could not be read,
    /// pictureError() then says why.
    QImage picture() const;
    QString pictureError() const;

    /// The file the document was loaded from or last saved to.
    QString fileName() const;
    /// The folder relative picture names of the map are read from: the
    /// file's, or the current folder for a document never saved.
    QString folder() const;
    /// Whether there are edits since the last load or save (the undo stack
    /// is not at its clean index).
    bool isModified() const;
    /// What the last load or save read or wrote but could not keep (keys of
    /// a newer writer, for instance); empty when all was kept.
    QStringList warnings() const;

    // Edits. Each is one undoable command; one that would change nothing
    // adds no command and emits nothing. Column/rows off the grid are
    // ignored.
    void setCell(QPoint columnRow, const Cell &cell);
    /// An invalid colour, or one of alpha 0 (QML's "transparent"), clears
    /// the fill.
    Q_INVOKABLE void setFill(QPoint columnRow, const QColor &fill);
    /// A negative terrain clears it.
    Q_INVOKABLE void setTerrain(QPoint columnRow, int terrain);
    Q_INVOKABLE void setLabel(QPoint columnRow, const QString &label);
    Q_INVOKABLE void setValue(QPoint columnRow, qint32 value);
    void setSideFeature(QPoint columnRow, int direction, SideFeature feature, bool on);
    /// One command for many hexes: each gets fill (an invalid colour clears
    /// the fills).
    void fillHexes(const QVector<QPoint> &columnRows, const QColor &fill);
    /// One command that sets each hex's cell to the cell given beside it.
    void setCells(const QVector<QPair<QPoint, Cell>> &cells, const QString &text = QString());
    void setStyle(const MapStyle &style);
    void setTerrains(const QVector<Terrain> &terrains);
    void setPicture(const MapPicture &picture);
    void setLayout(const HexLayout &layout);
    void resize(int columns, int rows);
    void setSheet(const MapSheet &sheet);
    void setSymbolSets(const QVector<SymbolSetSource> &symbolSets);
    /// Replaces a hex's properties (an empty map clears them).
    void setHexProperties(QPoint columnRow, const QVariantMap &properties);

    // Layers. The document does not keep edits out of locked layers: that is
    // for the program to decide. Indexes out of range are ignored.
    /// Puts layer at index (-1 or out of range: on top), as Map::insertLayer.
    void addLayer(const Layer &layer, int index = -1);
    /// As Map::removeLayer: the last cell layer stays.
    Q_INVOKABLE void removeLayer(int index);
    Q_INVOKABLE void moveLayer(int from, int to);
    Q_INVOKABLE void renameLayer(int index, const QString &name);
    Q_INVOKABLE void setLayerVisible(int index, bool visible);
    Q_INVOKABLE void setLayerLocked(int index, bool locked);
    Q_INVOKABLE void setLayerOpacity(int index, double opacity);

    // Cells of any cell layer (the functions above edit the first).
    void setCell(int layer, QPoint columnRow, const Cell &cell);
    void setCells(int layer, const QVector<QPair<QPoint, Cell>> &cells, const QString &text = QString());
    void setSideFeature(int layer, QPoint columnRow, int direction, SideFeature feature, bool on);

    // Items, with Map's rules; each returns the item's id, or 0 (and adds
    // no command) when the map refuses it.
    ItemId addItem(int layer, const SymbolItem &item);
    ItemId addItem(int layer, const TextItem &item);
    ItemId addItem(int layer, const MapObject &object);
    bool changeItem(const SymbolItem &item);
    bool changeItem(const TextItem &item);
    bool changeItem(const MapObject &object);
    /// One command that moves every item by delta (layout units); an item
    /// at a hex moves to the hex nearest its new place.
    void moveItems(const QVector<ItemId> &ids, QPointF delta);
    bool moveItem(ItemId id, const MapPosition &position);
    /// One command for all of them.
    void removeItems(const QVector<ItemId> &ids);

    /// Replaces the whole map (not undoable: the undo stack is cleared).
    void resetMap(const Map &map);

    /// Reads a document file (see documentformat.h for the formats); on
    /// failure nothing changes and errorString, when given, says why.
    bool load(const QString &fileName, QString *errorString = nullptr);
    /// load() with the choices the file's format leaves open.
    bool load(const QString &fileName, const MapFileOptions &options, QString *errorString = nullptr);
    /// Writes the document; a failed write leaves an earlier file as it was.
    bool save(const QString &fileName, QString *errorString = nullptr);
    bool save(const QString &fileName, const MapFileOptions &options, QString *errorString = nullptr);

    // What QML calls (C++ may call them too). Column/rows are 1-based
    // points; items and layers are variant maps with the names below.
    bool canUndo() const;
    bool canRedo() const;
    QString undoText() const;
    QString redoText() const;
    /// What the last failed load or save by URL said; empty after a
    /// success.
    QString errorString() const;
    QVariantList terrainList() const;
    /// Entries {name, color, movementCost}; a missing movementCost is 1.
    /// Makes a new palette: terrain art, symbols and patterns are not kept.
    void setTerrainList(const QVariantList &terrains);
    QVariantList layerList() const;

    /// Reads a file (a local file URL or a path); false and errorString on
    /// failure, and the document stays as it was.
    Q_INVOKABLE bool load(const QUrl &file);
    Q_INVOKABLE bool save(const QUrl &file);
    /// A new map of columns x rows hexes of the given radius (centre to
    /// corner), orientation and stagger, the style and terrains kept;
    /// clears the undo history. A flat-top, odd-staggered map of a whole
    /// radius takes THexMap's own layout (HexLayout::classic).
    Q_INVOKABLE void newMap(int columns, int rows, qreal radius = 30,
                            HexMap::Orientation orientation = HexMap::Orientation::FlatTop,
                            HexMap::Stagger stagger = HexMap::Stagger::StaggerOdd);

    /// What a hex holds: {columnRow, onGrid, fill, terrain, terrainName,
    /// movementCost, value, label}; fill is "transparent" when unset,
    /// terrain -1 when none.
    Q_INVOKABLE QVariantMap cell(QPoint columnRow) const;
    Q_INVOKABLE void clearCell(QPoint columnRow);
    /// What a hex holds in words, as the views' tooltips show it: "Column
    /// 3, row 5", then its label, fill, terrain, value and sides, a line
    /// each; empty off the grid.
    Q_INVOKABLE QString hexDescription(QPoint columnRow) const;

    /// Edits between beginEdit and endEdit undo as one step (a stroke of
    /// painting, say); they nest.
    Q_INVOKABLE void beginEdit(const QString &text);
    Q_INVOKABLE void endEdit();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();

    /// A new empty layer of a kind named as in the layers property (not
    /// "picture"), at index (-1: on top); its index, or -1 when refused.
    Q_INVOKABLE int addLayer(const QString &kind, const QString &name, int index = -1);

    /// An item as a map: {id, layer, type ("symbol", "text" or "object"),
    /// hex (a column/row) or point (layout units), then by type: symbol,
    /// scale, rotation, color; text, size, color, haloColor, rotation;
    /// name, kind, symbol, rotation, footprint (a list of column/rows),
    /// properties}. An empty map for no such item.
    Q_INVOKABLE QVariantMap item(HexMap::ItemId id) const;
    /// The items of a layer (every item layer for -1), as item() gives them.
    Q_INVOKABLE QVariantList items(int layer = -1) const;
    /// Adds an item made from fields as item() names them (type: the
    /// layer's own kind when left out); its id, or 0 when refused.
    Q_INVOKABLE HexMap::ItemId addItem(int layer, const QVariantMap &fields);
    /// Changes the fields given of the item of fields.id, the others kept
    /// (so {id: 7, hex: Qt.point(3, 4)} moves it); false when refused.
    Q_INVOKABLE bool changeItem(const QVariantMap &fields);
    Q_INVOKABLE void removeItem(HexMap::ItemId id);

Q_SIGNALS:
    /// After every change of the map, by an edit, undo, redo or load.
    void changed(const HexMap::MapChange &change);
    void fileNameChanged(const QString &fileName);
    void modifiedChanged(bool modified);
    void canUndoChanged();
    void canRedoChanged();
    void undoTextChanged();
    void redoTextChanged();
    void errorStringChanged();
    void terrainsChanged();
    void layersChanged();

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace HexMap
