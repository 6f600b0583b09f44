// SPDX-License-Identifier: MIT
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

#include <hexmap/thexmap.h>

#include "scratchfolder.h"
#include "tapplication.h"
#include "tform1.h"
#include "ui_tform1.h"

using namespace HexMap;

namespace {

// Presses the dialog's Open or Save button.
void Confirm(QFileDialog *dialog)
{
    // QFileDialog declares accept() protected, so the call goes through QDialog, where it is
    // public; being virtual, it still reaches the override.
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog's own accept() runs
}

// Answers the modal dialogs the window opens, in the order they are expected,
// the way a user would. A dialog nobody expected is noted and closed, so that
// a test fails instead of hanging.
class DialogAnswerer : public QObject
{
public:
    // Looks for a modal dialog every 10 ms. The timer also fires in the event loop a modal dialog
    // runs, so a test queues its answers first and then clicks: the click returns only when the
    // command and its dialogs are done.
    DialogAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::AnswerTheOpenDialog);
        m_timer.start(10);
    }

    // Wraps the answer so that answers for different dialog classes fit in one queue. The wrapper
    // returns false when the widget is not a Dialog, which makes Answer() note it as unexpected:
    // if a QMessageBox comes up where a QFileDialog was due, the answer is not run and the box is
    // closed.
    template <typename Dialog>
    void Expect(std::function<void(Dialog *)> answer)
    {
        m_answers.push_back([answer](QWidget *widget) {
            auto *dialog = qobject_cast<Dialog *>(widget);
            if (dialog)
                answer(dialog);
            return dialog != nullptr;
        });
    }

    /// Types the name into a file dialog's name field and confirms it.
    void ExpectFileName(const QString &fileName)
    {
        Expect<QFileDialog>([fileName](QFileDialog *dialog) {
            // This is the name field's object name in Qt's own widget dialog; a native platform
            // dialog has no such child, and findChild would give null.
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(fileName);
            Confirm(dialog);
        });
    }

    void ExpectCancel()
    {
        Expect<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    }

    // An answer leaves the queue even when the dialog was of the wrong class, so tests check
    // Unexpected as well.
    bool AllAnswered() const { return m_answers.empty(); }
    QStringList Unexpected;

private:
    void AnswerTheOpenDialog()
    {
        // A dialog whose answer is scheduled or still running is passed over, otherwise the next
        // tick would spend a second answer on it. A different dialog opened by that answer is not
        // held back.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answering)
            return;
        m_answering = modal;
        // Answered from a timer of its own: an answer may open a dialog in
        // turn, and this timer must go on running meanwhile.
        QTimer::singleShot(0, this, [this, modal = QPointer<QWidget>(modal)] {
            // The dialog may have been destroyed between the tick and this call; the QPointer is
            // null then.
            if (modal)
                Answer(modal);
            // A dialog that is still open after its answer is picked up again on a later tick and
            // gets the next answer, or is closed as unexpected.
            m_answering = nullptr;
        });
    }

    void Answer(QWidget *modal)
    {
        if (!m_answers.empty()) {
            // Copied and removed before it runs: the answer may open another dialog, whose own
            // answer must then be at the front.
            const auto answer = m_answers.front();
            m_answers.pop_front();
            if (answer(modal))
                return;
        }
        Unexpected << QString::fromLatin1(modal->metaObject()->className());
        // Closing it ends the modal loop, so the click that opened it can return and the test can
        // report the class name.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(QDialog::Rejected);
    }

    QPointer<QWidget> m_answering;
    QTimer m_timer;
    std::deque<std::function<bool(QWidget *)>> m_answers;
};

// The fourteen option controls that a loaded map locks.
QList<QWidget *> OptionControls(Ui::TForm1 &ui)
{
    // Button7, the load command, is among them, while Button6, the save command, is left out
    // because it stays usable with a loaded map.
    return {ui.Button1,   ui.Button2,   ui.Button3,   ui.Button4,   ui.Button5,
            ui.Button7,   ui.CheckBox1, ui.CheckBox2, ui.CheckBox3, ui.CheckBox4,
            ui.SpinEdit1, ui.SpinEdit2, ui.GroupBox3, ui.GroupBox4};
}

// Gives names instead of a count, so a failed comparison shows which control is wrong. The order
// is that of the list passed in, and isEnabled() is also false for a widget inside a disabled
// parent.
QStringList EnabledOnes(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (QWidget *widget : widgets) {
        if (widget->isEnabled())
            names << widget->objectName();
    }
    return names;
}

} // namespace

