// The one pixel-line walk against the two walks it replaces: the canvas's
// (end pixel left out, dash patterns, very long lines cut to the device)
// and the classic look's (both ends, thick, dashed, the same from either
// end), line by line on a table of lines, pixel for pixel.
#include <QTest>

#include <QImage>

#include <hexmap/canvas.h>
#include <hexmap/colors.h>

#include "canvas/pixellinewalk.h"
#include "render/pixellines.h"

using namespace HexMap;

// Draws one table of lines with walkPixelLine and with two other drawing paths, TCanvas::LineTo
// and drawPixelLine, and fails on a pixel that differs. Both _data slots fill the table from
// addLines, so the two comparisons see the same lines. For each pen or look a test draws the
// expected image on a white bitmap, sets PixelLineOptions to match, lets walked ink the new walk's
// pixels on a second bitmap, and compares the two as whole images.
Q_DECLARE_METATYPE(TPenStyle)

namespace {

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kInk = 0xff000000;

// QImage leaves new pixels uninitialised, so without the fill two images could differ where no
// line was drawn. One format for both sides matters too, as QImage's == also compares formats.
QImage blank(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

// The new walk's pixels inked on an image, those within clip.
QImage walked(QSize size, QPoint from, QPoint to, const PixelLineOptions &options, const QRect &clip)
{
    QImage image = blank(size);
    walkPixelLine(from, to, options, [&](long long x, long long y) {
        // The walk may visit pixels outside the image, so the test is made in long long before
        // narrowing to int. QRect's right() and bottom() are the last pixels inside (199 for a
        // width of 200), hence <=.
        if (x >= clip.left() && x <= clip.right() && y >= clip.top() && y <= clip.bottom())
            image.setPixel(int(x), int(y), kInk);
    });
    return image;
}

// Lines of every kind the table runs through both walks: ends on the image,
// off it, and very far off it.
void addLines()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // The spans go past the range of int: "both ends far" runs 4,000,000,000 pixels in x, so a
    // difference of its ends taken in 32 bits would overflow.
    const struct
    {
        const char *name;
        QPoint from, to;
    } lines[] = {
        {"shallow", {3, 5}, {150, 41}},
        {"shallow reversed", {150, 41}, {3, 5}},
        {"steep", {12, 2}, {40, 110}},
        {"steep reversed", {40, 110}, {12, 2}},
        {"steep left", {90, 3}, {61, 100}},
        {"diagonal", {5, 5}, {95, 95}},
        {"anti-diagonal", {100, 10}, {10, 100}},
        {"horizontal", {2, 60}, {190, 60}},
        {"horizontal reversed", {190, 61}, {2, 61}},
        {"vertical", {77, 1}, {77, 118}},
        {"vertical reversed", {78, 118}, {78, 1}},
        {"single pixel", {33, 44}, {33, 44}},
        {"one step", {33, 44}, {34, 44}},
        {"two pixels diagonal", {33, 44}, {34, 45}},
        {"partly off the image", {-40, -25}, {130, 260}},
        {"off the image", {-50, -50}, {-5, -80}},
        {"long shallow", {-100000, 7}, {170000, 93}},
        {"long steep", {50, -300000}, {120, 250000}},
        {"long reversed", {170000, 93}, {-100000, 7}},
        {"long horizontal", {-80000, 30}, {90000, 30}},
        {"long missing the image", {-100000, -500}, {100000, -400}},
        {"long diagonal corner", {-70000, -70000}, {70010, 70010}},
        {"longer than the renderer walks", {-700000, 20}, {700000, 90}},
        {"far end", {-1500000000, 40}, {60, 41}},
        {"both ends far", {-2000000000, -1000000000}, {2000000000, 1000000000}},
    };
    for (const auto &line : lines)
        QTest::newRow(line.name) << line.from << line.to;
}

} // namespace

class TestPixelLineWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsTheCanvasWalk_data();
    void sameAsTheCanvasWalk();
    void sameAsTheClassicLookWalk_data();
    void sameAsTheClassicLookWalk();
};

void TestPixelLineWalk::sameAsTheCanvasWalk_data()
{
    addLines();
}

void TestPixelLineWalk::sameAsTheCanvasWalk()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    const QSize size(200, 120);
    const struct
    {
        TPenStyle style;
        // Run lengths, on and off by turns, of which the first dashCount count: {9, 6, 3, 6}
        // repeats every 24 pixels. A count of 0 is a solid line.
        std::array<int, 6> dashes;
        int dashCount;
    } pens[] = {
        {psSolid, {}, 0},
        {psDash, {18, 6}, 2},
        {psDot, {3, 3}, 2},
        {psDashDot, {9, 6, 3, 6}, 4},
        {psDashDotDot, {9, 3, 3, 3, 3, 3}, 6},
    };
    for (const auto &pen : pens) {
        QImage before = blank(size);
        {
            // The inner block ends the canvas's life before its image is compared.
            TCanvas canvas(&before);
            canvas.Pen.Color = clBlack;
            canvas.Pen.Style = pen.style;
            canvas.MoveTo(from.x(), from.y());
            canvas.LineTo(to.x(), to.y());
        }
        PixelLineOptions options;
        options.lastPixel = false;
        options.dashes = pen.dashes;
        options.dashCount = pen.dashCount;
        // Lines longer than 65536 are cut to the image, as the canvas does: "long shallow" spans
        // 270000 columns. "Partly off the image" spans 285 rows, so it is walked whole and trimmed
        // only by the clip.
        options.longestWalk = 1 << 16;
        options.cutTo = QRect(QPoint(0, 0), size);
        const QImage after = walked(size, from, to, options, options.cutTo);
        if (after != before)
            QFAIL(qPrintable(QStringLiteral("pen style %1 differs").arg(int(pen.style))));
    }
}

void TestPixelLineWalk::sameAsTheClassicLookWalk_data()
{
    addLines();
}

void TestPixelLineWalk::sameAsTheClassicLookWalk()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    const QSize size(200, 120);
    // A clip inside the image, as a tile's rows have, and the whole image.
    const QRect clips[] = {QRect(20, 10, 150, 90), QRect(QPoint(0, 0), size)};
    // A dashOn of 0 means solid. {2, 6, 0} has dashes with no gap between them, which still goes
    // through the dash code.
    const struct
    {
        int width, dashOn, dashOff;
    } looks[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {1, 4, 3},
                 {3, 5, 2}, {2, 6, 0}, {5, 1, 1}};
    for (const QRect &clip : clips) {
        for (const auto &look : looks) {
            for (const bool sameEitherWay : {false, true}) {
                QImage before = blank(size);
                drawPixelLine(PixelRows(before, clip), from, to,
                              LineLook{kInk, look.width, look.dashOn, look.dashOff}, sameEitherWay);
                PixelLineOptions options;
                options.width = look.width;
                // A solid look leaves the dash options at their defaults. The end pixel's option
                // is left alone as well, so its default must draw both ends.
                if (look.dashOn > 0) {
                    options.dashes = {look.dashOn, look.dashOff};
                    options.dashCount = 2;
                }
                options.sameEitherWay = sameEitherWay;
                const QImage after = walked(size, from, to, options, clip);
                if (after != before)
                    QFAIL(qPrintable(QStringLiteral("width %1, dashes %2/%3, %4, clip %5 differs")
                                         .arg(look.width)
                                         .arg(look.dashOn)
                                         .arg(look.dashOff)
                                         .arg(sameEitherWay ? "either way" : "as given")
                                         .arg(clip.width())));
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestPixelLineWalk)
#include "tst_pixellinewalk.moc"
