// SPDX-License-Identifier: MIT
// MapView offscreen: the hex under the pointer and its signals, zoom about
// the pointer, the keys' moves in both orientations, scrolling into view,
// the selection, tooltips and accessible text, several views on one
// document, and the classic pixels at zoom 1.
#include <QAccessible>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolTip>

#include <hexmap/mapdocument.h>
#include <hexmap/maprenderer.h>
#include <hexmap/mapview.h>

#include <cmath>

#include <QUndoStack>

using namespace HexMap;

// Lets the two enums travel in a QVariant, as the columns of the arrow key table and QFETCH
// require. The macro has to stand outside any namespace and name the types in full.
Q_DECLARE_METATYPE(HexMap::Orientation)
Q_DECLARE_METATYPE(HexMap::Stagger)

namespace {

// A view showing a document, shown and exposed.
struct Fixture
{
    // Copies the map into its own document, so a test edits f.document and not the map it passed
    // in.
    explicit Fixture(const Map &map, QSize size = QSize(400, 300)) : document(map)
    {
        view.setDocument(&document);
        view.resize(size);
        view.show();
        // Kept in a member because a QVERIFY here would leave just the constructor, not the test.
        // Tests that need the window check f.exposed first.
        exposed = QTest::qWaitForWindowExposed(&view);
    }
    // The answer holds for the zoom and scroll position at the time of the call, so it has to be
    // asked for again once either has changed.
    QPoint centreOf(QPoint columnRow) const
    {
        return view.mapFromLayout(document.map().layout().toPixel(columnRow)).toPoint();
    }
    // Declared before the view, so it is destroyed after it and the view does not outlive its
    // document.
    MapDocument document;
    MapView view;
    bool exposed = false;
};

Map layoutMap(int columns, int rows, Orientation orientation, Stagger stagger)
{
    // With a side of 30 a hex measures 60 across its corners and 30 * sqrt(3), about 52, across
    // its flat sides. The distances checked in the tests rest on these numbers.
    return Map(columns, rows, HexLayout::regular(orientation, stagger, 30));
}

// A move of the pointer without buttons, as the window system sends it.
void hover(QWidget *viewport, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move at once, so the signals it causes have been sent by the time
    // hover() returns.
    QApplication::sendEvent(viewport, &move);
}

QString name(QPoint p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

} // namespace

class TestMapView : public QObject
{
    Q_OBJECT

private slots:
    void clickGivesTheHex_data();
    void clickGivesTheHex();
    void hoverSignalsOnlyOnAnotherHex();
    void zoomStaysInItsRangeAndStepsThroughOne();
    void ctrlWheelZoomsAboutThePointer();
    void zoomToFitShowsTheWholeMap();
    void tinyHexesShowTheirColours();
    void arrowKeysMoveToNeighbours_data();
    void arrowKeysMoveToNeighbours();
    void homeEndAndPageKeys();
    void keysScrollTheCurrentHexIntoView();
    void shiftExtendsTheSelectionCtrlClickToggles();
    void tooltipAndAccessibleTextDescribeTheHex();
    void everyViewOfADocumentShowsItsEdits();
    void zoomOneIsTheClassicPicture();
    void middleButtonDragPans();
    void sizeHintsFollowTheMap();
    void deletedDocumentLeavesAnEmptyView();
};

void TestMapView::clickGivesTheHex_data()
{
    QTest::addColumn<QPoint>("hex");
    QTest::newRow("first") << QPoint(1, 1);
    QTest::newRow("low column") << QPoint(2, 3);
    QTest::newRow("high column") << QPoint(5, 4);
}

void TestMapView::clickGivesTheHex()
{
    QFETCH(QPoint, hex);
    // All spies are made before the first click. That one click must give a press, a click, a new
    // current hex and a selection, each signal exactly once.
    Fixture f(Map(8, 6));
    QVERIFY(f.exposed);
    QSignalSpy clicked(&f.view, &MapView::hexClicked);
    QSignalSpy pressed(&f.view, &MapView::hexPressed);
    QSignalSpy current(&f.view, &MapView::currentHexChanged);
    QCOMPARE(f.view.hexCenter(hex), QRectF(f.view.hexRect(hex)).center());
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.centreOf(hex));
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressed[0][0].toPoint(), hex);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked[0][0].toPoint(), hex);
    QCOMPARE(clicked[0][1].value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(f.view.currentHex(), hex);
    QCOMPARE(current.size(), 1);
    QVERIFY(f.view.isSelected(hex));

    // Right button with a modifier, and off the grid: QPoint().
    QTest::mouseClick(f.view.viewport(), Qt::RightButton, Qt::AltModifier, f.centreOf(hex));
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked[1][1].value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(clicked[1][2].value<Qt::KeyboardModifiers>(), Qt::AltModifier);
    // Eight columns 45 apart and 60 wide end at about 7 * 45 + 60 = 375 pixels, so x = 398 lies to
    // the right of the grid.
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(398, 298));
    QCOMPARE(clicked.size(), 3);
    // QPoint() is (0, 0). Columns and rows start at 1, so it cannot be mistaken for a hex and can
    // stand for "none".
    QCOMPARE(clicked[2][0].toPoint(), QPoint());

    QSignalSpy doubled(&f.view, &MapView::hexDoubleClicked);
    QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.centreOf(hex));
    QCOMPARE(doubled.size(), 1);
    QCOMPARE(doubled[0][0].toPoint(), hex);
}

