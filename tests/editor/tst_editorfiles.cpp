// SPDX-License-Identifier: MIT
// The editor's files and dialogs through its window: the title and its
// modified mark, saving and opening again, the question before unsaved work
// goes, failures in message boxes with nothing lost, autosave and restore
// after a crash, recent files, new map, export and calibration.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QBuffer>
#include <QDockWidget>
#include <QFileDialog>
#include <QLabel>
#include <QLockFile>
#include <QStatusBar>
#include <QThread>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUuid>

#include <cmath>
#include <cstdio>
#include <QUndoStack>

#include "autosave.h"
#include "calibration.h"
#include "calibrationtool.h"
#include "documentfiles.h"
#include "hexjsonrows.h"
#include "editorcanvas.h"
#include "editorcontext.h"
#include "editortestsupport.h"
#include "editorwindow.h"
#include "exportdialog.h"
#include "exportsize.h"
#include "filestamp.h"
#include "hexstatusbar.h"
#include "mapprinter.h"
#include "hexmap/documentformat.h"
#include "hexmap/mapdocument.h"
#include "newmapdialog.h"
#include "recentfiles.h"
#include "toolset.h"

using namespace HexMap;
using namespace HexMap::Editor;
using namespace EditorTest;

class TestEditorFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void saveAndOpenAgain();
    void questionBeforeUnsavedWorkGoes();
    void unreadableFilesSayWhatWentWrong_data();
    void unreadableFilesSayWhatWentWrong();
    void failedSaveLosesNothing();
    void aFileThatIsNoMapSaysWhatItIs_data();
    void aFileThatIsNoMapSaysWhatItIs();
    void saveAsKeyHelpMenuAndWindowLayout();
    void secondEditorIsToldTheFileIsOpen();
    void lockOfADeadEditorIsTakenOver();
    void openWithoutALockSaysSo();
    void saveNoticesAChangeOnDisk_data();
    void saveNoticesAChangeOnDisk();
    void lossyFormatsAskBeforeWriting();
    void tmxNoteSpeaksOfTheMap();
    void hexJsonRowsFollowTheChosenFilter();
    void autosaveIsOfferedAfterACrash();
    void restoreOffersEachKeptWorkAsItsFile();
    void autosaveThatFailsSaysSoOnce();
    void newMapDialogShapesTheMap();
    void exportDialogWritesWhatItPreviews();
    void printsAtTheTrueHexSize();
    void calibrationFitsTheGrid_data();
    void calibrationFitsTheGrid();
    void calibrationThroughTheWindow();

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

void TestEditorFiles::init()
{
    QDir(Autosave::folder()).removeRecursively();
    QFile::remove(Autosave::folder());
}

void TestEditorFiles::saveAndOpenAgain()
{
    auto window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Untitled[*] - HexMap Editor"));
    QVERIFY(!window->isWindowModified());
    key(*window, Qt::Key_B);
    dragHexes(*window, {{2, 2}, {3, 2}});
    window->document()->setLabel({5, 5}, QStringLiteral("Keep"));
    window->document()->setSideFeature({4, 4}, 2, SideFeature::River, true);
    QVERIFY(window->isWindowModified());
    const QString file = path(QStringLiteral("saved.hexmap"));
    QVERIFY(window->files()->saveTo(file));
    QVERIFY(!window->isWindowModified());
    QCOMPARE(window->windowTitle(), QStringLiteral("saved.hexmap[*] - HexMap Editor"));
    // The recent files name it first.
    QCOMPARE(RecentFiles(new QMenu(window.get())).files().value(0), QFileInfo(file).absoluteFilePath());

    // Closed first: a file open in one editor gives another a question.
    const Map saved = window->document()->map();
    window.reset();
    auto second = openWindow(smallMap(3, 3));
    QVERIFY(second);
    QVERIFY(second->files()->openFile(file));
    QCOMPARE(second->document()->map(), saved);
    QCOMPARE(second->windowTitle(), QStringLiteral("saved.hexmap[*] - HexMap Editor"));
    // Ctrl+S writes to the same file again after an edit.
    second->document()->setFill({1, 1}, Qt::yellow);
    key(*second, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!second->isWindowModified());
    QCOMPARE(readMapFile(file).map.cell({1, 1}).fill, QColor(Qt::yellow));
}

void TestEditorFiles::questionBeforeUnsavedWorkGoes()
{
    auto window = openWindow();
    QVERIFY(window);
    window->document()->setFill({1, 1}, Qt::red);
    {
        auto answer = ModalAnswer::messageBox(QMessageBox::Cancel);
        QVERIFY(!window->close());
        QVERIFY(answer->answered());
        QVERIFY(answer->text().contains(QStringLiteral("Untitled")));
        QVERIFY(window->isVisible());
    }
    {
        // Replacing the work asks too: Cancel keeps it.
        auto answer = ModalAnswer::messageBox(QMessageBox::Cancel);
        QVERIFY(!window->files()->newMap());
        QVERIFY(answer->answered());
        QCOMPARE(window->document()->map().cell({1, 1}).fill, QColor(Qt::red));
    }
    {
        auto answer = ModalAnswer::messageBox(QMessageBox::Discard);
        QVERIFY(window->close());
        QVERIFY(answer->answered());
    }
    // Nothing to ask about: no question.
    auto clean = openWindow();
    QVERIFY(clean);
    auto answer = ModalAnswer::messageBox(QMessageBox::Cancel);
    QVERIFY(clean->close());
    QVERIFY(!answer->answered());
}

void TestEditorFiles::unreadableFilesSayWhatWentWrong_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("said");
    QTest::newRow("not a document") << "junk.hexmap" << QByteArray("this is not a map\n") << "junk.hexmap";
    QTest::newRow("cut short") << "short.hexmap" << QByteArray::fromHex("a46576657273") << "short.hexmap";
    QTest::newRow("missing") << "missing.hexmap" << QByteArray() << "missing.hexmap";
    QTest::newRow("unknown format") << "map.xyz" << QByteArray("x") << "map.xyz";
}

void TestEditorFiles::unreadableFilesSayWhatWentWrong()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, said);
    const QString file = path(name);
    if (!content.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    auto window = openWindow();
    QVERIFY(window);
    window->document()->setFill({2, 2}, Qt::green);
    const Map before = window->document()->map();
    auto answer = ModalAnswer::messageBox(QMessageBox::Ok);
    QVERIFY(!window->files()->openFile(file));
    QVERIFY(answer->answered());
    QVERIFY2(answer->text().contains(said), qPrintable(answer->text()));
    QVERIFY2(answer->text().contains(QStringLiteral("unchanged")), qPrintable(answer->text()));
    // The work in hand is as it was, and still counts as unsaved.
    QCOMPARE(window->document()->map(), before);
    QVERIFY(window->isWindowModified());
    QCOMPARE(window->document()->undoStack()->count(), 1);
}

