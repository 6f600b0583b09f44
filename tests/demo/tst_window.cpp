// SPDX-License-Identifier: MIT
// The demo's main window as it opens.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <hexmap/thexmap.h>

#include "tapplication.h"
#include "tform1.h"
#include "tspinedit.h"
#include "ui_tform1.h"

using namespace HexMap;

// Checks a freshly made TForm1 against expected tables: captions, places, starting states, tab
// order, and how the scrolling area follows the map. Every test builds its own form, so nothing a
// test changes reaches the next one. Controls are reached by object name through findChild() where
// a table drives the test, and through the form's Controls() elsewhere. main() creates the one
// TApplication that all the forms share.
class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void titles();
    void captions_data();
    void captions();
    void initialStates();
    void layoutPlaces_data();
    void layoutPlaces();
    void mapKeepsLayoutBoundsUntilFirstRender();
    void tabOrder();
    void closeButtonClosesTheWindow();
};

void TestWindow::titles()
{
    TForm1 form;
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Tegmora Demo"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Tegmora Demo"));
    QCOMPARE(form.pos(), QPoint(47, 7));
}

void TestWindow::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // The ampersands belong to the expected texts: text() returns a caption with its shortcut
    // marker still in it, so "L&abel Hexes" also fixes A as the shortcut letter.
    const QList<QPair<const char *, const char *>> rows = {
        {"Button1", "&Background Color"}, {"Button2", "&Hex Color"},
        {"Button3", "&Line Color"},       {"Button4", "&Font Color"},
        {"Button5", "Change Image"},      {"Button6", "Save Map"},
        {"Button7", "Load Map"},          {"BitBtn1", "&Close"},
        {"CheckBox1", "&3D Hexes"},       {"CheckBox2", "L&abel Hexes"},
        {"CheckBox3", "Hex Grid Visible"}, {"CheckBox4", "Background Image"},
        {"RadioButton1", "Show Coordinates in Col/Row format"},
        {"RadioButton2", "Show Coordinates in X/Y format"},
        {"GroupBox1", "Options"},         {"GroupBox2", "Mouse Position"},
        {"GroupBox3", "Hex Columns"},     {"GroupBox4", "Hex Rows"},
        {"GroupBox5", "Distance from x1,y1"}, {"Label1", "Click on a Hex!"},
        {"XorRow_lbl", ""},               {"YorCol_lbl", ""},
    };
    // The control's name serves as the row's name too, so a failing row says which control it is
    // about.
    for (const auto &[name, caption] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption);
}

void TestWindow::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    TForm1 form;
    // findChild() searches the whole tree below the form, so controls inside group boxes are found
    // as well; an unknown name gives null and fails on the next line.
    QWidget *control = form.findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    // Push buttons, check boxes and radio buttons are all QAbstractButtons and share text(), while
    // a group box keeps its caption in title(). A control of another kind fails the row instead of
    // passing unchecked.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        QCOMPARE(button->text(), caption);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        QCOMPARE(group->title(), caption);
    else if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), caption);
    else
        QFAIL("unexpected kind of control");
}

void TestWindow::initialStates()
{
    TForm1 form;
    Ui::TForm1 &ui = form.Controls();
    QVERIFY(ui.CheckBox1->isChecked());
    QVERIFY(!ui.CheckBox2->isChecked());
    QVERIFY(ui.CheckBox3->isChecked());
    QVERIFY(!ui.CheckBox4->isChecked());
    // The boxes must agree with the map and not just with the expected defaults. CheckBox4 is
    // compared with the negated NoMapImage(), as a checked box stands for a map that has its
    // image.
    QCOMPARE(ui.CheckBox1->isChecked(), ui.HexMap1->Hex3d());
    QCOMPARE(ui.CheckBox2->isChecked(), ui.HexMap1->HexShowLabels());
    QCOMPARE(ui.CheckBox3->isChecked(), ui.HexMap1->MapGridOn());
    QCOMPARE(ui.CheckBox4->isChecked(), !ui.HexMap1->NoMapImage());
    QVERIFY(ui.RadioButton1->isChecked());
    QVERIFY(!ui.RadioButton2->isChecked());
    QVERIFY(!ui.Button5->isEnabled());
    // The casts give the braced list a single element type; a range-for cannot deduce one from a
    // mix of button and TSpinEdit pointers.
    for (QWidget *enabled : {static_cast<QWidget *>(ui.Button1), static_cast<QWidget *>(ui.Button2),
                             static_cast<QWidget *>(ui.Button3), static_cast<QWidget *>(ui.Button4),
                             static_cast<QWidget *>(ui.Button6), static_cast<QWidget *>(ui.Button7),
                             static_cast<QWidget *>(ui.SpinEdit1), static_cast<QWidget *>(ui.SpinEdit2)})
        QVERIFY2(enabled->isEnabled(), qPrintable(enabled->objectName()));
    for (TSpinEdit *spin : {ui.SpinEdit1, ui.SpinEdit2}) {
        QCOMPARE(spin->Value(), 8);
        QCOMPARE(spin->MinValue(), 4);
        QCOMPARE(spin->MaxValue(), 40);
        QCOMPARE(spin->MaxLength(), 2);
    }
    QCOMPARE(ui.Label1->alignment(), Qt::AlignCenter);
    // The colour is read from the Active group by name, because the form is never shown here and
    // the palette's current group may be another one.
    QCOMPARE(ui.XorRow_lbl->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::red));
    QVERIFY(ui.XorRow_lbl->font().bold());
    QCOMPARE(ui.Label1->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::red));
}