void TestMapView::hoverSignalsOnlyOnAnotherHex()
{
    Fixture f(Map(8, 6));
    QVERIFY(f.exposed);
    QSignalSpy hovered(&f.view, &MapView::hexHovered);
    const QPoint a = f.centreOf(QPoint(3, 3));
    hover(f.view.viewport(), a);
    // A few pixels away but still inside hex (3, 3), so this move must stay silent: four moves
    // give three signals.
    hover(f.view.viewport(), a + QPoint(4, 3));
    hover(f.view.viewport(), f.centreOf(QPoint(4, 3)));
    hover(f.view.viewport(), QPoint(398, 298));
    QCOMPARE(hovered.size(), 3);
    QCOMPARE(hovered[0][0].toPoint(), QPoint(3, 3));
    QCOMPARE(hovered[1][0].toPoint(), QPoint(4, 3));
    QCOMPARE(hovered[2][0].toPoint(), QPoint());
    // Leaving the view is leaving the grid.
    hover(f.view.viewport(), f.centreOf(QPoint(2, 2)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.view.viewport(), &leave);
    // The move onto (2, 2) is the fourth signal and the leave event the fifth, hence index 4
    // below.
    QCOMPARE(hovered.size(), 5);
    QCOMPARE(hovered[4][0].toPoint(), QPoint());
}

void TestMapView::zoomStaysInItsRangeAndStepsThroughOne()
{
    Fixture f(Map(40, 30));
    QVERIFY(f.exposed);
    QSignalSpy zoomed(&f.view, &MapView::zoomChanged);
    // Far above the range, to be cut to its upper end; 0.00001 further down does the same at the
    // lower end. Each is a real change of zoom, so zoomChanged comes twice.
    f.view.setZoom(1000);
    QCOMPARE(f.view.zoom(), f.view.maximumZoom());
    QCOMPARE(f.view.maximumZoom(), 400.0 / 60); // hexes 400 px wide
    f.view.setZoom(0.00001);
    QCOMPARE(f.view.zoom(), f.view.minimumZoom());
    QApplication::processEvents(); // the scroll bars go: the map fits
    const QRectF map = f.document.map().boundingRect();
    const QSize port = f.view.viewport()->size();
    // The tighter direction decides. This map is about 1815 by 1585, so in a port near 400 by 300
    // the height limits it to a zoom of about 0.19. The smallest zoom is a quarter of that.
    const qreal fit = std::min(port.width() / map.width(), port.height() / map.height());
    QCOMPARE(f.view.minimumZoom(), fit / 4);
    QCOMPARE(zoomed.size(), 2);

    // From the fitted map, a step either way is a whole step.
    f.view.zoomToFit();
    QCOMPARE(f.view.zoom(), fit);
    // Steps lie a quarter of an octave apart, and the fitted zoom usually falls between two of
    // them. Going just to the nearest could be a barely visible change, so at least half a step, a
    // factor of exp2(0.125) or about 1.09, is demanded.
    f.view.zoomIn();
    QVERIFY2(f.view.zoom() >= fit * std::exp2(0.125) - 1e-9, qPrintable(QString::number(f.view.zoom() / fit)));
    f.view.zoomToFit();
    f.view.zoomOut();
    QVERIFY2(f.view.zoom() <= fit / std::exp2(0.125) + 1e-9, qPrintable(QString::number(f.view.zoom() / fit)));

    f.view.setZoom(1);
    f.view.zoomIn();
    // One step up from 1 is about 1.19. Left to choose by itself, the view draws the classic look
    // at zoom 1 and the smooth one here, so the step back must land on 1 again.
    QCOMPARE(f.view.zoom(), std::exp2(0.25));
    QCOMPARE(f.view.effectiveLook(), RenderLook::Smooth);
    f.view.zoomOut();
    QCOMPARE(f.view.zoom(), 1.0);
    QCOMPARE(f.view.effectiveLook(), RenderLook::Classic);
    // A look that is set overrides the choice by zoom, shown both ways: smooth at zoom 1, then
    // classic at about 1.19.
    f.view.setLook(MapView::Look::Smooth);
    QCOMPARE(f.view.effectiveLook(), RenderLook::Smooth);
    f.view.setLook(MapView::Look::Classic);
    f.view.zoomIn();
    QCOMPARE(f.view.effectiveLook(), RenderLook::Classic);
}

void TestMapView::ctrlWheelZoomsAboutThePointer()
{
    Fixture f(Map(40, 30));
    QVERIFY(f.exposed);
    // Moves away from the map's corner, so the view has room to scroll in every direction. At a
    // corner the scroll bars' limits could keep the point from staying under the pointer.
    f.view.centerOn(QPoint(20, 15));
    const QPoint pointer(120, 90);
    const QPointF under = f.view.mapToLayout(pointer);
    // An angle of 240 is two notches of 120. At a quarter of an octave each, the zoom goes from 1
    // to exp2(0.5), about 1.41.
    QWheelEvent wheel(pointer, f.view.viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, 240),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.view.viewport(), &wheel);
    QCOMPARE(f.view.zoom(), std::exp2(0.5));
    const QPointF after = f.view.mapFromLayout(under);
    // Scroll bars hold whole numbers, so the point may end up to a pixel away from the pointer.
    QVERIFY2(std::abs(after.x() - pointer.x()) <= 1 && std::abs(after.y() - pointer.y()) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(after.x()).arg(after.y())));
    // Without Ctrl the wheel scrolls.
    const int before = f.view.verticalScrollBar()->value();
    QWheelEvent scroll(pointer, f.view.viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, -120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.view.viewport(), &scroll);
    QVERIFY(f.view.verticalScrollBar()->value() > before);
    QCOMPARE(f.view.zoom(), std::exp2(0.5));
}