void TestEditorFiles::failedSaveLosesNothing()
{
    const QString file = path(QStringLiteral("kept.hexmap"));
    QVERIFY(writeMapFile(smallMap(4, 4), file));
    const QByteArray earlier = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    auto window = openWindow();
    QVERIFY(window);
    QVERIFY(window->files()->openFile(file));
    window->document()->setFill({1, 1}, Qt::blue);
    // A file where the folder should be: no write can succeed there (even
    // for root, whom permissions do not stop).
    auto answer = ModalAnswer::messageBox(QMessageBox::Ok);
    QVERIFY(!window->files()->saveTo(file + QStringLiteral("/inside.hexmap")));
    QVERIFY(answer->answered());
    QVERIFY2(answer->text().contains(QStringLiteral("could not be saved")), qPrintable(answer->text()));
    QVERIFY(window->isWindowModified());
    QCOMPARE(window->document()->map().cell({1, 1}).fill, QColor(Qt::blue));
    QCOMPARE(window->files()->fileName(), QFileInfo(file).absoluteFilePath());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), earlier);
}

void TestEditorFiles::secondEditorIsToldTheFileIsOpen()
{
    const QString file = path(QStringLiteral("campaign.hexmap"));
    QVERIFY(writeMapFile(smallMap(6, 5), file));
    const QString lockFile = file + QStringLiteral(".lock");
    auto first = openWindow();
    QVERIFY(first);
    QVERIFY(first->files()->openFile(file));
    QVERIFY(first->files()->holdsLock());
    QVERIFY(QFile::exists(lockFile));
    first->document()->setFill({2, 2}, Qt::red);

    auto second = openWindow(smallMap(3, 3));
    QVERIFY(second);
    {
        // Cancel: the second editor keeps what it had.
        auto answer = ModalAnswer::messageBox(QMessageBox::Cancel);
        QVERIFY(!second->files()->openFile(file));
        QVERIFY(answer->answered());
        QVERIFY2(answer->text().contains(QStringLiteral("open in another editor")),
                 qPrintable(answer->text()));
        QVERIFY(answer->buttons().contains(QStringLiteral("Open Read-Only")));
        QVERIFY(answer->buttons().contains(QStringLiteral("Open Anyway")));
        QCOMPARE(second->document()->columns(), 3);
    }
    {
        auto answer = ModalAnswer::pressing(QStringLiteral("Open Read-Only"));
        QVERIFY(second->files()->openFile(file));
        QVERIFY(answer->answered());
        QCOMPARE(second->windowTitle(),
                 QStringLiteral("campaign.hexmap (read-only)[*] - HexMap Editor"));
        QVERIFY(!second->files()->holdsLock());
    }
    // Ctrl+S on a read-only file asks for another name; cancelled, the
    // file stays as it was.
    second->document()->setFill({1, 1}, Qt::blue);
    {
        auto dialog = ModalAnswer::messageBox(QMessageBox::Cancel);
        key(*second, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(dialog->answered());
        QVERIFY(!readMapFile(file).map.cell({1, 1}).fill.isValid());
    }
    // The first editor's lock went nowhere; closing it lets the lock go.
    QVERIFY(first->files()->holdsLock());
    {
        auto discard = ModalAnswer::messageBox(QMessageBox::Discard);
        QVERIFY(first->close());
    }
    first.reset();
    QVERIFY(!QFile::exists(lockFile));
    // Open Anyway: opened as it is, with no lock taken from the other.
    auto third = openWindow(smallMap(3, 3));
    QVERIFY(third);
    QVERIFY(third->files()->openFile(file));
    QVERIFY(third->files()->holdsLock());
    {
        auto answer = ModalAnswer::pressing(QStringLiteral("Open Anyway"));
        auto discard = ModalAnswer::messageBox(QMessageBox::Discard);
        QVERIFY(second->files()->openFile(file));
        QVERIFY(answer->answered());
        QCOMPARE(second->windowTitle(), QStringLiteral("campaign.hexmap[*] - HexMap Editor"));
        QVERIFY(!second->files()->holdsLock());
    }
    QVERIFY(third->files()->holdsLock());
}

void TestEditorFiles::lockOfADeadEditorIsTakenOver()
{
    const QString file = path(QStringLiteral("crashed.hexmap"));
    QVERIFY(writeMapFile(smallMap(6, 5), file));
    // Another process takes the lock and dies without a word.
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--hold-lock"), file + QStringLiteral(".lock")});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));
    auto window = openWindow();
    QVERIFY(window);
    {
        // While it lives, the file is open there.
        auto answer = ModalAnswer::messageBox(QMessageBox::Cancel);
        QVERIFY(!window->files()->openFile(file));
        QVERIFY(answer->answered());
    }
    holder.kill();
    QVERIFY(holder.waitForFinished());
    QVERIFY(QFile::exists(file + QStringLiteral(".lock")));
    auto none = ModalAnswer::messageBox(QMessageBox::Cancel);
    QVERIFY(window->files()->openFile(file));
    QVERIFY(!none->answered());
    QVERIFY(window->files()->holdsLock());
}

// HexJSON rows run up unless the file dialog's rows-down filter was
// chosen; saving the file again keeps the way it was opened.
void TestEditorFiles::hexJsonRowsFollowTheChosenFilter()
{
    const QStringList filters = DocumentFiles::openFilter().split(QStringLiteral(";;"));
    const qsizetype plain = filters.indexOf(QStringLiteral("HexJSON (*.hexjson)"));
    QVERIFY2(plain >= 0 && plain + 1 < filters.size(), qPrintable(filters.join(QLatin1Char('|'))));
    const QString downFilter = filters.at(plain + 1);
    QVERIFY2(downFilter.contains(QLatin1String("rows running down")), qPrintable(downFilter));
    QVERIFY(DocumentFiles::saveFilter().split(QStringLiteral(";;")).contains(downFilter));
    QVERIFY(!mapFileOptionsForFilter(filters.at(plain)).hexJsonRowsDown);
    QVERIFY(mapFileOptionsForFilter(downFilter).hexJsonRowsDown);

    const QString file = path(QStringLiteral("two.hexjson"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(R"({"layout":"odd-r","hexes":{"N":{"q":0,"r":1},"S":{"q":0,"r":0}}})");
    out.close();
    const auto rowOf = [](const Map &map, const QString &id) {
        int row = 0;
        map.forEachHexProperties([&](QPoint columnRow, const QVariantMap &properties) {
            if (properties.value(QStringLiteral("id")) == id)
                row = columnRow.y();
        });
        return row;
    };
    auto window = openWindow();
    QVERIFY(window);
    QVERIFY(window->files()->openFile(file));
    QCOMPARE(rowOf(window->document()->map(), QStringLiteral("N")), 1);
    QVERIFY(window->files()->openFile(file, mapFileOptionsForFilter(downFilter)));
    QCOMPARE(rowOf(window->document()->map(), QStringLiteral("N")), 2);
    const QString copy = path(QStringLiteral("copy.hexjson"));
    QVERIFY(window->files()->saveTo(copy));
    MapFileOptions rowsDown;
    rowsDown.hexJsonRowsDown = true;
    QCOMPARE(rowOf(readMapFile(copy, rowsDown).map, QStringLiteral("N")), 2);
    QCOMPARE(rowOf(readMapFile(copy).map, QStringLiteral("N")), 1);
}

void TestEditorFiles::openWithoutALockSaysSo()
{
    // Something that is not a lock file where the lock goes: no lock can
    // be made there, as in a read-only folder (which does not stop root).
    const QString file = path(QStringLiteral("shared.hexmap"));
    QVERIFY(writeMapFile(smallMap(6, 5), file));
    QVERIFY(QDir().mkpath(file + QStringLiteral(".lock")));
    auto window = openWindow();
    QVERIFY(window);
    auto none = ModalAnswer::messageBox(QMessageBox::Cancel);
    QVERIFY(window->files()->openFile(file));
    QVERIFY(!none->answered());
    QCOMPARE(window->document()->columns(), 6);
    QVERIFY(!window->files()->holdsLock());
    const QString said = window->statusBar()->currentMessage();
    QVERIFY2(said.contains(QStringLiteral("no lock could be made")), qPrintable(said));
    // It saves as any file does.
    window->document()->setFill({1, 1}, Qt::red);
    QVERIFY(window->files()->save());
    QCOMPARE(readMapFile(file).map.cell({1, 1}).fill, QColor(Qt::red));
}

void TestEditorFiles::saveNoticesAChangeOnDisk_data()
{
    QTest::addColumn<QString>("button");
    // What the file holds after, what the window holds after: "ours" is
    // the painting in this window, "theirs" what the other editor saved.
    QTest::addColumn<QString>("fileHolds");
    QTest::addColumn<QString>("windowHolds");
    QTest::addColumn<bool>("unsavedAfter");
    QTest::newRow("overwrite") << "Overwrite" << "ours" << "ours" << false;
    QTest::newRow("reload") << "Reload" << "theirs" << "theirs" << false;
    QTest::newRow("save as") << "Save As" << "theirs" << "ours" << false;
    QTest::newRow("cancel") << "Cancel" << "theirs" << "ours" << true;
}

void TestEditorFiles::saveNoticesAChangeOnDisk()
{
    QFETCH(QString, button);
    QFETCH(QString, fileHolds);
    QFETCH(QString, windowHolds);
    QFETCH(bool, unsavedAfter);
    const QString file = path(QStringLiteral("changed.hexmap"));
    const QString other = path(QStringLiteral("changed-mine.hexmap"));
    QFile::remove(other);
    QVERIFY(writeMapFile(smallMap(6, 5), file));
    auto window = openWindow();
    QVERIFY(window);
    QVERIFY(window->files()->openFile(file));
    window->document()->setFill({1, 1}, Qt::red);
    // A second editor that opened it anyway saves its own painting.
    Map theirs = smallMap(6, 5);
    theirs.setCell({4, 4}, Cell{QColor(Qt::green)});
    QVERIFY(writeMapFile(theirs, file));

    const auto holds = [&](const Map &map, const QString &who) {
        return who == QLatin1String("ours") ? map.cell({1, 1}).fill == QColor(Qt::red)
                                              && !map.cell({4, 4}).fill.isValid()
                                            : map.cell({4, 4}).fill == QColor(Qt::green)
                                              && !map.cell({1, 1}).fill.isValid();
    };
    std::unique_ptr<ModalAnswer> fileDialog;
    auto answer = ModalAnswer::pressing(button);
    QTimer later;
    if (button == QLatin1String("Save As")) {
        // The file dialog comes after the question is answered.
        later.setSingleShot(true);
        later.setInterval(0);
        connect(&later, &QTimer::timeout, this, [&] {
            if (answer->answered())
                fileDialog = ModalAnswer::choosingFile(other);
            else
                later.start();
        });
        later.start();
    }
    key(*window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answer->answered());
    QVERIFY2(answer->text().contains(QStringLiteral("changed on disk")), qPrintable(answer->text()));
    QVERIFY(holds(readMapFile(file).map, fileHolds));
    QVERIFY(holds(window->document()->map(), windowHolds));
    QCOMPARE(window->isWindowModified(), unsavedAfter);
    if (button == QLatin1String("Save As")) {
        QVERIFY(fileDialog && fileDialog->answered());
        QVERIFY(holds(readMapFile(other).map, QStringLiteral("ours")));
        QCOMPARE(window->files()->fileName(), QFileInfo(other).absoluteFilePath());
    }
    // Saved or reloaded, a second save asks nothing: what is on disk is
    // what this editor last wrote or read.
    if (!unsavedAfter) {
        window->document()->setFill({2, 2}, Qt::yellow);
        auto none = ModalAnswer::messageBox(QMessageBox::Cancel);
        QVERIFY(window->files()->save());
        QVERIFY(!none->answered());
    }
}

void TestEditorFiles::aFileThatIsNoMapSaysWhatItIs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("said");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
    }
    const QString trace = QStringLiteral("use File > Background Picture to trace it");
    QTest::newRow("PNG named .hexmap") << "scan.hexmap" << png
                                       << QStringLiteral("is a PNG picture, not a map: ") + trace;
    QTest::newRow("PNG as it is") << "scan.png" << png << QStringLiteral("is a PNG picture, not a map: ") + trace;
    QTest::newRow("JPEG named .tmx") << "scan.tmx" << jpeg << QStringLiteral("is a JPEG picture, not a map: ") + trace;
    QTest::newRow("PDF") << "rules.hexmap" << QByteArray("%PDF-1.4\n%\xe2\xe3\n1 0 obj\n") << "is a PDF document";
    QTest::newRow("ZIP") << "maps.hexmap" << QByteArray("PK\x03\x04\x14\0\0\0", 8) << "is a ZIP archive";
    QTest::newRow("HexJSON named .hexmap")
        << "cartogram.hexmap" << QByteArray("{\"layout\": \"odd-q\", \"hexes\": {}}")
        << "is a HexJSON map, not a map: rename it to end in .hexjson";
    QTest::newRow("TMX named .hexjson")
        << "dungeon.hexjson"
        << QByteArray("<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"hexagonal\">")
        << "is a TMX map, not a map: rename it to end in .tmx";
}

void TestEditorFiles::aFileThatIsNoMapSaysWhatItIs()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, said);
    const QString file = path(name);
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    auto window = openWindow();
    QVERIFY(window);
    window->document()->setFill({2, 2}, Qt::green);
    const Map before = window->document()->map();
    QString details;
    QStringList buttons;
    auto answer = std::make_unique<ModalAnswer>([&](QWidget *modal) {
        auto *box = static_cast<QMessageBox *>(modal);
        details = box->detailedText();
        for (QAbstractButton *button : box->buttons())
            buttons << button->text().remove(QLatin1Char('&'));
        box->button(QMessageBox::Ok)->click();
    });
    QVERIFY(!window->files()->openFile(file));
    QVERIFY(answer->answered());
    QVERIFY2(answer->text().contains(said), qPrintable(answer->text()));
    QVERIFY(answer->text().startsWith(name));
    QVERIFY(answer->text().contains(QStringLiteral("unchanged")));
    // The reader's own words are behind Show Details, not in the message.
    QVERIFY2(!details.isEmpty() && details.contains(name), qPrintable(details));
    QVERIFY(!answer->text().contains(QStringLiteral("CBOR")));
    QCOMPARE(window->document()->map(), before);
    QCOMPARE(buttons.contains(QStringLiteral("Use as Background Picture")),
             said.contains(QStringLiteral("Background Picture")));
    if (!said.contains(QStringLiteral("Background Picture")))
        return;
    // The way out the message offers: the picture goes under the grid.
    ModalAnswer trace([](QWidget *modal) {
        for (QAbstractButton *button : static_cast<QMessageBox *>(modal)->buttons())
            if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Use as Background Picture"))
                button->click();
    });
    QVERIFY(!window->files()->openFile(file));
    QVERIFY(trace.answered());
    QVERIFY(!window->document()->picture().isNull());
    QCOMPARE(window->document()->map().picture().fileName, QFileInfo(file).absoluteFilePath());
}

