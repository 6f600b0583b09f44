// SPDX-License-Identifier: MIT
// The mouse read-out under "Mouse Position" and the hex clicks with their
// distance read-out, on the default 8 x 8 map of radius 30, through the
// real window and its colour dialog.

#include <QColorDialog>
#include <QTest>

#include <hexmap/colors.h>

#include "demowindow.h"
#include "modalanswer.h"

namespace {

// Converted from the map's own colour type so that it can be compared with QImage::pixelColor(),
// which returns a QColor.
const QColor kGray = HexMap::ToQColor(HexMap::clGray);

// Presses on the map and answers the colour dialog if one opens.
bool PressAnswering(const DemoWindow &window, QPoint at, const ModalAnswer::Answer &answer)
{
    // The answer has to be in place before the press, because a modal dialog would keep Press()
    // from returning until it is closed. If none opens, Answered() gives false, and callers use
    // that as proof that no dialog appeared.
    ModalAnswer answering(answer);
    window.Press(at.x(), at.y());
    return answering.Answered();
}

} // namespace

// Checks what the labels say after a move or a press, and what a press does to the map image. Qt
// Test runs readout() and press() once per row of the _data() slot with the same name, and each
// run builds its own DemoWindow, so no format, colour or label text carries over. RadioButton2
// switches to pixel positions; Label1 shows the distance counted from hex (1,1).
class TestMouseReadout : public QObject
{
    Q_OBJECT

private slots:
    void readout_data();
    void readout();
    void notUsedStaysUntilNextPress();
    void negativePositionsWhileDragging();
    void press_data();
    void press();
    void pressInPictureMode();
    void pressInXYFormat();
};

void TestMouseReadout::readout_data()
{
    QTest::addColumn<bool>("columnRowFormat");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<bool>("distanceEnabled");

    QTest::newRow("hex (1,1)") << true << QPoint(30, 26) << "Col: 1" << "Row: 1"
                               << "Click on a Hex!" << true;
    // The point lies in the bounding box of hex (1,1) but outside its slanted edge. Column 0 and
    // row 0 are how the read-out says that no hex was hit.
    QTest::newRow("no hex at (0,0)") << true << QPoint(0, 0) << "Col: 0" << "Row: 0"
                                     << "Click on a Hex!" << true;
    QTest::newRow("hex (8,8)") << true << QPoint(345, 416) << "Col: 8" << "Row: 8"
                               << "Click on a Hex!" << true;
    // Column 9 would start at 383: past the last column.
    QTest::newRow("beyond the last column") << true << QPoint(400, 30) << "Col: 0" << "Row: 0"
                                            << "Click on a Hex!" << true;
    QTest::newRow("pixels") << false << QPoint(100, 200) << "X: 100" << "Y: 200" << "Not Used"
                            << false;
    QTest::newRow("pixel origin") << false << QPoint(0, 0) << "X: 0" << "Y: 0" << "Not Used"
                                  << false;
}

void TestMouseReadout::readout()
{
    QFETCH(bool, columnRowFormat);
    QFETCH(QPoint, at);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, distance);
    QFETCH(bool, distanceEnabled);

    DemoWindow window;
    Ui::TForm1 &ui = window.Ui();
    if (!columnRowFormat)
        QTest::mouseClick(ui.RadioButton2, Qt::LeftButton);
    QCOMPARE(ui.RadioButton2->isChecked(), !columnRowFormat);

    window.Move(at.x(), at.y());

    // In spite of the label names, XorRow_lbl carries the column and YorCol_lbl the row in the
    // column and row format.
    QCOMPARE(ui.XorRow_lbl->text(), first);
    QCOMPARE(ui.YorCol_lbl->text(), second);
    // The position labels grow to show their whole text.
    QVERIFY(ui.XorRow_lbl->width() >= ui.XorRow_lbl->sizeHint().width());
    QVERIFY(ui.YorCol_lbl->width() >= ui.YorCol_lbl->sizeHint().width());
    QCOMPARE(ui.Label1->text(), distance);
    QCOMPARE(ui.Label1->isEnabled(), distanceEnabled);
}

void TestMouseReadout::notUsedStaysUntilNextPress()
{
    DemoWindow window;
    Ui::TForm1 &ui = window.Ui();
    QTest::mouseClick(ui.RadioButton2, Qt::LeftButton);
    window.Move(100, 200);
    // Going back to the column and row format does not restore the prompt: the next move enables
    // Label1 but leaves its text, and only a press replaces it. Hex (1,1) then gives 0, even with
    // the dialog cancelled.
    QTest::mouseClick(ui.RadioButton1, Qt::LeftButton);

    window.Move(30, 26);
    QCOMPARE(ui.XorRow_lbl->text(), QStringLiteral("Col: 1"));
    QCOMPARE(ui.Label1->text(), QStringLiteral("Not Used"));
    QVERIFY(ui.Label1->isEnabled());

    QVERIFY(PressAnswering(window, {30, 26}, ModalAnswer::Cancel()));
    QCOMPARE(ui.Label1->text(), QStringLiteral("0"));
}

void TestMouseReadout::negativePositionsWhileDragging()
{
    DemoWindow window;
    Ui::TForm1 &ui = window.Ui();
    QTest::mouseClick(ui.RadioButton2, Qt::LeftButton);
    // The press at (0, 0) is off the grid, so no dialog takes the mouse;
    // the map keeps it while the button is held.
    window.Hold(0, 0);
    QCOMPARE(ui.Label1->text(), QStringLiteral("Out of Range"));
    window.Drag(-5, -7);
    QCOMPARE(ui.XorRow_lbl->text(), QStringLiteral("X: -5"));
    QCOMPARE(ui.YorCol_lbl->text(), QStringLiteral("Y: -7"));
    window.Release(-5, -7);
}

