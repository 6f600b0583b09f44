// SPDX-License-Identifier: MIT
// What the editor shows of a map, through its real window: the numbers new
// maps give their hexes and the read-outs that keep them beside a typed
// name, the zoom steps and their read-out, the docks and the New Map
// dialog's words and memory.

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QUndoStack>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTableWidget>

#include "editorcanvas.h"
#include "editorwindow.h"
#include "editortestsupport.h"
#include "hexmap/mapdocument.h"
#include "hexstatusbar.h"
#include "hexmap/hexalgorithms.h"
#include "labeltool.h"
#include "minimapdock.h"
#include "newmapdialog.h"
#include "newmapstyle.h"
#include "styledock.h"
#include "terraindock.h"
#include "toolset.h"

using namespace HexMap;
using namespace HexMap::Editor;
using namespace EditorTest;

// The tests compare what the window says or draws with the document or the layout behind it. Those
// that need a window open their own. What the New Map dialog remembers is the exception that
// outlasts a window, and one test relies on that.
class TestEditorLooks : public QObject
{
    Q_OBJECT

private slots:
    void labelFormatFollowsTheGrid_data();
    void labelFormatFollowsTheGrid();
    void newMapsNumberTheirHexesOneWay();
    void typedNameKeepsTheNumberInView();
    void styleDockNamesAFontSizedInPixels();
    void styleDockLaysOutNumbersAndNames();
    void zoomStepsFromFitAndItsReadOut();
    void staggerIsSaidInTheOrientationsWords();
    void newMapDialogRemembersTheLastValues();
    void overviewShowsTheBackgroundPicture();
    void terrainNamesAreNotCutShort();
    void fastDiagonalRiverLeavesNoGap();
};

// Each number is padded to the digits of the largest one on its side, with two as the least. A dot
// parts them as soon as either side needs more than two.
void TestEditorLooks::labelFormatFollowsTheGrid_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("format");
    QTest::newRow("small map keeps the classic numbers") << 30 << 20 << "{col:02}{row:02}";
    QTest::newRow("fewer than ten still two digits") << 5 << 9 << "{col:02}{row:02}";
    // 99 is the last size that fits two digits, so this row holds the limit from below.
    QTest::newRow("99 x 99 the last without a dot") << 99 << 99 << "{col:02}{row:02}";
    // The two sides are padded apart from each other: 150 needs three digits and 80 still two.
    QTest::newRow("wide map") << 150 << 80 << "{col:03}.{row:02}";
    // 100 rows are the first to need a third digit, which brings in the dot although the columns
    // keep two.
    QTest::newRow("tall map") << 40 << 100 << "{col:02}.{row:03}";
    QTest::newRow("2000 x 2000") << 2000 << 2000 << "{col:04}.{row:04}";
    QTest::newRow("largest the dialog offers") << 10000 << 10000 << "{col:05}.{row:05}";
}

void TestEditorLooks::labelFormatFollowsTheGrid()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QString, format);
    QCOMPARE(labelFormatForGrid(columns, rows), format);
}

// Goes through the real menu action and dialog, once for a large map and once for a small one, to
// see that the format reaches the new map's style.
void TestEditorLooks::newMapsNumberTheirHexesOneWay()
{
    auto window = openWindow();
    QVERIFY(window);
    // File > New Map as a user fills it in: 2000 x 2000.
    ModalAnswer answer([](QWidget *modal) {
        modal->findChild<QSpinBox *>(QStringLiteral("columns"))->setValue(2000);
        modal->findChild<QSpinBox *>(QStringLiteral("rows"))->setValue(2000);
        static_cast<QDialog *>(modal)->accept();
    });
    // The dialog runs inside this call, so the answer has to be in place before it.
    window->action(QStringLiteral("newMap"))->trigger();
    QVERIFY(answer.answered());
    const Map &map = window->document()->map();
    QCOMPARE(map.columns(), 2000);
    QCOMPARE(map.style().labelFormat, QStringLiteral("{col:04}.{row:04}"));
    QCOMPARE(map.labelText({1099, 1045}), QStringLiteral("1099.1045"));
    // The padding is what keeps the columns apart: 109 and 1099 come out with the same width.
    QCOMPARE(map.labelText({109, 1}), QStringLiteral("0109.0001"));
    QCOMPARE(map.labelText({2000, 2000}), QStringLiteral("2000.2000"));

    // A small one keeps the numbers maps have always had.
    ModalAnswer small([](QWidget *modal) {
        modal->findChild<QSpinBox *>(QStringLiteral("columns"))->setValue(30);
        modal->findChild<QSpinBox *>(QStringLiteral("rows"))->setValue(20);
        static_cast<QDialog *>(modal)->accept();
    });
    window->action(QStringLiteral("newMap"))->trigger();
    QVERIFY(small.answered());
    // Column 3 and row 12, two digits each and no dot.
    QCOMPARE(window->document()->map().labelText({3, 12}), QStringLiteral("0312"));
}

