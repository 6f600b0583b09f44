// SPDX-License-Identifier: MIT
// The option controls of the demo window, driven through the real window
// and answered in the real dialogs.

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QListView>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <hexmap/colors.h>
#include <hexmap/hexgeometry.h>

#include "demowindow.h"
#include "modalanswer.h"
#include "tfontdialog.h"

using HexMap::TColor;

namespace {

// The signal a map property announces its changes with.
QMetaMethod ChangeSignal(const HexMap::THexMap &map, const char *property)
{
    // The name must be that of a declared property with a notify signal. An unknown one gives
    // index -1 and an invalid method, which a signal spy cannot watch.
    const QMetaObject *meta = map.metaObject();
    return meta->property(meta->indexOfProperty(property)).notifySignal();
}

QPushButton *ButtonNamed(const DemoWindow &window, const QString &name)
{
    // Looks through the whole widget tree by object name, so that data rows can name their button
    // as text. The result is null if no QPushButton has that name.
    return window.Form().findChild<QPushButton *>(name);
}

QCheckBox *CheckBoxNamed(const DemoWindow &window, const QString &name)
{
    return window.Form().findChild<QCheckBox *>(name);
}

// Clicks a control whose handler opens a modal dialog, answering it.
bool ClickAnswering(QAbstractButton *button, const ModalAnswer::Answer &answer)
{
    // Set up before the click, since the handler stays inside the modal dialog until it is
    // answered. The result is false when the click opened no dialog.
    ModalAnswer answering(answer);
    QTest::mouseClick(button, Qt::LeftButton);
    return answering.Answered();
}

} // namespace

// Drives each option control with clicks, keys or check states and compares three things: the
// map's property, its rendered image and the state of the other controls. Dialogs are answered
// through ClickAnswering(), and signal spies count how often a value really changed. Each test
// function builds its own DemoWindow, so the last colour, font and file that the dialogs remember
// start afresh.
class TestOptionControls : public QObject
{
    Q_OBJECT

private slots:
    void colorButtons_data();
    void colorButtons();
    void colorDialogOpensOnLastColorConfirmed();
    void fontButton();
    void fontDialogEscapeInsideChooser();
    void switches_data();
    void switches();
    void backgroundImageFromChosenPicture();
    void backgroundImageCancelledLoadsRomeBmp();
    void backgroundImageCancelledWithoutRomeBmp();
    void backgroundImageNarrowPicture();
    void changeImage();
    void fileDialogKeepsLastFileAndIgnoresCase();
    void editorsDriveTheGrid_data();
    void editorsDriveTheGrid();
    void steppingInPictureMode();
    void closingWithEditorFocused();
};

void TestOptionControls::colorButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("property");
    // The starting colour as a plain integer, the form in which the test reads the property back
    // through QVariant::toInt().
    QTest::addColumn<int>("before");

    QTest::newRow("Background Color") << "Button1" << QByteArray("BackColor") << int(HexMap::clTeal);
    QTest::newRow("Hex Color") << "Button2" << QByteArray("HexColor") << int(HexMap::clGray);
    QTest::newRow("Line Color") << "Button3" << QByteArray("LineColor") << int(HexMap::clBlack);
}

