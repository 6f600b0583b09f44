// SPDX-License-Identifier: MIT
// The drawing layer's rules, read back pixel by pixel.
#include <QTest>

#include <hexmap/canvas.h>
#include <hexmap/colors.h>
#include <hexmap/errors.h>

#include <QGuiApplication>
#include <QPalette>

using namespace HexMap;

namespace {

// A bitmap filled white, with a black pen and a solid grey brush.
struct Sheet
{
    // The size has to be set first, since FillRect can only paint pixels that exist. The grey
    // brush goes in last, after the white one has painted the background, so each test starts with
    // a solid grey brush.
    explicit Sheet(int width = 64, int height = 64)
    {
        bitmap.SetSize(width, height);
        canvas().Brush = {clWhite, bsSolid};
        canvas().FillRect({0, 0, width, height});
        canvas().Pen.Color = clBlack;
        canvas().Brush = {clGray, bsSolid};
    }
    TCanvas &canvas() { return bitmap.Canvas(); }
    TColor at(int x, int y) const { return FromQColor(bitmap.Image().pixelColor(x, y)); }
    // Counts exact matches only: a pixel blended at an edge counts for no colour, so the counts
    // below also fail if lines are drawn smoothed.
    int count(TColor color) const
    {
        int n = 0;
        const QImage &image = bitmap.Image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += FromQColor(image.pixelColor(x, y)) == color;
        return n;
    }
    TBitmap bitmap;
};

} // namespace

class TestCanvas : public QObject
{
    Q_OBJECT

private slots:
    void lineLeavesOutItsEndPixel_data();
    void lineLeavesOutItsEndPixel();
    void polygonIsFilledAndClosed();
    void polylineDrawsEverySegment();
    void fillRectLeavesOutRightAndBottom();
    void textBoxFollowsTheBrushStyle();
    void drawCopiesThePictureUnchanged();
    void canvasKeepsItsStateBetweenUses();
    void resizingKeepsTheTopLeft();
    void tooLargeBitmapIsRefused();
    void systemColoursResolveThroughThePalette();
};

// Qt Test calls lineLeavesOutItsEndPixel once per row. The rows cover both directions of each
// axis, then a line longer in y (15 across, 25 up) and one longer in x (37 across, 9 down).
void TestCanvas::lineLeavesOutItsEndPixel_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("right") << QPoint(5, 5) << QPoint(20, 5);
    QTest::newRow("left") << QPoint(20, 5) << QPoint(5, 5);
    QTest::newRow("down") << QPoint(5, 5) << QPoint(5, 20);
    QTest::newRow("up") << QPoint(5, 20) << QPoint(5, 5);
    QTest::newRow("steep up-left") << QPoint(16, 51) << QPoint(1, 26);
    QTest::newRow("shallow down-right") << QPoint(3, 3) << QPoint(40, 12);
}

void TestCanvas::lineLeavesOutItsEndPixel()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    Sheet sheet;
    sheet.canvas().MoveTo(from.x(), from.y());
    sheet.canvas().LineTo(to.x(), to.y());
    QCOMPARE(sheet.at(from.x(), from.y()), clBlack);
    QCOMPARE(sheet.at(to.x(), to.y()), clWhite);
    // One pixel per step along the longer axis.
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    // For the row "right" this is 15, the pixels x = 5 to 19; a painted end pixel would make it
    // 16.
    QCOMPARE(sheet.count(clBlack), steps);
    // The pen still moves to the end that was left unpainted, so a following LineTo starts on that
    // pixel.
    QCOMPARE(sheet.canvas().PenPos(), (TPoint{to.x(), to.y()}));
}

void TestCanvas::polygonIsFilledAndClosed()
{
    Sheet sheet(64, 56);
    const std::array<TPoint, 6> hexagon = {TPoint{15, 0}, TPoint{45, 0}, TPoint{60, 26},
                                           TPoint{45, 52}, TPoint{15, 52}, TPoint{0, 26}};
    sheet.canvas().Polygon(hexagon);
    // The array does not repeat its first corner, so the side from (0, 26) back to (15, 0) has to
    // come from Polygon itself.
    for (const TPoint corner : hexagon)
        QCOMPARE(sheet.at(corner.X, corner.Y), clBlack);
    QCOMPARE(sheet.at(30, 26), clGray);
    // Two pixels in from the left corner: the fill has to reach into the narrow tip. The next two
    // points lie one pixel outside the outline.
    QCOMPARE(sheet.at(2, 26), clGray);
    QCOMPARE(sheet.at(61, 26), clWhite);
    QCOMPARE(sheet.at(14, 0), clWhite);
    // A clear brush leaves the inside as it was.
    Sheet outline(64, 56);
    outline.canvas().Brush.Style = bsClear;
    outline.canvas().Polygon(hexagon);
    QCOMPARE(outline.at(30, 26), clWhite);
    QCOMPARE(outline.at(45, 52), clBlack);
}

void TestCanvas::polylineDrawsEverySegment()
{
    Sheet sheet;
    const std::array<TPoint, 4> path = {TPoint{2, 2}, TPoint{30, 2}, TPoint{30, 30}, TPoint{2, 2}};
    sheet.canvas().Polyline(path);
    QCOMPARE(sheet.at(2, 2), clBlack);
    QCOMPARE(sheet.at(30, 2), clBlack);
    QCOMPARE(sheet.at(30, 30), clBlack);
    QCOMPARE(sheet.at(16, 16), clBlack);
    // Each segment is 28 steps along its longer axis and leaves its end pixel to the start of the
    // next. The path returns to (2, 2), so the last end is the first start and the 84 pixels count
    // each corner once.
    QCOMPARE(sheet.count(clBlack), 28 * 3);
}

