// SPDX-License-Identifier: MIT
// The control's two render paths give the same pixels: two maps, one
// rendering through MapRenderer (the default) and one hex by hex through the
// canvas, are given the same settings and their bitmaps compared pixel for
// pixel. Counts of what each render did show that the fast ways were taken.

#include <QFont>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <vector>

#include "control/renderpathswitch.h"
#include "controlmaps.h"
#include "hexmap/thexmap.h"

using namespace HexMap;

namespace {

// The control's settings (the picture shown where NoMapImage is off) and
// the font, if not its own.
struct Settings
{
    // Fields that a row does not set keep the defaults of TMapSettings.
    TMapSettings Map;
    QFont Font;
    // While this is false, Apply leaves the map's font alone and ignores Font.
    bool OwnFont = false;
};

// Brings a map to the given look through its public setters, as a program would. Settings without
// a call here do not reach the map, so a row that changes another field of TMapSettings would
// compare maps that lack it.
void Apply(THexMap &map, const Settings &settings)
{
    const TMapSettings &s = settings.Map;
    if (settings.OwnFont)
        map.setFont(settings.Font);
    map.SetHexRadius(s.HexRadius);
    map.SetHexColumns(s.HexColumns);
    map.SetHexRows(s.HexRows);
    map.SetHex3d(s.Hex3d);
    map.SetMapGridOn(s.MapGridOn);
    // Labels come on after the radius and the counts. Were they on earlier, a row of radius 2 with
    // 40 columns would pass through a labelled map of 8 columns, 3 * 7 + 4 = 25 pixels wide, and
    // labels too large for such a map could cause a fallback the row does not expect.
    map.SetHexShowLabels(s.HexShowLabels);
    map.SetHexColor(s.HexColor);
    map.SetBackColor(s.BackColor);
    map.SetLineColor(s.LineColor);
    if (!s.NoMapImage) {
        // The name goes first because switching to picture mode reads the picture.
        map.SetMapImageName(s.MapImageName);
        map.SetNoMapImage(false);
    }
}

// Starts from the default look in picture mode. The rows then change single fields before they are
// added to the table.
Settings WithPicture(const QString &picture)
{
    Settings s;
    s.Map.MapImageName = picture;
    s.Map.NoMapImage = false;
    return s;
}

using MapChange = std::function<void(THexMap &)>;
using MapChanges = std::vector<MapChange>;

// Both maps of a comparison: the default path and the canvas's.
struct TwoPaths
{
    // Switches one map to the canvas at once, before any change reaches it. The other is left
    // alone, so that it shows what a new map does by default.
    TwoPaths() { TRenderPathSwitch::Set(byHex, TRenderPath::HexByHex); }
    void Change(const MapChange &change)
    {
        // The change runs twice, first on the map that renders through MapRenderer. A step may
        // rely on this order: one of them saves a file from the first map that a later step loads
        // into both.
        change(control);
        change(byHex);
    }
    QString Difference() const
    {
        // An empty text means that the bitmaps are equal; otherwise it describes the first
        // difference.
        return ControlMaps::firstDifference(control.MapImage(), byHex.MapImage());
    }

    THexMap control;
    THexMap byHex;
};

// A macro rather than a function, because QVERIFY2 returns from the function it stands in. Here
// that ends the test itself and reports the line of the failing comparison.
#define COMPARE_PATHS(paths)                                                             \
    do {                                                                                 \
        const QString difference = (paths).Difference();                                 \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                          \
    } while (false)

// A step that renders the map hex by hex once and returns to its path.
void RenderOnceHexByHex(THexMap &map, const MapChange &change)
{
    // The map's own path is remembered instead of assuming MapRenderer, as this also runs on the
    // map that has to stay on the canvas.
    const TRenderPath path = TRenderPathSwitch::Get(map);
    TRenderPathSwitch::Set(map, TRenderPath::HexByHex);
    change(map);
    TRenderPathSwitch::Set(map, path);
}

} // namespace

// Lets a test table hold Settings in a column. The macro has to stand outside any namespace, hence
// its place here after the unnamed one.
Q_DECLARE_METATYPE(Settings)

