// SPDX-License-Identifier: MIT
// The map control: its rendering, its accessor rules and its three states.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <hexmap/colors.h>
#include <hexmap/thexmap.h>

#include "testpictures.h"

using namespace HexMap;

namespace {

// Reads the rendered bitmap, not the screen, so it works for maps that were never shown. The point
// must lie inside the bitmap, because QImage gives an invalid colour outside it.
TColor PixelAt(const THexMap &map, int x, int y)
{
    return FromQColor(map.MapImage().pixelColor(x, y));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // Watches the widget without owning it. Tests create the counter after the window is exposed,
    // so the first paints of showing it are not counted.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    // Returning false passes the event on, so the widget still paints as it would without the
    // counter.
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

// Each test builds its own THexMap, changes it through its setters and then checks what came out:
// pixels and size of MapImage, the widget's size, signals, or the paint events seen by
// PaintCounter. Expected sizes follow from the radius R and half height h: columns stand 3R/2
// apart and rows 2h apart, so a plain map is 3R/2 * (columns - 1) + 2R wide and 2h * rows + h
// high. With R = 30 and h = 26, 8 x 8 hexes give 45 * 7 + 60 = 375 by 52 * 8 + 26 = 442.
class TestTHexMap : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newMapIsTheDefaultPicture();
    void defaultMapPixels_data();
    void defaultMapPixels();

    void equalValuesDoNothing_data();
    void equalValuesDoNothing();
    void changesRenderAndRepaint();
    void oddRadiusGoesUp();
    void labelsStandOnBoxes();
    void labelsFollowFontAndColour();
    void emptyGrid();

    void pictureMode();
    void pictureModeTakesItsGridFromThePicture();
    void missingPicture();
    void truncatedPicture();
    void notABitmap();

    void paintHexFillsOneHex();
    void paintHexDoesNothing_data();
    void paintHexDoesNothing();
    void frozenMapIsShownUnchanged();

    void paintCopiesOnlyTheExposedPart();

private:
    // One directory for the whole run: files written by one test are still there for the next.
    // Each test that needs a picture therefore writes it itself, and the names for absent files
    // must not be used by a test that writes them.
    QTemporaryDir m_dir;
    QString PicturePath(const QString &name) const { return m_dir.filePath(name); }
};

// Qt Test calls this before each test function and each of its data rows, so a failure to create
// the directory stops a test before it writes pictures.
void TestTHexMap::init()
{
    QVERIFY(m_dir.isValid());
}

// These defaults are repeated as the values in equalValuesDoNothing_data and lie behind the sizes
// and pixels expected elsewhere, so a changed default has to be carried through all of them.
void TestTHexMap::newMapIsTheDefaultPicture()
{
    THexMap map;
    QCOMPARE(map.size(), QSize(375, 442));
    QCOMPARE(map.MapImage().size(), QSize(375, 442));
    QCOMPARE(map.HexColumns(), 8);
    QCOMPARE(map.HexRows(), 8);
    QCOMPARE(map.HexRadius(), 30);
    QCOMPARE(map.HalfHeight(), 26);
    QCOMPARE(map.MapImageName(), QStringLiteral("Rome.bmp"));
    QVERIFY(map.NoMapImage() && map.MapGridOn() && map.Hex3d());
    QVERIFY(!map.UseSavedMap() && !map.HexShowLabels());
    QCOMPARE(map.HexColor(), clGray);
    QCOMPARE(map.BackColor(), clTeal);
    QCOMPARE(map.LineColor(), clBlack);
}

void TestTHexMap::defaultMapPixels_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TColor>("color");
    QTest::newRow("centre of (1,1)") << QPoint(30, 26) << clGray;
    // Even columns sit half a hex lower: x = 30 + 45 * 7 = 345, y = 26 + 52 * 7 + 26 = 416.
    QTest::newRow("centre of (8,8)") << QPoint(345, 416) << clGray;
    QTest::newRow("between hexes, top") << QPoint(60, 5) << clTeal;
    QTest::newRow("below (8,7) and right of (7,8)") << QPoint(374, 441) << clTeal;
    // The outline of (1,1): (15,0) (45,0) (60,26) (45,52) (15,52) (0,26).
    QTest::newRow("outline top left") << QPoint(15, 0) << clBlack;
    QTest::newRow("outline top") << QPoint(30, 0) << clBlack;
    QTest::newRow("outline right corner") << QPoint(60, 26) << clBlack;
    QTest::newRow("outline bottom right") << QPoint(45, 52) << clBlack;
    QTest::newRow("outline left corner") << QPoint(0, 26) << clBlack;
    // The bevel: white (16,51) -> (1,26) -> (16,1) -> (44,1), then black
    // -> (59,26) -> (44,51) -> (16,51).
    QTest::newRow("bevel light start") << QPoint(16, 51) << clWhite;
    QTest::newRow("bevel light left") << QPoint(1, 26) << clWhite;
    QTest::newRow("bevel light top left") << QPoint(16, 1) << clWhite;
    QTest::newRow("bevel light top") << QPoint(43, 1) << clWhite;
    // The light and dark lines share both ends, and each shared pixel has the colour of the line
    // that begins there: (44,1) is black, so the light edge is last seen at (43,1), while (16,51)
    // stays white.
    QTest::newRow("bevel dark top right") << QPoint(44, 1) << clBlack;
    QTest::newRow("bevel dark right") << QPoint(59, 26) << clBlack;
    QTest::newRow("bevel dark bottom right") << QPoint(44, 51) << clBlack;
    QTest::newRow("bevel dark bottom") << QPoint(30, 51) << clBlack;
    QTest::newRow("inside the bevel") << QPoint(2, 26) << clGray;
}