// Types a name over a hex and then looks for its number in the status bar and the tooltip, where
// it has to be found still.
void TestEditorLooks::typedNameKeepsTheNumberInView()
{
    auto window = openWindow();
    QVERIFY(window);
    key(*window, Qt::Key_L);
    click(*window, {4, 4});
    auto *tool = qobject_cast<LabelTool *>(window->tools()->current());
    // The editor is there once the click has opened it. Both pointers are checked first, as the
    // keys go straight to it.
    QVERIFY(tool && tool->editor());
    QTest::keyClicks(tool->editor(), QStringLiteral("Castle Keep"));
    QTest::keyClick(tool->editor(), Qt::Key_Return);
    // From here on the label text is the typed name, so the read-outs cannot take the number from
    // it.
    QCOMPARE(window->document()->map().labelText({4, 4}), QStringLiteral("Castle Keep"));

    QTest::mouseMove(window->canvas()->viewport(), at(*window, {4, 4}));
    // Lets the pointer's move be handled before the status bar is read.
    QApplication::processEvents();
    const QString status = window->hexStatusBar()->hexText();
    QVERIFY2(status.startsWith(QStringLiteral("Hex 4, 4 (0404): ")), qPrintable(status));
    QVERIFY2(status.contains(QStringLiteral("name \"Castle Keep\"")), qPrintable(status));

    // The tooltip the pointer raises over the hex.
    QWidget *viewport = window->canvas()->viewport();
    const QPoint point = at(*window, {4, 4});
    QHelpEvent help(QEvent::ToolTip, point, viewport->mapToGlobal(point));
    // Sent by hand, because a tooltip raised by hovering waits for a timer.
    QApplication::sendEvent(viewport, &help);
    const QString tip = QToolTip::text();
    QVERIFY2(tip.contains(QStringLiteral("Label 0404")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("Name Castle Keep")), qPrintable(tip));
    // The tooltip is shared by the whole application, so it is put away before the next test.
    QToolTip::hideText();
}

void TestEditorLooks::styleDockNamesAFontSizedInPixels()
{
    // New maps size their label font in pixels.
    auto window = openWindow();
    QVERIFY(window);
    auto *dock = window->findChild<StyleDock *>();
    QVERIFY(dock);
    MapStyle style = window->document()->map().style();
    style.labelFont = QFont(QStringLiteral("DejaVu Sans"));
    // A font sized in pixels reports its point size as -1, so the dock has to ask for the size in
    // the unit that was set.
    style.labelFont.setPixelSize(12);
    window->document()->setStyle(style);
    QCOMPARE(dock->fontText(), QStringLiteral("DejaVu Sans, 12 px"));
    // Setting a point size does away with the pixel size, so the same font now has to read in
    // points, fraction included.
    style.labelFont.setPointSizeF(9.5);
    window->document()->setStyle(style);
    QCOMPARE(dock->fontText(), QStringLiteral("DejaVu Sans, 9.5 pt"));
}

