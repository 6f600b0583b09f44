#include "editorlook.h"

#include <QSet>

#include <algorithm>

namespace HexMap::Editor {

MapStyle editorMapStyle()
{
    MapStyle style;
    style.showLabels = true;
    style.hexColor = QColor(0xe8, 0xe4, 0xd8);
    style.backgroundColor = QColor(0xf4, 0xf2, 0xea);
    style.bevel = false;
    style.labelFont.setPixelSize(12);
    return style;
}

QVector<Terrain> paletteFromColours(const Map &map)
{
    QVector<QPair<QPoint, QRgb>> shown;
    map.forEachCell([&](QPoint columnRow, const Cell &cell) {
        if (cell.fill.isValid())
            shown.append({columnRow, cell.fill.rgba()});
    });
    // Row by row, so the palette does not depend on how cells are stored.
    std::sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    QVector<Terrain> palette;
    QSet<QRgb> seen;
    for (const auto &[columnRow, rgba] : shown) {
        if (palette.size() == maximumPaletteColours)
            break;
        if (seen.contains(rgba))
            continue;
        seen.insert(rgba);
        const QColor colour = QColor::fromRgba(rgba);
        palette.append(Terrain{colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb),
                               colour, 1.0});
    }
    return palette;
}

MapStyle editorStyleFor(const Map &)
{
    return editorMapStyle();
}

Map withEditorLook(Map map)
{
    map.setStyle(editorStyleFor(map));
    if (map.terrains().isEmpty())
        map.setTerrains(paletteFromColours(map));
    return map;
}

} // namespace HexMap::Editor