void TestTHexMap::defaultMapPixels()
{
    QFETCH(QPoint, pixel);
    THexMap map;
    // QTEST compares with the "color" column of the current row, which is why that column is not
    // fetched above.
    QTEST(PixelAt(map, pixel.x(), pixel.y()), "color");
}

// Each value must equal the default of a new map; any other value would be a real change and make
// the test fail.
void TestTHexMap::equalValuesDoNothing_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("UseSavedMap") << QByteArray("UseSavedMap") << QVariant(false);
    QTest::newRow("MapGridOn") << QByteArray("MapGridOn") << QVariant(true);
    QTest::newRow("MapImageName") << QByteArray("MapImageName") << QVariant(QStringLiteral("Rome.bmp"));
    QTest::newRow("NoMapImage") << QByteArray("NoMapImage") << QVariant(true);
    QTest::newRow("HexColumns") << QByteArray("HexColumns") << QVariant(8);
    QTest::newRow("HexRows") << QByteArray("HexRows") << QVariant(8);
    QTest::newRow("HexRadius") << QByteArray("HexRadius") << QVariant(30);
    QTest::newRow("HexShowLabels") << QByteArray("HexShowLabels") << QVariant(false);
    QTest::newRow("Hex3d") << QByteArray("Hex3d") << QVariant(true);
    QTest::newRow("HexColor") << QByteArray("HexColor") << QVariant(clGray);
    QTest::newRow("BackColor") << QByteArray("BackColor") << QVariant(clTeal);
    QTest::newRow("LineColor") << QByteArray("LineColor") << QVariant(clBlack);
}

void TestTHexMap::equalValuesDoNothing()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    THexMap map;
    // A size no render of this map would give: rendering sets the widget to the map's size, 375 x
    // 442, so a needless render shows up as a lost 480 x 600.
    map.resize(480, 600);
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    PaintCounter paints(&map);
    // The property is looked up by name, so one test body serves all rows and can spy on whatever
    // notify signal the property declares.
    const QMetaProperty meta =
        map.metaObject()->property(map.metaObject()->indexOfProperty(property.constData()));
    QSignalSpy notified(&map, meta.notifySignal());
    // setProperty returns false for a name that is not a declared property, so a misspelt row
    // fails here instead of passing because nothing happened.
    QVERIFY(map.setProperty(property.constData(), value));
    QCOMPARE(paints.count, 0);
    QCOMPARE(notified.count(), 0);
    QCOMPARE(map.size(), QSize(480, 600)); // no render either
}

