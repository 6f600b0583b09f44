// SPDX-License-Identifier: MIT
#pragma once

// What a Layer holds: the attributes every kind has, and per kind its
// content. A Layer shares its data with its copies; the data clones itself,
// by kind, when one of them changes.

#include <QSharedData>

#include "hexmap/layer.h"
#include "cellstore.h"
#include "itemstore.h"

namespace HexMap {

class LayerData : public QSharedData
{
public:
    explicit LayerData(LayerKind kind)
        : kind(kind)
    {
    }
    virtual ~LayerData() = default;
    virtual LayerData *clone() const = 0;
    /// Same content of the same kind (the attributes aside).
    virtual bool sameContent(const LayerData &other) const = 0;

    const LayerKind kind;
    QString name;
    bool visible = true;
    bool locked = false;
    double opacity = 1;
    QPointF offset;
    QStringList groupPath;
    QVariantMap properties;

protected:
    LayerData(const LayerData &other) = default;
};

class CellLayerData final : public LayerData
{
public:
    CellLayerData()
        : LayerData(LayerKind::Cells)
    {
    }
    LayerData *clone() const override { return new CellLayerData(*this); }
    bool sameContent(const LayerData &other) const override
    {
        return cells == static_cast<const CellLayerData &>(other).cells;
    }

    CellStore cells;
};

/// The picture's visibility and opacity are the layer's own: picture keeps
/// the rest of it.
class PictureLayerData final : public LayerData
{
public:
    PictureLayerData()
        : LayerData(LayerKind::Picture)
    {
    }
    LayerData *clone() const override { return new PictureLayerData(*this); }
    bool sameContent(const LayerData &other) const override
    {
        return picture == static_cast<const PictureLayerData &>(other).picture;
    }

    MapPicture picture;
};

class ItemLayerData final : public LayerData
{
public:
    explicit ItemLayerData(LayerKind kind)
        : LayerData(kind)
    {
    }
    LayerData *clone() const override { return new ItemLayerData(*this); }
    bool sameContent(const LayerData &other) const override
    {
        return items.sameItems(static_cast<const ItemLayerData &>(other).items);
    }

    ItemStore items;
};

/// Opacity as a layer keeps it: clamped to 0 .. 1, NaN as 1.
inline double layerOpacity(double opacity)
{
    return opacity != opacity ? 1.0 : qBound(0.0, opacity, 1.0);
}

} // namespace HexMap

template <>
inline HexMap::LayerData *QSharedDataPointer<HexMap::LayerData>::clone()
{
    return d->clone();
}
