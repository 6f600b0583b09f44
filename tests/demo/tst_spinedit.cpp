// SPDX-License-Identifier: MIT
// The column and row editor: its value is its text, typing is limited and
// refused characters beep, steps and program-set values stay within the
// range, leaving it clamps, and only real text changes raise Change.

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "tspinedit.h"

// Drives a TSpinEdit with simulated keys, focus changes and direct calls, and compares its text,
// its Value() and the Change and Refused signals with tables of rows. Qt Test runs init() before
// and cleanup() after every row, so each row begins with a focused editor showing 8 in a range of
// 4 .. 40. The methods that type select the whole text first, so the keys replace the 8. Limits
// are expected to act on stepping, on SetValue() and on losing the focus, but not while typing.
class TestSpinEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void stepping_data();
    void stepping();
    void programSetValueIsClamped_data();
    void programSetValueIsClamped();
    void leavingClamps_data();
    void leavingClamps();

private:
    // A window with the editor as the layout sets it up (2 characters, 4 .. 40,
    // value 8) and a second control to take the focus.
    std::unique_ptr<QWidget> m_window;
    // Both controls are children of m_window, which deletes them, so these pointers are stale
    // between cleanup() and the next init().
    TSpinEdit *m_editor = nullptr;
    QLineEdit *m_other = nullptr;
};

void TestSpinEdit::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_editor = new TSpinEdit(m_window.get());
    m_editor->SetMaxLength(2);
    m_editor->SetMinValue(4);
    m_editor->SetMaxValue(40);
    m_editor->SetValue(8);
    m_other = new QLineEdit(m_window.get());
    layout->addWidget(m_editor);
    layout->addWidget(m_other);
    m_window->show();
    m_window->activateWindow();
    // A failed check in init() makes Qt Test skip the row's test function. The window has to be
    // active before the editor can take the focus, and leavingClamps() needs it focused to see it
    // lose the focus.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_editor->setFocus();
    QTRY_VERIFY(m_editor->hasFocus());
}

void TestSpinEdit::cleanup()
{
    m_window.reset();
}

void TestSpinEdit::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("texts");
    // Texts and values hold one entry for each Change, read at the moment it is raised; refused
    // counts the Refused signals.
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("refused");

    // The text "8" is selected first, so the first key replaces it.
    QTest::newRow("1 then 2") << "12" << QStringList{"1", "12"} << QList<int>{1, 12} << 0;
    QTest::newRow("0") << "0" << QStringList{"0"} << QList<int>{0} << 0;
    // Without a number in the text Value() gives the minimum, so "-" reads as 4, while the "0"
    // above reads as 0 although it lies below the range.
    QTest::newRow("lone minus is no number") << "-" << QStringList{"-"} << QList<int>{4} << 0;
    QTest::newRow("lone plus") << "+" << QStringList{"+"} << QList<int>{4} << 0;
    QTest::newRow("signed") << "-3" << QStringList{"-", "-3"} << QList<int>{4, -3} << 0;
    QTest::newRow("plus sign") << "+5" << QStringList{"+", "+5"} << QList<int>{4, 5} << 0;
    // The separator is accepted as a character, but "1." does not read as a number, so the value
    // goes from 1 to the minimum 4.
    QTest::newRow("decimal separator") << "1." << QStringList{"1", "1."} << QList<int>{1, 4} << 0;
    QTest::newRow("letter refused") << "a" << QStringList{} << QList<int>{} << 1;
    QTest::newRow("space refused") << " " << QStringList{} << QList<int>{} << 1;
    QTest::newRow("third character refused")
        << "123" << QStringList{"1", "12"} << QList<int>{1, 12} << 1;
    QTest::newRow("letter between digits")
        << "1x2" << QStringList{"1", "12"} << QList<int>{1, 12} << 1;
    QTest::newRow("same digit again is no change") << "8" << QStringList{} << QList<int>{} << 0;
}

