// SPDX-License-Identifier: MIT
#pragma once

// Says where two maps differ, for test failure messages: Map only has ==.

#include <QString>
#include <QStringList>

#include <hexmap/map.h>

namespace HexMapTest {

inline QString cellText(const HexMap::Cell &cell)
{
    // The label goes in last: arg() fills the lowest place left, so a label holding "%1" would
    // swallow a value put in after it. HexArgb shows the alpha too, as in #80ff0000 for
    // half-transparent red; an unset fill is written as none, as its name would look like a real
    // colour.
    return QStringLiteral("fill %1 terrain %2 value %3 rivers %4 borders %5 roads %6 label \"%7\"")
        .arg(cell.fill.isValid() ? cell.fill.name(QColor::HexArgb) : QStringLiteral("none"))
        .arg(cell.terrain)
        .arg(cell.value)
        .arg(cell.rivers)
        .arg(cell.borders)
        .arg(cell.roads)
        .arg(cell.label);
}

/// Empty when a == b; otherwise the first differences found.
inline QString mapDifference(const HexMap::Map &a, const HexMap::Map &b)
{
    using namespace HexMap;
    // Map's own == decides; all that follows only explains. A part that is not looked at below
    // still ends in a non-empty text.
    if (a == b)
        return QString();
    QStringList out;
    if (a.columns() != b.columns() || a.rows() != b.rows())
        out << QStringLiteral("shape %1 x %2 vs %3 x %4").arg(a.columns()).arg(a.rows()).arg(b.columns()).arg(b.rows());
    const HexLayout la = a.layout(), lb = b.layout();
    // 17 significant digits tell any two doubles apart. With the default of six, 10 and 10.0000001
    // would both print as 10, and the message would show two equal layouts.
    if (la != lb)
        out << QStringLiteral("layout %1/%2 size %3 x %4 origin %5,%6 vs %7/%8 size %9 x %10 origin %11,%12")
                   .arg(int(la.orientation())).arg(int(la.stagger()))
                   .arg(la.size().width(), 0, 'g', 17).arg(la.size().height(), 0, 'g', 17)
                   .arg(la.origin().x(), 0, 'g', 17).arg(la.origin().y(), 0, 'g', 17)
                   .arg(int(lb.orientation())).arg(int(lb.stagger()))
                   .arg(lb.size().width(), 0, 'g', 17).arg(lb.size().height(), 0, 'g', 17)
                   .arg(lb.origin().x(), 0, 'g', 17).arg(lb.origin().y(), 0, 'g', 17);
    // Only the label fonts are named. If they read the same, the difference lies elsewhere in the
    // style.
    if (a.style() != b.style())
        out << QStringLiteral("style differs (font %1 vs %2)").arg(a.style().labelFont.toString(), b.style().labelFont.toString());
    if (a.terrains() != b.terrains()) {
        QStringList ta, tb;
        // One image reads as file(source rectangle) size @offset, for instance art.png(0,0 32x28)
        // 16x14 @0,0; several are joined by a plus sign.
        auto art = [](const Terrain &t) {
            QStringList images;
            for (const TerrainImage &i : t.images)
                images << QStringLiteral("%1(%2,%3 %4x%5) %6x%7 @%8,%9").arg(i.image.fileName)
                              .arg(i.image.sourceRect.x()).arg(i.image.sourceRect.y())
                              .arg(i.image.sourceRect.width()).arg(i.image.sourceRect.height())
                              .arg(i.size.width()).arg(i.size.height()).arg(i.offset.x()).arg(i.offset.y());
            return images.join(QLatin1Char('+'));
        };
        for (const Terrain &t : a.terrains())
            ta << QStringLiteral("%1 %2 %3 %4").arg(t.name, t.color.name(QColor::HexArgb)).arg(t.movementCost).arg(art(t));
        for (const Terrain &t : b.terrains())
            tb << QStringLiteral("%1 %2 %3 %4").arg(t.name, t.color.name(QColor::HexArgb)).arg(t.movementCost).arg(art(t));
        out << QStringLiteral("terrains [%1] vs [%2]").arg(ta.join(QStringLiteral("; ")), tb.join(QStringLiteral("; ")));
    }
    // Gives the file and the corner only, so two equal halves mean that another field differs,
    // such as visible.
    if (a.picture() != b.picture())
        out << QStringLiteral("picture %1 %2,%3 vs %4 %5,%6")
                   .arg(a.picture().fileName).arg(a.picture().topLeft.x()).arg(a.picture().topLeft.y())
                   .arg(b.picture().fileName).arg(b.picture().topLeft.x()).arg(b.picture().topLeft.y());
    if (a.sheet() != b.sheet())
        out << QStringLiteral("sheet \"%1\" %2 %3 vs \"%4\" %5 %6").arg(a.sheet().title).arg(a.sheet().hexDistance)
                   .arg(a.sheet().distanceUnit, b.sheet().title).arg(b.sheet().hexDistance).arg(b.sheet().distanceUnit);
    if (a.symbolSets() != b.symbolSets())
        out << QStringLiteral("symbol sets differ (%1 vs %2)").arg(a.symbolSets().size()).arg(b.symbolSets().size());
    if (a.layerCount() != b.layerCount())
        out << QStringLiteral("%1 layers vs %2").arg(a.layerCount()).arg(b.layerCount());
    // Only layers that both maps have can be compared; the extra ones show in the count above. The
    // limit of 8 is tested between layers, so one layer with many differing items can still take
    // the list past it.
    for (int i = 0; i < qMin(a.layerCount(), b.layerCount()) && out.size() < 8; ++i) {
        const Layer la = a.layer(i), lb = b.layer(i);
        // Properties are listed by key. Two equal lists, with all else equal, mean that a value
        // under one of the keys differs.
        if (la.kind() != lb.kind() || la.name() != lb.name() || la.isVisible() != lb.isVisible()
            || la.isLocked() != lb.isLocked() || la.opacity() != lb.opacity() || la.offset() != lb.offset()
            || la.groupPath() != lb.groupPath() || la.properties() != lb.properties())
            out << QStringLiteral("layer %1: kind %2 \"%3\" visible %4 locked %5 opacity %6 offset %7,%8 "
                                  "groups [%9] properties [%10] vs kind %11 \"%12\" visible %13 locked %14 "
                                  "opacity %15 offset %16,%17 groups [%18] properties [%19]")
                       .arg(i).arg(int(la.kind())).arg(la.name()).arg(la.isVisible()).arg(la.isLocked())
                       .arg(la.opacity()).arg(la.offset().x()).arg(la.offset().y())
                       .arg(la.groupPath().join(QLatin1Char('/')), QStringList(la.properties().keys()).join(QLatin1Char(',')))
                       .arg(int(lb.kind())).arg(lb.name()).arg(lb.isVisible()).arg(lb.isLocked())
                       .arg(lb.opacity()).arg(lb.offset().x()).arg(lb.offset().y())
                       .arg(lb.groupPath().join(QLatin1Char('/')), QStringList(lb.properties().keys()).join(QLatin1Char(',')));
        // Cell layers are left to the loop over the hexes below. Both sides must hold items before
        // either is viewed as an ItemLayer.
        if (!la.holdsItems() || !lb.holdsItems())
            continue;
        const ItemLayer ia(la), ib(lb);
        if (ia.ids() != ib.ids()) {
            // The counts can be equal here, as it is the ids that differ. The items are then
            // skipped, since an id from one layer need not exist in the other.
            out << QStringLiteral("layer %1 holds %2 items vs %3").arg(i).arg(ia.itemCount()).arg(ib.itemCount());
            continue;
        }
        for (ItemId id : ia.ids()) {
            // Each item is compared through all three getters, whatever its type, so no switch
            // over the types is needed to find a difference.
            const bool same = ia.itemType(id) == ib.itemType(id) && ia.symbol(id) == ib.symbol(id)
                && ia.text(id) == ib.text(id) && ia.object(id) == ib.object(id);
            if (!same && ia.itemType(id) == ItemType::Text) {
                const TextItem ta = ia.text(id), tb = ib.text(id);
                // Size and position get 17 digits, so that a tiny shift shows. Of the path only
                // its length is given: two equal lines can mean paths that run differently.
                auto text = [](const TextItem &t) {
                    return QStringLiteral("\"%1\" font %2 size %3 colour %4 halo %5 rotation %6 box %7x%8 "
                                          "alignment %9 path %10 at %11,%12")
                        .arg(t.text, t.font.toString()).arg(t.size, 0, 'g', 17)
                        .arg(t.color.name(QColor::HexArgb), t.haloColor.name(QColor::HexArgb)).arg(t.rotation)
                        .arg(t.box.width()).arg(t.box.height()).arg(int(t.alignment)).arg(t.path.size())
                        .arg(t.position.point().x(), 0, 'g', 17).arg(t.position.point().y(), 0, 'g', 17);
                };
                out << QStringLiteral("layer %1 text %2: %3 vs %4").arg(i).arg(id).arg(text(ta), text(tb));
            } else if (!same) {
                out << QStringLiteral("layer %1 item %2 differs").arg(i).arg(id);
            }
        }
    }
    // The larger of each, so that hexes found in only one map are visited too. For 4 x 4 against 4
    // x 5, row 5 is looked at in both, and cell() and hexProperties() are asked outside the
    // smaller map.
    const int columns = qMax(a.columns(), b.columns());
    const int rows = qMax(a.rows(), b.rows());
    // Columns and rows count from 1, layers from 0. The limit is tested before each hex, so the
    // last hex reported may still add a line for each layer and one for its properties.
    for (int row = 1; row <= rows && out.size() < 8; ++row)
        for (int column = 1; column <= columns && out.size() < 8; ++column) {
            const QPoint at(column, row);
            // The kind is tested first, so cell() is not asked of a layer that is not made of
            // cells in a.
            for (int layer = 0; layer < qMin(a.layerCount(), b.layerCount()); ++layer)
                if (a.layer(layer).kind() == LayerKind::Cells && a.cell(layer, at) != b.cell(layer, at))
                    out << QStringLiteral("layer %1 hex %2,%3: %4 vs %5").arg(layer).arg(column).arg(row)
                               .arg(cellText(a.cell(layer, at)), cellText(b.cell(layer, at)));
            if (a.hexProperties(at) != b.hexProperties(at))
                out << QStringLiteral("hex %1,%2 properties differ: %3 vs %4")
                           .arg(column).arg(row)
                           .arg(QStringList(a.hexProperties(at).keys()).join(QLatin1Char(',')),
                                QStringList(b.hexProperties(at).keys()).join(QLatin1Char(',')));
        }
    // Keeps the promise that the result is empty only for equal maps, for a difference that none
    // of the checks above describes.
    if (out.isEmpty())
        out << QStringLiteral("maps differ");
    return out.join(QStringLiteral("\n"));
}

} // namespace HexMapTest
