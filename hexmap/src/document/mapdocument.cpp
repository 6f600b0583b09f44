// SPDX-License-Identifier: MIT
#include "hexmap/mapdocument.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUndoStack>

#include <algorithm>
#include <exception>

#include "hexmap/picturefile.h"
#include "hexmap/documentformat.h"

#include "io/picturelocation.h"
#include "model/cellediting.h"
#include "model/cellrecord.h"
#include "mapcommands.h"

namespace HexMap {

namespace {

const MapChange::Parts everyPart = MapChange::Cells | MapChange::Style | MapChange::Shape
    | MapChange::Terrains | MapChange::Picture;

} // namespace

class MapDocument::Private : public MapCommandTarget
{
public:
    explicit Private(MapDocument *document, const Map &initial)
        : q(document)
        , map(initial)
        , undoStack(new QUndoStack(document))
    {
    }

    Map &editedMap() override { return map; }
    void mapChanged(const MapChange &change) override
    {
        if (change.parts & MapChange::Picture)
            loadPicture();
        emit q->changed(change);
    }

    /// Pushes one command setting the cells given (the last of a hex
    /// counts), leaving out those that would not change.
    void pushCells(const QVector<QPair<QPoint, Cell>> &cells, const QString &text);
    template <typename Value>
    void pushValue(void (Map::*setter)(const Value &), MapChange::Parts parts,
                   const Value &before, const Value &after, const QString &text)
    {
        if (before != after)
            undoStack->push(new MapValueCommand<Value>(*this, setter, parts, before, after, text));
    }

    QString resolvedPictureName() const;
    void loadPicture();
    void replaceMap(const Map &next);

