// SPDX-License-Identifier: MIT
#pragma once

// A map being edited: it owns a Map and a QUndoStack, makes every edit an
// undoable command and says what changed, so that several views can show it
// and repaint only what an edit touched.

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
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
    void setFill(QPoint columnRow, const QColor &fill);
    void setTerrain(QPoint columnRow, int terrain);
    void setLabel(QPoint columnRow, const QString &label);
    void setValue(QPoint columnRow, qint32 value);
    void setSideFeature(QPoint columnRow, int direction, SideFeature feature, bool on);
    /// Sets the side feature in style (a RiverStyle, BorderStyle or
    /// RoadStyle as an int), on both hexes along the side.
    void setStyledSideFeature(QPoint columnRow, int direction, SideFeature feature, int style);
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
    void removeLayer(int index);
    void moveLayer(int from, int to);
    void renameLayer(int index, const QString &name);
    void setLayerVisible(int index, bool visible);
    void setLayerLocked(int index, bool locked);
    void setLayerOpacity(int index, double opacity);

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

Q_SIGNALS:
    /// After every change of the map, by an edit, undo, redo or load.
    void changed(const HexMap::MapChange &change);
    void fileNameChanged(const QString &fileName);
    void modifiedChanged(bool modified);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace HexMap
