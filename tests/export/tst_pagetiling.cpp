// SPDX-License-Identifier: MIT
// How a map is cut into pages: counts, orientation, what each page shows and
// where, and the settings that leave no room.

#include <QtTest>

#include "../../hexmap/src/export/pagetiling.h"

using namespace HexMap;

// Cuts maps of known size into pages and compares the result with numbers worked out by hand.
// tilePages chooses the orientation and counts columns and rows; contentOnPage and placeOnPage
// then take that tiling and say which part of the map a page shows and where on the paper it goes.
// Slots ending in _data fill a table, and Qt Test runs the slot of the same name once for each
// row. Lengths are in millimetres. Settings that leave no room give a tiling of no pages and a
// message.
class TestPageTiling : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void piecesCoverTheMap();
    void refused_data();
    void refused();
    void placeText();
    void namedSizes();
};

// The counts follow one rule: the first page covers the printable length, each further page adds
// that length less the overlap, and the count is the smallest that reaches the end of the map.
void TestPageTiling::pages_data()
{
    QTest::addColumn<QSizeF>("content");
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<qreal>("margin");
    QTest::addColumn<qreal>("overlap");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");

    const QSizeF a4(210, 297);
    // Orientations travel through the table as int and pages() casts them back, so the enum needs
    // no meta type of its own.
    const int portrait = int(PageOrientation::Portrait);
    const int landscape = int(PageOrientation::Landscape);
    const int automatic = int(PageOrientation::Auto);
    // A4 less 10 mm margins prints 190 x 277 mm.
    QTest::newRow("fits") << QSizeF(100, 100) << a4 << automatic << 10.0 << 0.0 << false << 1 << 1;
    // 210 - 20 = 190 and 297 - 20 = 277: a map that ends exactly on the margin still takes one
    // page, not two.
    QTest::newRow("exactly the printable area")
        << QSizeF(190, 277) << a4 << automatic << 10.0 << 0.0 << false << 1 << 1;
    // Portrait is fixed here because Auto would meet a tie: turned, the page prints 277 x 190 and
    // the map needs 1 x 2 pages, also two.
    QTest::newRow("a hair wider") << QSizeF(190.01, 277) << a4 << portrait << 10.0 << 0.0 << false << 2 << 1;
    // 2 x 190 = 380 covers 300; 2 x 277 = 554 covers 500.
    QTest::newRow("poster, portrait") << QSizeF(300, 500) << a4 << portrait << 10.0 << 0.0 << false << 2 << 2;
    // Landscape prints 277 x 190: 2 x 3 pages.
    QTest::newRow("poster, landscape")
        << QSizeF(300, 500) << a4 << landscape << 10.0 << 0.0 << true << 2 << 3;
    // Four pages in portrait against six in landscape, by the two rows above.
    QTest::newRow("auto takes the fewer pages, portrait")
        << QSizeF(300, 500) << a4 << automatic << 10.0 << 0.0 << false << 2 << 2;
    // Wide map: portrait 3 x 1 (190 + 190 + 190 >= 500), landscape 2 x 1.
    QTest::newRow("auto turns a wide map")
        << QSizeF(500, 150) << a4 << automatic << 10.0 << 0.0 << true << 2 << 1;
    // 270 is wider than the 190 of a portrait page, but a turned page prints 277 x 190 and holds
    // it all.
    QTest::newRow("fits only turned")
        << QSizeF(270, 180) << a4 << automatic << 10.0 << 0.0 << true << 1 << 1;
    // Overlap 10: the next page starts 180 mm on, so 190 + 180 = 370 < 400
    // needs a third column; 277 + 267 = 544 covers 500.
    QTest::newRow("overlap") << QSizeF(400, 500) << a4 << portrait << 10.0 << 10.0 << false << 3 << 2;
    // The whole paper prints, and both directions end on a page edge: 2 x 210 = 420 and 1 x 297.
    QTest::newRow("no margin") << QSizeF(420, 297) << a4 << portrait << 0.0 << 0.0 << false << 2 << 1;
    // Exact quotients, 1000 / 100 and 1000 / 200, must not be rounded up to one page more.
    QTest::newRow("custom page") << QSizeF(1000, 1000) << QSizeF(100, 200) << portrait << 0.0 << 0.0
                                 << false << 10 << 5;
}

void TestPageTiling::pages()
{
    QFETCH(QSizeF, content);
    QFETCH(QSizeF, page);
    QFETCH(int, orientation);
    QFETCH(qreal, margin);
    QFETCH(qreal, overlap);
    QFETCH(bool, landscape);
    QFETCH(int, columns);
    QFETCH(int, rows);

    QString error;
    const PageTiling tiling =
        tilePages(content, page, PageOrientation(orientation), margin, overlap, &error);
    // The error string is handed in empty and must come back so when the settings are accepted.
    QCOMPARE(error, QString());
    QCOMPARE(tiling.landscape, landscape);
    QCOMPARE(tiling.columns, columns);
    QCOMPARE(tiling.rows, rows);
    // pageMm is the paper as turned: landscape A4 is 297 x 210, so the printable area below
    // becomes 277 x 190.
    QCOMPARE(tiling.pageMm, landscape ? page.transposed() : page);
    QCOMPARE(tiling.printableMm, QSizeF(tiling.pageMm.width() - 2 * margin, tiling.pageMm.height() - 2 * margin));
}