void TestMapView::zoomToFitShowsTheWholeMap()
{
    Fixture f(Map(200, 100));
    QVERIFY(f.exposed);
    f.view.zoomToFit();
    QApplication::processEvents(); // the scroll bars go: the map fits
    const QRectF bounds = f.document.map().boundingRect();
    const QRectF shown(f.view.mapFromLayout(bounds.topLeft()), f.view.mapFromLayout(bounds.bottomRight()));
    // Widened by a pixel on each side to allow for rounding of the scroll position.
    const QRectF port = QRectF(f.view.viewport()->rect()).adjusted(-1, -1, 1, 1);
    QVERIFY2(port.contains(shown), qPrintable(QStringLiteral("%1 %2 %3 %4").arg(shown.x())
                                                  .arg(shown.y()).arg(shown.width()).arg(shown.height())));
    // Being contained is not enough, since a far smaller map would pass too. One direction must
    // also fill the port, to within 3 pixels of the widened rectangle.
    QVERIFY(shown.width() >= port.width() - 3 || shown.height() >= port.height() - 3);
    // Hexes are under 3 pixels wide here, yet a centre rounded to a whole pixel must still lead
    // back to its own hex.
    QCOMPARE(f.view.hexAt(f.centreOf(QPoint(150, 60))), QPoint(150, 60));
}

