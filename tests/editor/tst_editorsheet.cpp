// SPDX-License-Identifier: MIT
// Text on the map and the printed sheet, through the real window: the text
// tool writes, follows a drawn line, edits and removes text with the undo
// history checked; Map Sheet sets the title and scale undoably; Export
// writes them round the map; Help opens the manual.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QUndoStack>

#include "editorcanvas.h"
#include "editorwindow.h"
#include "editortestsupport.h"
#include "exportdialog.h"
#include "hexmap/mapdocument.h"
#include "manualdialog.h"
#include "sheetpartsbox.h"
#include "textpanel.h"
#include "texttool.h"
#include "toolset.h"

using namespace HexMap;
using namespace HexMap::Editor;
using namespace EditorTest;

namespace {

// Gives null when the current tool is some other kind, so a caller has to press X before asking.
// The tool stays the same object while its panel opens and closes, which lets a test fetch it once
// and keep the pointer.
TextTool *textTool(EditorWindow &window)
{
    return qobject_cast<TextTool *>(window.tools()->current());
}

// The texts of the map, over every layer, in rising id order.
QVector<TextItem> textsOf(const Map &map)
{
    // The texts are copied into the vector, so a result is a snapshot: a test that wants to see
    // the effect of an undo or a redo has to call this again.
    QVector<TextItem> texts;
    for (const Layer &layer : map.layers()) {
        if (!layer.holdsItems())
            continue;
        const ItemLayer items(layer);
        for (const ItemId id : items.ids())
            if (items.itemType(id) == ItemType::Text)
                texts << items.text(id);
    }
    return texts;
}

// Counts the layers themselves, with or without texts on them, so a test can tell a layer left
// behind from a text left behind.
int textLayerCount(const Map &map)
{
    int count = 0;
    for (const Layer &layer : map.layers())
        count += layer.kind() == LayerKind::Text ? 1 : 0;
    return count;
}

// Needs an open panel, since the field is reached through it. Selecting everything first makes the
// typed words replace the old ones when an existing text is edited. Return keeps the text and
// closes the panel, so the field must not be touched after this.
void typeAndKeep(TextTool *tool, const QString &text)
{
    QLineEdit *field = tool->panel()->textField();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// The dash as output name makes pdftotext write to standard output, which is read once the process
// has ended or 30 seconds have passed. When the program can't be started the result is empty, so
// the caller looks for it beforehand.
QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Each test opens a window of its own, so the map and the undo history start fresh and the
// expected step counts can be written as plain numbers from zero.
class TestEditorSheet : public QObject
{
    Q_OBJECT

private slots:
    void clickWritesTextAndTheFirstMakesItsLayer();
    void dragWritesTextAlongTheLine();
    void clickOnATextEditsItInPlace();
    void escapeDropsAndEnterWithNothingAddsNothing();
    void spaceWritesAtTheCurrentHex();
    void panelStaysByItsTextAsTheViewScrolls();
    void mapSheetIsOneUndoableEdit();
    void exportedSheetShowsTheTitleLegendAndScale();
    void manualOpensFromTheHelpMenu();
};

void TestEditorSheet::clickWritesTextAndTheFirstMakesItsLayer()
{
    auto window = openWindow();
    QVERIFY(window);
    const Map &map = window->document()->map();
    QCOMPARE(textLayerCount(map), 0);
    key(*window, Qt::Key_X);
    TextTool *tool = textTool(*window);
    QVERIFY(tool);
    // Deliberately off the point at() gives for the hex, by about 8.6 pixels (7 across, 5 up). A
    // text that jumped to the hex instead of staying under the pointer would miss the 1.5 allowed
    // below.
    const QPoint place = at(*window, {4, 4}) + QPoint(7, -5);
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, place);
    QVERIFY(tool->panel());
    typeAndKeep(tool, QStringLiteral("Dunmere"));
    QVERIFY(!tool->panel());

    QCOMPARE(textLayerCount(map), 1);
    const QVector<TextItem> texts = textsOf(map);
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts[0].text, QStringLiteral("Dunmere"));
    QVERIFY(texts[0].position.isPoint());
    // The pointer is in viewport pixels and the text is stored in layout coordinates, so the click
    // is converted before the two are compared. The small tolerance takes up rounding to whole
    // pixels.
    const QPointF expected = window->canvas()->mapToLayout(QPointF(place));
    QVERIFY(QLineF(texts[0].position.point(), expected).length() < 1.5);
    QVERIFY(texts[0].path.isEmpty());
    QVERIFY(texts[0].haloColor.isValid());

    // The layer and the text are one step: undo takes both, redo brings both.
    QUndoStack *undo = window->document()->undoStack();
    QCOMPARE(undo->count(), 1);
    undo->undo();
    QCOMPARE(textLayerCount(map), 0);
    QVERIFY(textsOf(map).isEmpty());
    undo->redo();
    QCOMPARE(textsOf(map).size(), 1);

