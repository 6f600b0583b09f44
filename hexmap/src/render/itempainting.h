// SPDX-License-Identifier: MIT
#pragma once

// How each type of item is drawn, in layout units through the painter.

#include <QHash>
#include <QPointF>
#include <QString>

class QPainter;

namespace HexMap {

class CrispPictures;
class Map;
struct LayerDrawContext;
struct MapObject;
struct SymbolItem;
struct TextItem;

/// Symbol ids found as files once per draw.
class SymbolFiles
{
public:
    SymbolFiles(const Map &map, const QString &folder);
    QString fileOf(const QString &symbolId);

private:
    const Map &m_map;
    QString m_folder;
    QHash<QString, QString> m_files;
};

/// The side of the square a symbol of scale 1 fills: the smaller of a hex's
/// width and height.
qreal symbolSide(const Map &map);

void drawSymbolItem(CrispPictures &pictures, SymbolFiles &files, const Map &map,
                    const SymbolItem &item);
void drawTextItem(QPainter &painter, const Map &map, const TextItem &item);
void drawMapObject(QPainter &painter, CrispPictures &pictures, SymbolFiles &files, const Map &map,
                   const MapObject &object, const LayerDrawContext &context);

} // namespace HexMap