void TestMapView::tinyHexesShowTheirColours()
{
    // Hexes under a pixel wide: drawn from the overview, each where it lies.
    Map map(400, 300);
    Cell red;
    red.fill = QColor(Qt::red);
    for (int c = 101; c <= 140; ++c) {
        for (int r = 201; r <= 240; ++r)
            map.setCell(QPoint(c, r), red);
    }
    Fixture f(map, QSize(260, 200));
    QVERIFY(f.exposed);
    f.view.zoomToFit();
    // Guards the premise of the test: a hex is 60 wide at zoom 1 and has to come out below one
    // pixel. The 400 columns are 18015 wide and the 300 rows about 15600 high, which gives roughly
    // 0.8 pixels in this view.
    QVERIFY(f.view.zoom() * 60 < 1);
    const QImage shot = f.view.viewport()->grab().toImage();
    const qreal ratio = f.view.devicePixelRatioF();
    const auto at = [&](QPoint hex) { return shot.pixelColor((QPointF(f.centreOf(hex)) * ratio).toPoint()); };
    QCOMPARE(at(QPoint(120, 220)), QColor(Qt::red));
    QCOMPARE(at(QPoint(300, 100)), map.style().hexColor);
    // Eleven columns left of the red block, about 6 pixels at this zoom, so a picture drawn in the
    // wrong place would show up here.
    QCOMPARE(at(QPoint(90, 220)), map.style().hexColor);

    // An edit shows at that zoom too (a few hexes: one pixel holds several).
    QVector<QPoint> block;
    // Seven hexes each way come to about 4 pixels, enough for the sampled pixel to lie wholly
    // inside the block and show pure blue.
    for (int c = 297; c <= 303; ++c) {
        for (int r = 97; r <= 103; ++r)
            block.append(QPoint(c, r));
    }
    f.document.fillHexes(block, Qt::blue);
    QApplication::processEvents();
    const QImage after = f.view.viewport()->grab().toImage();
    QCOMPARE(after.pixelColor((QPointF(f.centreOf(QPoint(300, 100))) * ratio).toPoint()), QColor(Qt::blue));
}