void TestSpinEdit::typing()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, values);
    QFETCH(int, refused);

    m_editor->selectAll();
    QStringList textsSeen;
    QList<int> valuesSeen;
    // The lambda holds references to the two lists above. The watcher is destroyed before them and
    // takes the connection with it, while the editor lives on until cleanup().
    QObject watcher;
    connect(m_editor, &TSpinEdit::Change, &watcher, [&] {
        textsSeen << m_editor->text();
        valuesSeen << m_editor->Value();
    });
    QSignalSpy refusals(m_editor, &TSpinEdit::Refused);

    QTest::keyClicks(m_editor, keys);

    QCOMPARE(textsSeen, texts);
    QCOMPARE(valuesSeen, values);
    QCOMPARE(refusals.count(), refused);
    QCOMPARE(m_editor->text(), texts.isEmpty() ? QStringLiteral("8") : texts.back());
}

void TestSpinEdit::stepping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("up") << "8" << int(Qt::Key_Up) << "9";
    QTest::newRow("down") << "8" << int(Qt::Key_Down) << "7";
    QTest::newRow("up at the top") << "40" << int(Qt::Key_Up) << "40";
    QTest::newRow("down at the bottom") << "4" << int(Qt::Key_Down) << "4";
    // The step comes before the clamp: 1 + 1 = 2 becomes 4, where clamping first would give 5. In
    // the same way 99 - 1 = 98 becomes 40, not 39.
    QTest::newRow("up from below the range") << "1" << int(Qt::Key_Up) << "4";
    QTest::newRow("down from below the range") << "1" << int(Qt::Key_Down) << "4";
    QTest::newRow("up from above the range") << "99" << int(Qt::Key_Up) << "40";
    QTest::newRow("down from above the range") << "99" << int(Qt::Key_Down) << "40";
    QTest::newRow("up from no number") << "-" << int(Qt::Key_Up) << "5";
}

void TestSpinEdit::stepping()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, expected);

    m_editor->selectAll();
    QTest::keyClicks(m_editor, typed);
    // Typing must not have clamped the text, or the rows outside the range would step from the
    // wrong number.
    QCOMPARE(m_editor->text(), typed);
    // Made after the typing, so that only the step's own signal is counted; a step that ends on
    // the typed text, such as up from 40, must raise none.
    QSignalSpy changes(m_editor, &TSpinEdit::Change);

    QTest::keyClick(m_editor, Qt::Key(key));

    QCOMPARE(m_editor->text(), expected);
    QCOMPARE(changes.count(), expected == typed ? 0 : 1);

    // The arrow buttons step the same way.
    m_editor->selectAll();
    QTest::keyClicks(m_editor, typed);
    m_editor->stepBy(key == Qt::Key_Up ? 1 : -1);
    QCOMPARE(m_editor->text(), expected);
}

void TestSpinEdit::programSetValueIsClamped_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("inside") << 12 << "12";
    QTest::newRow("below") << 1 << "4";
    QTest::newRow("far below") << -500 << "4";
    QTest::newRow("above") << 100 << "40";
    QTest::newRow("same as now") << 8 << "8";
}

void TestSpinEdit::programSetValueIsClamped()
{
    QFETCH(int, value);
    QFETCH(QString, expected);
    QSignalSpy changes(m_editor, &TSpinEdit::Change);

    m_editor->SetValue(value);

    QCOMPARE(m_editor->text(), expected);
    QCOMPARE(m_editor->Value(), expected.toInt());
    // The editor already shows 8 from init(), so setting 8 again raises nothing, and the other
    // rows raise one Change even when the value is clamped.
    QCOMPARE(changes.count(), expected == QLatin1String("8") ? 0 : 1);
}

void TestSpinEdit::leavingClamps_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("inside stays") << "12" << "12";
    QTest::newRow("below goes to 4") << "1" << "4";
    QTest::newRow("above goes to 40") << "99" << "40";
    QTest::newRow("negative goes to 4") << "-3" << "4";
    // No number reads as the minimum, which is inside the range.
    QTest::newRow("no number is left alone") << "-" << "-";
}

void TestSpinEdit::leavingClamps()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    m_editor->selectAll();
    QTest::keyClicks(m_editor, typed);
    QSignalSpy changes(m_editor, &TSpinEdit::Change);

    m_other->setFocus();
    // The focus may take some turns of the event loop to move, and the clamping is tied to the
    // editor losing it, so the text is read only after this wait.
    QTRY_VERIFY(m_other->hasFocus());

    QCOMPARE(m_editor->text(), expected);
    QCOMPARE(changes.count(), expected == typed ? 0 : 1);
}

QTEST_MAIN(TestSpinEdit)
#include "tst_spinedit.moc"