void TestTHexMap::changesRenderAndRepaint()
{
    THexMap map;
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    PaintCounter paints(&map);
    QSignalSpy notified(&map, &THexMap::HexColorChanged);
    map.SetHexColor(clRed);
    // No event loop runs between the setter and this check, so the paint has to happen inside the
    // setter itself.
    QCOMPARE(paints.count, 1);
    QCOMPARE(notified.count(), 1);
    QCOMPARE(PixelAt(map, 30, 26), clRed);

    map.SetHexColumns(3);
    QCOMPARE(map.size(), QSize(45 * 2 + 60, 442));
    QCOMPARE(map.MapImage().size(), map.size());
    // The map also shrinks here, from 375 to 150 pixels wide, yet the change may cost just one
    // more paint.
    QCOMPARE(paints.count, 2);
}

void TestTHexMap::oddRadiusGoesUp()
{
    THexMap map;
    QSignalSpy radius(&map, &THexMap::HexRadiusChanged);
    map.SetHexRadius(29); // differs from 30 before it is rounded up
    QCOMPARE(map.HexRadius(), 30);
    // The value ends where it began, but the signal is still sent, because 29 was compared with 30
    // before rounding.
    QCOMPARE(radius.count(), 1);
    map.SetHexRadius(31);
    QCOMPARE(map.HexRadius(), 32);
    QCOMPARE(map.HalfHeight(), 28);
    // R = 32 puts columns 48 apart, and h = 28 makes rows 56 high: 400 x 476.
    QCOMPARE(map.size(), QSize(48 * 7 + 64, 56 * 8 + 28));
}

namespace {

// Pixels of the label area of hex (1,1) that differ from the box colour.
int InkAboveCentre(const THexMap &map, TColor box)
{
    int ink = 0;
    // This area, x 15 to 45 and y 10 to 25, lies inside the outline and bevel of hex (1,1), so on
    // a map without labels each pixel has the fill colour and the count is 0.
    for (int y = 10; y < 26; ++y)
        for (int x = 15; x < 46; ++x)
            ink += PixelAt(map, x, y) != box;
    return ink;
}

} // namespace

void TestTHexMap::labelsStandOnBoxes()
{
    THexMap map;
    QCOMPARE(InkAboveCentre(map, clGray), 0);
    map.SetHexShowLabels(true);
    // The label of (1,1) ends on the hex's centre line, horizontally centred.
    const int ink = InkAboveCentre(map, clGray);
    QVERIFY(ink > 10);
    // One row below the centre line y = 26 there must be no trace of the text.
    for (int x = 15; x < 46; ++x)
        QCOMPARE(PixelAt(map, x, 27), clGray);

    // Without the grid the labels stand on boxes of the background colour.
    map.SetMapGridOn(false);
    QCOMPARE(PixelAt(map, 30, 40), clTeal);
    // The same ink count with another box colour shows that the text itself did not change when
    // the grid went off.
    QCOMPARE(InkAboveCentre(map, clTeal), ink);
}

void TestTHexMap::labelsFollowFontAndColour()
{
    THexMap map;
    map.SetHexShowLabels(true);
    // A QImage copy shares its pixels only until one side is written to, so this one keeps the old
    // rendering for comparison after later changes.
    const QImage before = map.MapImage();
    map.SetFontColor(clRed);
    const QImage red = map.MapImage();
    QVERIFY(red != before);
    int redPixels = 0;
    // Covers the upper half of hex (1,1), where its label stands; nothing else on a default map is
    // red.
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 60; ++x)
            redPixels += FromQColor(red.pixelColor(x, y)) == clRed;
    QVERIFY(redPixels > 0);

    QFont big = map.font();
    big.setPixelSize(30);
    map.setFont(big);
    QVERIFY(map.MapImage() != red);

    // Without labels the font plays no part and nothing renders.
    map.SetHexShowLabels(false);
    const QImage plain = map.MapImage();
    map.SetFontColor(clBlue);
    QCOMPARE(map.MapImage(), plain);
}