void TestMouseReadout::press_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("gridVisible");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("dialogOpens");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("distance");

    // Hex (8,8) is centred at 30 + 7 * 45 = 345 and 26 + 7 * 52 + 26 = 416, the last 26 because
    // even columns sit half a hex lower. Seven steps across the columns also gain 3.5 of the 7.5
    // rows down, and four steps straight down make 11.
    QTest::newRow("far corner (8,8)") << QPoint(345, 416) << true << true << true << true << "11";
    QTest::newRow("home hex (1,1)") << QPoint(30, 26) << true << true << true << true << "0";
    // The centre of (4,4) is (165, 208), so this press lands 5 pixels right of it and 8 above. The
    // fill is still looked for at the centre.
    QTest::newRow("(4,4) off centre") << QPoint(170, 200) << true << true << true << true << "5";
    QTest::newRow("cancelled") << QPoint(345, 416) << true << false << true << false << "11";
    QTest::newRow("off the grid") << QPoint(0, 0) << true << true << false << false
                                  << "Out of Range";
    QTest::newRow("beyond the last column") << QPoint(400, 30) << true << true << false << false
                                            << "Out of Range";
    // A hidden grid still answers the press with the dialog and the distance, but the confirmed
    // colour must not show in the image.
    QTest::newRow("grid hidden") << QPoint(30, 26) << false << true << true << false << "0";
}

void TestMouseReadout::press()
{
    QFETCH(QPoint, at);
    QFETCH(bool, gridVisible);
    QFETCH(bool, confirm);
    QFETCH(bool, dialogOpens);
    QFETCH(bool, filled);
    QFETCH(QString, distance);

    DemoWindow window;
    HexMap::THexMap &map = window.Map();
    if (!gridVisible)
        QTest::mouseClick(window.Ui().CheckBox3, Qt::LeftButton);
    QCOMPARE(map.MapGridOn(), gridVisible);
    // Taken after the grid switch, so that a later difference can only come from the press.
    const QImage before = map.MapImage();
    const HexMap::TPoint hex = map.ConvertPoint({at.x(), at.y()}, HexMap::hcPixelToHex);
    // Pixel to hex and back to pixel gives the centre of the pressed hex, where the fill is
    // sampled. The hex above is 52 pixels higher, a full hex height, and row 1 has none to
    // compare.
    const HexMap::TPoint centre = map.ConvertPoint(hex, HexMap::hcHexToPixel);

    const bool opened = PressAnswering(
        window, at, confirm ? ModalAnswer::ChooseColor(Qt::red) : ModalAnswer::Cancel());

    QCOMPARE(opened, dialogOpens);
    QCOMPARE(window.Ui().Label1->text(), distance);
    if (filled) {
        QCOMPARE(map.MapImage().pixelColor(centre.X, centre.Y), QColor(Qt::red));
        // The neighbour above (same column, one row up) keeps its colour.
        if (hex.Y > 1)
            QCOMPARE(map.MapImage().pixelColor(centre.X, centre.Y - 52), kGray);
    } else {
        QCOMPARE(map.MapImage(), before);
    }
    QVERIFY(window.Errors().isEmpty());
}

void TestMouseReadout::pressInPictureMode()
{
    DemoWindow window;
    window.WritePicture(QStringLiteral("Rome.bmp"), 640, 480);
    {
        // The inner scope ends this answer before PressAnswering() sets up its own. Cancelling the
        // file dialog makes the window load Rome.bmp by name, which is why the picture is written
        // first.
        ModalAnswer cancelFileDialog(ModalAnswer::Cancel());
        QTest::mouseClick(window.Ui().CheckBox4, Qt::LeftButton);
        QVERIFY(cancelFileDialog.Answered());
    }
    QVERIFY(!window.Map().NoMapImage());
    const QImage before = window.Map().MapImage();

    // 640 x 480 pixels hold 640 / 45 = 14 columns and 480 / 52 = 9 rows, so the point is still hex
    // (8,8) at distance 11. With a picture loaded, the press only measures and opens no colour
    // dialog.
    QVERIFY(!PressAnswering(window, {345, 416}, ModalAnswer::Cancel()));
    QCOMPARE(window.Ui().Label1->text(), QStringLiteral("11"));
    QCOMPARE(window.Map().MapImage(), before);
}

void TestMouseReadout::pressInXYFormat()
{
    DemoWindow window;
    Ui::TForm1 &ui = window.Ui();
    QTest::mouseClick(ui.RadioButton2, Qt::LeftButton);
    window.Move(345, 416);
    QVERIFY(!ui.Label1->isEnabled());

    // The press writes the distance into the greyed label ...
    QVERIFY(PressAnswering(window, {345, 416}, ModalAnswer::Cancel()));
    QCOMPARE(ui.Label1->text(), QStringLiteral("11"));
    QVERIFY(!ui.Label1->isEnabled());
    // ... and the next move writes "Not Used" again.
    window.Move(346, 416);
    QCOMPARE(ui.Label1->text(), QStringLiteral("Not Used"));
}

QTEST_MAIN(TestMouseReadout)
#include "tst_mousereadout.moc"