void TestEditorFiles::saveAsKeyHelpMenuAndWindowLayout()
{
    auto window = openWindow();
    QVERIFY(window);
    // Ctrl+Shift+S opens the Save As dialog.
    {
        bool fileDialog = false;
        ModalAnswer answer([&](QWidget *modal) {
            fileDialog = qobject_cast<QFileDialog *>(modal) != nullptr;
            static_cast<QDialog *>(modal)->reject();
        });
        key(*window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(answer.answered());
        QVERIFY(fileDialog);
    }
    // A Help menu with the keys and the version.
    QStringList menus;
    for (QAction *each : window->menuBar()->actions())
        menus << each->text();
    QCOMPARE(menus.last(), QStringLiteral("&Help"));
    const QString keys = window->shortcutsText();
    for (const QString &expected : {QStringLiteral("Save As"), QStringLiteral("Ctrl+Shift+S"),
                                    QStringLiteral("Paint Colour"), QStringLiteral("Undo")})
        QVERIFY2(keys.contains(expected), qPrintable(expected + QStringLiteral(" in ") + keys));
    {
        auto about = ModalAnswer::messageBox(QMessageBox::Ok);
        window->action(QStringLiteral("about"))->trigger();
        QVERIFY(about->answered());
        QVERIFY2(about->text().contains(QApplication::applicationVersion()), qPrintable(about->text()));
    }
    // The next window opens as the last one closed: size, place, docks (a
    // size above the least the tool bars and docks leave the window).
    window->resize(900, 720);
    window->move(40, 30);
    auto *style = window->findChild<QDockWidget *>(QStringLiteral("styleDock"));
    QVERIFY(style);
    const bool styleShown = style->isVisible();
    style->setVisible(!styleShown);
    QVERIFY(window->close());
    EditorWindow next;
    QCOMPARE(next.size(), QSize(900, 720));
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    auto *nextStyle = next.findChild<QDockWidget *>(QStringLiteral("styleDock"));
    QVERIFY(nextStyle);
    QCOMPARE(nextStyle->isVisible(), !styleShown);
}

void TestEditorFiles::lossyFormatsAskBeforeWriting()
{
    Map rich = smallMap(8, 6);
    MapStyle style = rich.style();
    style.hexColor = QColor(Qt::darkYellow);
    style.showLabels = true;
    rich.setStyle(style);
    rich.setLayout(HexLayout::regular(Orientation::FlatTop, Stagger::StaggerOdd, 22, QPointF(5, 3)));
    MapPicture picture;
    picture.fileName = path(QStringLiteral("scan.png"));
    rich.setPicture(picture);
    rich.setCell({2, 2}, Cell{QColor(), 1});
    Cell named;
    named.label = QStringLiteral("Ford");
    named.value = 7;
    named.rivers = 1;
    rich.setCell({3, 3}, named);
    rich.setCell({4, 4}, Cell{QColor(Qt::red)});
    auto window = openWindow(rich);
    QVERIFY(window);
    window->document()->setFill({5, 5}, Qt::blue);
    const Map saved = window->document()->map();
    const QString file = path(QStringLiteral("campaign.hexjson"));
    QFile::remove(file);

    {
        // Cancel: nothing is written, the work stays unsaved.
        auto answer = ModalAnswer::messageBox(QMessageBox::Cancel);
        QVERIFY(!window->files()->saveTo(file));
        QVERIFY(answer->answered());
        QVERIFY(!QFile::exists(file));
        QVERIFY(answer->buttons().contains(QStringLiteral("Save as .hexmap Instead")));
    }
    QString note;
    bool existedWhenAsked = true;
    {
        ModalAnswer answer([&](QWidget *modal) {
            auto *box = static_cast<QMessageBox *>(modal);
            note = box->text();
            existedWhenAsked = QFile::exists(file);
            for (QAbstractButton *button : box->buttons())
                if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Save as HexJSON Anyway"))
                    button->click();
        });
        QVERIFY(window->files()->saveTo(file));
        QVERIFY(answer.answered());
    }
    QVERIFY(!existedWhenAsked);
    QVERIFY(QFile::exists(file));
    // Still unsaved: the title keeps its mark and closing would ask.
    QVERIFY(window->isWindowModified());
    QCOMPARE(window->windowTitle(), QStringLiteral("campaign.hexjson[*] - HexMap Editor"));

    // What came back, aspect by aspect: each that differs was in the note.
    auto reopened = openWindow(smallMap(2, 2));
    QVERIFY(reopened);
    {
        auto anyway = ModalAnswer::pressing(QStringLiteral("Open Anyway"));
        QVERIFY(reopened->files()->openFile(file));
    }
    const Map back = reopened->document()->map();
    struct Aspect
    {
        const char *name;
        bool differs;
        const char *said;
    };
    const auto cellDiffers = [&](QPoint hex, auto part) { return part(saved.cell(hex)) != part(back.cell(hex)); };
    const Aspect aspects[] = {
        {"style", saved.style() != back.style(), "look"},
        {"palette", saved.terrains() != back.terrains(), "terrain palette (5 terrains"},
        {"terrain", cellDiffers({2, 2}, [](const Cell &c) { return c.terrain; }), "which terrain 1 hexes are"},
        {"hex size", saved.layout().size() != back.layout().size()
                         || saved.layout().origin() != back.layout().origin(), "hex size"},
        {"picture", saved.picture() != back.picture(), "background picture (scan.png)"},
        {"label", cellDiffers({3, 3}, [](const Cell &c) { return c.label; }), "names typed on 1 hexes"},
        {"value", cellDiffers({3, 3}, [](const Cell &c) { return c.value; }), "values of 1 hexes"},
        {"river", cellDiffers({3, 3}, [](const Cell &c) { return c.rivers; }), "rivers, borders and roads of 1 hexes"},
    };
    for (const Aspect &aspect : aspects) {
        QVERIFY2(aspect.differs, aspect.name);
        QVERIFY2(note.contains(QLatin1String(aspect.said)), qPrintable(QStringLiteral("%1 not named in:\n%2").arg(aspect.name, note)));
    }
    // What HexJSON keeps came back.
    QCOMPARE(back.cell({4, 4}).fill, QColor(Qt::red));
    QCOMPARE(back.cell({5, 5}).fill, QColor(Qt::blue));
    // Opened with the editor's look and a palette of the colours it shows.
    QVERIFY(back.style().showLabels);
    QCOMPARE(back.style().hexColor, QColor(0xe8, 0xe4, 0xd8));
    QStringList names;
    for (const Terrain &terrain : back.terrains())
        names << terrain.name;
    QVERIFY2(names.contains(QStringLiteral("#ff0000")) && names.contains(QStringLiteral("#0000ff")),
             qPrintable(names.join(' ')));
    QVERIFY(!reopened->isWindowModified());

    // Ctrl+S again: accepted once for this file, not asked again.
    {
        auto none = ModalAnswer::messageBox(QMessageBox::Cancel);
        key(*window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!none->answered());
        QVERIFY(window->isWindowModified());
    }
    // Quitting asks, and Save offers the .hexmap beside it.
    const QString full = path(QStringLiteral("campaign.hexmap"));
    QFile::remove(full);
    std::unique_ptr<ModalAnswer> dialog;
    QString question;
    ModalAnswer quit([&](QWidget *modal) {
        question = static_cast<QMessageBox *>(modal)->text();
        dialog = ModalAnswer::choosingFile(full);
        static_cast<QMessageBox *>(modal)->button(QMessageBox::Save)->click();
    });
    QVERIFY(window->close());
    QVERIFY2(question.contains(QStringLiteral(".hexmap")), qPrintable(question));
    QVERIFY(dialog && dialog->answered());
    // The file names the picture beside it from its own folder.
    Map kept = saved;
    MapPicture beside = kept.picture();
    beside.fileName = QStringLiteral("scan.png");
    kept.setPicture(beside);
    QCOMPARE(readMapFile(full).map, kept);

    // A map HexJSON keeps whole (a HexJSON map opened here and painted) asks
    // nothing and is saved for good.
    reopened->document()->setFill({1, 1}, Qt::blue);
    auto none = ModalAnswer::messageBox(QMessageBox::Cancel);
    QVERIFY(reopened->files()->saveTo(path(QStringLiteral("painted.hexjson"))));
    QVERIFY(!none->answered());
    QVERIFY(!reopened->isWindowModified());
}

void TestEditorFiles::tmxNoteSpeaksOfTheMap()
{
    // Pointy-top hexes of radius 30: 51.96 pixels across, which TMX tiles
    // cannot be.
    Map map(10, 8, HexLayout::regular(Orientation::PointyTop, Stagger::StaggerOdd, 30));
    map.setTerrains(starterTerrains());
    auto window = openWindow(map);
    QVERIFY(window);
    window->document()->setFill({2, 2}, Qt::red);
    const QString file = path(QStringLiteral("campaign.tmx"));
    auto answer = ModalAnswer::pressing(QStringLiteral("Save"));
    QVERIFY(window->files()->saveTo(file));
    QVERIFY(answer->answered());
    const QString note = answer->text();
    QVERIFY2(note.contains(QStringLiteral("keeps all of this map")), qPrintable(note));
    QVERIFY2(note.contains(QStringLiteral("52 x 60 pixels instead of 51.96 x 60")), qPrintable(note));
    QVERIFY2(!note.contains(QStringLiteral("the other editor")) && !note.contains(QStringLiteral("25.98")),
             qPrintable(note));
    // Nothing was lost: saved for good, and the note is not said again.
    QVERIFY(!window->isWindowModified());
    QCOMPARE(readMapFile(file).map, window->document()->map());
    window->document()->setFill({3, 3}, Qt::red);
    auto none = ModalAnswer::messageBox(QMessageBox::Cancel);
    key(*window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!none->answered());
    QVERIFY(!window->isWindowModified());
}

namespace {

// Work an editor that crashed left behind: its autosave copy and note, with
// no live lock.
QString leaveBehind(const Map &map, const QString &original)
{
    MapDocument document(map);
    Autosave autosave(&document);
    autosave.setUnsavedTest([] { return true; });
    autosave.setOriginalFile(original, fileStamp(original));
    if (!autosave.saveNow())
        return QString();
    const QString left = Autosave::folder() + QLatin1Char('/')
        + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".hexmap");
    if (!QFile::copy(autosave.fileName(), left)
        || !QFile::copy(autosave.fileName() + QStringLiteral(".ini"), left + QStringLiteral(".ini")))
        return QString();
    return left;
}

// Answers the restore question: picks the row whose map is named name and
// presses the button (restore, delete, later); rows gets what was listed.
std::unique_ptr<ModalAnswer> answerRestore(const QString &name, const QString &button,
                                           QStringList *rows)
{
    return std::make_unique<ModalAnswer>([=](QWidget *modal) {
        auto *list = modal->findChild<QTreeWidget *>(QStringLiteral("keptWork"));
        if (!list) {
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            *rows << QStringLiteral("%1 | %2 | %3").arg(item->text(0), item->text(1), item->text(2));
            if (item->text(0) == name)
                list->setCurrentItem(item);
        }
        modal->findChild<QPushButton *>(button)->click();
        if (modal->isVisible())
            static_cast<QDialog *>(modal)->reject();
    });
}

} // namespace