// Starts from the style of a new map, changes three controls in turn and expects three undo steps.
void TestEditorLooks::styleDockLaysOutNumbersAndNames()
{
    // New maps fit numbers and names to their hexes; the dock shows that and
    // changes it, each change one step to undo.
    const MapStyle fresh = newMapStyle(30, 20, 30);
    QCOMPARE(fresh.labelLayout, MapStyle::LabelLayout::NumberAndName);
    QCOMPARE(fresh.labelContrast, MapStyle::LabelContrast::AutoColor);
    Map map = smallMap();
    // The small map takes the fresh style before the window opens, so that setting it is not among
    // the steps counted.
    map.setStyle(fresh);
    auto window = openWindow(map);
    QVERIFY(window);
    auto *layout = window->findChild<QComboBox *>(QStringLiteral("labelLayout"));
    auto *contrast = window->findChild<QComboBox *>(QStringLiteral("labelContrast"));
    auto *scale = window->findChild<QSpinBox *>(QStringLiteral("minimumNameScale"));
    QVERIFY(layout && contrast && scale);
    QCOMPARE(layout->currentText(), QStringLiteral("Number and name"));
    QCOMPARE(contrast->currentText(), QStringLiteral("Automatic colour"));
    // The box shows the scale in percent, while the style keeps a fraction: 45 is stored as 0.45
    // below.
    QCOMPARE(scale->value(), 60);
    const int steps = window->document()->undoStack()->count();
    contrast->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which tells a user's choice from a
    // change made by the program. It is sent by hand, and likewise editingFinished for the spin
    // box.
    emit contrast->activated(1);
    QCOMPARE(window->document()->map().style().labelContrast, MapStyle::LabelContrast::Halo);
    scale->setValue(45);
    emit scale->editingFinished();
    QCOMPARE(window->document()->map().style().minimumNameScale, 0.45);
    layout->setCurrentIndex(0);
    emit layout->activated(0);
    QCOMPARE(window->document()->map().style().labelLayout, MapStyle::LabelLayout::Classic);
    // The settings of fitted labels mean nothing to the one label a hex.
    QVERIFY(!contrast->isEnabled());
    QVERIFY(!scale->isEnabled());
    // The contrast, the scale and the layout, one step each.
    QCOMPARE(window->document()->undoStack()->count(), steps + 3);
    window->document()->undoStack()->undo();
    // Undoing the layout brings the controls back too: Number and name is chosen again and the
    // contrast can be used.
    QCOMPARE(layout->currentIndex(), 1);
    QVERIFY(contrast->isEnabled());
}

// The fitted zoom is seldom a round step, so this checks that the first step away from it is large
// enough to be seen, in both directions.
void TestEditorLooks::zoomStepsFromFitAndItsReadOut()
{
    auto window = openWindow(smallMap(30, 20));
    QVERIFY(window);
    EditorCanvas *canvas = window->canvas();
    window->action(QStringLiteral("zoomToFit"))->trigger();
    const qreal fit = canvas->zoom();
    window->action(QStringLiteral("zoomIn"))->trigger();
    qInfo("fit %.1f%%, Zoom In %.1f%%", fit * 100, canvas->zoom() * 100);
    // The zoom has to grow by more than 2 to the power of 0.125, about 9 percent. A jump to a step
    // just beyond the fit would fall short of that.
    QVERIFY2(canvas->zoom() / fit > std::exp2(0.125), qPrintable(QString::number(canvas->zoom() / fit)));
    window->action(QStringLiteral("zoomToFit"))->trigger();
    window->action(QStringLiteral("zoomOut"))->trigger();
    window->action(QStringLiteral("zoomOut"))->trigger();
    qInfo("Zoom Out twice from fit: %.1f%%", canvas->zoom() * 100);
    // Two steps out have to shrink it by more than 2 to the power of 0.375, about a factor of 1.3.
    QVERIFY(canvas->zoom() < fit / std::exp2(0.375));

    // A 2000 x 2000 map fitted reads its true zoom, not "1%".
    auto large = openWindow(Map(2000, 2000, HexLayout::regular(Orientation::FlatTop, Stagger::StaggerOdd, 30)));
    QVERIFY(large);
    large->action(QStringLiteral("zoomToFit"))->trigger();
    const qreal zoom = large->canvas()->zoom();
    const QString text = large->hexStatusBar()->zoomText();
    qInfo("2000 x 2000 fitted at %.3f%%: \"%s\"", zoom * 100, qPrintable(text));
    // Makes sure that the fitted zoom is below one percent, where whole percents would be too
    // coarse.
    QVERIFY(zoom < 0.0095);
    // Two significant digits, not two decimals: a zoom of 0.712 percent reads as 0.71.
    QCOMPARE(text, QStringLiteral("Zoom %1%").arg(zoom * 100, 0, 'g', 2));
    QCOMPARE(HexStatusBar::zoomPercent(0.007), QStringLiteral("0.7"));
    QCOMPARE(HexStatusBar::zoomPercent(0.7071), QStringLiteral("71"));
    // Trailing zeros are dropped, so this is 5 and not 5.0.
    QCOMPARE(HexStatusBar::zoomPercent(0.05), QStringLiteral("5"));
}