/// "Save Map" and "Load Map" in the real window, with the dialogs answered.
class MapFileCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedMapLoadsIntoANewWindowAndLocksIt();
    void openDialogTakesBitmapsInAnyCase();
    void noFileChosenDoesNothing_data();
    void noFileChosenDoesNothing();
    void failuresReachTheErrorBox_data();
    void failuresReachTheErrorBox();

private:
    QString Path(const QString &name) const { return m_dir->Path(name); }
    QString SettingsFile() const { return m_dir->SettingsFile(); }

    // Replaced for each test function, so no map or settings file carries over from one to the
    // next.
    std::unique_ptr<ScratchFolder> m_dir;
};

void MapFileCommandsTest::init()
{
    m_dir = std::make_unique<ScratchFolder>();
    // A failure here keeps the test function itself from running.
    QVERIFY(m_dir->IsValid());
}

void MapFileCommandsTest::cleanup()
{
    m_dir.reset();
}

void MapFileCommandsTest::savedMapLoadsIntoANewWindowAndLocksIt()
{
    const QString fileName = Path(QStringLiteral("Tegmora.bmp"));
    QImage saved;
    {
        // The first window is gone before the second is created, so the second can get the picture
        // only from the file.
        TForm1 form;
        form.show();
        Ui::TForm1 &ui = form.Controls();
        ui.HexMap1->PaintHex(clRed, bsSolid, {2, 3});

        DialogAnswerer answers;
        answers.ExpectFileName(fileName);
        ui.Button6->click();
        QVERIFY(answers.AllAnswered());
        QVERIFY(QFile::exists(fileName));

        // The same name again replaces the file without a question, and the
        // dialog opens on the file chosen last.
        ui.HexMap1->PaintHex(clBlue, bsSolid, {4, 4});
        // Taken after the blue hex is painted, so the comparison below fails if the file still
        // holds the first save.
        saved = ui.HexMap1->MapImage();
        QString offered;
        answers.Expect<QFileDialog>([&](QFileDialog *dialog) {
            offered = dialog->selectedFiles().value(0);
            Confirm(dialog);
        });
        ui.Button6->click();
        QVERIFY(answers.AllAnswered());
        QCOMPARE(offered, fileName);
        QCOMPARE(answers.Unexpected, QStringList());
        // QImage equality also depends on the pixel format, and a bitmap may be read in a
        // different one than the map uses.
        QCOMPARE(QImage(fileName).convertToFormat(QImage::Format_RGB32), saved);
        QVERIFY(ReadAll(SettingsFile()).contains("ImageName=" + fileName.toUtf8() + "\r\n"));
    }

    TForm1 form;
    form.show();
    Ui::TForm1 &ui = form.Controls();
    DialogAnswerer answers;
    answers.ExpectFileName(fileName);
    ui.Button7->click();
    QVERIFY(answers.AllAnswered());
    QVERIFY(ui.HexMap1->UseSavedMap());
    QCOMPARE(ui.HexMap1->MapImage(), saved);
    // An empty list means that all fourteen controls are locked.
    QCOMPARE(EnabledOnes(OptionControls(ui)), QStringList());
    QCOMPARE(EnabledOnes({ui.Button6, ui.BitBtn1, ui.RadioButton1, ui.RadioButton2, ui.HexMap1}),
             (QStringList{"Button6", "BitBtn1", "RadioButton1", "RadioButton2", "HexMap1"}));

    // "Save Map" still writes the loaded map.
    const QString copy = Path(QStringLiteral("Copy.bmp"));
    answers.ExpectFileName(copy);
    ui.Button6->click();
    QVERIFY(answers.AllAnswered());
    QCOMPARE(ReadAll(copy), ReadAll(fileName));
    QCOMPARE(answers.Unexpected, QStringList());
}

