// SPDX-License-Identifier: MIT
// Draws docs/fitted-labels.png: a small map whose hexes show their number
// near the top edge and their name fitted in the middle, in several scripts
// and over light and dark terrain; the left half with automatic colours,
// the right half with a halo.
//
//   make-label-picture OUTPUT.png

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <hexmap/maprenderer.h>

using namespace HexMap;

namespace {

// Builds the same small map twice through sampleMap, differing just in the label contrast, and has
// one MapRenderer turn both into images that main pastes side by side. The terrain and name
// patterns come from arithmetic on column and row, so repeated runs give the same map. The exit
// code is 2 for a wrong number of arguments and 1 when saving fails.
constexpr int kColumns = 6;
constexpr int kRows = 4;
constexpr qreal kScale = 1.5;

Map sampleMap(MapStyle::LabelContrast contrast)
{
    Map map(kColumns, kRows, HexLayout::classic(30));
    MapStyle style = map.style();
    style.showLabels = true;
    style.bevel = false;
    style.hexColor = QColor(0xe8, 0xe4, 0xd8);
    style.backgroundColor = QColor(0xf4, 0xf2, 0xea);
    style.labelFont = QFont(QStringLiteral("DejaVu Sans"));
    style.labelFont.setPixelSize(12);
    style.labelLayout = MapStyle::LabelLayout::NumberAndName;
    style.labelContrast = contrast;
    map.setStyle(style);
    map.setTerrains({Terrain(QStringLiteral("forest"), QColor(0x2a, 0x5a, 0x2e)),
                     Terrain(QStringLiteral("sea"), QColor(0x1f, 0x4e, 0x8c)),
                     Terrain(QStringLiteral("hills"), QColor(0xb8, 0x9a, 0x60)),
                     Terrain(QStringLiteral("mountains"), QColor(0x55, 0x4a, 0x44)),
                     Terrain(QStringLiteral("snow"), QColor(0xf4, 0xf6, 0xfa))});
    const QString names[] = {
        QStringLiteral("Ely"), QStringLiteral("Rivermouth"), QStringLiteral("Old Mill Ford"),
        QStringLiteral("القاهرة"), QStringLiteral("ירושלים"), QStringLiteral("東京都"),
        QStringLiteral("Castle of the Seven Winds"), QStringLiteral("الإسكندرية الكبرى"),
        QStringLiteral("Nördlingen"), QStringLiteral("大阪市中央区"), QStringLiteral("Αθήνα"),
        QStringLiteral("Port Royal")};
    int next = 0;
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column) {
            Cell cell;
            // Runs from -1 to 4: 0 to 4 index the five terrains set above, and -1 lies outside
            // that list. Hex (1, 1) gives 10 % 6 - 1 = 3, mountains. A row of six columns meets
            // all six values.
            cell.terrain = (column * 7 + row * 3) % 6 - 1;
            // A checkerboard: 12 of the 24 hexes get a name, so the 12 names are used once each.
            // The modulo matters once the grid grows.
            if ((column + row) % 2 == 0)
                cell.label = names[next++ % std::size(names)];
            map.setCell({column, row}, cell);
        }
    return map;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    MapRenderer renderer;
    const Map automatic = sampleMap(MapStyle::LabelContrast::AutoColor);
    // Both maps have the same grid, so this area serves both and the halves come out equally
    // large.
    const QRectF area = automatic.boundingRect();
    const QImage left = renderer.renderImage(automatic, area, kScale);
    const QImage right =
        renderer.renderImage(sampleMap(MapStyle::LabelContrast::Halo), area, kScale);
    QImage picture(left.width() * 2 + 16, left.height(), QImage::Format_RGB32);
    picture.fill(automatic.style().backgroundColor);
    QPainter painter(&picture);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width() + 16, 0, right);
    painter.end();
    return picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