    // The second text goes to the same layer, one step of its own.
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, at(*window, {7, 2}),
                      QApplication::doubleClickInterval() + 10);
    // The click before this waits longer than the double click interval. Without the wait Qt could
    // take it, together with the first click, for a double click.
    typeAndKeep(tool, QStringLiteral("Harrow"));
    QCOMPARE(textLayerCount(map), 1);
    QCOMPARE(textsOf(map).size(), 2);
    QCOMPARE(undo->count(), 2);
}

void TestEditorSheet::dragWritesTextAlongTheLine()
{
    auto window = openWindow();
    QVERIFY(window);
    key(*window, Qt::Key_X);
    TextTool *tool = textTool(*window);
    // A bend: along a row, then down.
    const QPoint start = at(*window, {2, 3});
    // Columns 2 and 6 are both even, so the two hexes of row 3 stand at the same height and the
    // first run is level. The second run stays in column 6 and is upright, which leaves one true
    // corner.
    const QPoint bend = at(*window, {6, 3});
    const QPoint end = at(*window, {6, 6});
    QVector<QPoint> stroke;
    // Eleven points from start to bend, both included. Multiplying before dividing by 10 keeps the
    // steps even, as a QPoint is rounded to whole pixels at each division.
    for (int i = 0; i <= 10; ++i)
        stroke << start + (bend - start) * i / 10;
    // Starts at 1 because the bend is already the last point of the first run. The stroke has 21
    // points in all, of which three survive the thinning.
    for (int i = 1; i <= 10; ++i)
        stroke << bend + (end - bend) * i / 10;
    drag(*window, stroke);
    QVERIFY(tool->panel());
    typeAndKeep(tool, QStringLiteral("River Lune"));
    const QVector<TextItem> texts = textsOf(window->document()->map());
    QCOMPARE(texts.size(), 1);
    const TextItem &river = texts[0];
    // The straight runs are thinned to their ends and the corner.
    QCOMPARE(river.path.size(), 3);
    const EditorCanvas *canvas = window->canvas();
    // The path is stored relative to the text's position: its first point is (0, 0), and the
    // others must have the position added before they can be compared with places on the canvas.
    const QPointF origin = river.position.point();
    QVERIFY(QLineF(origin, canvas->mapToLayout(QPointF(start))).length() < 1.5);
    QVERIFY(QLineF(origin + river.path[1], canvas->mapToLayout(QPointF(bend))).length() < 2);
    QVERIFY(QLineF(origin + river.path.last(), canvas->mapToLayout(QPointF(end))).length() < 2);
    QCOMPARE(river.path.first(), QPointF(0, 0));
}

void TestEditorSheet::clickOnATextEditsItInPlace()
{
    auto window = openWindow();
    QVERIFY(window);
    const Map &map = window->document()->map();
    key(*window, Qt::Key_X);
    TextTool *tool = textTool(*window);
    const QPoint place = at(*window, {5, 4});
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, place);
    typeAndKeep(tool, QStringLiteral("Ford"));
    // The id is kept to show later that the edits change this very text: looking it up again after
    // each edit, undo and redo only works if the item was not replaced by a new one.
    const ItemId id = textsOf(map)[0].id;

    // A click on it opens it with its words; kept as it was, nothing
    // changes.
    QUndoStack *undo = window->document()->undoStack();
    // Three pixels beside the spot where the text was written, so opening it does not depend on
    // hitting its exact position.
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, place + QPoint(3, 0),
                      QApplication::doubleClickInterval() + 10);
    QVERIFY(tool->panel());
    QCOMPARE(tool->panel()->textField()->text(), QStringLiteral("Ford"));
    QTest::keyClick(tool->panel()->textField(), Qt::Key_Return);
    QCOMPARE(undo->count(), 1);

    // New words, a larger size, bold and no halo change that text, not a
    // new one.
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, place + QPoint(3, 0),
                      2 * QApplication::doubleClickInterval() + 20);
    QVERIFY(tool->panel());
    // The controls are found by object name, so renaming one in the panel makes the lookup give
    // null and the check below fail.
    auto *size = tool->panel()->findChild<QDoubleSpinBox *>(QStringLiteral("textSize"));
    auto *halo = tool->panel()->findChild<QCheckBox *>(QStringLiteral("textHalo"));
    QVERIFY(size && halo);
    size->setValue(30);
    halo->setChecked(false);
    auto *bold = tool->panel()->findChild<QToolButton *>(QStringLiteral("textBold"));
    QVERIFY(bold);
    QTest::mouseClick(bold, Qt::LeftButton);
    // Size, halo, bold and words are all changed before Return is pressed. They are kept together
    // as one step, which takes the history from 1 to 2.
    typeAndKeep(tool, QStringLiteral("Old Ford"));
    QCOMPARE(textsOf(map).size(), 1);
    TextItem changed = map.textItem(id);
    QCOMPARE(changed.text, QStringLiteral("Old Ford"));
    QCOMPARE(changed.size, 30.0);
    QVERIFY(!changed.haloColor.isValid());
    QVERIFY(changed.font.bold());
    QCOMPARE(undo->count(), 2);
    undo->undo();
    QCOMPARE(map.textItem(id).text, QStringLiteral("Ford"));
    undo->redo();

    // Emptied, it goes; undo brings it back.
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, place,
                      3 * QApplication::doubleClickInterval() + 30);
    QVERIFY(tool->panel());
    // Return on an empty field means two things: here it removes the text that was opened, as an
    // undoable step, while on a panel opened for a new text it adds nothing.
    tool->panel()->textField()->clear();
    QTest::keyClick(tool->panel()->textField(), Qt::Key_Return);
    QVERIFY(textsOf(map).isEmpty());
    undo->undo();
    QCOMPARE(map.textItem(id).text, QStringLiteral("Old Ford"));
    // The next new text takes the look last kept.
    QCOMPARE(tool->style().size, 30.0);
}