void TestTHexMap::emptyGrid()
{
    THexMap map;
    map.SetHexColumns(0);
    // The width formula is applied to zero columns as it stands: 45 * (0 - 1) + 60 = 15 pixels of
    // plain background.
    QCOMPARE(map.size(), QSize(15, 442));
    QCOMPARE(PixelAt(map, 7, 26), clTeal);
    map.SetHexRows(-1);
    // With -1 rows the height would be 52 * -1 + 26 = -26; a size that is not positive gives an
    // empty map and a null image.
    QCOMPARE(map.size(), QSize(0, 0));
    QVERIFY(map.MapImage().isNull());
    map.SetHexRadius(0);
    map.SetHexColumns(8);
    map.SetHexRows(8);
    QCOMPARE(map.size(), QSize(0, 0));
    // Without a positive radius there is no column width to divide by, so each pixel maps to hex
    // (0, 0); a negative radius below has the same result.
    QCOMPARE(map.ConvertPoint({10, 10}, hcPixelToHex), (TPoint{0, 0}));
    map.SetHexRadius(-30);
    QCOMPARE(map.ConvertPoint({10, 10}, hcPixelToHex), (TPoint{0, 0}));
}

void TestTHexMap::pictureMode()
{
    const QString picture = PicturePath(QStringLiteral("picture.bmp"));
    QVERIFY(TestPictures::WriteBitmap(picture, 640, 480));
    THexMap map;
    map.SetMapImageName(picture); // only stored in plain mode
    QCOMPARE(map.size(), QSize(375, 442));
    // This call loads the picture, so the name has to be set before it. The grid then comes from
    // whole column and row steps: 640 / 45 = 14 columns and 480 / 52 = 9 rows.
    map.SetNoMapImage(false);
    QCOMPARE(map.HexColumns(), 14);
    QCOMPARE(map.HexRows(), 9);
    // The map takes the picture's size, not that of its grid, which would be 645 x 494.
    QCOMPARE(map.size(), QSize(640, 480));
    QCOMPARE(map.MapImage().size(), QSize(640, 480));
    QCOMPARE(PixelAt(map, 0, 0), clRed);                    // the picture shows...
    QCOMPARE(PixelAt(map, 30, 26), RGBColor(200, 180, 120)); // ...inside the hexes,
    QCOMPARE(PixelAt(map, 15, 0), clBlack);                  // under the outlines
    QCOMPARE(PixelAt(map, 16, 51), clWhite);                 // and bevels.
    // Outside the last column the picture is left as it is.
    QCOMPARE(PixelAt(map, 639, 240), RGBColor(200, 180, 120));

    // Labels stand on boxes of the background colour over the picture.
    const auto tealAboveCentre = [&map] {
        // Looks at the same area as InkAboveCentre but counts the box colour, since over a picture
        // there is no single fill colour to compare with.
        int teal = 0;
        for (int y = 10; y < 26; ++y)
            for (int x = 15; x < 46; ++x)
                teal += PixelAt(map, x, y) == clTeal;
        return teal;
    };
    QCOMPARE(tealAboveCentre(), 0);
    map.SetHexShowLabels(true);
    QVERIFY(tealAboveCentre() > 0);
    map.SetHexShowLabels(false);

    const QImage outlined = map.MapImage();
    map.SetHexColor(clRed); // plays no part over a picture
    QCOMPARE(map.MapImage(), outlined);

    map.SetNoMapImage(true);
    // The grid taken from the picture stays when the picture goes: 14 x 9 hexes, now 645 x 494
    // pixels.
    QCOMPARE(map.size(), QSize(45 * 13 + 60, 52 * 9 + 26));
    // The red set in picture mode had no visible effect there but was stored, and plain mode now
    // fills with it.
    QCOMPARE(PixelAt(map, 30, 26), clRed);
}

void TestTHexMap::pictureModeTakesItsGridFromThePicture()
{
    const QString picture = PicturePath(QStringLiteral("picture.bmp"));
    QVERIFY(TestPictures::WriteBitmap(picture, 640, 480));
    THexMap map;
    map.SetMapImageName(picture);
    map.SetNoMapImage(false);
    QSignalSpy columns(&map, &THexMap::HexColumnsChanged);
    map.SetHexColumns(12);
    QCOMPARE(map.HexColumns(), 14);
    QCOMPARE(columns.count(), 2); // to 12, then back to the picture's 14

    const QString narrow = PicturePath(QStringLiteral("narrow.bmp"));
    QVERIFY(TestPictures::WriteBitmap(narrow, 60, 480));
    map.SetMapImageName(narrow);
    // 60 / 45 leaves one whole column step.
    QCOMPARE(map.HexColumns(), 1);
    QCOMPARE(map.size(), QSize(60, 480));
}