    MapDocument *q;
    Map map;
    QUndoStack *undoStack;
    QString fileName;
    QStringList warnings;
    QImage picture;
    QString pictureError;
    QString pictureSource; // the resolved name the picture was read from
};

void MapDocument::Private::pushCells(const QVector<QPair<QPoint, Cell>> &cells,
                                     const QString &text)
{
    QVector<CellsCommand::Edit> edits;
    QHash<QPoint, int> editOf; // hex -> its place in edits
    for (const auto &entry : cells) {
        if (!map.contains(entry.first) || entry.second.terrain > Map::maximumTerrainIndex)
            continue;
        const auto known = editOf.constFind(entry.first);
        if (known != editOf.cend()) {
            edits[*known].after = entry.second;
            continue;
        }
        editOf.insert(entry.first, int(edits.size()));
        edits.append({entry.first, map.cell(entry.first), entry.second});
    }
    // An edit counts when the stored form differs: a fill that only differs
    // below 8 bits, say, is no change.
    edits.erase(std::remove_if(edits.begin(), edits.end(),
                               [](CellsCommand::Edit &edit) {
                                   edit.after = CellRecord::normalized(edit.after);
                                   return edit.after == edit.before;
                               }),
                edits.end());
    if (!edits.isEmpty())
        undoStack->push(new CellsCommand(*this, std::move(edits), text));
}

QString MapDocument::Private::resolvedPictureName() const
{
    const QString folder = fileName.isEmpty() ? QDir::currentPath()
                                              : QFileInfo(fileName).absolutePath();
    return locatePictureFile(map.picture().fileName, folder);
}

void MapDocument::Private::loadPicture()
{
    const QString source = resolvedPictureName();
    if (source == pictureSource && !source.isEmpty() && (!picture.isNull() || !pictureError.isEmpty()))
        return;
    pictureSource = source;
    picture = QImage();
    pictureError.clear();
    if (source.isEmpty())
        return;
    PictureReadError error;
    picture = readPictureFile(source, &error);
    pictureError = error.message();
}

void MapDocument::Private::replaceMap(const Map &next)
{
    map = next;
    undoStack->clear();
    undoStack->setClean();
    pictureSource.clear(); // read again: the folder or the file may differ
    loadPicture();
    emit q->changed(MapChange::whole(everyPart));
}

MapDocument::MapDocument(QObject *parent)
    : MapDocument(Map(), parent)
{
}

MapDocument::MapDocument(const Map &map, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this, map))
{
    connect(d->undoStack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
    d->loadPicture();
}

MapDocument::~MapDocument()
{
    // The commands refer to d: delete them while it is still there.
    delete d->undoStack;
}

const Map &MapDocument::map() const
{
    return d->map;
}

int MapDocument::columns() const
{
    return d->map.columns();
}

int MapDocument::rows() const
{
    return d->map.rows();
}

QUndoStack *MapDocument::undoStack() const
{
    return d->undoStack;
}

QImage MapDocument::picture() const
{
    return d->picture;
}

QString MapDocument::pictureError() const
{
    return d->pictureError;
}

QString MapDocument::fileName() const
{
    return d->fileName;
}

QString MapDocument::folder() const
{
    return d->fileName.isEmpty() ? QDir::currentPath() : QFileInfo(d->fileName).absolutePath();
}

bool MapDocument::isModified() const
{
    return !d->undoStack->isClean();
}

QStringList MapDocument::warnings() const
{
    return d->warnings;
}

void MapDocument::setCell(QPoint columnRow, const Cell &cell)
{
    d->pushCells({{columnRow, cell}}, tr("Edit hex"));
}

void MapDocument::setFill(QPoint columnRow, const QColor &fill)
{
    Cell cell = d->map.cell(columnRow);
    cell.fill = fill;
    d->pushCells({{columnRow, cell}}, fill.isValid() ? tr("Fill hex") : tr("Clear fill"));
}

void MapDocument::setTerrain(QPoint columnRow, int terrain)
{
    Cell cell = d->map.cell(columnRow);
    cell.terrain = terrain;
    d->pushCells({{columnRow, cell}}, tr("Set terrain"));
}

void MapDocument::setLabel(QPoint columnRow, const QString &label)
{
    Cell cell = d->map.cell(columnRow);
    cell.label = label;
    d->pushCells({{columnRow, cell}}, tr("Set label"));
}

void MapDocument::setValue(QPoint columnRow, qint32 value)
{
    Cell cell = d->map.cell(columnRow);
    cell.value = value;
    d->pushCells({{columnRow, cell}}, tr("Set value"));
}

void MapDocument::setSideFeature(QPoint columnRow, int direction, SideFeature feature, bool on)
{
    if (!d->map.contains(columnRow) || direction < 0 || direction > 5)
        return;
    QVector<QPair<QPoint, Cell>> cells{
        {columnRow, withSideFeature(d->map.cell(columnRow), direction, feature, on)}};
    const QPoint neighbour = neighbourColumnRow(d->map.grid(), columnRow, direction);
    if (d->map.contains(neighbour))
        cells.append({neighbour, withSideFeature(d->map.cell(neighbour),
                                                 oppositeDirection(direction), feature, on)});
    const QString text = feature == SideFeature::River    ? tr("Set river")
                         : feature == SideFeature::Border ? tr("Set border")
                                                          : tr("Set road");
    d->pushCells(cells, text);
}

void MapDocument::fillHexes(const QVector<QPoint> &columnRows, const QColor &fill)
{
    QVector<QPair<QPoint, Cell>> cells;
    cells.reserve(columnRows.size());
    for (const QPoint columnRow : columnRows) {
        Cell cell = d->map.cell(columnRow);
        cell.fill = fill;
        cells.append({columnRow, cell});
    }
    d->pushCells(cells, fill.isValid() ? tr("Fill hexes") : tr("Clear fills"));
}

void MapDocument::setCells(const QVector<QPair<QPoint, Cell>> &cells, const QString &text)
{
    d->pushCells(cells, text.isEmpty() ? tr("Edit hexes") : text);
}

void MapDocument::setStyle(const MapStyle &style)
{
    d->pushValue<MapStyle>(&Map::setStyle, MapChange::Style, d->map.style(), style,
                           tr("Change style"));
}

void MapDocument::setTerrains(const QVector<Terrain> &terrains)
{
    d->pushValue<QVector<Terrain>>(&Map::setTerrains, MapChange::Terrains, d->map.terrains(),
                                   terrains, tr("Change terrains"));
}

void MapDocument::setPicture(const MapPicture &picture)
{
    d->pushValue<MapPicture>(&Map::setPicture, MapChange::Picture, d->map.picture(), picture,
                             tr("Change picture"));
}

void MapDocument::setLayout(const HexLayout &layout)
{
    d->pushValue<HexLayout>(&Map::setLayout, MapChange::Shape, d->map.layout(), layout,
                            tr("Change layout"));
}

void MapDocument::resize(int columns, int rows)
{
    const QSize shape = clampedMapShape(columns, rows);
    if (shape != QSize(d->map.columns(), d->map.rows()))
        d->undoStack->push(new ResizeCommand(*d, shape, tr("Resize map")));
}

void MapDocument::resetMap(const Map &map)
{
    d->warnings.clear();
    d->replaceMap(map);
}

bool MapDocument::load(const QString &fileName, QString *errorString)
{
    return load(fileName, MapFileOptions(), errorString);
}

bool MapDocument::load(const QString &fileName, const MapFileOptions &options, QString *errorString)
{
    MapReadResult result = readMapFile(fileName, options);
    if (!result.ok()) {
        if (errorString)
            *errorString = result.errorString;
        return false;
    }
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    const bool renamed = absolute != d->fileName;
    d->fileName = absolute;
    d->warnings = result.warnings;
    d->replaceMap(result.map);
    if (renamed)
        emit fileNameChanged(d->fileName);
    return true;
}

bool MapDocument::save(const QString &fileName, QString *errorString)
{
    return save(fileName, MapFileOptions(), errorString);
}

bool MapDocument::save(const QString &fileName, const MapFileOptions &options, QString *errorString)
{
    // The picture the document shows, by its full name: the writer names
    // it from the new file's folder, wherever that is.
    Map stored = d->map;
    MapPicture picture = stored.picture();
    const QString shown = d->resolvedPictureName();
    if (picture.fileName != shown) {
        picture.fileName = shown;
        stored.setPicture(picture);
    }
    QStringList warnings;
    if (!writeMapFile(stored, fileName, options, errorString, &warnings))
        return false;
    d->warnings = warnings;
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    const bool renamed = absolute != d->fileName;
    d->fileName = absolute;
    d->undoStack->setClean();
    if (renamed) {
        emit fileNameChanged(d->fileName);
        // A relative name kept from the old file names the same picture
        // from the new file's folder.
        if (!QFileInfo(d->map.picture().fileName).isAbsolute()) {
            picture.fileName = pictureNameForDocument(shown, absolute);
            d->map.setPicture(picture);
        }
        const QString before = d->pictureSource;
        d->loadPicture();
        if (d->pictureSource != before)
            emit changed(MapChange::whole(MapChange::Picture));
    }
    return true;
}

} // namespace HexMap