void TestEditorSheet::escapeDropsAndEnterWithNothingAddsNothing()
{
    auto window = openWindow();
    QVERIFY(window);
    key(*window, Qt::Key_X);
    TextTool *tool = textTool(*window);
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, at(*window, {3, 3}));
    QTest::keyClicks(tool->panel()->textField(), QStringLiteral("Gone"));
    QTest::keyClick(tool->panel()->textField(), Qt::Key_Escape);
    QVERIFY(!tool->panel());
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, at(*window, {4, 3}),
                      QApplication::doubleClickInterval() + 10);
    QTest::keyClick(tool->panel()->textField(), Qt::Key_Return);
    QVERIFY(textsOf(window->document()->map()).isEmpty());
    // Opening the panel must not create the text layer in advance. The layer comes only with the
    // first text that is kept, otherwise a dropped text would leave an empty layer and a step
    // behind.
    QCOMPARE(textLayerCount(window->document()->map()), 0);
    QCOMPARE(window->document()->undoStack()->count(), 0);
}

void TestEditorSheet::spaceWritesAtTheCurrentHex()
{
    auto window = openWindow();
    QVERIFY(window);
    // No pointer is used in this test: the current hex is set on the canvas, and Space opens the
    // panel there.
    window->canvas()->setCurrentHex({4, 5});
    key(*window, Qt::Key_X);
    key(*window, Qt::Key_Space);
    TextTool *tool = textTool(*window);
    QVERIFY(tool->panel());
    typeAndKeep(tool, QStringLiteral("Keep"));
    const QVector<TextItem> texts = textsOf(window->document()->map());
    QCOMPARE(texts.size(), 1);
    // Compared without the pixel tolerance of the click tests, because the position comes straight
    // from the hex's centre in the layout and passes through no pointer position.
    QCOMPARE(texts[0].position.point(), window->document()->map().layout().toPixel(QPoint(4, 5)));
}

void TestEditorSheet::panelStaysByItsTextAsTheViewScrolls()
{
    // A map of 30 by 20 hexes is larger than the view, so there is something to scroll.
    auto window = openWindow(smallMap(30, 20));
    QVERIFY(window);
    key(*window, Qt::Key_X);
    TextTool *tool = textTool(*window);
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, at(*window, {15, 10}));
    QVERIFY(tool->panel());
    const QPoint before = tool->panel()->pos();
    QScrollBar *bar = window->canvas()->verticalScrollBar();
    // A scroll bar clamps values beyond its maximum. With less than 40 left to go, the view would
    // move by less than the panel is expected to.
    QVERIFY(bar->maximum() - bar->value() >= 40);
    bar->setValue(bar->value() + 40);
    // Moving the bar down by 40 shifts the map up by 40 pixels, so the panel's y falls by the same
    // amount and its x stays.
    QCOMPARE(tool->panel()->pos(), before - QPoint(0, 40));
}