void TestTHexMap::missingPicture()
{
    THexMap map;
    const QString missing = PicturePath(QStringLiteral("missing.bmp"));
    map.SetMapImageName(missing);
    const QImage shown = map.MapImage();
    // Caught by hand because the message is checked too; QFAIL leaves the test function if nothing
    // is thrown.
    try {
        map.SetNoMapImage(false);
        QFAIL("no error raised");
    } catch (const EFOpenError &error) {
        QCOMPARE(error.Message(), QStringLiteral("Cannot open file %1").arg(missing));
    }
    // The failed load does not undo the mode: picture mode stays on while the last rendering
    // remains on show.
    QVERIFY(!map.NoMapImage());
    QCOMPARE(map.MapImage(), shown);
    QCOMPARE(map.size(), QSize(375, 442));

    // The picture never came, so the next render in picture mode has none.
    map.SetHexColumns(5);
    // A missing picture counts as 0 x 0 pixels, so the grid derived from it is empty and replaces
    // the 5 just set.
    QCOMPARE(map.HexColumns(), 0);
    QCOMPARE(map.HexRows(), 0);
    QCOMPARE(map.size(), QSize(0, 0));
}

void TestTHexMap::truncatedPicture()
{
    const QString good = PicturePath(QStringLiteral("good.bmp"));
    const QString cut = PicturePath(QStringLiteral("cut.bmp"));
    QVERIFY(TestPictures::WriteBitmap(good, 640, 480));
    QVERIFY(TestPictures::WriteTruncatedBitmap(cut, 200, 100));
    THexMap map;
    map.SetMapImageName(good);
    map.SetNoMapImage(false);
    const QImage shown = map.MapImage();
    QVERIFY_THROWS_EXCEPTION(EInvalidGraphic, map.SetMapImageName(cut));
    // The new name is kept even though its load failed, so name and picture in use differ from
    // here on.
    QCOMPARE(map.MapImageName(), cut);
    QCOMPARE(map.MapImage(), shown);
    // The earlier picture is still the one in use.
    map.SetHexColumns(3);
    // The size tells which picture was rendered: the cut file would have given 200 x 100.
    QCOMPARE(map.size(), QSize(640, 480));
}