void TestWindow::layoutPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Each place is relative to the control's parent, so Button4 at (8, 128) is measured inside
    // its own container. Neighbours may share a pixel row: GroupBox1 ends at 48 + 177 = 225, and
    // GroupBox2 begins at 224.
    QTest::newRow("GroupBox1") << QStringLiteral("GroupBox1") << QRect(296, 48, 273, 177);
    QTest::newRow("Button4") << QStringLiteral("Button4") << QRect(8, 128, 129, 33);
    QTest::newRow("SpinEdit2") << QStringLiteral("SpinEdit2") << QRect(8, 16, 97, 26);
    QTest::newRow("GroupBox2") << QStringLiteral("GroupBox2") << QRect(296, 224, 273, 81);
    QTest::newRow("BitBtn1") << QStringLiteral("BitBtn1") << QRect(464, 368, 105, 41);
    QTest::newRow("Panel1") << QStringLiteral("Panel1") << QRect(295, 3, 274, 46);
    QTest::newRow("CheckBox4") << QStringLiteral("CheckBox4") << QRect(128, 24, 137, 17);
    QTest::newRow("ScrollBox1") << QStringLiteral("ScrollBox1") << QRect(0, 0, 289, 417);
    QTest::newRow("GroupBox5") << QStringLiteral("GroupBox5") << QRect(296, 360, 161, 49);
    QTest::newRow("Label1") << QStringLiteral("Label1") << QRect(8, 24, 145, 16);
    QTest::newRow("Button7") << QStringLiteral("Button7") << QRect(448, 320, 113, 33);
}

void TestWindow::layoutPlaces()
{
    QFETCH(QString, name);
    TForm1 form;
    QWidget *control = form.findChild<QWidget *>(name);
    QVERIFY(control);
    // QTEST fetches the row's "place" column itself and compares it, which is why there is no
    // QFETCH for it above.
    QTEST(control->geometry(), "place");
}

void TestWindow::mapKeepsLayoutBoundsUntilFirstRender()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Ui::TForm1 &ui = form.Controls();
    QCOMPARE(ui.ScrollBox1->widget(), ui.HexMap1);
    // Before the first render the widget keeps the size from the layout, although its image
    // already has the map's own size: 45 * 7 + 60 = 375 by 52 * 8 + 26 = 442.
    QCOMPARE(ui.HexMap1->size(), QSize(480, 600));
    QCOMPARE(ui.HexMap1->MapImage().size(), QSize(375, 442));
    // Taken while the map is still 600 high. ScrollBox1 is 417 high, so there must be something to
    // scroll, and the range must shrink once the map is 442 high.
    const int scrollRange = ui.ScrollBox1->verticalScrollBar()->maximum();
    QVERIFY(scrollRange > 0);

    // Changing a colour is enough to make the map render and take its image's size at once. The
    // scroll bar follows later, through the event loop, hence the waiting check.
    ui.HexMap1->SetHexColor(clRed);
    QCOMPARE(ui.HexMap1->size(), QSize(375, 442));
    QTRY_VERIFY(ui.ScrollBox1->verticalScrollBar()->maximum() < scrollRange);

    // The scrolling area follows a map larger than itself.
    ui.HexMap1->SetHexColumns(40);
    // 40 columns are 45 * 39 + 60 = 1815 wide, and the bar's maximum is the part of that which the
    // viewport cannot show.
    QTRY_COMPARE(ui.ScrollBox1->horizontalScrollBar()->maximum(),
                 1815 - ui.ScrollBox1->viewport()->width());
}

void TestWindow::tabOrder()
{
    TForm1 form;
    Ui::TForm1 &ui = form.Controls();
    // The order is not that of the names: RadioButton2 comes before RadioButton1, and CheckBox2
    // before CheckBox1.
    const QList<QWidget *> expected = {ui.Button1, ui.Button2, ui.Button3, ui.Button4,
                                       ui.Button5, ui.SpinEdit1, ui.SpinEdit2, ui.RadioButton2,
                                       ui.RadioButton1, ui.BitBtn1, ui.CheckBox2, ui.CheckBox1,
                                       ui.CheckBox3, ui.CheckBox4, ui.ScrollBox1, ui.Button6,
                                       ui.Button7};
    // Walk the focus chain once round and keep the controls the user can tab to.
    QList<QWidget *> chain;
    QWidget *widget = ui.Button1;
    // The focus chain is a ring that also holds labels, containers and inner widgets, so these are
    // filtered out. The test stands at the end because the walk starts on the very widget that
    // ends it.
    do {
        if (expected.contains(widget))
            chain.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != ui.Button1);
    QCOMPARE(chain, expected);
}

void TestWindow::closeButtonClosesTheWindow()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // click() runs the connected slots before it returns, so the window must be hidden by the next
    // line without any waiting.
    form.Controls().BitBtn1->click();
    QVERIFY(!form.isVisible());
}

// Written out instead of QTEST_MAIN, which would create a plain QApplication and not the demo's
// TApplication. The application must exist before any form is built, and the result of qExec()
// becomes the exit code, 0 when all tests pass.
int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window.moc"
