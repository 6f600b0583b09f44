// SPDX-License-Identifier: MIT
// The file chooser shared by the picture chooser and the map file commands:
// any typed name is taken, saving asks nothing and adds no extension, and
// the last file is kept.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "modalanswer.h"
#include "tfiledialog.h"

// Runs a real TFileDialog through Execute while ModalAnswer objects act on the dialog that comes
// up, then checks the returned flag and FileName. Each answerer has to be constructed before
// Execute, because that call returns only after the dialog has been closed. One test goes through
// a table of kinds and typed names, the other executes a single dialog twice to see what a cancel
// leaves behind.
Q_DECLARE_METATYPE(TFileDialog::Kind)

class TestFileDialog : public QObject
{
    Q_OBJECT

private slots:
    void takesTypedName_data();
    void takesTypedName();
    void cancelKeepsLastFile();
};

void TestFileDialog::takesTypedName_data()
{
    QTest::addColumn<TFileDialog::Kind>("kind");
    QTest::addColumn<QString>("typed");

    QTest::newRow("open, existing") << TFileDialog::Open << "existing.bmp";
    QTest::newRow("open, no such file") << TFileDialog::Open << "missing.bmp";
    // Where file names are case-sensitive this names no existing file; the name must still come
    // back as typed, not as existing.bmp.
    QTest::newRow("open, other case") << TFileDialog::Open << "EXISTING.BMP";
    QTest::newRow("save, new file") << TFileDialog::Save << "new.bmp";
    QTest::newRow("save, replaces without asking") << TFileDialog::Save << "existing.bmp";
    QTest::newRow("save, no extension added") << TFileDialog::Save << "plainname";
}

void TestFileDialog::takesTypedName()
{
    QFETCH(TFileDialog::Kind, kind);
    QFETCH(QString, typed);

    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    QFile existing(QStringLiteral("existing.bmp"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    QWidget owner;
    TFileDialog dialog(kind, QStringLiteral("Bitmap file (*.bmp)"), &owner);
    // Starts as true so that the test also fails when the answer below never gets as far as
    // setting it.
    bool askedMore = true;
    bool answered = false;
    {
        ModalAnswer answering([&](QWidget *shown) {
            // A question raised by the confirmation would be answered "no".
            ModalAnswer question(ModalAnswer::Cancel());
            ModalAnswer::ChooseFile(typed)(shown);
            askedMore = question.Answered();
        });
        answered = dialog.Execute();
        QVERIFY(answering.Answered());
    }
    // Restored ahead of the checks below, since a failing QVERIFY returns at once and would leave
    // later tests in a deleted folder.
    QDir::setCurrent(previous);

    QVERIFY(answered);
    QVERIFY(!askedMore);
    QCOMPARE(dialog.FileName(), QDir(folder.path()).absoluteFilePath(typed));
}

void TestFileDialog::cancelKeepsLastFile()
{
    QTemporaryDir folder;
    QWidget owner;
    TFileDialog dialog(TFileDialog::Open, QStringLiteral("Bitmap file (*.bmp)"), &owner);
    const QString chosen = QDir(folder.path()).absoluteFilePath(QStringLiteral("a.bmp"));
    {
        ModalAnswer answering(ModalAnswer::ChooseFile(chosen));
        QVERIFY(dialog.Execute());
    }
    QString openedOn;
    {
        ModalAnswer answering([&](QWidget *shown) {
            // Read before the reject, so it shows what the dialog offered on opening: the file of
            // the first run, although a.bmp was never created.
            openedOn = qobject_cast<QFileDialog *>(shown)->selectedFiles().value(0);
            qobject_cast<QDialog *>(shown)->reject();
        });
        QVERIFY(!dialog.Execute());
    }
    QCOMPARE(openedOn, chosen);
    QCOMPARE(dialog.FileName(), chosen);
}

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