void MapFileCommandsTest::openDialogTakesBitmapsInAnyCase()
{
    // Three names should pass the dialog's filter; other.txt is there to be left out.
    for (const char *name : {"UPPER.BMP", "lower.bmp", "Mixed.Bmp", "other.txt"}) {
        QFile file(Path(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    TForm1 form;
    form.show();
    QStringList offered;
    DialogAnswerer answers;
    answers.Expect<QFileDialog>([&](QFileDialog *dialog) {
        dialog->setDirectory(m_dir->Folder());
        auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
        // The folder is read in the background.
        for (int waited = 0; waited < 2000 && list->model()->rowCount(list->rootIndex()) < 3;
             waited += 20)
            QTest::qWait(20);
        // Leaves time for a fourth row to arrive; without it, other.txt could slip in after the
        // count and go unnoticed.
        QTest::qWait(100);
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            offered << list->model()->index(row, 0, list->rootIndex()).data().toString();
        dialog->reject();
    });
    form.Controls().Button7->click();
    QVERIFY(answers.AllAnswered());
    // Ignoring case gives lower, Mixed, UPPER; a case-sensitive sort would put the capitals first.
    offered.sort(Qt::CaseInsensitive);
    QCOMPARE(offered, (QStringList{"lower.bmp", "Mixed.Bmp", "UPPER.BMP"}));
}

void MapFileCommandsTest::noFileChosenDoesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typedName");

    // An empty typed name stands for pressing Cancel.
    QTest::newRow("save cancelled") << "Button6" << "";
    QTest::newRow("load cancelled") << "Button7" << "";
    // The name is confirmed in the dialog, yet the command must end quietly: an error box would
    // show up in Unexpected.
    QTest::newRow("load by a name with no file") << "Button7" << "Missing.bmp";
}

void MapFileCommandsTest::noFileChosenDoesNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, typedName);

    TForm1 form;
    form.show();
    Ui::TForm1 &ui = form.Controls();
    const QStringList enabledBefore = EnabledOnes(OptionControls(ui));
    const QImage before = ui.HexMap1->MapImage();

    DialogAnswerer answers;
    if (typedName.isEmpty())
        answers.ExpectCancel();
    else
        answers.ExpectFileName(Path(typedName));
    form.findChild<QPushButton *>(button)->click();
    QVERIFY(answers.AllAnswered());
    QCOMPARE(answers.Unexpected, QStringList());
    QCOMPARE(EnabledOnes(OptionControls(ui)), enabledBefore);
    QVERIFY(!ui.HexMap1->UseSavedMap());
    QCOMPARE(ui.HexMap1->MapImage(), before);
    // The folder starts out empty and must stay so, which rules out a config folder with settings
    // as well as a map file.
    QCOMPARE(QDir(m_dir->Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void MapFileCommandsTest::failuresReachTheErrorBox_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("readOnlySettings");
    // %1 stands for the test's folder, which is known only once the test runs.
    QTest::addColumn<QString>("message");

    QTest::newRow("invalid bitmap")
        << "Button7" << "Broken.bmp" << false << "Bitmap image is not valid";
    // The folder Missing is not created by the test, so the file cannot be created in it.
    QTest::newRow("map file cannot be created")
        << "Button6" << "Missing/Map.bmp" << false << "Cannot create file %1/Missing/Map.bmp";
    QTest::newRow("read-only settings file")
        << "Button6" << "Map.bmp" << true << "Unable to write to %1/config/HexMap.Ini";
}

void MapFileCommandsTest::failuresReachTheErrorBox()
{
    QFETCH(QString, button);
    QFETCH(QString, fileName);
    QFETCH(bool, readOnlySettings);
    QFETCH(QString, message);

    // Begins with the two letters that mark a bitmap file, but no usable header follows.
    QVERIFY(WriteAll(Path(QStringLiteral("Broken.bmp")), "BM but no bitmap"));
    QVERIFY(QDir().mkpath(Path(QStringLiteral("config"))));
    // The file has to exist before its write permission can be taken away.
    QVERIFY(WriteAll(SettingsFile(), ""));
    if (readOnlySettings)
        QVERIFY(QFile::setPermissions(SettingsFile(), QFile::ReadOwner));

    TForm1 form;
    form.show();
    Ui::TForm1 &ui = form.Controls();
    QString shown;
    QString caption;
    DialogAnswerer answers;
    answers.ExpectFileName(Path(fileName));
    // Queued second, because the error box comes up only after the file name has been confirmed.
    answers.Expect<QMessageBox>([&](QMessageBox *box) {
        shown = box->text();
        caption = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    form.findChild<QPushButton *>(button)->click();
    QVERIFY(answers.AllAnswered());
    QCOMPARE(answers.Unexpected, QStringList());
    QCOMPARE(shown, message.replace(QStringLiteral("%1"), m_dir->Folder()));
    QCOMPARE(caption, QStringLiteral("Tegmora Demo"));
    // After a failed load or save the window must be as before: not locked, showing no saved map
    // and still open.
    QVERIFY(ui.Button7->isEnabled());
    QVERIFY(!ui.HexMap1->UseSavedMap());
    QVERIFY(form.isVisible());
    // Matters for the read-only settings row: there the map's own path is writable, yet the failed
    // save may leave no map file behind.
    QVERIFY(!QFile::exists(Path(QStringLiteral("Map.bmp"))));
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    MapFileCommandsTest test;
    // qExec returns the number of failed tests, so the exit code is zero only when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mapfilecommands.moc"
