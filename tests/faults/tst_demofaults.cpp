// SPDX-License-Identifier: MIT
// The demo as a person uses it: file dialogs that leave nothing running or
// showing once closed, a window that keeps its layout's size, and a
// distance read-out whose text fits its label.

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "modalanswer.h"
#include "tfiledialog.h"
#include "tform1.h"
#include "ui_tform1.h"

Q_DECLARE_METATYPE(TFileDialog::Kind)

namespace {

// Runs in a fresh folder holding a few maps, the current one while it lives.
class MapFolder
{
public:
    MapFolder()
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(m_dir.path());
        for (const char *name : {"map1.bmp", "map2.bmp", "other.bmp"}) {
            QFile file(QString::fromLatin1(name));
            file.open(QIODevice::WriteOnly);
        }
    }
    ~MapFolder() { QDir::setCurrent(m_previous); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

QList<QWidget *> VisiblePopups()
{
    QList<QWidget *> popups;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowType() == Qt::Popup)
            popups << widget;
    return popups;
}

} // namespace

class TestDemoFaults : public QObject
{
    Q_OBJECT

private slots:
    void closedDialogWatchesNoFolder_data();
    void closedDialogWatchesNoFolder();
    void completionPopupGoesWithTheDialog_data();
    void completionPopupGoesWithTheDialog();
    void windowKeepsItsLayoutSize();
    void readoutTextFitsItsLabel_data();
    void readoutTextFitsItsLabel();
};

void TestDemoFaults::closedDialogWatchesNoFolder_data()
{
    QTest::addColumn<TFileDialog::Kind>("kind");
    QTest::newRow("open") << TFileDialog::Open;
    QTest::newRow("save") << TFileDialog::Save;
}

// A dialog kept between uses kept its file-system model, which followed
// every folder shown: the idle demo was seen at 130% CPU.
void TestDemoFaults::closedDialogWatchesNoFolder()
{
    QFETCH(TFileDialog::Kind, kind);
    MapFolder folder;
    QWidget owner;
    TFileDialog dialog(kind, QStringLiteral("Bitmap file (*.bmp)"), &owner);
    for (const bool confirm : {true, false}) {
        ModalAnswer answer(confirm ? ModalAnswer::ChooseFile(QStringLiteral("map1.bmp"))
                                   : ModalAnswer::Cancel());
        dialog.Execute();
        QVERIFY(answer.Answered());
        QVERIFY(owner.findChildren<QFileDialog *>().isEmpty());
        QVERIFY(owner.findChildren<QFileSystemModel *>().isEmpty());
        QVERIFY(owner.findChildren<QFileSystemWatcher *>().isEmpty());
    }
    QCOMPARE(dialog.FileName(), QDir::current().absoluteFilePath(QStringLiteral("map1.bmp")));
}

void TestDemoFaults::completionPopupGoesWithTheDialog_data()
{
    QTest::addColumn<TFileDialog::Kind>("kind");
    QTest::newRow("picture (open)") << TFileDialog::Open;
    QTest::newRow("save") << TFileDialog::Save;
}

// Typing part of a name shows the completion popup; Return accepts the
// dialog, and the popup must not stay on the screen.
void TestDemoFaults::completionPopupGoesWithTheDialog()
{
    QFETCH(TFileDialog::Kind, kind);
    MapFolder folder;
    QWidget owner;
    owner.show();
    TFileDialog dialog(kind, QStringLiteral("Bitmap file (*.bmp)"), &owner);
    bool popupShown = false;
    ModalAnswer answer([&](QWidget *shown) {
        auto *field = shown->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(field);
        field->setFocus();
        // The completer lists the folder from a worker thread, slow on a busy
        // machine, and shows no popup for what was typed before the list
        // came: the name is typed again each second until it does.
        QElapsedTimer sinceTyped;
        const auto popupShows = [&] {
            if (field->completer() && field->completer()->popup()->isVisible())
                return true;
            if (!sinceTyped.isValid() || sinceTyped.hasExpired(1000)) {
                field->clear();
                QTest::keyClicks(field, QStringLiteral("map"));
                sinceTyped.start();
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(popupShows(), 30000);
        popupShown = true;
        // The first Return may take the completion, the next accepts.
        for (int press = 0; press < 3 && shown->isVisible(); ++press) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : field;
            QTest::keyClick(target, Qt::Key_Return);
        }
    });
    const bool accepted = dialog.Execute();
    QVERIFY(answer.Answered());
    QVERIFY(popupShown);
    QVERIFY(accepted);
    QVERIFY(dialog.FileName().startsWith(QDir::current().absoluteFilePath(QStringLiteral("map"))));
    QCoreApplication::processEvents();
    QCOMPARE(VisiblePopups(), QList<QWidget *>());
}

// The layout places every control at a fixed spot: the window keeps its
// size, so that no control is cut off and the map does not sit in the corner
// of an empty window.
void TestDemoFaults::windowKeepsItsLayoutSize()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QSize layout(569, 420);
    QCOMPARE(form.size(), layout);
    QCOMPARE(form.minimumSize(), layout);
    QCOMPARE(form.maximumSize(), layout);
    for (const QSize asked : {QSize(900, 650), QSize(300, 200)}) {
        form.resize(asked);
        QCoreApplication::processEvents();
        QCOMPARE(form.size(), layout);
    }
    for (QWidget *child : form.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(QRect(QPoint(), layout).contains(child->geometry()), qPrintable(child->objectName()));
}

void TestDemoFaults::readoutTextFitsItsLabel_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text : {"Out of Range", "Click on a Hex!", "Not Used", "11"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

// "Out of Range" lost the descender of its "g" to the label's edge.
void TestDemoFaults::readoutTextFitsItsLabel()
{
    QFETCH(QString, text);
    TForm1 form;
    QLabel *label = form.Controls().Label1;
    QCOMPARE(label->size(), QSize(145, 16)); // as the layout has it
    const QFontMetrics metrics(label->font());
    QVERIFY2(metrics.height() <= label->height(), qPrintable(QString::number(metrics.height())));
    QVERIFY(metrics.horizontalAdvance(text) <= label->width());
    const QRect ink = metrics.boundingRect(text);
    QVERIFY(ink.height() <= label->height());
}

QTEST_MAIN(TestDemoFaults)
#include "tst_demofaults.moc"