void TestEditorSheet::mapSheetIsOneUndoableEdit()
{
    auto window = openWindow();
    QVERIFY(window);
    // Set up before the action is triggered, because the dialog has already been filled in and
    // accepted when trigger() returns.
    ModalAnswer answer([](QWidget *modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("sheetDialog"));
        modal->findChild<QLineEdit *>(QStringLiteral("sheetTitle"))->setText(QStringLiteral("Vale of Ardmoor"));
        modal->findChild<QDoubleSpinBox *>(QStringLiteral("hexDistance"))->setValue(5);
        modal->findChild<QComboBox *>(QStringLiteral("distanceUnit"))->setCurrentText(QStringLiteral("km"));
        static_cast<QDialog *>(modal)->accept();
    });
    window->action(QStringLiteral("mapSheet"))->trigger();
    QVERIFY(answer.answered());
    // A copy, not a reference, so the edited sheet is still at hand to compare with after undo has
    // put the default sheet back.
    const MapSheet sheet = window->document()->map().sheet();
    QCOMPARE(sheet.title, QStringLiteral("Vale of Ardmoor"));
    QCOMPARE(sheet.hexDistance, 5.0);
    QCOMPARE(sheet.distanceUnit, QStringLiteral("km"));
    QCOMPARE(window->document()->undoStack()->count(), 1);
    window->document()->undoStack()->undo();
    QCOMPARE(window->document()->map().sheet(), MapSheet());
    window->document()->undoStack()->redo();
    QCOMPARE(window->document()->map().sheet(), sheet);

    // Cancel, or OK with nothing changed, adds no step.
    ModalAnswer cancel([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    window->action(QStringLiteral("mapSheet"))->trigger();
    ModalAnswer same([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); });
    window->action(QStringLiteral("mapSheet"))->trigger();
    QVERIFY(cancel.answered() && same.answered());
    QCOMPARE(window->document()->undoStack()->count(), 1);
}

void TestEditorSheet::exportedSheetShowsTheTitleLegendAndScale()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils are not installed");
    auto window = openWindow();
    QVERIFY(window);
    MapDocument *document = window->document();
    document->setTerrain({2, 2}, 1); // forest, from the starter palette
    MapSheet sheet;
    sheet.title = QStringLiteral("Vale of Ardmoor");
    sheet.hexDistance = 2;
    sheet.distanceUnit = QStringLiteral("km");
    document->setSheet(sheet);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    // Declared after the window, so it is destroyed first, while the window and document it was
    // given still exist. It is never shown: the parts are set and exportNow() is called directly.
    ExportDialog dialog(document, window.get());
    dialog.setFileName(pdf);
    SheetParts parts;
    parts.title = SheetCorner::TopLeft;
    parts.legend = SheetCorner::BottomLeft;
    parts.scaleBar = SheetCorner::BottomRight;
    dialog.sheetParts()->setParts(parts);
    QCOMPARE(dialog.options().sheetParts, parts);
    QVERIFY2(dialog.exportNow(), qPrintable(dialog.errorString()));
    const QString text = pdfText(pdf);
    // The last phrase is put together from the sheet's distance of 2 and its unit km. Forest is in
    // the legend because hex (2, 2) was given that terrain above.
    for (const char *word : {"Vale of Ardmoor", "Legend", "Forest", "1 hex = 2 km"})
        QVERIFY2(text.contains(QString::fromLatin1(word)), word);
    // Plains are in the palette but on no hex.
    QVERIFY(!text.contains(QStringLiteral("Plains")));
    // The choice is kept for the next export and for print.
    QCOMPARE(SheetPartsBox::remembered(), parts);

    // "Not shown" everywhere: the map alone.
    dialog.sheetParts()->setParts(SheetParts());
    // Writes to the same file name again, so the text read next must come from the new export and
    // not the old one with its legend.
    QVERIFY(dialog.exportNow());
    QVERIFY(!pdfText(pdf).contains(QStringLiteral("Legend")));
}

void TestEditorSheet::manualOpensFromTheHelpMenu()
{
    auto window = openWindow();
    QVERIFY(window);
    window->action(QStringLiteral("manual"))->trigger();
    // The dialog is looked up among the window's children. That is also how the count at the end
    // shows that a second request reuses it.
    auto *manual = window->findChild<ManualDialog *>();
    QVERIFY(manual && manual->isVisible());
    // One plain copy of the manual serves both loops below. The second takes its keys from the
    // tool actions themselves, so a tool with a new shortcut needs that shortcut in the manual
    // too.
    const QString text = manual->browser()->toPlainText();
    for (const char *topic : {"Tools", "Layers", "Text", "Calibration", "Export and print"})
        QVERIFY2(text.contains(QString::fromLatin1(topic)), topic);
    // Every tool's key is in it.
    for (QAction *tool : window->tools()->actions())
        QVERIFY2(text.contains(tool->shortcut().toString()), qPrintable(tool->objectName()));
    // Asked again, the same window comes forward.
    window->action(QStringLiteral("manual"))->trigger();
    QCOMPARE(window->findChildren<ManualDialog *>().size(), 1);
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included here for its meta-object to be built in.
HEXMAP_EDITOR_TEST_MAIN(TestEditorSheet)
#include "tst_editorsheet.moc"