// Works the words out again from the layout's own pixel positions for all four pairs of
// orientation and stagger, so a mix-up of odd and even cannot hide in both.
void TestEditorLooks::staggerIsSaidInTheOrientationsWords()
{
    // The words say what the layout does: which lines stand higher
    // (flat-top columns) or further left (pointy-top rows).
    for (const Orientation orientation : {Orientation::FlatTop, Orientation::PointyTop}) {
        for (const Stagger stagger : {Stagger::StaggerOdd, Stagger::StaggerEven}) {
            const HexLayout layout = HexLayout::regular(orientation, stagger, 30);
            const QString words = NewMapDialog::staggerName(orientation, stagger);
            if (orientation == Orientation::FlatTop) {
                // Pixels count downwards, so the smaller y stands higher. Columns 1 and 2 are
                // compared within the same row.
                const bool oddHigher = layout.toPixel(QPoint(1, 1)).y() < layout.toPixel(QPoint(2, 1)).y();
                QCOMPARE(words, oddHigher ? QStringLiteral("Odd columns raised") : QStringLiteral("Even columns raised"));
            } else {
                // With pointy tops it is the rows that shift, so rows 1 and 2 are compared within
                // one column, by x.
                const bool oddLeft = layout.toPixel(QPoint(1, 1)).x() < layout.toPixel(QPoint(1, 2)).x();
                QCOMPARE(words, oddLeft ? QStringLiteral("Odd rows to the left") : QStringLiteral("Even rows to the left"));
            }
        }
    }
    // The dialog offers them as the orientation is chosen.
    NewMapDialog dialog;
    auto *orientation = dialog.findChild<QComboBox *>(QStringLiteral("orientation"));
    auto *stagger = dialog.findChild<QComboBox *>(QStringLiteral("stagger"));
    // Choosing the orientation is expected to put new words into the stagger box, which the two
    // checks below read.
    orientation->setCurrentIndex(orientation->findData(int(Orientation::PointyTop)));
    QVERIFY2(stagger->itemText(0).contains(QStringLiteral("rows")), qPrintable(stagger->itemText(0)));
    QVERIFY(!stagger->itemText(0).contains(QStringLiteral("raised")));
}