// Plain arrows and keypad digits are separate cases: the digits name directions as they lie on the
// keypad, so 7 is up and to the left and 3 down and to the right. Which row or column that leads
// to depends on whether the starting line is the shifted one.
void TestMapView::arrowKeysMoveToNeighbours_data()
{
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<Stagger>("stagger");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QPoint>("to");
    const auto flat = Orientation::FlatTop;
    const auto pointy = Orientation::PointyTop;
    const auto odd = Stagger::StaggerOdd;
    const auto even = Stagger::StaggerEven;
    // Flat-top, odd columns high: column 2 stands half a hex below 1 and 3.
    QTest::newRow("flat up") << flat << odd << QPoint(2, 2) << int(Qt::Key_Up) << false << QPoint(2, 1);
    QTest::newRow("flat down") << flat << odd << QPoint(2, 2) << int(Qt::Key_Down) << false << QPoint(2, 3);
    // A flat-top hex has no neighbour straight to its left or right but two slanting ones. The
    // arrow takes the one in the same row, which lies above from column 2 and below from column 3.
    QTest::newRow("flat left keeps the row") << flat << odd << QPoint(2, 2) << int(Qt::Key_Left) << false << QPoint(1, 2);
    QTest::newRow("flat right from high") << flat << odd << QPoint(3, 2) << int(Qt::Key_Right) << false << QPoint(4, 2);
    QTest::newRow("flat keypad 7 from low") << flat << odd << QPoint(2, 2) << int(Qt::Key_7) << true << QPoint(1, 2);
    QTest::newRow("flat keypad 7 from high") << flat << odd << QPoint(3, 2) << int(Qt::Key_7) << true << QPoint(2, 1);
    QTest::newRow("flat keypad 3 from high") << flat << odd << QPoint(3, 2) << int(Qt::Key_3) << true << QPoint(4, 2);
    QTest::newRow("flat keypad 3 from low") << flat << odd << QPoint(2, 2) << int(Qt::Key_3) << true << QPoint(3, 3);
    // With even columns high, column 3 is a low one: up and to the right stays in row 2, and down
    // and to the left goes to row 3.
    QTest::newRow("flat even keypad 9") << flat << even << QPoint(3, 2) << int(Qt::Key_9) << true << QPoint(4, 2);
    QTest::newRow("flat even keypad 1") << flat << even << QPoint(3, 2) << int(Qt::Key_1) << true << QPoint(2, 3);
    // Pointy-top, odd rows to the left: row 2 stands half a hex right.
    QTest::newRow("pointy left") << pointy << odd << QPoint(2, 2) << int(Qt::Key_Left) << false << QPoint(1, 2);
    QTest::newRow("pointy right") << pointy << odd << QPoint(2, 2) << int(Qt::Key_Right) << false << QPoint(3, 2);
    // A pointy-top hex has no neighbour straight above or below, so up and down take the one of
    // the same column number, leaning left from row 2 and right from row 3.
    QTest::newRow("pointy up keeps the column") << pointy << odd << QPoint(2, 2) << int(Qt::Key_Up) << false << QPoint(2, 1);
    QTest::newRow("pointy down keeps the column") << pointy << odd << QPoint(2, 3) << int(Qt::Key_Down) << false << QPoint(2, 4);
    QTest::newRow("pointy keypad 9 from right") << pointy << odd << QPoint(2, 2) << int(Qt::Key_9) << true << QPoint(3, 1);
    QTest::newRow("pointy keypad 7 from left") << pointy << odd << QPoint(2, 3) << int(Qt::Key_7) << true << QPoint(1, 2);
    QTest::newRow("pointy even keypad 7") << pointy << even << QPoint(2, 2) << int(Qt::Key_7) << true << QPoint(1, 1);
    QTest::newRow("pointy even keypad 4") << pointy << even << QPoint(2, 2) << int(Qt::Key_4) << true << QPoint(1, 2);
}