void TestOptionControls::colorButtons()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, property);
    QFETCH(int, before);

    DemoWindow window;
    HexMap::THexMap &map = window.Map();
    QPushButton *colorButton = ButtonNamed(window, button);
    // One spy covers the three clicks that follow, so its count runs on: 0 after the cancel, 0
    // after the same colour, 1 after the new one.
    QSignalSpy changes(&map, ChangeSignal(map, property));
    const QImage original = map.MapImage();

    // Cancelling changes nothing.
    QVERIFY(ClickAnswering(colorButton, ModalAnswer::Cancel()));
    QCOMPARE(map.property(property).toInt(), before);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(map.MapImage(), original);

    // The colour the property already has changes nothing either.
    QVERIFY(ClickAnswering(colorButton, ModalAnswer::ChooseColor(HexMap::ToQColor(before))));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(map.MapImage(), original);

    // A new colour goes to the property and renders.
    QVERIFY(ClickAnswering(colorButton, ModalAnswer::ChooseColor(QColor(255, 0, 0))));
    QCOMPARE(map.property(property).toInt(), int(HexMap::clRed));
    QCOMPARE(changes.count(), 1);
    QVERIFY(map.MapImage() != original);
    // Only the chosen property moved.
    QCOMPARE(map.BackColor() == HexMap::clRed, property == "BackColor");
    // Both sides are true for the clicked button's property and false for the others. This works
    // because none of the starting colours, teal, gray and black, is red.
    QCOMPARE(map.HexColor() == HexMap::clRed, property == "HexColor");
    QCOMPARE(map.LineColor() == HexMap::clRed, property == "LineColor");
    QVERIFY(window.Errors().isEmpty());
}

void TestOptionControls::colorDialogOpensOnLastColorConfirmed()
{
    DemoWindow window;
    QColor openedOn;

    QVERIFY(ClickAnswering(window.Ui().Button1, ModalAnswer::ChooseColor(Qt::yellow, &openedOn)));
    // Black, although the background is teal: the dialog starts from its own last confirmed colour
    // and not from the property that the button sets.
    QCOMPARE(openedOn, QColor(Qt::black));

    // A colour picked and then cancelled is forgotten.
    QVERIFY(ClickAnswering(window.Ui().Button3, [&](QWidget *dialog) {
        // The opening colour is read before blue is set, as currentColor() would return blue
        // afterwards. Rejecting must then leave yellow as the remembered colour.
        auto *chooser = qobject_cast<QColorDialog *>(dialog);
        openedOn = chooser->currentColor();
        chooser->setCurrentColor(Qt::blue);
        chooser->reject();
    }));
    QCOMPARE(openedOn, QColor(Qt::yellow));

    // The hex painting shares the dialog.
    {
        ModalAnswer answering(ModalAnswer::ChooseColor(Qt::green, &openedOn));
        window.Press(30, 26);
        QVERIFY(answering.Answered());
    }
    // Still yellow and not blue, so the rejected pick was dropped. The green confirmed here for
    // the hex is what Button2 must open on next.
    QCOMPARE(openedOn, QColor(Qt::yellow));
    QVERIFY(ClickAnswering(window.Ui().Button2, ModalAnswer::ChooseColor(Qt::red, &openedOn)));
    QCOMPARE(openedOn, QColor(Qt::green));
}