void TestEditorLooks::newMapDialogRemembersTheLastValues()
{
    auto window = openWindow();
    QVERIFY(window);
    ModalAnswer first([](QWidget *modal) {
        modal->findChild<QSpinBox *>(QStringLiteral("columns"))->setValue(48);
        modal->findChild<QSpinBox *>(QStringLiteral("rows"))->setValue(36);
        auto *orientation = modal->findChild<QComboBox *>(QStringLiteral("orientation"));
        orientation->setCurrentIndex(orientation->findData(int(Orientation::PointyTop)));
        auto *stagger = modal->findChild<QComboBox *>(QStringLiteral("stagger"));
        stagger->setCurrentIndex(stagger->findData(int(Stagger::StaggerEven)));
        // 22.5 has an exact binary form, so it can be compared as it is after being stored and
        // read back.
        modal->findChild<QDoubleSpinBox *>(QStringLiteral("hexRadius"))->setValue(22.5);
        static_cast<QDialog *>(modal)->accept();
    });
    window->action(QStringLiteral("newMap"))->trigger();
    QVERIFY(first.answered());
    // The next time, in a new window, the dialog starts from them.
    auto again = openWindow();
    QVERIFY(again);
    // Values that differ from those expected, so an answer that never ran cannot pass for a dialog
    // that remembered.
    int columns = 0, rows = 0, orientation = -1, stagger = -1;
    double radius = 0;
    ModalAnswer second([&](QWidget *modal) {
        columns = modal->findChild<QSpinBox *>(QStringLiteral("columns"))->value();
        rows = modal->findChild<QSpinBox *>(QStringLiteral("rows"))->value();
        orientation = modal->findChild<QComboBox *>(QStringLiteral("orientation"))->currentData().toInt();
        stagger = modal->findChild<QComboBox *>(QStringLiteral("stagger"))->currentData().toInt();
        radius = modal->findChild<QDoubleSpinBox *>(QStringLiteral("hexRadius"))->value();
        // Cancelled, since this time the dialog is just read.
        static_cast<QDialog *>(modal)->reject();
    });
    again->action(QStringLiteral("newMap"))->trigger();
    QVERIFY(second.answered());
    QCOMPARE(columns, 48);
    QCOMPARE(rows, 36);
    QCOMPARE(orientation, int(Orientation::PointyTop));
    QCOMPARE(stagger, int(Stagger::StaggerEven));
    QCOMPARE(radius, 22.5);
}

void TestEditorLooks::overviewShowsTheBackgroundPicture()
{
    // A picture under a grid of see-through hexes, as traced maps have it:
    // the overview shows the picture, and a painted hex over it.
    QTemporaryDir dir;
    Map map = smallMap(20, 10);
    MapStyle style = map.style();
    // An alpha of 0 lets whatever lies under the hexes show through.
    style.hexColor = QColor(0, 0, 0, 0);
    map.setStyle(style);
    map.setCell({5, 5}, Cell{QColor(Qt::red)});
    // As large as the map's own bounds, so the picture lies under every hex, whichever one is
    // sampled.
    QImage scan(map.boundingRect().size().toSize(), QImage::Format_RGB32);
    scan.fill(QColor(20, 120, 200));
    const QString file = dir.filePath(QStringLiteral("blue.png"));
    QVERIFY(scan.save(file));
    auto window = openWindow(map);
    QVERIFY(window);
    window->setPicture(file);
    MiniMap *miniMap = window->findChild<MiniMap *>();
    QVERIFY(miniMap);
    // Called directly so that the overview is up to date before it is grabbed.
    miniMap->rebuild();
    const QImage shown = miniMap->grab().toImage();
    const QRectF area = miniMap->mapRect();
    // Takes the hex's centre as a fraction of the map's bounds and finds the same fraction of the
    // area the overview draws in. A centre halfway across the map is read halfway across that
    // area.
    const auto colourAt = [&](QPoint hex) {
        const QRectF bounds = window->document()->map().boundingRect();
        const QPointF centre = window->document()->map().layout().toPixel(hex);
        const QPointF at(area.left() + (centre.x() - bounds.left()) / bounds.width() * area.width(),
                         area.top() + (centre.y() - bounds.top()) / bounds.height() * area.height());
        // The grabbed image counts in device pixels and the point in widget units: at a ratio of
        // 2, the point (10, 10) is read from pixel (20, 20).
        return shown.pixelColor(at.toPoint() * shown.devicePixelRatio());
    };
    // (12, 3) is unpainted and has to show the picture, while the fill on (5, 5) has to lie over
    // it.
    QCOMPARE(colourAt({12, 3}), QColor(20, 120, 200));
    QCOMPARE(colourAt({5, 5}), QColor(Qt::red));
}

void TestEditorLooks::terrainNamesAreNotCutShort()
{
    auto window = openWindow();
    QVERIFY(window);
    auto *dock = window->findChild<TerrainDock *>();
    // The columns get their real widths in a dock that is shown, so its being visible is a
    // condition for the measuring below.
    QVERIFY(dock && dock->isVisible());
    QTableWidget *table = dock->table();
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem *name = table->item(row, 0);
        const int needed = table->fontMetrics().horizontalAdvance(name->text());
        // The 6 pixels on top of the text's width leave room for the cell's own margins.
        QVERIFY2(table->visualItemRect(name).width() >= needed + 6,
                 qPrintable(QStringLiteral("%1: %2 px for %3").arg(name->text())
                                .arg(table->visualItemRect(name).width()).arg(needed)));
    }
}