void TestEditorFiles::autosaveIsOfferedAfterACrash()
{
    Map edited;
    QString left;
    {
        auto window = openWindow();
        QVERIFY(window);
        window->document()->setFill({3, 3}, Qt::magenta);
        window->document()->setLabel({1, 2}, QStringLiteral("Camp"));
        QVERIFY(window->files()->autosave()->saveNow());
        left = window->files()->autosave()->fileName();
        QVERIFY(QFile::exists(left));
        // A running editor's work is not offered to another.
        QVERIFY(Autosave::leftBehind().isEmpty());
        edited = window->document()->map();
        // A crash: the process dies with the copy and its lock on disk. A
        // lock of a dead process is what stays; this one is copied so the
        // window can close properly.
        QVERIFY(QFile::copy(left, left + QStringLiteral(".crashed.hexmap")));
        auto discard = ModalAnswer::messageBox(QMessageBox::Discard);
        QVERIFY(window->close());
    }
    // The proper close removed its own copy; the crashed one stays.
    QVERIFY(!QFile::exists(left));
    QCOMPARE(Autosave::leftBehind().size(), 1);

    auto restored = openWindow(smallMap(2, 2));
    QVERIFY(restored);
    QStringList rows;
    auto yes = answerRestore(QStringLiteral("an untitled map"), QStringLiteral("restore"), &rows);
    QVERIFY(restored->files()->offerRestore());
    QVERIFY(yes->answered());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(restored->document()->map(), edited);
    // Restored work is unsaved work: the title says so, Save asks for a name.
    QVERIFY(restored->isWindowModified());
    QVERIFY(restored->files()->fileName().isEmpty());
    QVERIFY(Autosave::leftBehind().isEmpty());
    // Saved, it is no longer kept aside.
    QVERIFY(restored->files()->saveTo(path(QStringLiteral("restored.hexmap"))));
    QVERIFY(!restored->isWindowModified());
    QVERIFY(!QFile::exists(restored->files()->autosave()->fileName()));
}