void TestPageTiling::piecesCoverTheMap()
{
    // Every millimetre of the map is on some page, neighbours share the
    // overlap, and no piece reaches past the map or past its page's margin.
    const QSizeF content(400, 500);
    const qreal margin = 10, overlap = 10;
    const PageTiling tiling = tilePages(content, QSizeF(210, 297), PageOrientation::Portrait, margin, overlap);
    QCOMPARE(tiling.pageCount(), 6);
    for (int row = 0; row < tiling.rows; ++row) {
        for (int column = 0; column < tiling.columns; ++column) {
            const QRectF piece = contentOnPage(tiling, content, row, column);
            // Pages advance by the printable size less the overlap: 190 - 10 = 180 across and 277
            // - 10 = 267 down.
            QCOMPARE(piece.topLeft(), QPointF(column * 180.0, row * 267.0));
            QVERIFY(piece.right() <= content.width() + 1e-9);
            QVERIFY(piece.bottom() <= content.height() + 1e-9);
            // Column 0 shows 0 to 190 and column 1 starts at 180, so 10 mm appear on both. The
            // last column has no neighbour and must end on the map's edge.
            if (column + 1 < tiling.columns)
                QCOMPARE(contentOnPage(tiling, content, row, column + 1).left(), piece.right() - overlap);
            else
                QCOMPARE(piece.right(), content.width());
            if (row + 1 < tiling.rows)
                QCOMPARE(contentOnPage(tiling, content, row + 1, column).top(), piece.bottom() - overlap);
            else
                QCOMPARE(piece.bottom(), content.height());
            const QRectF place = placeOnPage(tiling, content, row, column);
            // On a tiled map each piece starts at the margin corner and keeps its size, so even a
            // narrow last piece is neither centred nor scaled.
            QCOMPARE(place.topLeft(), QPointF(margin, margin));
            QCOMPARE(place.size(), piece.size());
        }
    }
    // The last column shows what is left: 400 - 2 x 180 = 40 mm.
    QCOMPARE(contentOnPage(tiling, content, 0, 2).width(), 40.0);

    // A map that fits is centred on its one page.
    const PageTiling one = tilePages(QSizeF(100, 50), QSizeF(210, 297), PageOrientation::Portrait, margin, 0);
    // (210 - 100) / 2 = 55 and (297 - 50) / 2 = 123.5.
    QCOMPARE(placeOnPage(one, QSizeF(100, 50), 0, 0), QRectF(55, 123.5, 100, 50));
}

void TestPageTiling::refused_data()
{
    QTest::addColumn<qreal>("margin");
    QTest::addColumn<qreal>("overlap");
    QTest::addColumn<QString>("message");

    QTest::newRow("margins meet") << 105.0 << 0.0
                                  << QStringLiteral("a margin of 105 mm leaves no room on a page of 210 x 297 mm");
    // The step to the next page would be 190 - 190 = 0, and no number of pages would get across
    // the map.
    QTest::newRow("overlap as large as a page")
        << 10.0 << 190.0 << QStringLiteral("an overlap of 190 mm is as large as what a page prints (190 mm)");
    QTest::newRow("negative margin") << -1.0 << 0.0 << QStringLiteral("margins and overlaps cannot be negative");
}

// Auto cannot escape by turning the page: margins of 105 mm use up the 210 mm side whichever way
// it lies.
void TestPageTiling::refused()
{
    QFETCH(qreal, margin);
    QFETCH(qreal, overlap);
    QFETCH(QString, message);
    QString error;
    const PageTiling tiling =
        tilePages(QSizeF(500, 500), QSizeF(210, 297), PageOrientation::Auto, margin, overlap, &error);
    QCOMPARE(tiling.pageCount(), 0);
    QCOMPARE(error, message);
}

// Row and column are passed from 0 and shown from 1. The two counts are shown in the opposite
// order to the arguments, 4, 3 giving "3 x 4", which is why the first case uses unequal ones.
void TestPageTiling::placeText()
{
    QCOMPARE(pagePlaceText(1, 2, 4, 3), QStringLiteral("row 2, column 3 of 3 x 4"));
    QCOMPARE(pagePlaceText(0, 0, 1, 1), QStringLiteral("row 1, column 1 of 1 x 1"));
}

// Names match in any case, and an unknown name gives an invalid size instead of a default. Letter
// and Legal are defined in inches, hence the 25.4.
void TestPageTiling::namedSizes()
{
    QCOMPARE(namedPageSizeMm(QStringLiteral("A4")), QSizeF(210, 297));
    QCOMPARE(namedPageSizeMm(QStringLiteral("a3")), QSizeF(297, 420));
    QCOMPARE(namedPageSizeMm(QStringLiteral("Letter")), QSizeF(8.5 * 25.4, 11 * 25.4));
    QCOMPARE(namedPageSizeMm(QStringLiteral("LEGAL")), QSizeF(8.5 * 25.4, 14 * 25.4));
    QVERIFY(!namedPageSizeMm(QStringLiteral("A5")).isValid());
}

// Only numbers and strings are involved, so an application without a GUI is enough and the test
// needs no display.
QTEST_GUILESS_MAIN(TestPageTiling)
#include "tst_pagetiling.moc"