class TestRenderPaths : public QObject
{
    Q_OBJECT

private:
    // Holds the pictures for the whole run, and is deleted with its contents when the test object
    // goes.
    QTemporaryDir m_folder;
    QString m_picture;
    QString m_tinyPicture;
    QString m_otherPicture; // the size of m_picture
    // At radius 30 a column takes 45 pixels: 500 / 45 = 11.1 and 503 / 45 = 11.2 both give 11
    // columns. The hexes stay in place while the bitmap's size changes.
    QString m_widerPicture; // a few pixels wider: the same grid
    QString m_smallPicture;
    QString m_savedMap;     // a map file the size of m_picture

    QString WritePicture(const QString &name, QSize size)
    {
        // Gives each picture other pixels. The first and third written have the same size, but
        // their top left pixels are (1, 0, 40) and (3, 0, 120), so a render that kept the old
        // picture would show.
        static int seed = 0;
        ++seed;
        QImage picture(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 5 + seed, y * 3, ((x ^ y) + 40 * seed) & 0xff));
        const QString path = m_folder.filePath(name);
        // QVERIFY cannot be used in a function that returns a value, so a failed write ends the
        // program.
        if (!picture.save(path, "BMP"))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    // Qt Test runs this once before the first table is built, which matters because
    // sameBitmap_data already reads the name of a picture.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_picture = WritePicture(QStringLiteral("picture.bmp"), {500, 410});
        m_tinyPicture = WritePicture(QStringLiteral("tiny.bmp"), {30, 20});
        m_otherPicture = WritePicture(QStringLiteral("other.bmp"), {500, 410});
        m_widerPicture = WritePicture(QStringLiteral("wider.bmp"), {503, 410});
        m_smallPicture = WritePicture(QStringLiteral("small.bmp"), {400, 300});
        m_savedMap = WritePicture(QStringLiteral("saved-map.bmp"), {500, 410});
    }

    void sameBitmap_data()
    {
        QTest::addColumn<Settings>("settings");
        // Labels that outgrow the map are drawn hex by hex, the rest through
        // MapRenderer.
        QTest::addColumn<bool>("hexByHex");
        const Integer radii[] = {30, 32, 8, 2};
        for (Integer radius : radii) {
            // Three bits go through the eight mixes of bevel, grid and labels. 5, for instance, is
            // binary 101: bevel on, grid off, labels on. With four radii this makes 32 rows.
            for (int flags = 0; flags < 8; ++flags) {
                Settings s;
                s.Map.HexRadius = radius;
                s.Map.HexColumns = s.Map.HexRows = 40;
                s.Map.Hex3d = flags & 1;
                s.Map.MapGridOn = flags & 2;
                s.Map.HexShowLabels = flags & 4;
                QTest::addRow("R%d bevel %d grid %d labels %d", radius, s.Map.Hex3d,
                              s.Map.MapGridOn, s.Map.HexShowLabels)
                    << s << false;
            }
        }
        // The smallest maps, single rows and columns, maps without hexes and a negative count,
        // where code that assumes a neighbouring hex or a first one would go wrong.
        const std::pair<Integer, Integer> counts[] = {{0, 0}, {1, 1}, {2, 2}, {1, 40}, {40, 1},
                                                      {2, 40}, {40, 2}, {0, 5}, {5, 0}, {-1, 3}};
        for (auto [columns, rows] : counts) {
            Settings s;
            s.Map.HexColumns = columns;
            s.Map.HexRows = rows;
            // With no columns the width formula 45 * (columns - 1) + 60 gives just 15 pixels.
            s.Map.HexShowLabels = true;
            // A map without columns is narrower than the label "0101".
            QTest::addRow("%d x %d with labels", columns, rows) << s << (columns == 0);
        }
        Settings colours;
        colours.Map.HexColor = clYellow;
        colours.Map.BackColor = clNavy;
        colours.Map.LineColor = clRed;
        colours.Map.HexShowLabels = true;
        QTest::newRow("yellow on navy, red lines") << colours << false;
        // Streaming into a row copies the settings, so the same object can be changed for the next
        // one. Labels stay on from the first of these rows.
        colours.Map.HexColor = clWhite;
        colours.Map.LineColor = clWhite;
        colours.Map.BackColor = clBlack;
        QTest::newRow("white hexes and lines on black") << colours << false;
        // System colours have no fixed value of their own, so both paths have to resolve them to
        // the same one.
        colours.Map.HexColor = clBtnFace;
        colours.Map.LineColor = clHighlight;
        colours.Map.BackColor = clWindow;
        QTest::newRow("system colours") << colours << false;
        Settings big;
        big.Font = QFont(QStringLiteral("DejaVu Serif"), 20);
        big.Font.setItalic(true);
        // Without this flag Apply would pass over the font set above.
        big.OwnFont = true;
        big.Map.HexShowLabels = true;
        // The labels are larger than their hexes but not than the map, which is 12 * 11 + 16 = 148
        // pixels wide, so no fallback is expected.
        big.Map.HexRadius = 8;
        big.Map.HexColumns = big.Map.HexRows = 12;
        QTest::newRow("large italic labels on small hexes") << big << false;
        // Two bits for bevel and labels; the grid keeps its default.
        for (int flags = 0; flags < 4; ++flags) {
            Settings s = WithPicture(m_picture);
            s.Map.Hex3d = flags & 1;
            s.Map.HexShowLabels = flags & 2;
            s.Map.LineColor = clYellow;
            QTest::addRow("picture bevel %d labels %d", s.Map.Hex3d, s.Map.HexShowLabels)
                << s << false;
        }
        Settings pictureSmall = WithPicture(m_picture);
        pictureSmall.Map.HexRadius = 2;
        pictureSmall.Map.HexShowLabels = true;
        // Labels that together cover the map many times over.
        QTest::newRow("picture R2 labels") << pictureSmall << true;
        Settings gridOff = pictureSmall;
        // Back at a large radius, the same labelled picture is expected to go through MapRenderer
        // again.
        gridOff.Map.HexRadius = 32;
        gridOff.Map.MapGridOn = false;
        QTest::newRow("picture grid off") << gridOff << false;
        // The picture is 30 pixels wide where a column takes 45, so not even one column fits.
        QTest::newRow("picture narrower than a column") << WithPicture(m_tinyPicture) << false;
    }

    // The usual looks go through MapRenderer, not back to the canvas (which
    // would pass every comparison here without testing the renderer).
    void sameBitmap()
    {
        QFETCH(Settings, settings);
        QFETCH(bool, hexByHex);
        TwoPaths paths;
        // Fails if the default path ever changes; the test would otherwise compare the canvas with
        // itself and still pass.
        QCOMPARE(TRenderPathSwitch::Get(paths.control), TRenderPath::MapRenderer);
        paths.Change([&](THexMap &m) { Apply(m, settings); });
        COMPARE_PATHS(paths);
        // Checks both ways: a fallback where none is expected fails, and so does a missing one.
        // Looks the map passes through inside Apply can matter too. The R2 picture row, for one,
        // is a plain labelled map 25 pixels wide before picture mode comes on.
        QCOMPARE(TRenderPathSwitch::HexByHexFallbacks(paths.control) > 0, hexByHex);
    }

    // Whatever the renderer keeps between renders follows every change, back
    // and forth; hexes filled afterwards land on the same pixels.
    void sameBitmapAfterEachChange_data()
    {
        // A row is a list of steps, run in order on the same two maps and compared after each one,
        // so a step starts from whatever the steps before it left behind.
        QTest::addColumn<MapChanges>("changes");
        // Several settings leave a value and come back to it, so that something kept from the
        // first time could be wrongly used again. Radius 31 is stored as 32, which makes that step
        // a real change of size. The hexes filled by hand near the end are followed by a new row
        // count, and then by another fill.
        QTest::newRow("plain map") << MapChanges{
            [](THexMap &m) { m.SetHexShowLabels(true); },
            [](THexMap &m) { m.SetHexColor(clRed); },
            [](THexMap &m) { m.SetHexColor(clGray); },
            [](THexMap &m) { m.SetHexColumns(11); },
            [](THexMap &m) { m.SetMapGridOn(false); },
            [](THexMap &m) { m.SetBackColor(clLime); },
            [](THexMap &m) { m.SetMapGridOn(true); },
            [](THexMap &m) { m.SetHexRadius(31); },
            [](THexMap &m) { m.SetHex3d(false); },
            [](THexMap &m) { m.SetLineColor(clWhite); },
            [](THexMap &m) { m.SetHexRadius(30); },
            [](THexMap &m) { m.SetHex3d(true); },
            [](THexMap &m) { m.SetFontColor(clBlue); },
            [](THexMap &m) { m.PaintHex(clFuchsia, bsSolid, {3, 2}); },
            [](THexMap &m) { m.PaintHex(clAqua, bsDiagCross, {4, 4}); },
            [](THexMap &m) { m.SetHexRows(3); },
            [](THexMap &m) { m.PaintHex(clRed, bsSolid, {2, 2}); },
        };
        // Each change and a new picture included.
        QTest::newRow("picture") << MapChanges{
            [this](THexMap &m) { m.SetMapImageName(m_picture); },
            [](THexMap &m) { m.SetNoMapImage(false); },
            [](THexMap &m) { m.SetLineColor(clYellow); },
            [](THexMap &m) { m.SetHexShowLabels(true); },
            [](THexMap &m) { m.SetHex3d(false); },
            [](THexMap &m) { m.SetHexRadius(8); },
            [](THexMap &m) { m.SetBackColor(clRed); },
            [](THexMap &m) { m.SetHexRadius(44); },
            [](THexMap &m) { m.SetMapGridOn(false); },
            [](THexMap &m) { m.SetHexShowLabels(false); },
            [](THexMap &m) { m.SetMapGridOn(true); },
            [this](THexMap &m) { m.SetMapImageName(m_otherPicture); },
            [](THexMap &m) { m.SetHex3d(true); },
            [](THexMap &m) { m.SetNoMapImage(true); },
            [](THexMap &m) { m.SetHexShowLabels(true); },
            [](THexMap &m) { m.SetNoMapImage(false); },
            [](THexMap &m) { m.SetLineColor(clBlack); },
        };
        // Unlabelled renders over a picture write over the last one where
        // the outlines keep their pixels.
        QTest::newRow("over the last picture render") << MapChanges{
            [this](THexMap &m) { m.SetMapImageName(m_smallPicture); },
            [](THexMap &m) { m.SetNoMapImage(false); },
            [](THexMap &m) { m.SetLineColor(clYellow); },
            [](THexMap &m) { m.SetHex3d(false); },
            [](THexMap &m) { m.SetLineColor(clRed); },
            [](THexMap &m) { m.SetHex3d(true); },
            [](THexMap &m) { m.SetHexRadius(20); },
            [](THexMap &m) { m.SetLineColor(clBlue); },
            [](THexMap &m) { m.SetMapGridOn(false); },
            [](THexMap &m) { m.SetBackColor(clLime); },
            [](THexMap &m) { m.SetMapGridOn(true); },
            [](THexMap &m) { m.SetHexShowLabels(true); },
            [](THexMap &m) { m.SetLineColor(clWhite); },
            [](THexMap &m) { m.SetHexShowLabels(false); },
            [](THexMap &m) { m.SetLineColor(clBlack); },
            [](THexMap &m) { m.SetHexRadius(8); },
            [](THexMap &m) { m.SetLineColor(clFuchsia); },
        };
        // Changes that leave the hexes where they were mixed with ones that
        // move them, a new picture, the plain background, hexes filled by
        // hand, a render hex by hex and a loaded map in between.
        const QString savedMap = m_folder.filePath(QStringLiteral("in-a-row-map.bmp"));
        // The file name is captured by value, since the steps run after this function has
        // returned. One map writes the file and both load it later, so they freeze on the same
        // picture.
        QTest::newRow("picture renders in a row") << MapChanges{
            [this](THexMap &m) { m.SetMapImageName(m_picture); },
            [](THexMap &m) { m.SetNoMapImage(false); },
            [](THexMap &m) { m.SetLineColor(clYellow); },
            [](THexMap &m) { m.SetLineColor(clBlack); },
            [](THexMap &m) { m.SetHexShowLabels(true); },
            [](THexMap &m) { m.SetFontColor(clRed); },
            [](THexMap &m) { m.SetBackColor(clLime); },
            [](THexMap &m) { m.setFont(QFont(QStringLiteral("DejaVu Sans"), 15)); },
            [](THexMap &m) { m.SetLineColor(clWhite); },
            [savedMap](THexMap &m) {
                // The two maps are alike here (compared after each step).
                if (TRenderPathSwitch::Get(m) == TRenderPath::MapRenderer)
                    QVERIFY(m.MapImage().save(savedMap, "BMP"));
            },
            [](THexMap &m) { m.setFont(QFont(QStringLiteral("DejaVu Sans"), 7)); },
            [](THexMap &m) { m.SetHexShowLabels(false); },
            [](THexMap &m) { m.SetHexColor(clRed); },
            [](THexMap &m) { m.SetHexRadius(31); },
            [](THexMap &m) { m.SetLineColor(clBlue); },
            [](THexMap &m) { m.SetHexRadius(30); },
            [](THexMap &m) { m.SetMapGridOn(false); },
            [](THexMap &m) { m.SetLineColor(clRed); },
            [](THexMap &m) { m.SetHexShowLabels(true); },
            [](THexMap &m) { m.SetMapGridOn(true); },
            [this](THexMap &m) { m.SetMapImageName(m_otherPicture); },
            [](THexMap &m) { m.SetLineColor(clYellow); },
            [this](THexMap &m) { m.SetMapImageName(m_widerPicture); },
            [](THexMap &m) { m.SetLineColor(clBlue); },
            [this](THexMap &m) { m.SetMapImageName(m_otherPicture); },
            [](THexMap &m) { m.SetLineColor(clYellow); },
            [](THexMap &m) { m.PaintHex(clFuchsia, bsSolid, {2, 2}); },
            [](THexMap &m) { m.SetLineColor(clBlack); },
            [](THexMap &m) { m.SetNoMapImage(true); },
            [](THexMap &m) { m.PaintHex(clAqua, bsSolid, {3, 3}); },
            [](THexMap &m) { m.SetNoMapImage(false); },
            [](THexMap &m) { m.SetLineColor(clWhite); },
            [](THexMap &m) {
                // For the map on the canvas this is an ordinary change. For the other, the bitmap
                // was last written by the canvas, and the next line colour must not build on what
                // the renderer kept from before.
                RenderOnceHexByHex(m, [](THexMap &map) { map.SetHexShowLabels(false); });
            },
            [](THexMap &m) { m.SetLineColor(clBlack); },
            [savedMap](THexMap &m) { QVERIFY(m.LoadMap(savedMap)); },
            [](THexMap &m) { m.SetUseSavedMap(false); },
            [](THexMap &m) { m.SetLineColor(clGreen); },
            [](THexMap &m) { m.SetHexShowLabels(true); },
        };
    }

    void sameBitmapAfterEachChange()
    {
        QFETCH(MapChanges, changes);
        TwoPaths paths;
        for (std::size_t step = 0; step < changes.size(); ++step) {
            paths.Change(changes[step]);
            // Compared without COMPARE_PATHS so that the message can give the step, counted from
            // 0.
            const QString difference = paths.Difference();
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("step %1: %2").arg(step).arg(difference)));
        }
        // None of the steps may fall back to the canvas, or equal pixels would say nothing about
        // the renderer.
        QCOMPARE(TRenderPathSwitch::HexByHexFallbacks(paths.control), quint64(0));
    }

    // A render over the same picture writes over the last one only while the
    // map is known to hold exactly that render, unlabelled, with the outlines
    // on the same pixels; a new picture, a loaded map or any render between
    // copies the whole picture again. Either way the pixels are those of
    // drawing hex by hex.
    void pictureRenderOverLast_data()
    {
        QTest::addColumn<MapChange>("first");
        QTest::addColumn<MapChange>("second");
        // True where the second change must be one render written over the last, false where the
        // picture has to be copied afresh.
        QTest::addColumn<bool>("over");
        QTest::addColumn<bool>("holdFirst"); // a copy of the first render kept elsewhere
        // Leaves the base look of pictureRenderOverLast as it is: the picture with yellow lines, a
        // bevel and no labels.
        const MapChange same = [](THexMap &) {};
        const MapChange labels = [](THexMap &m) { m.SetHexShowLabels(true); };
        // Recolours the lines without moving them, so the new outlines cover every pixel of the
        // old.
        const MapChange blueLines = [](THexMap &m) { m.SetLineColor(clBlue); };

        // 29 rounds up to the 30 the map has: the same look rendered again.
        QTest::newRow("same look again")
            << same << MapChange([](THexMap &m) { m.SetHexRadius(29); }) << true << false;
        QTest::newRow("line colour") << same << blueLines << true << false;
        QTest::newRow("no bevel, line colour")
            << MapChange([](THexMap &m) { m.SetHex3d(false); }) << blueLines << true << false;
        // The smallest radius in use here, unlabelled; with labels the same radius must not write
        // over the last render, as a later row checks.
        QTest::newRow("R2, line colour")
            << MapChange([](THexMap &m) { m.SetHexRadius(2); }) << blueLines << true << false;
        const MapChange gridOff = [](THexMap &m) { m.SetMapGridOn(false); };
        QTest::newRow("grid stays off, line colour") << gridOff << blueLines << true << false;
        // The held image shares its pixels with the map's bitmap. The render still counts as
        // written over the last, but must leave the held copy as it was.
        QTest::newRow("map held elsewhere") << same << blueLines << true << true;

        // Without the bevel the outlines cover other pixels, so parts of the old ones would stay
        // visible.
        QTest::newRow("bevel off")
            << same << MapChange([](THexMap &m) { m.SetHex3d(false); }) << false << false;
        // 31 is rounded up to 32, which moves the hexes.
        QTest::newRow("radius 31")
            << same << MapChange([](THexMap &m) { m.SetHexRadius(31); }) << false << false;
        // With the grid off nothing is drawn over the old outlines, so they can go only by copying
        // the picture again.
        QTest::newRow("grid off") << same << gridOff << false << false;
        QTest::newRow("grid on again")
            << gridOff << MapChange([](THexMap &m) { m.SetMapGridOn(true); }) << false << false;

        // Labels are drawn over a fresh copy of the picture every time.
        QTest::newRow("labels on") << same << labels << false << false;
        // The new render has no labels to cover the old ones with.
        QTest::newRow("labels off")
            << labels << MapChange([](THexMap &m) { m.SetHexShowLabels(false); }) << false
            << false;
        QTest::newRow("font colour")
            << labels << MapChange([](THexMap &m) { m.SetFontColor(clRed); }) << false << false;
        QTest::newRow("label box colour")
            << labels << MapChange([](THexMap &m) { m.SetBackColor(clLime); }) << false << false;
        const MapChange largeFont = [](THexMap &m) {
            m.setFont(QFont(QStringLiteral("DejaVu Sans"), 16));
        };
        QTest::newRow("larger font") << labels << largeFont << false << false;
        // The large labels would stick out around the small ones if they were not removed first.
        // The two helpers are captured by value, as they are locals that no longer exist when the
        // row runs.
        QTest::newRow("smaller font")
            << MapChange([=](THexMap &m) {
                   labels(m);
                   largeFont(m);
               })
            << MapChange([](THexMap &m) { m.setFont(QFont(QStringLiteral("DejaVu Sans"), 7)); })
            << false << false;
        // At radius 2 labels overlap other hexes.
        const MapChange tinyLabelled = [](THexMap &m) {
            // The radius goes first, so that the labels are drawn for the first time on the small
            // hexes.
            m.SetHexRadius(2);
            m.SetHexShowLabels(true);
        };
        QTest::newRow("R2 labels, line colour")
            << tinyLabelled << MapChange([](THexMap &m) { m.SetLineColor(clRed); }) << false
            << false;
        QTest::newRow("R2 labels off")
            << tinyLabelled << MapChange([](THexMap &m) { m.SetHexShowLabels(false); }) << false
            << false;

        // Whatever else wrote the map or the picture since.
        QTest::newRow("other picture of the same size")
            << same << MapChange([this](THexMap &m) { m.SetMapImageName(m_otherPicture); })
            << false << false;
        // The line colour changes while the map is plain, so the last render over the picture is
        // out of date in both its pixels and its colour. None of the three steps may count as
        // written over it.
        QTest::newRow("plain render between") << same << MapChange([](THexMap &m) {
            m.SetNoMapImage(true);
            m.SetLineColor(clRed);
            m.SetNoMapImage(false);
        }) << false << false;
        // The helper restores the path afterwards, so the renderer takes over a bitmap it did not
        // draw and must start from the picture.
        QTest::newRow("hex-by-hex render between") << same << MapChange([](THexMap &m) {
            RenderOnceHexByHex(m, [](THexMap &map) { map.SetLineColor(clRed); });
        }) << false << false;
        // The loaded file has the size of the picture, so the size alone cannot show that the
        // bitmap was replaced.
        QTest::newRow("saved map loaded between") << same << MapChange([this](THexMap &m) {
            QVERIFY(m.LoadMap(m_savedMap));
            m.SetUseSavedMap(false);
            // The first picture render after the load has to come from this call. If the call
            // above rendered as well, this one could be written over that render and the count
            // would be 1 instead of 0.
            m.SetLineColor(clBlue);
        }) << false << false;
    }

    void pictureRenderOverLast()
    {
        QFETCH(MapChange, first);
        QFETCH(MapChange, second);
        QFETCH(bool, over);
        QFETCH(bool, holdFirst);
        TwoPaths paths;
        // Picture mode comes last, so the first render over the picture already has the yellow
        // lines.
        paths.Change([this](THexMap &m) {
            m.SetMapImageName(m_picture);
            m.SetLineColor(clYellow);
            m.SetNoMapImage(false);
        });
        paths.Change(first);
        COMPARE_PATHS(paths);
        // A deep copy, which stays as it is whatever the map does to its bitmap afterwards.
        const QImage firstRender = paths.control.MapImage().copy();
        // Without copy() the image shares the map's pixels, which is the case this row is about.
        const QImage held = holdFirst ? paths.control.MapImage() : QImage();
        // A running total, and the renders before this point may have added to it, so the check
        // below takes the difference.
        const quint64 overBefore = TRenderPathSwitch::RendersOverLastPicture(paths.control);
        paths.Change(second);
        COMPARE_PATHS(paths);
        // Exactly one, not at least one: a second change that rendered twice would fail too.
        QCOMPARE(TRenderPathSwitch::RendersOverLastPicture(paths.control) - overBefore,
                 quint64(over ? 1 : 0));
        // Keeps a count of 0 honest: it must come from a fresh copy of the picture, not from a
        // render that went to the canvas.
        QCOMPARE(TRenderPathSwitch::HexByHexFallbacks(paths.control), quint64(0));
        if (holdFirst)
            QCOMPARE(held, firstRender);
    }

    // Switching the path renders again, and the pixels stay.
    void switchingPathKeepsPixels()
    {
        THexMap map;
        map.SetHexShowLabels(true);
        // Copied so that the comparison is with the first render and not with the map's current
        // bitmap.
        const QImage throughMap = map.MapImage().copy();
        TRenderPathSwitch::Set(map, TRenderPath::HexByHex);
        QCOMPARE(map.MapImage(), throughMap);
        // Changes the look while the canvas is in use. MapRenderer last drew the old colour, so on
        // the way back anything it kept from then has to follow the change.
        map.SetHexColor(clRed);
        const QImage byHex = map.MapImage().copy();
        TRenderPathSwitch::Set(map, TRenderPath::MapRenderer);
        QCOMPARE(map.MapImage(), byHex);
    }
};

// The tests need a QApplication, which this macro sets up, because THexMap is a widget.
QTEST_MAIN(TestRenderPaths)
#include "tst_renderpaths.moc"