void TestEditorFiles::restoreOffersEachKeptWorkAsItsFile()
{
    const QString campaign = path(QStringLiteral("campaign.hexmap"));
    QVERIFY(writeMapFile(smallMap(12, 10), campaign));
    Map edited = smallMap(12, 10);
    edited.setCell({5, 5}, Cell{QColor(Qt::darkGreen)});
    Map large = smallMap(1024, 1024);
    large.setCell({1000, 1000}, Cell{QColor(Qt::red)});
    QVERIFY(!leaveBehind(edited, campaign).isEmpty());
    QVERIFY(!leaveBehind(large, QString()).isEmpty());
    QCOMPARE(Autosave::leftBehind().size(), 2);

    auto window = openWindow(smallMap(2, 2));
    QVERIFY(window);
    QStringList rows;
    {
        auto answer = answerRestore(QStringLiteral("campaign.hexmap"), QStringLiteral("restore"), &rows);
        QVERIFY(window->files()->offerRestore());
        QVERIFY(answer->answered());
    }
    // Both were offered, each with its name, time and size.
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows.filter(QStringLiteral("campaign.hexmap | ")).size() == 1, qPrintable(rows.join('\n')));
    QVERIFY2(rows.filter(QStringLiteral("an untitled map | ")).value(0).contains(
                 QStringLiteral("1024 x 1024 hexes")),
             qPrintable(rows.join('\n')));
    QVERIFY(rows.filter(QStringLiteral("12 x 10 hexes")).size() == 1);
    // Restored as the file it belongs to, still unsaved.
    QCOMPARE(window->document()->map(), edited);
    QCOMPARE(window->files()->fileName(), QFileInfo(campaign).absoluteFilePath());
    QCOMPARE(window->windowTitle(), QStringLiteral("campaign.hexmap[*] - HexMap Editor"));
    QVERIFY(window->isWindowModified());
    QVERIFY(window->files()->holdsLock());
    // The other was not turned down: it is still kept.
    QCOMPARE(Autosave::leftBehind().size(), 1);
    // Ctrl+S writes the original file, with no question: nobody wrote it
    // since the work was read from it.
    {
        auto none = ModalAnswer::messageBox(QMessageBox::Cancel);
        key(*window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!none->answered());
    }
    QVERIFY(!window->isWindowModified());
    QCOMPARE(readMapFile(campaign).map, edited);

    // At the next start it is offered again; Keep for Later keeps it, and
    // Delete removes it (and only it).
    auto next = openWindow(smallMap(2, 2));
    QVERIFY(next);
    rows.clear();
    {
        auto answer = answerRestore(QString(), QStringLiteral("later"), &rows);
        QVERIFY(!next->files()->offerRestore());
        QVERIFY(answer->answered());
    }
    QCOMPARE(rows.size(), 1);
    QCOMPARE(Autosave::leftBehind().size(), 1);
    QVERIFY(!leaveBehind(edited, campaign).isEmpty());
    rows.clear();
    {
        auto answer = answerRestore(QStringLiteral("an untitled map"), QStringLiteral("delete"), &rows);
        QVERIFY(!next->files()->offerRestore());
        QVERIFY(answer->answered());
    }
    QCOMPARE(rows.size(), 2);
    const QVector<AutosavedWork> kept = Autosave::leftBehind();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().originalFile, QFileInfo(campaign).absoluteFilePath());
}

