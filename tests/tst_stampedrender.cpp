// The stamped render must give exactly the pixels of drawing every hex
// through the canvas. Two maps, one on each path, are given the same settings
// and their bitmaps compared pixel for pixel.

#include <QFont>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "hexmap/hexgeometry.h"
#include "control/renderpathswitch.h"
#include "hexmap/stampedmaprenderer.h"
#include "hexmap/thexmap.h"

#include <functional>

using namespace HexMap;

namespace {

// Checks that TStampedMapRenderer gives the pixels of the hex-by-hex render, at two levels. Some
// tests put two THexMaps, one switched to TRenderPath::HexByHex, through the same settings or the
// same chain of changes and compare their bitmaps. Others call the renderer directly on TBitmaps
// and read its counters to learn which route a render took. Stamps and the last picture render are
// carried from one call to the next, so the order of changes is tested as much as the values.
// Settings is the look of one table row, and Apply puts it on a map.
struct Settings
{
    Integer Radius = 30;
    Integer Columns = 8;
    Integer Rows = 8;
    bool Bevel = true;
    bool Grid = true;
    bool Labels = false;
    TColor Hex = clGray;
    TColor Back = clTeal;
    TColor Line = clBlack;
    QString Picture; // empty: plain background
    QFont Font;
    bool OwnFont = false;
};

void Apply(THexMap &map, const Settings &s)
{
    // Without OwnFont the map keeps its own default font and s.Font is ignored.
    if (s.OwnFont)
        map.setFont(s.Font);
    map.SetHexRadius(s.Radius);
    map.SetHexColumns(s.Columns);
    map.SetHexRows(s.Rows);
    map.SetHex3d(s.Bevel);
    map.SetMapGridOn(s.Grid);
    map.SetHexShowLabels(s.Labels);
    map.SetHexColor(s.Hex);
    map.SetBackColor(s.Back);
    map.SetLineColor(s.Line);
    // The name is set before the picture is switched on, so the switch already has a picture to
    // show. An empty name leaves the map on its plain background.
    if (!s.Picture.isEmpty()) {
        map.SetMapImageName(s.Picture);
        map.SetNoMapImage(false);
    }
}

// Where two bitmaps first differ, for a message that helps.
QString FirstDifference(const QImage &a, const QImage &b)
{
    // Sizes are compared first because the loop below runs over a's bounds and would read outside
    // a smaller b.
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    // Rows run on the outside, so the pixel named is the leftmost one in the topmost row that
    // differs.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3 against %4")
                    .arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
    // Callers take an empty string to mean equal.
    return QString();
}

using MapChange = std::function<void(THexMap &)>;

// Applies each change to both maps in turn and names the first step after
// which their bitmaps differ; empty when they never do.
template <std::size_t N>
QString FirstDivergingStep(THexMap &stamped, THexMap &byHex, const MapChange (&changes)[N])
{
    // Comparing after every step matters: a later full render could wipe out a wrong pixel and
    // hide the step that made it. Steps count from 0, so "step 3" is the fourth entry of the
    // array. The same function object runs on both maps, so a change has to act on its argument
    // and not on one fixed map.
    for (std::size_t step = 0; step < N; ++step) {
        changes[step](stamped);
        changes[step](byHex);
        const QString difference = FirstDifference(stamped.MapImage(), byHex.MapImage());
        if (!difference.isEmpty())
            return QStringLiteral("step %1: %2").arg(step).arg(difference);
    }
    return QString();
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in: here that
// ends the test slot itself and reports the caller's line.
#define COMPARE_MAPS(stamped, byHex)                                                     \
    do {                                                                                 \
        const QString difference = FirstDifference((stamped).MapImage(), (byHex).MapImage()); \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                         \
    } while (false)

// The renderer and bitmaps of two picture renders in a row, for whatever
// happens between them.
struct PictureScene
{
    // The references point at locals of pictureRenderOverLast, so a scene must not outlive that
    // call.
    TStampedMapRenderer &Renderer;
    TBitmap &Map;
    TBitmap &Picture;
    TCanvas &HeldCanvas; // the map's canvas, taken before the first render
    const TMapLook &First;
    QString OtherPicture;
    QImage Held; // a copy of the map kept by someone else, if any
};

using LookChange = std::function<void(TMapLook &)>;
using BetweenRenders = std::function<void(PictureScene &)>;

// The look of a picture map: the grid is the one the picture holds.
TMapLook PictureLook(const TBitmap &picture, const LookChange &change)
{
    // The change runs before the half height and the grid are worked out, because it may set
    // Radius. Columns, Rows or HalfHeight set by a change would be overwritten here.
    TMapLook look;
    look.LineColor = clYellow;
    change(look);
    look.HalfHeight = HalfHeightForRadius(look.Radius);
    const GridSize grid =
        GridForPicture(picture.Width(), picture.Height(), look.Radius, look.HalfHeight);
    look.Columns = grid.Columns;
    look.Rows = grid.Rows;
    return look;
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace. It lets these types be columns of a test table.
Q_DECLARE_METATYPE(Settings)
Q_DECLARE_METATYPE(LookChange)
Q_DECLARE_METATYPE(BetweenRenders)

class TestStampedRender : public QObject
{
    Q_OBJECT

private:
    // Holds every picture and saved map the tests write, and removes them when the test object is
    // destroyed.
    QTemporaryDir m_folder;
    QString m_picture;
    QString m_tinyPicture;

    QString WritePicture(const QString &name, QSize size)
    {
        // Every call gets a new seed, so two pictures of the same size still differ: pixel (0, 0)
        // is (1, 0, 40) in the first and (2, 0, 80) in the second. A renderer that kept the old
        // picture would show it.
        static int seed = 0;
        ++seed;
        QImage picture(size, QImage::Format_RGB32);
        // qRgb keeps the low eight bits of each part, so the red ramp starts again every 51 pixels
        // or so: with seed 1, x = 51 gives 256, which is stored as 0.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 5 + seed, y * 3, ((x ^ y) + 40 * seed) & 0xff));
        const QString path = m_folder.filePath(name);
        // QVERIFY cannot be used here, since it returns without a value. qFatal ends the whole
        // run, as no picture test means anything without its file.
        if (!picture.save(path, "BMP"))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    // Qt Test runs this before the other slots and their _data functions, so sameBitmap_data can
    // already put the picture paths into its rows.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_picture = WritePicture(QStringLiteral("picture.bmp"), {500, 410});
        m_tinyPicture = WritePicture(QStringLiteral("tiny.bmp"), {30, 20});
    }

    void sameBitmap_data()
    {
        QTest::addColumn<Settings>("settings");
        const Integer radii[] = {30, 32, 8, 2};
        for (Integer radius : radii) {
            // The three low bits are the three switches, so 0 to 7 covers every mix: 5 is binary
            // 101, with bevel on, grid off and labels on.
            for (int flags = 0; flags < 8; ++flags) {
                Settings s;
                s.Radius = radius;
                s.Columns = s.Rows = 40;
                s.Bevel = flags & 1;
                s.Grid = flags & 2;
                s.Labels = flags & 4;
                QTest::addRow("R%d bevel %d grid %d labels %d", radius, s.Bevel, s.Grid, s.Labels)
                    << s;
            }
        }
        // Counts of zero and below are here as well: the two paths must agree on what such a map
        // looks like, whatever that is. The single and double rows and columns make maps where
        // nearly every hex lies on an edge.
        const std::pair<Integer, Integer> counts[] = {{0, 0}, {1, 1}, {2, 2}, {1, 40}, {40, 1},
                                                      {2, 40}, {40, 2}, {0, 5}, {5, 0}, {-1, 3}};
        for (auto [columns, rows] : counts) {
            Settings s;
            s.Columns = columns;
            s.Rows = rows;
            s.Labels = true;
            QTest::addRow("%d x %d with labels", columns, rows) << s;
        }
        // A row keeps its own copy of the settings, so the same object can be changed for the next
        // one. Labels stays on through all three colour rows.
        Settings colours;
        colours.Hex = clYellow;
        colours.Back = clNavy;
        colours.Line = clRed;
        colours.Labels = true;
        QTest::newRow("yellow on navy, red lines") << colours;
        colours.Hex = clWhite;
        colours.Line = clWhite;
        colours.Back = clBlack;
        QTest::newRow("white hexes and lines on black") << colours;
        colours.Hex = clBtnFace;
        colours.Line = clHighlight;
        colours.Back = clWindow;
        QTest::newRow("system colours") << colours;
        Settings big;
        // If this font is not installed Qt picks a substitute, but both maps then get the same one
        // and the comparison still holds.
        big.Font = QFont(QStringLiteral("DejaVu Serif"), 20);
        big.Font.setItalic(true);
        big.OwnFont = true;
        big.Labels = true;
        // At this radius a 20 point label is larger than its hex and runs over its neighbours, so
        // the order in which hexes and labels are drawn shows in the pixels.
        big.Radius = 8;
        big.Columns = big.Rows = 12;
        QTest::newRow("large italic labels on small hexes") << big;
        for (int flags = 0; flags < 4; ++flags) {
            Settings s;
            s.Picture = m_picture;
            s.Bevel = flags & 1;
            s.Labels = flags & 2;
            s.Line = clYellow;
            QTest::addRow("picture bevel %d labels %d", s.Bevel, s.Labels) << s;
        }
        Settings pictureSmall;
        pictureSmall.Picture = m_picture;
        pictureSmall.Radius = 2;
        pictureSmall.Labels = true;
        QTest::newRow("picture R2 labels") << pictureSmall;
        // Copied from the row above, so the picture and the labels stay on while the radius and
        // the grid change.
        Settings gridOff = pictureSmall;
        gridOff.Radius = 32;
        gridOff.Grid = false;
        QTest::newRow("picture grid off") << gridOff;
        // The picture is 30 pixels wide and the radius stays at 30, so not even one hex, 60 pixels
        // across, fits in it.
        Settings tiny;
        tiny.Picture = m_tinyPicture;
        QTest::newRow("picture narrower than a column") << tiny;
    }

    void sameBitmap()
    {
        QFETCH(Settings, settings);
        THexMap stamped;
        THexMap byHex;
        TRenderPathSwitch::Set(byHex, TRenderPath::HexByHex);
        // Only byHex was switched. If a new map did not start on the renderer's path, both maps
        // would draw the same way and every comparison would pass without testing anything.
        QCOMPARE(TRenderPathSwitch::Get(stamped), TRenderPath::MapRenderer);
        Apply(stamped, settings);
        Apply(byHex, settings);
        COMPARE_MAPS(stamped, byHex);
    }

    // Kept stamps must follow every change, back and forth, and a hex filled
    // afterwards lands on the same pixels.
    void sameBitmapAfterEachChange()
    {
        THexMap stamped;
        THexMap byHex;
        TRenderPathSwitch::Set(byHex, TRenderPath::HexByHex);
        // Several steps return to an earlier value, such as grey to red to grey or radius 30 to 31
        // to 30, so a stamp kept under too few settings would come back wrong. The last fill comes
        // after the row count has changed, when the bitmap has a new size.
        const MapChange changes[] = {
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
        const QString diverged = FirstDivergingStep(stamped, byHex, changes);
        QVERIFY2(diverged.isEmpty(), qPrintable(diverged));
    }

    // Picture renders one after another, each change and a new picture
    // included, give the same pixels as drawing from scratch.
    void samePictureAfterEachChange()
    {
        THexMap stamped;
        THexMap byHex;
        TRenderPathSwitch::Set(byHex, TRenderPath::HexByHex);
        // The same size as m_picture, so a change of picture cannot be told from the dimensions
        // alone.
        const QString other = WritePicture(QStringLiteral("other.bmp"), {500, 410});
        // The radius goes from 30 to 8 and then to 44 on the same picture, so the grid is fitted
        // to it anew each time. The picture is also changed while shown, and switched off and on
        // again.
        const MapChange changes[] = {
            [&](THexMap &m) { m.SetMapImageName(m_picture); },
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
            [&](THexMap &m) { m.SetMapImageName(other); },
            [](THexMap &m) { m.SetHex3d(true); },
            [](THexMap &m) { m.SetNoMapImage(true); },
            [](THexMap &m) { m.SetHexShowLabels(true); },
            [](THexMap &m) { m.SetNoMapImage(false); },
            [](THexMap &m) { m.SetLineColor(clBlack); },
        };
        const QString diverged = FirstDivergingStep(stamped, byHex, changes);
        QVERIFY2(diverged.isEmpty(), qPrintable(diverged));
    }

    // A render over the same picture writes over the last one only while
    // the map is known to hold exactly that render; whatever else wrote to
    // either bitmap since, or hexes that cover other pixels, copy the whole
    // picture again. Either way the pixels are those of a render from scratch.
    void pictureRenderOverLast_data()
    {
        QTest::addColumn<LookChange>("first");
        QTest::addColumn<LookChange>("second");
        QTest::addColumn<BetweenRenders>("between");
        // Whether the second render is expected to go over the first one (true) or to start from a
        // fresh copy of the picture (false). The pixels must be right in both cases.
        QTest::addColumn<bool>("over");
        const LookChange same = [](TMapLook &) {};
        const LookChange labels = [](TMapLook &l) { l.ShowLabels = true; };
        const BetweenRenders nothing = [](PictureScene &) {};
        // Gives a point well inside a hex of the first look, away from its outline. Something
        // drawn there is not covered by the next render's lines, so it would stay visible if the
        // picture were not copied again.
        const auto centreOf = [](const PictureScene &scene, Integer column, Integer row) {
            return HexToPixel({column, row}, scene.First.Radius, scene.First.HalfHeight);
        };

        QTest::newRow("same look again") << same << same << nothing << true;
        QTest::newRow("line colour") << same << LookChange([](TMapLook &l) { l.LineColor = clBlue; })
                                     << nothing << true;
        QTest::newRow("labels on") << same << labels << nothing << true;
        // The second look draws nothing where the labels were, so the picture has to be put back
        // there even though the render goes over the last one.
        QTest::newRow("labels off") << labels << same << nothing << true;
        QTest::newRow("font colour") << labels << LookChange([](TMapLook &l) {
            l.ShowLabels = true;
            l.FontColor = clRed;
        }) << nothing << true;
        QTest::newRow("label box colour") << labels << LookChange([](TMapLook &l) {
            l.ShowLabels = true;
            l.BackColor = clLime;
        }) << nothing << true;
        QTest::newRow("larger font") << labels << LookChange([](TMapLook &l) {
            l.ShowLabels = true;
            l.Font = QFont(QStringLiteral("DejaVu Sans"), 16);
        }) << nothing << true;
        // The old labels reach further out than the new ones, so clearing only the new label areas
        // would leave their rims behind.
        QTest::newRow("smaller font") << LookChange([](TMapLook &l) {
            l.ShowLabels = true;
            l.Font = QFont(QStringLiteral("DejaVu Sans"), 16);
        }) << labels << nothing << true;
        // At radius 2 labels overlap other hexes: stamped hex by hex.
        const LookChange tiny = [](TMapLook &l) {
            l.Radius = 2;
            l.ShowLabels = true;
        };
        QTest::newRow("R2 labels, line colour") << tiny << LookChange([](TMapLook &l) {
            l.Radius = 2;
            l.ShowLabels = true;
            l.LineColor = clRed;
        }) << nothing << true;
        QTest::newRow("R2 labels off") << tiny << LookChange([](TMapLook &l) { l.Radius = 2; })
                                       << nothing << true;
        // The bevel covers pixels that a hex without one leaves to the picture, so the last render
        // cannot be reused.
        QTest::newRow("bevel off") << same << LookChange([](TMapLook &l) { l.Bevel = false; })
                                   << nothing << false;
        // A new radius moves the hexes: PictureLook works out another half height and grid for the
        // second look.
        QTest::newRow("radius 31") << labels << LookChange([](TMapLook &l) {
            l.ShowLabels = true;
            l.Radius = 31;
        }) << nothing << false;
        const LookChange gridOff = [](TMapLook &l) {
            l.GridOn = false;
            l.ShowLabels = true;
        };
        QTest::newRow("grid off") << labels << gridOff << nothing << false;
        // What counts is whether the grid setting changed between the two renders. Off both times
        // still allows a render over the last one, while off to on, below, does not.
        QTest::newRow("grid stays off, labels off")
            << gridOff << LookChange([](TMapLook &l) { l.GridOn = false; }) << nothing << true;
        QTest::newRow("grid on again") << gridOff << labels << nothing << false;

        // Draws through the canvas taken before the first render, so the renderer has to notice
        // writes that ask the map for nothing new. The helper is captured by copy because the
        // lambda runs after this function has returned.
        QTest::newRow("canvas drawing") << same << same << BetweenRenders([=](PictureScene &scene) {
            const TPoint centre = centreOf(scene, 2, 2);
            scene.HeldCanvas.Brush.Color = clRed;
            scene.HeldCanvas.Brush.Style = bsSolid;
            scene.HeldCanvas.FillRect({centre.X - 3, centre.Y - 3, centre.X + 3, centre.Y + 3});
        }) << false;
        QTest::newRow("map pixel written") << same << same << BetweenRenders([=](PictureScene &scene) {
            const TPoint centre = centreOf(scene, 3, 2);
            scene.Map.Pixels().setPixel(centre.X, centre.Y, qRgb(1, 2, 3));
        }) << false;
        // Here the map is untouched but the picture under it has changed, so the map still shows
        // the old pixel until the picture is copied again.
        QTest::newRow("picture pixel written") << same << same << BetweenRenders([=](PictureScene &scene) {
            const TPoint centre = centreOf(scene, 3, 3);
            scene.Picture.Pixels().setPixel(centre.X, centre.Y, qRgb(1, 2, 3));
        }) << false;
        QTest::newRow("picture drawn on") << same << same << BetweenRenders([=](PictureScene &scene) {
            const TPoint centre = centreOf(scene, 2, 3);
            scene.Picture.Canvas().Brush.Color = clBlue;
            scene.Picture.Canvas().FillRect({centre.X - 2, centre.Y - 2, centre.X + 2, centre.Y + 2});
        }) << false;
        // The bitmap object and its size stay the same and only its content is replaced, so
        // neither is enough to recognise the picture.
        QTest::newRow("other picture of the same size") << labels << labels
            << BetweenRenders([](PictureScene &scene) { scene.Picture.LoadFromFile(scene.OtherPicture); })
            << false;
        // The width goes from 500 to 501 and back, so the size matches again by the second render.
        // The renderer must not conclude from it that the map still holds its work.
        QTest::newRow("map resized and back") << same << same << BetweenRenders([](PictureScene &scene) {
            scene.Map.SetSize(scene.Map.Width() + 1, scene.Map.Height());
            scene.Map.SetSize(scene.Map.Width() - 1, scene.Map.Height());
        }) << false;
        // The free function draws labels into the map without going through the renderer. The
        // second look has none, so they would stay if the renderer trusted its own record.
        QTest::newRow("hex-by-hex render") << same << same << BetweenRenders([](PictureScene &scene) {
            TMapLook look = scene.First;
            look.ShowLabels = true;
            RenderImageMapByHex(scene.Map, scene.Picture, look);
        }) << false;
        // The renderer itself replaces the picture render with a plain one, so its record of the
        // last picture render has to go.
        QTest::newRow("plain render") << same << same << BetweenRenders([](PictureScene &scene) {
            scene.Renderer.RenderSolidMap(scene.Map, scene.First);
        }) << false;
        // The renderer's latest render went to a different bitmap, without labels, while the
        // scene's map still has them. Taking that look for the map's would leave the labels
        // standing.
        QTest::newRow("another map rendered") << labels << same << BetweenRenders([](PictureScene &scene) {
            TBitmap other;
            other.SetSize(scene.Map.Width(), scene.Map.Height());
            TMapLook look = scene.First;
            look.ShowLabels = false;
            scene.Renderer.RenderImageMap(other, scene.Picture, look);
        }) << false;
        // The copy shares its pixels with the map until one of them is written. Rendering over the
        // last picture is still right, but it must not write through to the copy, which the test
        // checks at the end.
        QTest::newRow("map held elsewhere") << labels << same << BetweenRenders([](PictureScene &scene) {
            scene.Held = scene.Map.Image();
        }) << true;
    }

    void pictureRenderOverLast()
    {
        QFETCH(LookChange, first);
        QFETCH(LookChange, second);
        QFETCH(BetweenRenders, between);
        QFETCH(bool, over);
        TBitmap picture;
        picture.LoadFromFile(m_picture);
        TBitmap map;
        map.SetSize(picture.Width(), picture.Height());
        // Taken before any render, so that a case can draw through a canvas the renderer has not
        // seen handed out.
        TCanvas &heldCanvas = map.Canvas();
        TStampedMapRenderer renderer;
        const TMapLook firstLook = PictureLook(picture, first);
        const TMapLook secondLook = PictureLook(picture, second);
        renderer.RenderImageMap(map, picture, firstLook);
        // A deep copy, since the map's own pixels are about to be rendered over.
        const QImage firstRender = map.Image().copy();
        PictureScene scene{renderer, map, picture, heldCanvas, firstLook,
                           WritePicture(QStringLiteral("same-size.bmp"), picture.Image().size()),
                           QImage()};
        between(scene);
        // Read after the change in between, which may itself render with this renderer, so that
        // only the render below is counted.
        const std::uint64_t overBefore = renderer.RendersOverPicture();
        renderer.RenderImageMap(map, picture, secondLook);

        TBitmap reference;
        reference.SetSize(picture.Width(), picture.Height());
        // Drawn on a fresh bitmap from the picture as it is now, including what the change in
        // between did to it.
        RenderImageMapByHex(reference, picture, secondLook);
        const QString difference = FirstDifference(map.Image(), reference.Image());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // Equal pixels alone would not show which route was taken: copying the picture every time
        // would pass too. The count must rise by exactly one or not at all.
        QCOMPARE(renderer.RendersOverPicture() - overBefore, std::uint64_t(over ? 1 : 0));
        // Counted since the renderer was made, so this covers the first render and those in
        // between as well.
        QCOMPARE(renderer.RendersByHex(), std::uint64_t(0));
        if (!scene.Held.isNull())
            QCOMPARE(scene.Held, firstRender);
    }

    // Picture renders of a map in a row, with changes that leave the hexes
    // where they were mixed with ones that move them, a new picture, the
    // plain background, hexes filled by hand and a loaded map in between.
    void pictureRendersInARow()
    {
        THexMap stamped;
        THexMap byHex;
        // Set before the first change, so that byHex never draws through the renderer in this
        // test.
        TRenderPathSwitch::Set(byHex, TRenderPath::HexByHex);
        const QString other = WritePicture(QStringLiteral("in-a-row.bmp"), {500, 410});
        // A few pixels wider: the same grid, with the right edge further out.
        const QString wider = WritePicture(QStringLiteral("wider.bmp"), {503, 410});
        const QString savedMap = m_folder.filePath(QStringLiteral("saved-map.bmp"));
        const MapChange changes[] = {
            [&](THexMap &m) { m.SetMapImageName(m_picture); },
            [](THexMap &m) { m.SetNoMapImage(false); },
            [](THexMap &m) { m.SetLineColor(clYellow); },
            [](THexMap &m) { m.SetLineColor(clBlack); },
            [](THexMap &m) { m.SetHexShowLabels(true); },
            [](THexMap &m) { m.SetFontColor(clRed); },
            [](THexMap &m) { m.SetBackColor(clLime); },
            [](THexMap &m) { m.setFont(QFont(QStringLiteral("DejaVu Sans"), 15)); },
            [](THexMap &m) { m.SetLineColor(clWhite); },
            [&](THexMap &m) {
                // Only the stamped map writes the file, and both load it later, so they start
                // again from the same bitmap. A failed QVERIFY in here leaves only the lambda: the
                // failure is recorded but the chain of steps goes on.
                if (&m == &stamped)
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
            [&](THexMap &m) { m.SetMapImageName(other); },
            [](THexMap &m) { m.SetLineColor(clYellow); },
            [&](THexMap &m) { m.SetMapImageName(wider); },
            [](THexMap &m) { m.SetLineColor(clBlue); },
            [&](THexMap &m) { m.SetMapImageName(other); },
            [](THexMap &m) { m.SetLineColor(clYellow); },
            [](THexMap &m) { m.PaintHex(clFuchsia, bsSolid, {2, 2}); },
            [](THexMap &m) { m.SetLineColor(clBlack); },
            [](THexMap &m) { m.SetNoMapImage(true); },
            [](THexMap &m) { m.PaintHex(clAqua, bsSolid, {3, 3}); },
            [](THexMap &m) { m.SetNoMapImage(false); },
            [](THexMap &m) { m.SetLineColor(clWhite); },
            [](THexMap &m) {
                // The stamped map goes through the hex-by-hex path and back.
                const TRenderPath path = TRenderPathSwitch::Get(m);
                // For one change the stamped map is drawn without its renderer, whose record of
                // the last render is then out of date. On the other map the path is already this
                // one, so it only loses its labels.
                TRenderPathSwitch::Set(m, TRenderPath::HexByHex);
                m.SetHexShowLabels(false);
                TRenderPathSwitch::Set(m, path);
            },
            [](THexMap &m) { m.SetLineColor(clBlack); },
            [&](THexMap &m) { QVERIFY(m.LoadMap(savedMap)); },
            [](THexMap &m) { m.SetUseSavedMap(false); },
            [](THexMap &m) { m.SetLineColor(clGreen); },
            [](THexMap &m) { m.SetHexShowLabels(true); },
        };
        const QString diverged = FirstDivergingStep(stamped, byHex, changes);
        QVERIFY2(diverged.isEmpty(), qPrintable(diverged));
    }

    // The usual looks are stamped, not handed to the hex-by-hex render (which
    // would pass every comparison above without testing the stamps).
    void usualLooksAreStamped()
    {
        TMapLook look;
        look.Columns = 12;
        look.Rows = 9;
        // The bitmaps are sized by hand, because the renderer is called directly and no THexMap
        // does it.
        const QSize size = PlainMapSize(look.Columns, look.Rows, look.Radius, look.HalfHeight);
        TBitmap stamped;
        TBitmap byHex;
        TBitmap picture;
        picture.LoadFromFile(m_picture);
        stamped.SetSize(size.width(), size.height());
        byHex.SetSize(size.width(), size.height());
        TStampedMapRenderer renderer;
        for (bool labels : {false, true}) {
            look.ShowLabels = labels;
            // Two passes cover both switches: bevel without labels, then labels without bevel. The
            // picture render below uses what the second pass left in look.
            look.Bevel = !labels;
            renderer.RenderSolidMap(stamped, look);
            RenderSolidMapByHex(byHex, look);
            QCOMPARE(stamped.Image(), byHex.Image());
        }
        stamped.SetSize(picture.Width(), picture.Height());
        byHex.SetSize(picture.Width(), picture.Height());
        renderer.RenderImageMap(stamped, picture, look);
        RenderImageMapByHex(byHex, picture, look);
        QCOMPARE(stamped.Image(), byHex.Image());
        // The counter covers all three renders above. It has to be zero, or the matching pixels
        // would only show the hex-by-hex render agreeing with itself.
        QCOMPARE(renderer.RendersByHex(), std::uint64_t(0));
    }

    // Switching the path re-renders, and the result does not change.
    void switchingPathKeepsPixels()
    {
        THexMap map;
        map.SetHexShowLabels(true);
        // A deep copy, so the pixels to compare with do not depend on what the map does to its
        // bitmap next.
        const QImage stamped = map.MapImage().copy();
        TRenderPathSwitch::Set(map, TRenderPath::HexByHex);
        QCOMPARE(map.MapImage(), stamped);
        // Changed while the renderer is out of use, so stamps it kept from before in the old
        // colour would show after the switch back.
        map.SetHexColor(clRed);
        const QImage byHex = map.MapImage().copy();
        TRenderPathSwitch::Set(map, TRenderPath::MapRenderer);
        QCOMPARE(map.MapImage(), byHex);
    }
};

// Labels and fonts need a GUI application, which QTEST_MAIN sets up before the test object is
// made.
QTEST_MAIN(TestStampedRender)
#include "tst_stampedrender.moc"