void TestEditorLooks::fastDiagonalRiverLeavesNoGap()
{
    // A river drawn from the bottom right corner side of (3, 3) down to the
    // right in one quick move: only two pointer events, far apart.
    auto window = openWindow();
    QVERIFY(window);
    const Map &map = window->document()->map();
    key(*window, Qt::Key_R);
    const HexLayout layout = map.layout();
    // A point 45 percent of the way to the neighbour's centre. The shared side lies at 50 percent,
    // so the pointer is still in the hex itself but closest to the side meant.
    const auto nearSide = [&](QPoint hex, int direction) {
        const QPointF centre = layout.toPixel(hex);
        // The step to a neighbour is added in the grid's hex coordinates, as in columns and rows
        // it would depend on the stagger.
        const QPointF neighbour = layout.toPixel(map.grid().toHex(hex) + hexDirection(direction));
        return window->canvas()->mapFromLayout(centre * 0.55 + neighbour * 0.45).toPoint();
    };
    drag(*window, {nearSide({3, 3}, 2), nearSide({6, 5}, 2)});
    // The sides set make one line: every side but the two ends touches a
    // side at each of its corners.
    QVector<std::pair<QPointF, QPointF>> sides;
    map.forEachCell([&](QPoint hex, const Cell &cell) {
        const QPolygonF corners = layout.corners(hex);
        for (int direction = 0; direction < 6; ++direction) {
            // The rivers of a cell are a set of bits, one for each side.
            if (!(cell.rivers & hexSide(direction)))
                continue;
            const QPointF centre = layout.toPixel(hex);
            const QPointF towards = layout.toPixel(map.grid().toHex(hex) + hexDirection(direction));
            // The two corners nearest the neighbour's centre.
            QVector<QPointF> ends(corners.begin(), corners.end());
            // Sorted by distance to the neighbour's centre, the first two corners are the ends of
            // the side the two hexes share.
            std::sort(ends.begin(), ends.end(), [&](QPointF a, QPointF b) {
                return QLineF(a, towards).length() < QLineF(b, towards).length();
            });
            Q_UNUSED(centre);
            sides.append({ends[0], ends[1]});
        }
    });
    // Each side appears from both hexes: count corners over unique sides.
    QMap<std::pair<qint64, qint64>, int> cornerUse;
    QSet<std::pair<std::pair<qint64, qint64>, std::pair<qint64, qint64>>> unique;
    // The same corner worked out from different hexes can differ in its last digits. Rounding to
    // eighths of a unit makes them one: 9.99 and 10.01 both give 80.
    const auto key = [](QPointF p) { return std::pair<qint64, qint64>(std::llround(p.x() * 8), std::llround(p.y() * 8)); };
    for (const auto &[a, b] : sides) {
        auto ka = key(a), kb = key(b);
        // The ends are put in a fixed order, so a side gives the same pair from whichever hex it
        // was collected.
        if (kb < ka)
            std::swap(ka, kb);
        // Without this a side found from both hexes would count twice, and its loose end would
        // look like a joined corner.
        if (unique.contains({ka, kb}))
            continue;
        unique.insert({ka, kb});
        ++cornerUse[ka];
        ++cornerUse[kb];
    }
    // In an unbroken line each inner corner is used by two sides and the two ends by one. A gap
    // would add two more loose ends and make it four.
    int ends = 0;
    for (const int uses : cornerUse)
        ends += uses == 1;
    qInfo("%lld sides set, %d loose ends", qlonglong(unique.size()), ends);
    // A lone side would have two loose ends as well, so the line also has to be long enough to
    // have been filled in between the two events.
    QVERIFY(unique.size() >= 4);
    QCOMPARE(ends, 2);
}

HEXMAP_EDITOR_TEST_MAIN(TestEditorLooks)

#include "tst_editorlooks.moc"
