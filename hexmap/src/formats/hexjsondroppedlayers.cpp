// SPDX-License-Identifier: MIT
#include "hexjsondroppedlayers.h"

#include <QStringList>

namespace HexMap {

namespace {

// Builds the warning about layers a HexJSON file leaves out, by walking the map's layers, skipping
// the first cell layer and describing the rest by name, kind and item count.
QString kindOf(LayerKind kind)
{
    switch (kind) {
    case LayerKind::Cells: return QStringLiteral("cells");
    case LayerKind::Picture: return QStringLiteral("picture");
    case LayerKind::Symbols: return QStringLiteral("symbols");
    case LayerKind::Text: return QStringLiteral("text");
    case LayerKind::Objects: return QStringLiteral("objects");
    }
    // Reached only by a value outside the cases above. Without a default case, compilers can warn
    // when a new LayerKind is not handled here.
    return QString();
}

QString described(const Layer &layer)
{
    QString what = kindOf(layer.kind());
    if (layer.holdsItems()) {
        const int items = ItemLayer(layer).itemCount();
        what += items == 1 ? QStringLiteral(", 1 item") : QStringLiteral(", %1 items").arg(items);
    }
    return QStringLiteral("\"%1\" (%2)").arg(layer.name(), what);
}

} // namespace

QString hexJsonDroppedLayers(const Map &map)
{
    const int kept = map.indexOfFirstLayer(LayerKind::Cells);
    QStringList dropped;
    for (int index = 0; index < map.layerCount(); ++index)
        if (index != kept)
            dropped.append(described(map.layer(index)));
    if (dropped.isEmpty())
        return QString();
    // With a cell layer and an object layer "Roads" of 3 items, this ends in: 1 other layer
    // dropped: "Roads" (objects, 3 items).
    return QStringLiteral("HexJSON keeps one layer of hexes: %1 %2 dropped: %3")
        .arg(dropped.size())
        .arg(dropped.size() == 1 ? QStringLiteral("other layer") : QStringLiteral("other layers"),
             dropped.join(QStringLiteral(", ")));
}

} // namespace HexMap
