// The editor's files and dialogs through its window: the title and its
// modified mark, saving and opening again, the question before unsaved work
// goes, failures in message boxes with nothing lost, autosave and restore
// after a crash, recent files, new map, export and calibration.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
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

#include <cmath>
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
    void otherFormatsSayWhatTheyDropped();
    void hexJsonRowsFollowTheChosenFilter();
    void autosaveIsOfferedAfterACrash();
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

    auto second = openWindow(smallMap(3, 3));
    QVERIFY(second);
    QVERIFY(second->files()->openFile(file));
    QCOMPARE(second->document()->map(), window->document()->map());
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

void TestEditorFiles::otherFormatsSayWhatTheyDropped()
{
    if (!writableMapFormats().contains(QStringLiteral("hexjson")))
        QSKIP("no HexJSON writer in this build");
    auto window = openWindow();
    QVERIFY(window);
    window->document()->setLabel({2, 2}, QStringLiteral("Ford"));
    window->document()->setSideFeature({2, 2}, 1, SideFeature::Road, true);
    auto answer = ModalAnswer::messageBox(QMessageBox::Ok);
    QVERIFY(window->files()->saveTo(path(QStringLiteral("map.hexjson"))));
    QVERIFY(answer->answered());
    QVERIFY2(answer->text().contains(QStringLiteral("does not keep")), qPrintable(answer->text()));
    QVERIFY2(answer->text().contains(QStringLiteral("label")), qPrintable(answer->text()));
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
    auto yes = ModalAnswer::messageBox(QMessageBox::Yes);
    QVERIFY(restored->files()->offerRestore());
    QVERIFY(yes->answered());
    QVERIFY(yes->text().contains(QStringLiteral("did not close properly")));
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
    const Map map = smallMap(40, 30);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = path(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const PrintLayout layout = printLayout(map, printer, 19.0);
    // A hex across its flats (twice the half-height of a flat-top hex) is
    // 19 mm of device dots.
    const qreal acrossFlats = 2 * map.layout().size().height();
    QVERIFY(std::abs(acrossFlats * layout.scale - 19.0 / 25.4 * printer.resolution()) < 1e-6);
    const QRectF bounds = map.boundingRect();
    const qreal printableMm = 190;
    QCOMPARE(layout.pageColumns, int(std::ceil(bounds.width() * 19.0 / acrossFlats / printableMm)));
    QCOMPARE(layout.pageRows, int(std::ceil(bounds.height() * 19.0 / acrossFlats / 277)));
    QVERIFY(printMap(map, QImage(), printer, 19.0));
    QVERIFY(QFileInfo(pdf).size() > 0);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("no pdfinfo to count the pages");
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished());
    const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
    QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b")
                                                 .arg(layout.pageColumns * layout.pageRows))),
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

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hexmap-editor-test"));
    TestEditorFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editorfiles.moc"
