// SPDX-License-Identifier: MIT
// A TMX map drawn as the editor it comes from draws it: its tiles where that
// editor puts them on a staggered hex grid, layer over layer with their
// offsets, and no outlines.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "hexmap/maprenderer.h"
#include "hexmap/tmxformat.h"

using namespace HexMap;

Q_DECLARE_METATYPE(HexMap::RenderLook)

namespace {

constexpr int kTileWidth = 32;
constexpr int kTileHeight = 28;
constexpr int kSide = 16; // the flat top's length
constexpr int kColumns = 7;
constexpr int kRows = 5;

const QColor kTileColours[] = {QColor(90, 160, 70), QColor(40, 110, 50), QColor(180, 160, 110),
                               QColor(230, 235, 240)};

// Four flat-topped hex tiles side by side, with hard edges and a mark each,
// so that a tile one pixel out shows.
QImage tileset()
{
    QImage tiles(4 * kTileWidth, kTileHeight, QImage::Format_ARGB32_Premultiplied);
    tiles.fill(Qt::transparent);
    QPainter painter(&tiles);
    for (int i = 0; i < 4; ++i) {
        const int x = i * kTileWidth;
        const qreal inset = (kTileWidth - kSide) / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTileColours[i]);
        painter.drawPolygon(QPolygonF({{x + inset, 0}, {x + kTileWidth - inset, 0},
                                       {qreal(x + kTileWidth), kTileHeight / 2.0},
                                       {x + kTileWidth - inset, kTileHeight},
                                       {x + inset, kTileHeight}, {x + 0.0, kTileHeight / 2.0}}));
        painter.fillRect(QRect(x + 12 + i, 6, 5, 9), QColor(20 * i, 30, 60));
    }
    return tiles;
}

int groundTile(int column, int row) { return 1 + (column * 5 + row * 3) % 4; }
int peakTile(int column, int row) { return (column * 3 + row) % 5 == 0 ? 4 : 0; }

QString csv(int (*tile)(int, int))
{
    QStringList rows;
    for (int row = 0; row < kRows; ++row) {
        QStringList cells;
        for (int column = 0; column < kColumns; ++column)
            cells << QString::number(tile(column, row));
        rows << cells.join(QLatin1Char(','));
    }
    return rows.join(QStringLiteral(",\n"));
}

QByteArray tmx()
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<map version=\"1.8\" orientation=\"hexagonal\" renderorder=\"right-down\" "
               "width=\"%1\" height=\"%2\" tilewidth=\"%3\" tileheight=\"%4\" hexsidelength=\"%5\" "
               "staggeraxis=\"x\" staggerindex=\"odd\" backgroundcolor=\"#204060\" "
               "nextlayerid=\"3\" nextobjectid=\"1\">\n"
               " <properties><property name=\"hexmap:gridOn\" type=\"bool\" value=\"false\"/></properties>\n"
               " <tileset firstgid=\"1\" name=\"hand\" tilewidth=\"%3\" tileheight=\"%4\" "
               "tilecount=\"4\" columns=\"4\"><image source=\"hand.png\" width=\"%6\" height=\"%4\"/>"
               "</tileset>\n"
               " <layer id=\"1\" name=\"Ground\" width=\"%1\" height=\"%2\"><data encoding=\"csv\">\n%7\n"
               "</data></layer>\n"
               " <layer id=\"2\" name=\"Peaks\" width=\"%1\" height=\"%2\" offsetx=\"2\" offsety=\"-3\">"
               "<data encoding=\"csv\">\n%8\n</data></layer>\n"
               "</map>\n")
        .arg(kColumns)
        .arg(kRows)
        .arg(kTileWidth)
        .arg(kTileHeight)
        .arg(kSide)
        .arg(4 * kTileWidth)
        .arg(csv(groundTile), csv(peakTile))
        .toUtf8();
}

// Where the other editor puts the tile of a 0-based column and row on a grid
// staggered along x with the odd columns down: columns a side and a half
// corner apart, the odd ones half a tile lower.
QPoint tileTopLeft(int column, int row)
{
    const int columnPitch = kTileWidth - (kTileWidth - kSide) / 2;
    return QPoint(column * columnPitch, row * kTileHeight + (column % 2 ? kTileHeight / 2 : 0));
}

} // namespace

class TmxDrawingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tilesWhereTheirEditorPutsThem_data()
    {
        QTest::addColumn<RenderLook>("look");
        QTest::newRow("classic") << RenderLook::Classic;
        QTest::newRow("smooth") << RenderLook::Smooth;
    }
    void tilesWhereTheirEditorPutsThem()
    {
        QFETCH(RenderLook, look);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QImage tiles = tileset();
        QVERIFY(tiles.save(folder.filePath(QStringLiteral("hand.png"))));
        QFile file(folder.filePath(QStringLiteral("hand.tmx")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(tmx());
        file.close();
        const MapReadResult read = readTmxFile(file.fileName());
        QVERIFY2(read.ok(), qPrintable(read.errorString));

        MapRenderer renderer;
        RenderOptions options;
        options.look = look;
        options.folder = folder.path();
        const QRectF bounds = read.map.boundingRect();
        QCOMPARE(bounds, QRectF(0, 0, 7 * 24 + 8, 5 * 28 + 14));
        const QImage drawn =
            renderer.renderImage(read.map, bounds, 1, options).convertToFormat(QImage::Format_RGB32);

        // By hand: the background, the ground's tiles, then the peaks two
        // right and three up.
        QImage expected(drawn.size(), QImage::Format_RGB32);
        expected.fill(QColor(0x20, 0x40, 0x60));
        QPainter painter(&expected);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                painter.drawImage(tileTopLeft(column, row), tiles,
                                  QRect((groundTile(column, row) - 1) * kTileWidth, 0, kTileWidth,
                                        kTileHeight));
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                if (peakTile(column, row))
                    painter.drawImage(tileTopLeft(column, row) + QPoint(2, -3), tiles,
                                      QRect(3 * kTileWidth, 0, kTileWidth, kTileHeight));
        painter.end();
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != expected.pixel(x, y);
        QCOMPARE(differing, 0);
    }
};

QTEST_MAIN(TmxDrawingTest)
#include "tst_tmxdrawing.moc"