void TestMapView::arrowKeysMoveToNeighbours()
{
    QFETCH(Orientation, orientation);
    QFETCH(Stagger, stagger);
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(QPoint, to);
    const Map map = layoutMap(6, 6, orientation, stagger);
    // The answer is a neighbour on the screen, whatever the code's tables say.
    const QPointF step = map.layout().toPixel(to) - map.layout().toPixel(from);
    // Checks the table before the view: the centres of neighbours are 30 * sqrt(3), about 51.96,
    // apart, and the next nearest hexes are 90 away. A wrong entry fails here and not as a fault
    // of the key handling.
    QVERIFY(std::abs(std::hypot(step.x(), step.y()) - 30 * std::sqrt(3.0)) < 0.01);

    Fixture f(map);
    QVERIFY(f.exposed);
    f.view.setCurrentHex(from);
    QTest::keyClick(&f.view, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(name(f.view.currentHex()), name(to));
    // A key without Shift replaces the selection with the hex moved to.
    QCOMPARE(f.view.selection(), QSet<QPoint>{to});
}

void TestMapView::homeEndAndPageKeys()
{
    Fixture f(Map(30, 40));
    QVERIFY(f.exposed);
    f.view.setCurrentHex(QPoint(7, 9));
    QTest::keyClick(&f.view, Qt::Key_Home);
    QCOMPARE(f.view.currentHex(), QPoint(1, 9));
    QTest::keyClick(&f.view, Qt::Key_End);
    QCOMPARE(f.view.currentHex(), QPoint(30, 9));
    QTest::keyClick(&f.view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(f.view.currentHex(), QPoint(30, 40));
    QTest::keyClick(&f.view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(f.view.currentHex(), QPoint(1, 1));
    // A page is the rows the viewport shows, less one: 300 - frame over 52.
    QTest::keyClick(&f.view, Qt::Key_PageDown);
    // The move starts from row 1, so the new row less one is the number of rows moved.
    const int page = f.view.currentHex().y() - 1;
    // A port 283 pixels high, for example, holds five whole rows of 52, so the page is four and
    // one row stays in sight. The height is read from the viewport because frame and scroll bar
    // take some of the 300.
    QCOMPARE(page, int(f.view.viewport()->height() / 52.0) - 1);
    QTest::keyClick(&f.view, Qt::Key_PageUp);
    QCOMPARE(f.view.currentHex(), QPoint(1, 1));
    QTest::keyClick(&f.view, Qt::Key_Up); // off the grid: stays
    QCOMPARE(f.view.currentHex(), QPoint(1, 1));
}

void TestMapView::keysScrollTheCurrentHexIntoView()
{
    Fixture f(Map(60, 60), QSize(300, 200));
    QVERIFY(f.exposed);
    f.view.setCurrentHex(QPoint(1, 1));
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(&f.view, Qt::Key_Down);
    for (int i = 0; i < 15; ++i)
        QTest::keyClick(&f.view, Qt::Key_Right);
    // Twelve steps down and fifteen to the right from (1, 1), with the right arrow keeping the row
    // on each step.
    QCOMPARE(f.view.currentHex(), QPoint(16, 13));
    QVERIFY(f.view.verticalScrollBar()->value() > 0);
    QVERIFY(f.view.horizontalScrollBar()->value() > 0);
    // The whole hex must be visible, not just its centre, at the end of the way out and again
    // after the jump back to the first hex.
    QVERIFY(f.view.viewport()->rect().contains(f.view.hexRect(QPoint(16, 13))));
    QTest::keyClick(&f.view, Qt::Key_Home, Qt::ControlModifier);
    QVERIFY(f.view.viewport()->rect().contains(f.view.hexRect(QPoint(1, 1))));
}

void TestMapView::shiftExtendsTheSelectionCtrlClickToggles()
{
    Fixture f(Map(8, 8));
    QVERIFY(f.exposed);
    QSignalSpy changed(&f.view, &MapView::selectionChanged);
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.centreOf(QPoint(2, 2)));
    QTest::keyClick(&f.view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&f.view, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(f.view.selection(), (QSet<QPoint>{{2, 2}, {2, 3}, {2, 4}}));
    // Ctrl on a selected hex takes it out and leaves the others; the next click, on a hex not
    // selected, adds it and makes it current.
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::ControlModifier, f.centreOf(QPoint(2, 3)));
    QCOMPARE(f.view.selection(), (QSet<QPoint>{{2, 2}, {2, 4}}));
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::ControlModifier, f.centreOf(QPoint(5, 5)));
    QCOMPARE(f.view.selection(), (QSet<QPoint>{{2, 2}, {2, 4}, {5, 5}}));
    QCOMPARE(f.view.currentHex(), QPoint(5, 5));
    // The click, two extensions and two toggles are five changes. More signals are accepted, since
    // one step may report in parts.
    QVERIFY(changed.size() >= 5);

    // The highlight is drawn over the hex.
    f.view.setSelection({QPoint(3, 3)});
    const QImage shot = f.view.viewport()->grab().toImage();
    // Both samples lie at the same spot of two blank hexes in one row, so the selection is what
    // can make them differ.
    const QColor under = shot.pixelColor(f.centreOf(QPoint(3, 3)) + QPoint(0, 15));
    const QColor plain = shot.pixelColor(f.centreOf(QPoint(6, 3)) + QPoint(0, 15));
    QVERIFY(under != plain);
    f.view.clearSelection();
    QVERIFY(f.view.selection().isEmpty());
}

void TestMapView::tooltipAndAccessibleTextDescribeTheHex()
{
    Map map(8, 8);
    map.setTerrains({{QStringLiteral("Forest"), QColor(Qt::darkGreen), 2.0}});
    Cell cell;
    // An index into the terrain list, so 0 is Forest. The tooltip has to give its name, not the
    // number.
    cell.terrain = 0;
    cell.value = 42;
    map.setCell(QPoint(3, 4), cell);
    Fixture f(map);
    QVERIFY(f.exposed);

    const QPoint pos = f.centreOf(QPoint(3, 4));
    QHelpEvent help(QEvent::ToolTip, pos, f.view.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(f.view.viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().contains(QStringLiteral("Column 3, row 4")), qPrintable(QToolTip::text()));
    QVERIFY(QToolTip::text().contains(QStringLiteral("Terrain Forest")));
    QVERIFY(QToolTip::text().contains(QStringLiteral("Value 42")));
    QVERIFY(QToolTip::text().contains(QStringLiteral("Label 0304")));

    // Turned off, the same event shows nothing.
    QToolTip::hideText();
    // Waits until the first tip is gone. Were it still up, the last check would find it and blame
    // the disabled tooltips.
    QTRY_VERIFY(!QToolTip::isVisible());
    QSignalSpy toggled(&f.view, &MapView::toolTipsEnabledChanged);
    f.view.setToolTipsEnabled(false);
    QCOMPARE(toggled.size(), 1);
    QHelpEvent again(QEvent::ToolTip, pos, f.view.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(f.view.viewport(), &again);
    // That nothing appears cannot be waited for, so the test allows some time in which a tip could
    // have come up.
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&f.view);
    QVERIFY(accessible);
    // No hex is current yet, so the view gives its general name. Once one is, the name becomes
    // that hex's position and the description its contents.
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Hex map"));
    f.view.setCurrentHex(QPoint(3, 4));
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Column 3, row 4"));
    QVERIFY(accessible->text(QAccessible::Description).contains(QStringLiteral("Terrain Forest")));
}

void TestMapView::everyViewOfADocumentShowsItsEdits()
{
    MapDocument document{Map(8, 6)};
    MapView first(&document);
    MapView second(&document);
    first.resize(400, 300);
    second.resize(300, 300);
    first.show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    second.setZoom(0.5);
    const QPoint hex(4, 3);
    // Lets pending updates run before grabbing. The sample lies 10 layout units below the centre,
    // so it is scaled by the view's zoom: 10 pixels in the first view and 5 in the second.
    const auto colourAt = [&document, hex](MapView &view) {
        QApplication::processEvents();
        const QPointF centre = view.mapFromLayout(document.map().layout().toPixel(hex));
        return view.viewport()->grab().toImage().pixelColor((centre + QPointF(0, 10 * view.zoom())).toPoint());
    };
    const QColor before = colourAt(first);
    QVERIFY(colourAt(second) != QColor(Qt::red));
    document.setFill(hex, Qt::red);
    QCOMPARE(colourAt(first), QColor(Qt::red));
    QCOMPARE(colourAt(second), QColor(Qt::red));
    // The undo goes through the document and not through a view, and must still bring back the old
    // colour in the picture.
    document.undoStack()->undo();
    QCOMPARE(colourAt(first), before);
}

void TestMapView::zoomOneIsTheClassicPicture()
{
    Map map(5, 4);
    MapStyle style = map.style();
    style.showLabels = true;
    map.setStyle(style);
    Cell cell;
    cell.fill = QColor(200, 120, 40);
    map.setCell(QPoint(2, 2), cell);
    Fixture f(map, QSize(400, 300));
    QVERIFY(f.exposed);
    if (f.view.devicePixelRatioF() != 1.0)
        QSKIP("the classic pixels are compared at a device pixel ratio of 1");
    QCOMPARE(f.view.effectiveLook(), RenderLook::Classic);
    const QRectF bounds = map.boundingRect();
    RenderOptions options;
    options.look = RenderLook::Classic;
    // The reference is drawn by the renderer alone, over the map's exact bounds and without a
    // view, so the comparison covers the view's own placing and tiling.
    const QImage expected = MapRenderer().renderImage(map, bounds, 1.0, options)
                                .convertToFormat(QImage::Format_RGB32);
    // The map, about 240 by 234, is smaller than the view. The shot is cut to where the map's
    // corner lies before the two pictures are compared.
    const QPoint topLeft = f.view.mapFromLayout(bounds.topLeft()).toPoint();
    const QImage shot = f.view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32)
                            .copy(QRect(topLeft, expected.size()));
    QCOMPARE(shot, expected);
}

void TestMapView::middleButtonDragPans()
{
    Fixture f(Map(60, 60));
    QVERIFY(f.exposed);
    const QPoint start = f.view.viewport()->rect().center();
    const QPointF under = f.view.mapToLayout(start);
    QTest::mousePress(f.view.viewport(), Qt::MiddleButton, Qt::NoModifier, start);
    // For a move, the button that changed is none, and the middle one is given as held. The pan
    // depends on this second state.
    QMouseEvent move(QEvent::MouseMove, start - QPoint(50, 40), f.view.viewport()->mapToGlobal(start - QPoint(50, 40)),
                     Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(f.view.viewport(), &move);
    QTest::mouseRelease(f.view.viewport(), Qt::MiddleButton, Qt::NoModifier, start - QPoint(50, 40));
    // The point that was under the pointer moved with it.
    const QPointF after = f.view.mapFromLayout(under);
    // Dragging up and to the left scrolls towards higher values, which works from the starting
    // position at the map's first corner; 60 by 60 hexes leave ample room there.
    QVERIFY(std::abs(after.x() - (start.x() - 50)) <= 1);
    QVERIFY(std::abs(after.y() - (start.y() - 40)) <= 1);
}

void TestMapView::sizeHintsFollowTheMap()
{
    MapDocument small{Map(3, 2)};
    MapView view(&small);
    const QSize hint = view.sizeHint();
    const QRectF bounds = small.map().boundingRect();
    // The map is about 150 wide. The hint must hold all of it plus the frame on both sides, with
    // up to 2 pixels to spare for rounding.
    QVERIFY(hint.width() >= bounds.width() && hint.width() <= bounds.width() + 2 * view.frameWidth() + 2);
    QVERIFY(view.minimumSizeHint().width() <= hint.width());
    MapDocument big{Map(300, 300)};
    view.setDocument(&big);
    // This map is over 13000 pixels wide, so the hint has to stop at 800 and the frame.
    QVERIFY(view.sizeHint().width() <= 800 + 2 * view.frameWidth());

    // In a splitter it takes the room it is given, not its map's size.
    QSplitter splitter;
    // The splitter is its parent and deletes it. The document is declared before the splitter and
    // so outlives the view.
    auto *inSplitter = new MapView(&big, &splitter);
    splitter.addWidget(new QWidget);
    splitter.resize(500, 300);
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    QVERIFY(inSplitter->width() < 500);
    // A range above zero shows that the view scrolls over its map in the narrow space and did not
    // force the splitter wider.
    QVERIFY(inSplitter->horizontalScrollBar()->maximum() > 0);
}

void TestMapView::deletedDocumentLeavesAnEmptyView()
{
    // On the heap so that it can be deleted while the view lives on.
    auto *document = new MapDocument(Map(8, 8));
    MapView view(document);
    view.setCurrentHex(QPoint(2, 2));
    // Made after the current hex is set, so the one signal counted is that of losing it when the
    // document goes.
    QSignalSpy current(&view, &MapView::currentHexChanged);
    delete document;
    QCOMPARE(view.document(), nullptr);
    QCOMPARE(view.currentHex(), QPoint());
    QCOMPARE(current.size(), 1);
    // Without a document there is no grid, so a position on the view leads to no hex.
    QCOMPARE(view.hexAt(QPoint(10, 10)), QPoint());
    view.grab(); // paints without a document
}

QTEST_MAIN(TestMapView)
#include "tst_mapview.moc"