void TestTHexMap::notABitmap()
{
    const QString text = PicturePath(QStringLiteral("text.bmp"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all, only words\n");
    // Closing flushes the buffered text, so the map finds the words in the file when it opens it.
    file.close();
    THexMap map;
    map.SetMapImageName(text);
    try {
        map.SetNoMapImage(false);
        QFAIL("no error raised");
    } catch (const EInvalidGraphic &error) {
        QCOMPARE(error.Message(), QStringLiteral("Bitmap image is not valid"));
    }
}

void TestTHexMap::paintHexFillsOneHex()
{
    THexMap map;
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    PaintCounter paints(&map);
    // Hex (2,3) is centred at x = 30 + 45 = 75 and, in a lowered even column, y = 26 + 52 * 2 + 26
    // = 156.
    const TPoint centre = map.ConvertPoint({2, 3}, hcHexToPixel);
    map.PaintHex(clRed, bsSolid, {2, 3});
    QCOMPARE(paints.count, 1);
    QCOMPARE(PixelAt(map, centre.X, centre.Y), clRed);
    // The left corner is at 75 - 30 = 45, so x = 46 is the bevel pixel next to it: painting a hex
    // draws its bevel again over the fill.
    QCOMPARE(PixelAt(map, centre.X - 29, centre.Y), clWhite); // bevel inside the left corner
    const TPoint neighbour = map.ConvertPoint({2, 2}, hcHexToPixel);
    QCOMPARE(PixelAt(map, neighbour.X, neighbour.Y), clGray);
    // Any change renders the whole map again, in HexColor.
    map.SetLineColor(clBlue);
    QCOMPARE(PixelAt(map, centre.X, centre.Y), clGray);
}

void TestTHexMap::paintHexDoesNothing_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("grid off") << QStringLiteral("grid off");
    QTest::newRow("picture mode") << QStringLiteral("picture");
    QTest::newRow("frozen") << QStringLiteral("frozen");
}

void TestTHexMap::paintHexDoesNothing()
{
    QFETCH(QString, state);
    const QString picture = PicturePath(QStringLiteral("picture.bmp"));
    QVERIFY(TestPictures::WriteBitmap(picture, 640, 480));
    THexMap map;
    // The state strings must match the data rows exactly; an unknown one would leave a plain map
    // with its grid on, where PaintHex does paint.
    if (state == QLatin1String("grid off"))
        map.SetMapGridOn(false);
    if (state == QLatin1String("picture")) {
        map.SetMapImageName(picture);
        map.SetNoMapImage(false);
    }
    if (state == QLatin1String("frozen"))
        map.SetUseSavedMap(true);
    const QImage before = map.MapImage();
    map.PaintHex(clRed, bsSolid, {2, 3});
    QCOMPARE(map.MapImage(), before);
}

void TestTHexMap::frozenMapIsShownUnchanged()
{
    const QString picture = PicturePath(QStringLiteral("picture.bmp"));
    QVERIFY(TestPictures::WriteBitmap(picture, 640, 480));
    THexMap map;
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    PaintCounter paints(&map);
    map.SetUseSavedMap(true);
    QCOMPARE(paints.count, 1);
    const QImage frozen = map.MapImage();
    map.SetHexColor(clRed);
    map.SetHexColumns(3);
    map.SetHexShowLabels(true);
    map.SetHexRadius(40);
    // Values derived from the radius follow at once, even though nothing is rendered from them
    // yet.
    QCOMPARE(map.HalfHeight(), HalfHeightForRadius(40));
    map.SetMapImageName(picture); // only stored
    QCOMPARE(map.MapImage(), frozen);
    QCOMPARE(map.size(), QSize(375, 442));

    // Leaving the frozen state only repaints; the next change renders.
    map.SetUseSavedMap(false);
    QCOMPARE(map.MapImage(), frozen);
    map.SetHexColor(clBlue);
    // This one change brings out all values stored while frozen: 3 columns, 8 rows and radius 40.
    // With h = 35 that is 60 * 2 + 80 = 200 by 70 * 8 + 35 = 595.
    QCOMPARE(map.size(), PlainMapSize(3, 8, 40, HalfHeightForRadius(40)));

    // Switching to the picture while frozen loads it (and fails loudly).
    THexMap other;
    // Freezing holds back rendering, not loading, so the missing file is reported by the call that
    // switches modes and not by some later change.
    other.SetUseSavedMap(true);
    other.SetMapImageName(PicturePath(QStringLiteral("nothing.bmp")));
    QVERIFY_THROWS_EXCEPTION(EFOpenError, other.SetNoMapImage(false));
}

void TestTHexMap::paintCopiesOnlyTheExposedPart()
{
    // Paint the map into a pixmap twice: once whole, once with a clip.
    THexMap map;
    // Red hexes stand out from the green the pixmaps are filled with, so a pixel shows whether the
    // map was copied there.
    map.SetHexColor(clRed);
    QPixmap whole(map.size());
    whole.fill(Qt::green);
    map.render(&whole);
    QCOMPARE(whole.toImage().pixelColor(30, 26), QColor(Qt::red));

    QPixmap part(map.size());
    part.fill(Qt::green);
    // Only the top left 40 x 40 pixels are asked for: (30,26) lies inside and turns red, while
    // (345,416), the centre of hex (8,8), must keep its green.
    map.render(&part, QPoint(), QRegion(0, 0, 40, 40));
    QCOMPARE(part.toImage().pixelColor(30, 26), QColor(Qt::red));
    QCOMPARE(part.toImage().pixelColor(345, 416), QColor(Qt::green));
}

QTEST_MAIN(TestTHexMap)
#include "tst_thexmap.moc"
