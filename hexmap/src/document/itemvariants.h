// SPDX-License-Identifier: MIT
#pragma once

// Items, layers and terrains as variant maps, the form QML reads and writes
// them in, and back.

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

#include "hexmap/layer.h"
#include "hexmap/mapstyle.h"
#include "model/anyitem.h"

namespace HexMap {

class Map;

/// {id, layer, type, hex or point, then the fields of the item's type}.
QVariantMap variantOfItem(const Map &map, ItemId id);
/// item with the fields given changed (a "type" other than its own starts
/// from an item of that type at the same id and place); nullopt when a
/// field cannot be read as its kind ("hex" not a point, say).
std::optional<AnyItem> itemWithFields(AnyItem item, const QVariantMap &fields);
/// The type an item layer of this kind holds by default.
ItemType itemTypeOfLayer(LayerKind kind);

QVariantMap variantOfLayer(const Layer &layer);
/// "cells", "picture", "symbols", "text", "objects"; nullopt for another
/// name.
std::optional<LayerKind> layerKindNamed(const QString &name);

QVariantMap variantOfTerrain(const Terrain &terrain);
Terrain terrainOfVariant(const QVariantMap &fields);

} // namespace HexMap