void TestEditorFiles::autosaveThatFailsSaysSoOnce()
{
    // A file where the autosave folder goes: no copy can be written there.
    QDir().mkpath(QFileInfo(Autosave::folder()).absolutePath());
    {
        QFile blocker(Autosave::folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    auto window = openWindow();
    QVERIFY(window);
    window->document()->setFill({1, 1}, Qt::red);
    Autosave *autosave = window->files()->autosave();
    {
        auto told = ModalAnswer::messageBox(QMessageBox::Ok);
        QVERIFY(!autosave->saveNow());
        QTRY_VERIFY(told->answered());
        QVERIFY2(told->text().contains(QStringLiteral("cannot be kept aside")), qPrintable(told->text()));
        QVERIFY(told->text().contains(QStringLiteral("keeps trying")));
        const QString status = window->statusBar()->currentMessage();
        QVERIFY2(status.contains(QStringLiteral("cannot be kept aside")), qPrintable(status));
    }
    {
        // Tried again, still failing: not said again.
        window->statusBar()->clearMessage();
        auto again = ModalAnswer::messageBox(QMessageBox::Ok);
        QVERIFY(!autosave->saveNow());
        QApplication::processEvents();
        QVERIFY(!again->answered());
        QVERIFY(window->statusBar()->currentMessage().isEmpty());
    }
    // The timer keeps trying: once the folder can be made, the copy is
    // written with no further word.
    QVERIFY(QFile::remove(Autosave::folder()));
    autosave->setInterval(10);
    QTRY_VERIFY(QFile::exists(autosave->fileName()));
    // A later failure is said again.
    autosave->setInterval(60 * 1000);
    QVERIFY(QDir(Autosave::folder()).removeRecursively());
    {
        QFile blocker(Autosave::folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    auto told = ModalAnswer::messageBox(QMessageBox::Ok);
    QVERIFY(!autosave->saveNow());
    QTRY_VERIFY(told->answered());
    QFile::remove(Autosave::folder());
}

void TestEditorFiles::newMapDialogShapesTheMap()
{
    NewMapDialog dialog;
    dialog.setColumns(60);
    dialog.setRows(40);
    dialog.setOrientation(Orientation::PointyTop);
    dialog.setStagger(Stagger::StaggerEven);
    dialog.setHexRadius(24);
    const Map map = dialog.map();
    QCOMPARE(map.columns(), 60);
    QCOMPARE(map.rows(), 40);
    QCOMPARE(map.layout().orientation(), Orientation::PointyTop);
    QCOMPARE(map.layout().stagger(), Stagger::StaggerEven);
    QCOMPARE(map.layout().size().height(), 24.0);
    QVERIFY(!map.terrains().isEmpty());

    // Through the File menu's action, answered as a user fills it in.
    auto window = openWindow();
    QVERIFY(window);
    ModalAnswer answer([](QWidget *modal) {
        auto *columns = modal->findChild<QSpinBox *>(QStringLiteral("columns"));
        auto *rows = modal->findChild<QSpinBox *>(QStringLiteral("rows"));
        columns->setValue(17);
        rows->setValue(9);
        static_cast<QDialog *>(modal)->accept();
    });
    window->action(QStringLiteral("newMap"))->trigger();
    QVERIFY(answer.answered());
    QCOMPARE(window->document()->columns(), 17);
    QCOMPARE(window->document()->rows(), 9);
    QCOMPARE(window->document()->undoStack()->count(), 0);

    // Map Size keeps the hexes that stay and takes the others back on undo.
    window->document()->setFill({17, 9}, Qt::red);
    ModalAnswer smaller([](QWidget *modal) {
        modal->findChild<QSpinBox *>(QStringLiteral("columns"))->setValue(10);
        static_cast<QDialog *>(modal)->accept();
    });
    window->action(QStringLiteral("resizeMap"))->trigger();
    QVERIFY(smaller.answered());
    QCOMPARE(window->document()->columns(), 10);
    QCOMPARE(window->document()->rows(), 9);
    QCOMPARE(window->hexStatusBar()->sizeText(), QStringLiteral("10 x 9 hexes"));
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->document()->map().cell({17, 9}).fill, QColor(Qt::red));
}

void TestEditorFiles::exportDialogWritesWhatItPreviews()
{
    auto window = openWindow(smallMap(12, 8));
    QVERIFY(window);
    window->document()->setFill({2, 2}, Qt::red);
    ExportDialog dialog(window->document());
    const QString png = path(QStringLiteral("export.png"));
    dialog.setFileName(png);
    ExportOptions options = dialog.options();
    QCOMPARE(options.format, ExportFormat::Png);
    const ExportSize size = exportSize(window->document()->map(), options);
    QVERIFY(dialog.exportNow());
    const QImage written(png);
    QVERIFY(!written.isNull());
    // The size the preview told is the size written, within a pixel.
    QVERIFY2(std::abs(written.width() - size.pixels.width()) <= 1
                 && std::abs(written.height() - size.pixels.height()) <= 1,
             qPrintable(QStringLiteral("%1x%2 vs %3x%4").arg(written.width()).arg(written.height())
                            .arg(size.pixels.width()).arg(size.pixels.height())));
    QVERIFY(dialog.preview()->pixmap().width() > 0);

    // A PDF poster on A4: the pages the preview counts are the pages written.
    const QString pdf = path(QStringLiteral("poster.pdf"));
    dialog.setFileName(pdf);
    options = dialog.options();
    QCOMPARE(options.format, ExportFormat::Pdf);
    options.progress = nullptr;
    const ExportSize pages = exportSize(window->document()->map(), options);
    const ExportResult result = HexMap::exportMap(window->document()->map(), options, pdf);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QCOMPARE(result.pageColumns, pages.pageColumns);
    QCOMPARE(result.pageRows, pages.pageRows);

    // A long export shows its progress and stops at Cancel, writing nothing.
    auto large = openWindow(smallMap(60, 40));
    QVERIFY(large);
    ExportDialog slow(large->document());
    slow.show();
    const QString big = path(QStringLiteral("big.png"));
    slow.setFileName(big);
    auto *progress = slow.findChild<QProgressBar *>();
    QPushButton *cancel = nullptr;
    for (QPushButton *button : slow.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Close"))
            cancel = button;
    }
    QVERIFY(progress && cancel);
    int shownProgress = -1;
    QTimer press;
    press.setInterval(0);
    connect(&press, &QTimer::timeout, &slow, [&] {
        // Pressed once the bar has moved: the export runs and is shown.
        if (progress->isVisible() && progress->value() > 0 && cancel->text() != QStringLiteral("Close")) {
            shownProgress = progress->value();
            press.stop();
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    press.start();
    auto noMessage = ModalAnswer::messageBox(QMessageBox::Ok);
    QVERIFY(!slow.exportNow());
    QVERIFY(shownProgress > 0 && shownProgress < 100);
    QVERIFY2(slow.errorString().contains(QStringLiteral("cancel")), qPrintable(slow.errorString()));
    QVERIFY(!noMessage->answered());
    noMessage.reset();
    QVERIFY(!QFile::exists(big));

    // An export that cannot be written says so and keeps what was there.
    dialog.setFileName(path(QStringLiteral("no/such/folder/out.png")));
    auto answer = ModalAnswer::messageBox(QMessageBox::Ok);
    QVERIFY(!dialog.exportNow());
    QVERIFY(answer->answered());
    QVERIFY(answer->text().contains(QStringLiteral("could not be exported")));
}

void TestEditorFiles::printsAtTheTrueHexSize()
{
    // 40 x 30 hexes of 19 mm across the flats: about 580 x 580 mm, more
    // than one A4 page either way.
    MapDocument document(smallMap(40, 30));
    const Map &map = document.map();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = path(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    PrintSettings settings;
    settings.hexSizeMm = 19;
    settings.marginMm = 10;
    settings.overlapMm = 0;
    const ExportResult printed = printMap(document, printer, settings);
    QVERIFY2(printed.ok(), qPrintable(printed.errorString));
    // A hex across its flats (twice the half-height of a flat-top hex) is
    // 19 mm: the map's millimetres over the 190 x 277 mm each page prints.
    const qreal acrossFlats = 2 * map.layout().size().height();
    const QRectF bounds = map.boundingRect();
    QCOMPARE(printed.pageColumns, int(std::ceil(bounds.width() * 19.0 / acrossFlats / 190)));
    QCOMPARE(printed.pageRows, int(std::ceil(bounds.height() * 19.0 / acrossFlats / 277)));
    QVERIFY(QFileInfo(pdf).size() > 0);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("no pdfinfo to count the pages");
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished());
    const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
    QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b")
                                                 .arg(printed.pageColumns * printed.pageRows))),
             qPrintable(out));
}

void TestEditorFiles::calibrationFitsTheGrid_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<int>("points");
    // Two points keep the grid's own ratio of width to height.
    QTest::newRow("flat, two points") << int(Orientation::FlatTop) << QSizeF(41, 41 * std::sqrt(3.0) / 2)
                                      << QPointF(17.5, -8.25) << 2;
    QTest::newRow("pointy, two points") << int(Orientation::PointyTop) << QSizeF(19 * std::sqrt(3.0) / 2, 19)
                                        << QPointF(-40, 12) << 2;
    // Three fit a printed grid whose hexes are stretched.
    QTest::newRow("flat, three, stretched") << int(Orientation::FlatTop) << QSizeF(33, 25)
                                            << QPointF(5, 7) << 3;
    QTest::newRow("pointy, three, stretched") << int(Orientation::PointyTop) << QSizeF(20, 31)
                                              << QPointF(100, 50) << 3;
}

void TestEditorFiles::calibrationFitsTheGrid()
{
    QFETCH(int, orientation);
    QFETCH(QSizeF, size);
    QFETCH(QPointF, origin);
    QFETCH(int, points);
    const auto way = Orientation(orientation);
    const HexLayout truth(way, Stagger::StaggerOdd, size, origin);
    // The grid before calibration: regular, radius 30, at the origin.
    const HexLayout start = HexLayout::regular(way, Stagger::StaggerOdd, 30);
    const QVector<QPoint> hexes{{3, 2}, {10, 7}, {4, 9}};
    QVector<CalibrationPoint> clicks;
    for (int i = 0; i < points; ++i)
        clicks << CalibrationPoint{truth.toPixel(hexes[i]), hexes[i]};
    const std::optional<HexLayout> fitted = calibratedLayout(start, clicks);
    QVERIFY(fitted);
    for (const QPoint hex : {QPoint(1, 1), QPoint(20, 15), QPoint(7, 3)}) {
        const QPointF error = fitted->toPixel(hex) - truth.toPixel(hex);
        QVERIFY2(std::hypot(error.x(), error.y()) < 1e-6,
                 qPrintable(QStringLiteral("hex %1,%2 off by %3").arg(hex.x()).arg(hex.y())
                                .arg(std::hypot(error.x(), error.y()))));
    }
    // Points that fix nothing give nothing.
    QVERIFY(!calibratedLayout(start, {clicks[0], clicks[0]}));
    QVERIFY(!calibratedLayout(start, {clicks[0]}));
}

void TestEditorFiles::calibrationThroughTheWindow()
{
    // A picture of a grid: hexes of radius 22 drawn from (40, 30).
    const HexLayout drawn = HexLayout::regular(Orientation::FlatTop, Stagger::StaggerOdd, 22,
                                               QPointF(40, 30));
    QImage picture(500, 400, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString pictureFile = path(QStringLiteral("scan.png"));
    QVERIFY(picture.save(pictureFile));

    auto window = openWindow(smallMap(10, 8));
    QVERIFY(window);
    window->setPicture(pictureFile);
    QVERIFY(!window->document()->picture().isNull());
    QVERIFY(window->document()->map().picture().visible);
    key(*window, Qt::Key_K);
    // The picture lies at the map's top left, one pixel a layout unit.
    const QPointF pictureOrigin = window->document()->map().picture().topLeft;
    auto *tool = window->tools()->calibration();
    for (const QPoint hex : {QPoint(2, 2), QPoint(6, 5)}) {
        const QPointF onPicture = drawn.toPixel(hex) + pictureOrigin;
        QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {},
                          window->canvas()->mapFromLayout(onPicture).toPoint(),
                          QApplication::doubleClickInterval() + 10);
    }
    QCOMPARE(tool->points().size(), 2);
    // The hexes under the clicks on the old grid are not the ones meant:
    // the user puts them right in the panel.
    tool->setHexOfPoint(0, {2, 2});
    tool->setHexOfPoint(1, {6, 5});
    auto *fit = window->findChild<QPushButton *>();
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Fit &Grid"))
            fit = button;
    }
    QVERIFY(fit && fit->isEnabled());
    fit->click();
    const HexLayout fitted = window->document()->map().layout();
    // Clicks land on whole viewport pixels: within a pixel a hex.
    for (const QPoint hex : {QPoint(1, 1), QPoint(9, 8)}) {
        const QPointF error = fitted.toPixel(hex) - (drawn.toPixel(hex) + pictureOrigin);
        QVERIFY2(std::hypot(error.x(), error.y()) < 2.0,
                 qPrintable(QStringLiteral("%1").arg(std::hypot(error.x(), error.y()))));
    }
    // Kept in the document, one undo step.
    const QString file = path(QStringLiteral("calibrated.hexmap"));
    QVERIFY(window->files()->saveTo(file));
    const MapReadResult read = readMapFile(file);
    QCOMPARE(read.map.layout(), fitted);
    QCOMPARE(QFileInfo(QFileInfo(file).dir(), read.map.picture().fileName).absoluteFilePath(),
             QFileInfo(pictureFile).absoluteFilePath());
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->document()->map().layout().size().width(), 30.0);
}

// --hold-lock FILE: takes the lock FILE as an editor does, says so and
// waits to be killed (a crash with the file open).
int holdLock(const QString &lockFile)
{
    QLockFile lock(lockFile);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return 1;
    std::printf("locked\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--hold-lock") == 0)
        return holdLock(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hexmap-editor-test"));
    QApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    TestEditorFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editorfiles.moc"