void TestOptionControls::fontButton()
{
    DemoWindow window;
    HexMap::THexMap &map = window.Map();
    QPushButton *fontButton = window.Ui().Button4;

    // Opens on the stand-in for "System", 13 pixels high (10 points), in the
    // window's text colour.
    QFont shownFont;
    TColor shownColor = 0;
    // Reads the choosers while the dialog is still open, so each answer has to call this before it
    // changes or closes anything.
    const auto remember = [&](QWidget *dialog) {
        auto *chooser = qobject_cast<TFontDialog *>(dialog);
        shownFont = chooser->FontChooser()->currentFont();
        shownColor = chooser->ColorChooser()->currentData().toInt();
    };
    QVERIFY(ClickAnswering(fontButton, [&](QWidget *dialog) {
        remember(dialog);
        qobject_cast<QDialog *>(dialog)->reject();
    }));
    QCOMPARE(shownFont.family(), QStringLiteral("Liberation Sans"));
    // At 96 dots per inch, 13 pixels are 9.75 points, which show as 10. Going back, 10 points are
    // 13.33 pixels and round to 13, so confirming an untouched dialog does not let the size drift.
    QCOMPARE(shownFont.pointSize(), 10);
    QCOMPARE(shownColor, HexMap::clWindowText);
    QCOMPARE(map.FontColor(), HexMap::clWindowText);

    // Confirming the font as it stands gives back 13 pixels.
    QVERIFY(ClickAnswering(fontButton, [](QWidget *dialog) {
        qobject_cast<QDialog *>(dialog)->accept();
    }));
    QCOMPARE(map.font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(map.font().pixelSize(), 13);

    // Labels on: the chosen font and colour reach them.
    QTest::mouseClick(window.Ui().CheckBox2, Qt::LeftButton);
    QVERIFY(map.HexShowLabels());
    // The labelled map before the font and colour change. It is taken after the labels are
    // switched on, so the later difference comes from the font choice and not from the labels
    // appearing.
    const QImage black = map.MapImage();
    QFont serif(QStringLiteral("Liberation Serif"));
    serif.setPointSize(12);
    serif.setBold(true);
    QVERIFY(ClickAnswering(fontButton, ModalAnswer::ChooseFont(serif, HexMap::clRed)));
    QCOMPARE(map.font().family(), QStringLiteral("Liberation Serif"));
    // 12 points are 12 * 96 / 72 = 16 pixels. The map holds the size in pixels while the dialog
    // shows it in points.
    QCOMPARE(map.font().pixelSize(), 16);
    QVERIFY(map.font().bold());
    QCOMPARE(map.FontColor(), HexMap::clRed);
    QVERIFY(map.MapImage() != black);
    // Label 0101 stands just above the centre (30, 26) of hex (1, 1).
    bool redText = false;
    // Scans x from 14 to 45 and y from 8 to 25, the area of the label, and stops at the first pure
    // red pixel. One is enough, because smoothed glyph edges blend with the background and would
    // not match exactly.
    for (int y = 8; y < 26 && !redText; ++y)
        for (int x = 14; x < 46 && !redText; ++x)
            redText = map.MapImage().pixelColor(x, y) == QColor(Qt::red);
    QVERIFY(redText);

    // Cancelling keeps both, and the dialog opens on the last choice.
    const QImage red = map.MapImage();
    QVERIFY(ClickAnswering(fontButton, [&](QWidget *dialog) {
        remember(dialog);
        auto *chooser = qobject_cast<TFontDialog *>(dialog);
        // The entry is found by its colour value, so the test does not depend on the order of the
        // list. Blue is picked only to be thrown away by the reject that follows.
        chooser->ColorChooser()->setCurrentIndex(chooser->ColorChooser()->findData(HexMap::clBlue));
        chooser->reject();
    }));
    QCOMPARE(shownFont.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(shownFont.pointSize(), 12);
    QCOMPARE(shownColor, HexMap::clRed);
    QCOMPARE(map.FontColor(), HexMap::clRed);
    QCOMPARE(map.MapImage(), red);
    QVERIFY(window.Errors().isEmpty());
}

void TestOptionControls::fontDialogEscapeInsideChooser()
{
    DemoWindow window;
    // Set again on each use of the dialog, before Escape is sent, so it tells whether the font
    // chooser was visible when the dialog opened.
    bool chooserShown = false;
    const auto escape = [&](QWidget *dialog) {
        auto *chooser = qobject_cast<TFontDialog *>(dialog);
        chooserShown = chooser->FontChooser()->isVisible();
        // The key goes to a list inside the embedded font chooser, where Escape could close the
        // chooser alone instead of the whole dialog.
        QListView *families = chooser->FontChooser()->findChild<QListView *>();
        QTest::keyClick(families, Qt::Key_Escape);
        // If Escape did not close the outer dialog, it is rejected here. Otherwise the click that
        // opened it would never return and the test would hang.
        if (chooser->isVisible())
            chooser->reject();
    };
    // The second round is the one that matters: a chooser hidden by Escape in the first round
    // would still be hidden when the dialog opens again.
    for (int use = 0; use < 2; ++use) {
        ModalAnswer answering(escape);
        QTest::mouseClick(window.Ui().Button4, Qt::LeftButton);
        QVERIFY(answering.Answered());
        QVERIFY2(chooserShown, "font chooser hidden");
    }
    QCOMPARE(window.Map().FontColor(), HexMap::clWindowText);
}

void TestOptionControls::switches_data()
{
    QTest::addColumn<QString>("checkBox");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<bool>("initially");

    // The last column is the state at start, for the check box and the map property alike. The
    // test works from it in both directions, so rows may start on or off.
    QTest::newRow("3D Hexes") << "CheckBox1" << QByteArray("Hex3d") << true;
    QTest::newRow("Label Hexes") << "CheckBox2" << QByteArray("HexShowLabels") << false;
    QTest::newRow("Hex Grid Visible") << "CheckBox3" << QByteArray("MapGridOn") << true;
}

void TestOptionControls::switches()
{
    QFETCH(QString, checkBox);
    QFETCH(QByteArray, property);
    QFETCH(bool, initially);

    DemoWindow window;
    HexMap::THexMap &map = window.Map();
    QCheckBox *box = CheckBoxNamed(window, checkBox);
    QCOMPARE(box->isChecked(), initially);
    QCOMPARE(map.property(property).toBool(), initially);
    const QImage original = map.MapImage();

    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(map.property(property).toBool(), !initially);
    QVERIFY(map.MapImage() != original);

    // The greyed state leaves the property as it was, from either side.
    QSignalSpy changes(&map, ChangeSignal(map, property));
    // For CheckBox1 the property goes as follows: the click made it false, greyed leaves it false,
    // checked sets it to true, and greyed again leaves it true. The spy was attached after the
    // click, so it must count exactly one change.
    box->setCheckState(Qt::PartiallyChecked);
    QCOMPARE(map.property(property).toBool(), !initially);
    box->setCheckState(initially ? Qt::Checked : Qt::Unchecked);
    QCOMPARE(map.property(property).toBool(), initially);
    box->setCheckState(Qt::PartiallyChecked);
    QCOMPARE(map.property(property).toBool(), initially);
    QCOMPARE(changes.count(), 1);
    // With the property back at its first value, the image must match the first one pixel for
    // pixel, so the switch leaves no trace in the rendering.
    QCOMPARE(map.MapImage(), original);
}

void TestOptionControls::backgroundImageFromChosenPicture()
{
    DemoWindow window;
    Ui::TForm1 &ui = window.Ui();
    HexMap::THexMap &map = window.Map();
    const QString picture = window.WritePicture(QStringLiteral("plain640.bmp"), 640, 480);
    // Attached before the check box is clicked, because the picture load changes the editors and
    // the map while that click is still being handled.
    QSignalSpy columnEditorChanges(ui.SpinEdit1, &TSpinEdit::Change);
    QSignalSpy rowEditorChanges(ui.SpinEdit2, &TSpinEdit::Change);
    QSignalSpy columnChanges(&map, &HexMap::THexMap::HexColumnsChanged);

    QVERIFY(ClickAnswering(ui.CheckBox4, ModalAnswer::ChooseFile(picture)));

    QVERIFY(ui.CheckBox4->isChecked());
    QCOMPARE(map.MapImageName(), picture);
    QVERIFY(!map.NoMapImage());
    QCOMPARE(map.size(), QSize(640, 480));
    // The counts are whole hexes that fit the picture: 640 / 45 = 14 columns and 480 / 52 = 9
    // rows, both rounded down.
    QCOMPARE(map.HexColumns(), 14);
    QCOMPARE(map.HexRows(), 9);
    QCOMPARE(ui.SpinEdit1->text(), QStringLiteral("14"));
    QCOMPARE(ui.SpinEdit2->text(), QStringLiteral("9"));
    // Each editor changed once, to the count the map already had.
    QCOMPARE(columnEditorChanges.count(), 1);
    QCOMPARE(rowEditorChanges.count(), 1);
    // The map goes from 8 to 14 columns once. The editor's change event then sets 14 again, and an
    // equal value sends no second signal.
    QCOMPARE(columnChanges.count(), 1);
    // Background and hex colour are switched off while a picture is shown, and Button5, which
    // picks another picture, is switched on. Leaving picture mode must turn all three round again.
    QVERIFY(!ui.Button1->isEnabled());
    QVERIFY(!ui.Button2->isEnabled());
    QVERIFY(ui.Button5->isEnabled());
    // The picture shows between the outlines.
    QCOMPARE(map.MapImage().pixelColor(30, 26), QColor(200, 180, 120));

    // Back to the plain map, with the picture's counts.
    QTest::mouseClick(ui.CheckBox4, Qt::LeftButton);
    QVERIFY(map.NoMapImage());
    QCOMPARE(map.HexColumns(), 14);
    QCOMPARE(map.HexRows(), 9);
    // That is 645 x 494, no longer the picture's 640 x 480: 13 column steps of 45 plus one full
    // hex width of 60, and 9 rows of 52 plus the 26 by which even columns sit lower.
    QCOMPARE(map.size(), QSize(45 * 13 + 2 * 30, 2 * 26 * 9 + 26));
    QCOMPARE(map.MapImage().pixelColor(30, 26), HexMap::ToQColor(HexMap::clGray));
    QVERIFY(ui.Button1->isEnabled());
    QVERIFY(ui.Button2->isEnabled());
    QVERIFY(!ui.Button5->isEnabled());

    // The greyed state does nothing.
    ui.CheckBox4->setCheckState(Qt::PartiallyChecked);
    QVERIFY(map.NoMapImage());
    QVERIFY(ui.Button1->isEnabled());
    QVERIFY(!ui.Button5->isEnabled());
    QVERIFY(window.Errors().isEmpty());
}

void TestOptionControls::backgroundImageCancelledLoadsRomeBmp()
{
    DemoWindow window;
    // The picture has to exist before the click, as a cancelled dialog makes the window load this
    // name anyway.
    window.WritePicture(QStringLiteral("Rome.bmp"), 320, 240);

    QVERIFY(ClickAnswering(window.Ui().CheckBox4, ModalAnswer::Cancel()));

    // The bare name, unlike a file chosen in the dialog, which is kept with its full path.
    QCOMPARE(window.Map().MapImageName(), QStringLiteral("Rome.bmp"));
    QCOMPARE(window.Map().size(), QSize(320, 240));
    // Integer division: 320 / 45 gives 7 columns and 240 / 52 gives 4 rows.
    QCOMPARE(window.Map().HexColumns(), 320 / 45);
    QCOMPARE(window.Map().HexRows(), 240 / 52);
    QCOMPARE(window.Ui().SpinEdit1->text(), QStringLiteral("7"));
    // 4 rows is the editor's minimum as well.
    QCOMPARE(window.Ui().SpinEdit2->text(), QStringLiteral("4"));
    QVERIFY(window.Errors().isEmpty());
}

void TestOptionControls::backgroundImageCancelledWithoutRomeBmp()
{
    DemoWindow window;
    Ui::TForm1 &ui = window.Ui();
    HexMap::THexMap &map = window.Map();
    // Kept from before the click, to show that a failed load leaves the old rendering in place.
    const QImage shown = map.MapImage();
    // The layout's bounds, kept until the first render.
    const QSize bounds = map.size();

    QVERIFY(ClickAnswering(ui.CheckBox4, ModalAnswer::Cancel()));

    QCOMPARE(window.Errors(), QStringList{QStringLiteral("Cannot open file Rome.bmp")});
    // The handler stopped at the load: the switch half made.
    QVERIFY(ui.CheckBox4->isChecked());
    QVERIFY(!ui.Button1->isEnabled());
    QVERIFY(!ui.Button2->isEnabled());
    QVERIFY(ui.Button5->isEnabled());
    QCOMPARE(ui.SpinEdit1->text(), QStringLiteral("8"));
    QCOMPARE(ui.SpinEdit2->text(), QStringLiteral("8"));
    // The map already counts as being in picture mode although no picture could be read, while its
    // column count, size and image are still those of the plain map.
    QVERIFY(!map.NoMapImage());
    QCOMPARE(map.HexColumns(), 8);
    QCOMPARE(map.size(), bounds);
    QCOMPARE(map.MapImage(), shown);
}

void TestOptionControls::backgroundImageNarrowPicture()
{
    DemoWindow window;
    Ui::TForm1 &ui = window.Ui();
    // Only 60 / 45 = 1 column fits, which is below the column editor's minimum of 4, while 480 /
    // 52 = 9 rows are within its range.
    const QString picture = window.WritePicture(QStringLiteral("narrow.bmp"), 60, 480);
    QList<int> columnsSet;
    // Context object for the connection. Declared after the window and the list, it is destroyed
    // first, which cuts the connection before anything the lambda refers to is gone.
    QObject watcher;
    connect(ui.SpinEdit1, &TSpinEdit::Change, &watcher,
            [&] { columnsSet << window.Map().HexColumns(); });

    QVERIFY(ClickAnswering(ui.CheckBox4, ModalAnswer::ChooseFile(picture)));

    // The editor cannot show 1 and shows its minimum; its change event sets
    // 4 columns, and the picture-mode render sets 1 again.
    QCOMPARE(ui.SpinEdit1->text(), QStringLiteral("4"));
    // Holds one entry, so the editor changed once. The value is what the map has after the
    // window's own handler, connected earlier, has run: 4 was set and the render put back 1.
    QCOMPARE(columnsSet, QList<int>{1});
    QCOMPARE(window.Map().HexColumns(), 1);
    QCOMPARE(window.Map().HexRows(), 9);
    QCOMPARE(window.Map().size(), QSize(60, 480));
    QVERIFY(window.Errors().isEmpty());
}

void TestOptionControls::changeImage()
{
    DemoWindow window;
    Ui::TForm1 &ui = window.Ui();
    HexMap::THexMap &map = window.Map();
    const QString first = window.WritePicture(QStringLiteral("first.bmp"), 640, 480);
    const QString second = window.WritePicture(QStringLiteral("second.bmp"), 200, 300);
    QVERIFY(ClickAnswering(ui.CheckBox4, ModalAnswer::ChooseFile(first)));

    // Cancel: nothing changes.
    QVERIFY(ClickAnswering(ui.Button5, ModalAnswer::Cancel()));
    // The load did not run again either way: the name and the size are still those of the first
    // picture.
    QCOMPARE(map.MapImageName(), first);
    QCOMPARE(map.size(), QSize(640, 480));

    // Another picture loads and sets the grid; the editors are not touched.
    QVERIFY(ClickAnswering(ui.Button5, ModalAnswer::ChooseFile(second)));
    QCOMPARE(map.MapImageName(), second);
    QCOMPARE(map.size(), QSize(200, 300));
    // 200 / 45 = 4 columns and 300 / 52 = 5 rows. The column editor goes on showing 14, so after a
    // change of image the editor and the map can disagree until the editor is used again.
    QCOMPARE(map.HexColumns(), 200 / 45);
    QCOMPARE(map.HexRows(), 300 / 52);
    QCOMPARE(ui.SpinEdit1->text(), QStringLiteral("14"));
    QVERIFY(window.Errors().isEmpty());

    // A typed name of no file is taken, and the load reports it.
    const QString missing = QDir::current().absoluteFilePath(QStringLiteral("missing.bmp"));
    QVERIFY(ClickAnswering(ui.Button5, ModalAnswer::ChooseFile(QStringLiteral("missing.bmp"))));
    // The name is stored before the file is read, so it stays on the map after the failure, made
    // absolute from the current folder. The size is still that of the second picture.
    QCOMPARE(map.MapImageName(), missing);
    QCOMPARE(window.Errors(), QStringList{QStringLiteral("Cannot open file ") + missing});
    QCOMPARE(map.size(), QSize(200, 300));
}

void TestOptionControls::fileDialogKeepsLastFileAndIgnoresCase()
{
    DemoWindow window;
    // Four files, with the bitmap ending in three different spellings. The filter must offer those
    // three whatever their case and leave out the PNG file.
    const QString lower = window.WritePicture(QStringLiteral("rome.bmp"), 100, 100);
    window.WritePicture(QStringLiteral("COAST.BMP"), 100, 100);
    window.WritePicture(QStringLiteral("Hills.Bmp"), 100, 100);
    window.WritePicture(QStringLiteral("notes.png"), 100, 100);

    QStringList offered;
    QVERIFY(ClickAnswering(window.Ui().CheckBox4, [&](QWidget *dialog) {
        auto *chooser = qobject_cast<QFileDialog *>(dialog);
        // Bitmaps first; PNG and JPEG pictures under a choice of their own.
        QCOMPARE(chooser->nameFilters(),
                 (QStringList{QStringLiteral("Bitmap file (*.bmp)"),
                              QStringLiteral("Image files (*.bmp *.png *.jpg *.jpeg)")}));
        QCOMPARE(chooser->selectedNameFilter(), QStringLiteral("Bitmap file (*.bmp)"));
        // This is the object name of the file list in Qt's own file dialog. A native system dialog
        // has no such child widget to look into.
        auto *list = chooser->findChild<QListView *>(QStringLiteral("listView"));
        // The folder is read in the background.
        const auto read = [&] {
            // The function runs again on each retry, so the list starts empty to avoid counting
            // the same files twice.
            offered.clear();
            const QModelIndex folder = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(folder); ++row) {
                const QModelIndex entry = list->model()->index(row, 0, folder);
                // Only enabled entries count, so a file that the filter shows but greys out is not
                // taken as offered.
                if (entry.flags() & Qt::ItemIsEnabled)
                    offered << entry.data().toString();
            }
            // Sorting makes the result independent of the view's order. Capitals sort before small
            // letters, hence COAST.BMP, Hills.Bmp, rome.bmp.
            offered.sort();
            return offered.size();
        };
        // Repeats the read while events are processed until three files have arrived, or fails
        // after the time limit.
        QTRY_COMPARE(read(), 3);
        ModalAnswer::ChooseFile(lower)(dialog);
    }));
    QCOMPARE(offered, (QStringList{"COAST.BMP", "Hills.Bmp", "rome.bmp"}));

    // The next use opens on the file chosen last.
    QString openedOn;
    QVERIFY(ClickAnswering(window.Ui().Button5, ModalAnswer::ChooseFile(lower, &openedOn)));
    QCOMPARE(openedOn, lower);
}

void TestOptionControls::editorsDriveTheGrid_data()
{
    QTest::addColumn<QString>("keys");
    // The map's column count after each change of the editor, in order. An empty list means that
    // no key changed the editor's text.
    QTest::addColumn<QList<int>>("columns");

    // Each key counts at once: 1 gives one column, then 12 gives twelve. The 1 is below the
    // editor's minimum of 4 and is still passed on, because typing is not clamped.
    QTest::newRow("1 then 2") << "12" << QList<int>{1, 12};
    QTest::newRow("0: no hexes") << "0" << QList<int>{0};
    // A minus alone is not a number, and the map then gets the minimum of 4.
    QTest::newRow("lone minus") << "-" << QList<int>{4};
    QTest::newRow("refused letter") << "x" << QList<int>{};
    QTest::newRow("largest") << "40" << QList<int>{4, 40};
}

void TestOptionControls::editorsDriveTheGrid()
{
    QFETCH(QString, keys);
    QFETCH(QList<int>, columns);

    DemoWindow window;
    HexMap::THexMap &map = window.Map();
    TSpinEdit *editor = window.Ui().SpinEdit1;
    QList<int> seen;
    QObject watcher;
    connect(editor, &TSpinEdit::Change, &watcher, [&] { seen << map.HexColumns(); });
    editor->setFocus();
    // With the old 8 selected, the first key replaces it. Otherwise 12 would be typed next to the
    // 8 and give other numbers.
    editor->selectAll();

    QTest::keyClicks(editor, keys);

    QCOMPARE(seen, columns);
    // If the key was refused, nothing changed and the map still has its default of 8 columns.
    const int last = columns.isEmpty() ? 8 : columns.back();
    QCOMPARE(map.HexColumns(), last);
    QCOMPARE(map.HexRows(), 8);
    // The expected size comes from the library's own formula for a radius of 30 and a half height
    // of 26, so the image must follow the typed column count even when it is 0.
    const QSize size = HexMap::PlainMapSize(last, 8, 30, 26);
    QCOMPARE(map.MapImage().size(), size);
    if (last == 0) {
        // Only background left.
        QCOMPARE(map.MapImage().pixelColor(size.width() / 2, size.height() / 2),
                 HexMap::ToQColor(HexMap::clTeal));
    }

    // The row editor drives the rows in the same way.
    window.Ui().SpinEdit2->setFocus();
    window.Ui().SpinEdit2->selectAll();
    QTest::keyClicks(window.Ui().SpinEdit2, QStringLiteral("5"));
    QCOMPARE(map.HexRows(), 5);
    QVERIFY(window.Errors().isEmpty());
}

void TestOptionControls::steppingInPictureMode()
{
    DemoWindow window;
    const QString picture = window.WritePicture(QStringLiteral("map.bmp"), 640, 480);
    QVERIFY(ClickAnswering(window.Ui().CheckBox4, ModalAnswer::ChooseFile(picture)));
    // Attached after the picture has loaded, so the jump from 8 to 14 columns is not counted.
    QSignalSpy renders(&window.Map(), &HexMap::THexMap::HexColumnsChanged);

    window.Ui().SpinEdit1->setFocus();
    QTest::keyClick(window.Ui().SpinEdit1, Qt::Key_Up);

    // The render takes the count from the picture again; the editor keeps
    // the stepped value.
    QCOMPARE(window.Ui().SpinEdit1->text(), QStringLiteral("15"));
    QCOMPARE(window.Map().HexColumns(), 14);
    // Two signals for one key press: 14 to 15 when the editor sets the count, then 15 to 14 when
    // the render takes it from the picture.
    QCOMPARE(renders.count(), 2);
}

void TestOptionControls::closingWithEditorFocused()
{
    // Held by pointer so that the test can destroy the window at a moment of its choosing and not
    // at the end of the function.
    auto window = std::make_unique<DemoWindow>();
    TSpinEdit *editor = window->Ui().SpinEdit1;
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1"));
    // While the editor has the focus, the typed 1 reaches the map as it is, and the clamp to 4
    // waits until the focus leaves.
    QCOMPARE(window->Map().HexColumns(), 1);
    // Leaving clamps the editor, whose change event reaches the map ...
    window->Ui().Button6->setFocus();
    QTRY_COMPARE(editor->text(), QStringLiteral("4"));
    QCOMPARE(window->Map().HexColumns(), 4);
    // ... and closing the window with the editor holding 1 again is safe.
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1"));
    // The window goes while the editor has the focus and holds a value below its minimum, so a
    // clamp during destruction could still send a change event towards the map. No comparison
    // follows: the test passes if the destruction runs to its end.
    window.reset();
}

// Supplies a main() with a QApplication, which the widgets need. The .moc file is included because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestOptionControls)
#include "tst_optioncontrols.moc"