void TestCanvas::fillRectLeavesOutRightAndBottom()
{
    Sheet sheet;
    sheet.canvas().Brush.Color = clRed;
    sheet.canvas().FillRect({10, 20, 30, 25});
    QCOMPARE(sheet.at(10, 20), clRed);
    QCOMPARE(sheet.at(29, 24), clRed);
    QCOMPARE(sheet.at(30, 24), clWhite);
    QCOMPARE(sheet.at(29, 25), clWhite);
    QCOMPARE(sheet.count(clRed), 20 * 5);
}

void TestCanvas::textBoxFollowsTheBrushStyle()
{
    Sheet opaque(80, 40);
    opaque.canvas().Font.Color = clBlack;
    opaque.canvas().Brush.Color = clRed;
    const QString text = QStringLiteral("0101");
    // Measured on the same canvas that draws the text, so the box checks do not depend on which
    // font the machine supplies.
    const int width = opaque.canvas().TextWidth(text);
    const int height = opaque.canvas().TextHeight(text);
    QVERIFY(width > 0 && height > 0);
    opaque.canvas().TextOut(5, 5, text);
    QCOMPARE(opaque.at(5, 5), clRed);
    QCOMPARE(opaque.at(5 + width - 1, 5 + height - 1), clRed);
    QCOMPARE(opaque.at(5 + width, 5), clWhite);
    QVERIFY(opaque.count(clRed) < width * height); // the glyphs stand on the box

    Sheet clear(80, 40);
    clear.canvas().Font.Color = clBlack;
    clear.canvas().Brush.Style = bsClear;
    clear.canvas().TextOut(5, 5, text);
    QCOMPARE(clear.count(clRed), 0);
    QCOMPARE(clear.at(5, 5), clWhite);
    QVERIFY(clear.count(clWhite) < 80 * 40);
}

void TestCanvas::drawCopiesThePictureUnchanged()
{
    TBitmap picture;
    picture.SetSize(4, 3);
    picture.Canvas().Brush.Color = RGBColor(10, 20, 30);
    picture.Canvas().FillRect({0, 0, 4, 3});
    Sheet sheet(10, 10);
    sheet.canvas().CopyMode = SRCCOPY;
    // The 4 by 3 picture covers x = 2 to 5 and y = 3 to 5, so (5, 5) is its last pixel, and 12
    // exact matches mean none was blended.
    sheet.canvas().Draw(2, 3, picture);
    QCOMPARE(sheet.at(2, 3), RGBColor(10, 20, 30));
    QCOMPARE(sheet.at(5, 5), RGBColor(10, 20, 30));
    QCOMPARE(sheet.at(6, 5), clWhite);
    QCOMPARE(sheet.at(5, 6), clWhite);
    QCOMPARE(sheet.count(RGBColor(10, 20, 30)), 12);
}

void TestCanvas::canvasKeepsItsStateBetweenUses()
{
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    bitmap.Canvas().Brush = {clRed, bsClear};
    bitmap.Canvas().Pen.Color = clBlue;
    (void)bitmap.Image(); // reading the picture ends the painter, not the settings
    bitmap.SetSize(20, 20);
    QCOMPARE(bitmap.Canvas().Brush.Color, clRed);
    QCOMPARE(bitmap.Canvas().Brush.Style, bsClear);
    QCOMPARE(bitmap.Canvas().Pen.Color, clBlue);
}

void TestCanvas::resizingKeepsTheTopLeft()
{
    Sheet sheet(4, 4);
    sheet.canvas().Brush.Color = clRed;
    sheet.canvas().FillRect({0, 0, 4, 4});
    sheet.bitmap.SetSize(6, 5);
    // Growing from 4 x 4 to 6 x 5 keeps the old pixels in place and makes the added area white.
    QCOMPARE(sheet.at(3, 3), clRed);
    QCOMPARE(sheet.at(5, 4), clWhite);
    sheet.bitmap.SetSize(0, 7);
    QVERIFY(sheet.bitmap.Empty());
    QCOMPARE(sheet.bitmap.Width(), 0);
}

void TestCanvas::tooLargeBitmapIsRefused()
{
    Sheet sheet(4, 4);
    QVERIFY_THROWS_EXCEPTION(EMapTooLarge, sheet.bitmap.SetSize(TBitmap::MaxSide + 1, 1));
    QVERIFY_THROWS_EXCEPTION(EMapTooLarge, sheet.bitmap.SetSize(20000, 20000));
    // A refused size leaves both the width and the pixels as they were, so a caller can catch the
    // error and go on with the old picture.
    QCOMPARE(sheet.bitmap.Width(), 4);
    QCOMPARE(sheet.at(0, 0), clWhite);
}

void TestCanvas::systemColoursResolveThroughThePalette()
{
    QCOMPARE(ToQColor(clTeal), QColor(0, 128, 128));
    QCOMPARE(ToQColor(RGBColor(1, 2, 3)), QColor(1, 2, 3));
    // System colours have no fixed value: they depend on the palette of the running application,
    // so the expected colour is read from it rather than written out.
    QCOMPARE(ToQColor(clBtnFace), QGuiApplication::palette().color(QPalette::Button));
    QCOMPARE(ToQColor(clWindowText), QGuiApplication::palette().color(QPalette::Text));
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
