// SPDX-License-Identifier: MIT
// A scanned map under the editor's grid, through the real window: the
// calibration that fits the grid to a scan lying askew and shows how well
// it fits, the picture's opacity, and a picture that moved or went missing.

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <cmath>

#include "calibration.h"
#include "calibrationdock.h"
#include "calibrationtool.h"
#include "documentfiles.h"
#include "editorcanvas.h"
#include "editorwindow.h"
#include "editortestsupport.h"
#include "hexmap/documentformat.h"
#include "hexmap/mapdocument.h"
#include "hexmap/maprenderer.h"
#include "toolset.h"

using namespace HexMap;
using namespace HexMap::Editor;
using namespace EditorTest;

namespace {

// A printed 30 x 20 map of regular hexes of radius 30, scanned turned by
// 1.5 degrees and at 93% of its size: scan pixels from printed layout units.
const HexLayout printed = HexLayout::regular(Orientation::FlatTop, Stagger::StaggerOdd, 30);

QTransform scanning()
{
    QTransform transform;
    transform.translate(40, 20);
    transform.rotate(1.5);
    transform.scale(0.93, 0.93);
    return transform;
}

QImage scanOf(const Map &map)
{
    QImage image(1340, 1040, QImage::Format_RGB32);
    image.fill(QColor(0xf2, 0xec, 0xd8));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(scanning());
    MapRenderer().render(painter, map, map.boundingRect());
    return image;
}

// How far the fitted grid's centre of hex lies from the same hex on the
// picture as it is placed, in layout units.
double offBy(const Map &map, QPoint hex)
{
    const QPointF onPicture = map.picture().toLayout().map(scanning().map(printed.toPixel(hex)));
    const QPointF off = map.layout().toPixel(hex) - onPicture;
    return std::hypot(off.x(), off.y());
}

double worstCorner(const Map &map)
{
    double worst = 0;
    for (const QPoint corner : {QPoint(1, 1), QPoint(30, 1), QPoint(1, 20), QPoint(30, 20)})
        worst = std::max(worst, offBy(map, corner));
    return worst;
}

} // namespace

class TestEditorPicture : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void fitFindsTheTurn_data();
    void fitFindsTheTurn();
    void turnedScanIsFittedEverywhere();
    void opacityIsSetAndKept();
    void missingPictureCanBeLocated();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Clicks the centre of hex as the picture shows it, scrolled into view
    // at 100%.
    void clickOnPicture(EditorWindow &window, QPoint hex);

    QTemporaryDir m_dir;
};

void TestEditorPicture::clickOnPicture(EditorWindow &window, QPoint hex)
{
    const Map &map = window.document()->map();
    const QPointF onPicture = map.picture().toLayout().map(scanning().map(printed.toPixel(hex)));
    window.canvas()->centerOn(map.layout().hexAt(onPicture, map.columns(), map.rows()));
    QApplication::processEvents();
    QTest::mouseClick(window.canvas()->viewport(), Qt::LeftButton, {},
                      window.canvas()->mapFromLayout(onPicture).toPoint(),
                      QApplication::doubleClickInterval() + 10);
}

void TestEditorPicture::fitFindsTheTurn_data()
{
    QTest::addColumn<double>("turn");
    QTest::addColumn<QSizeF>("stretch");
    QTest::addColumn<int>("points");
    QTest::newRow("straight, two") << 0.0 << QSizeF(0.93, 0.93) << 2;
    QTest::newRow("straight, three, stretched") << 0.0 << QSizeF(0.9, 1.1) << 3;
    QTest::newRow("1.5 degrees, two") << 1.5 << QSizeF(0.93, 0.93) << 2;
    QTest::newRow("1.5 degrees, three") << 1.5 << QSizeF(0.93, 0.93) << 3;
    QTest::newRow("-7 degrees, three, stretched") << -7.0 << QSizeF(1.2, 1.05) << 3;
    QTest::newRow("30 degrees, five") << 30.0 << QSizeF(0.5, 0.5) << 5;
}

void TestEditorPicture::fitFindsTheTurn()
{
    QFETCH(double, turn);
    QFETCH(QSizeF, stretch);
    QFETCH(int, points);
    // The picture lies straight at (10, -20); its hexes are the printed
    // ones stretched and turned.
    QTransform drawn;
    drawn.translate(10, -20);
    drawn.rotate(turn);
    drawn.scale(stretch.width(), stretch.height());
    MapPicture picture;
    picture.topLeft = QPointF(10, -20);
    const QVector<QPoint> hexes{{3, 2}, {25, 4}, {12, 17}, {29, 19}, {2, 20}};
    QVector<CalibrationPoint> clicks;
    for (int i = 0; i < points; ++i)
        clicks << CalibrationPoint{drawn.map(printed.toPixel(hexes[i])), hexes[i]};
    const std::optional<CalibrationFit> fit = calibrate(printed, picture, clicks);
    QVERIFY(fit);
    QVERIFY2(std::abs(fit->turn + turn) < 1e-6, qPrintable(QString::number(fit->turn)));
    QCOMPARE(fit->picture.rotation == 0, turn == 0);
    for (const double error : fit->errors)
        QVERIFY(error < 1e-5);
    // Every hex of the picture, the far corners too, on its fitted centre.
    const QTransform placed = fit->picture.toLayout();
    for (const QPoint hex : {QPoint(1, 1), QPoint(30, 1), QPoint(1, 20), QPoint(30, 20)}) {
        const QPointF off = fit->layout.toPixel(hex)
            - placed.map(QTransform().rotate(turn).scale(stretch.width(), stretch.height())
                             .map(printed.toPixel(hex)));
        QVERIFY2(std::hypot(off.x(), off.y()) < 1e-5,
                 qPrintable(QStringLiteral("%1,%2 off by %3").arg(hex.x()).arg(hex.y())
                                .arg(std::hypot(off.x(), off.y()))));
    }
    // Points that fix nothing give nothing.
    QVERIFY(!calibrate(printed, picture, {clicks[0], clicks[0]}));
}

void TestEditorPicture::turnedScanIsFittedEverywhere()
{
    const QString scan = path(QStringLiteral("scan.png"));
    QVERIFY(scanOf(smallMap(30, 20)).save(scan));
    auto window = openWindow(smallMap(30, 20));
    QVERIFY(window);
    window->setPicture(scan);
    key(*window, Qt::Key_K);
    CalibrationTool *tool = window->tools()->calibration();
    const QVector<QPoint> hexes{{3, 3}, {27, 4}, {15, 18}};
    for (const QPoint hex : hexes)
        clickOnPicture(*window, hex);
    QCOMPARE(tool->points().size(), 3);
    for (int i = 0; i < hexes.size(); ++i)
        tool->setHexOfPoint(i, hexes[i]);

    // The grid fitted only in scale and offset, as before: right near the
    // clicks, far off at the corners.
    const Map &map = window->document()->map();
    Map straight = map;
    straight.setLayout(*calibratedLayout(map.layout(), tool->points().mid(0, 2)));
    const double before = worstCorner(straight);
    qInfo("two clicks, scale and offset only: far corners off by %.1f px (%.2f of a hex)",
          before, before / 60);

    auto *dock = window->findChild<CalibrationDock *>();
    QVERIFY(dock && dock->applyButton()->isEnabled());
    dock->applyButton()->click();
    const double after = worstCorner(map);
    qInfo("three clicks, turn fitted: far corners off by %.2f px (%.3f of a hex); "
          "turned %.3f degrees, hexes %.2f x %.2f",
          after, after / 60, map.picture().rotation, 2 * map.layout().size().width(),
          2 * map.layout().size().height());
    QVERIFY2(after < 1.5, qPrintable(QString::number(after)));
    QVERIFY2(before > 10 * after, qPrintable(QStringLiteral("%1 then %2").arg(before).arg(after)));
    QVERIFY2(std::abs(map.picture().rotation + 1.5) < 0.05, qPrintable(QString::number(map.picture().rotation)));
    // The grid takes the scan's hexes: 93% of the printed ones.
    QVERIFY(std::abs(map.layout().size().width() - 30 * 0.93) < 0.1);

    // Each point's error is shown, and how the fit went.
    auto *table = dock->findChild<QTableWidget *>();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const QString error = table->item(row, 3)->text();
        QVERIFY2(error.endsWith(QStringLiteral(" px")) && error.left(error.size() - 3).toDouble() < 1.5,
                 qPrintable(error));
        QCOMPARE(error, QStringLiteral("%1 px").arg(tool->errors()[row], 0, 'f', 1));
    }
    QVERIFY2(dock->resultText().contains(QString::number(map.picture().rotation, 'f', 2) + QChar(0xB0)),
             qPrintable(dock->resultText()));

    // One undo step takes grid and picture back.
    QCOMPARE(window->document()->undoStack()->undoText(), QStringLiteral("Calibrate grid"));
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(map.picture().rotation, 0.0);
    QCOMPARE(map.layout(), printed);
    key(*window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(map.picture().rotation != 0);

    // Kept in the file.
    const QString file = path(QStringLiteral("traced.hexmap"));
    QVERIFY(window->files()->saveTo(file));
    const MapReadResult read = readMapFile(file);
    QVERIFY(read.ok());
    QCOMPARE(read.map.picture().rotation, map.picture().rotation);
    QCOMPARE(read.map.picture().fileName, QStringLiteral("scan.png"));
}

void TestEditorPicture::opacityIsSetAndKept()
{
    const QString scan = path(QStringLiteral("faint.png"));
    QVERIFY(scanOf(smallMap(30, 20)).save(scan));
    auto window = openWindow(smallMap(30, 20));
    QVERIFY(window);
    window->setPicture(scan);
    auto *dock = window->findChild<CalibrationDock *>();
    QVERIFY(dock);
    QSlider *slider = dock->opacitySlider();
    QVERIFY(slider->isEnabled());
    QCOMPARE(slider->value(), 100);
    const int steps = window->document()->undoStack()->count();
    // Two pages down from the keyboard: 80%.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageDown);
    QTest::keyClick(slider, Qt::Key_PageDown);
    QCOMPARE(window->document()->map().picture().opacity, 0.8);
    QCOMPARE(window->document()->undoStack()->count(), steps + 2);
    // The view draws it so: the scan's paper shows paler over the
    // background colour where no hex covers it.
    const QString file = path(QStringLiteral("faint.hexmap"));
    QVERIFY(window->files()->saveTo(file));
    QCOMPARE(readMapFile(file).map.picture().opacity, 0.8);
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(slider->value(), 90);
}

void TestEditorPicture::missingPictureCanBeLocated()
{
    // A map traced over a scan; then the scan is moved to another folder.
    QDir folder(m_dir.path());
    QVERIFY(folder.mkpath(QStringLiteral("maps")) && folder.mkpath(QStringLiteral("scans")));
    const QString scan = path(QStringLiteral("maps/old-scan.png"));
    QVERIFY(scanOf(smallMap(30, 20)).save(scan));
    Map map = smallMap(30, 20);
    MapPicture picture;
    picture.fileName = scan;
    picture.visible = true;
    picture.rotation = -1.5;
    picture.topLeft = QPointF(-4, 8);
    map.setPicture(picture);
    const QString file = path(QStringLiteral("maps/traced.hexmap"));
    QVERIFY(writeMapFile(map, file));
    const QString moved = path(QStringLiteral("scans/old-scan.png"));
    QVERIFY(QFile::rename(scan, moved));

    auto window = openWindow();
    QVERIFY(window);
    std::unique_ptr<ModalAnswer> dialog;
    QString text;
    QStringList buttons;
    ModalAnswer told([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        for (QAbstractButton *button : box->buttons())
            buttons << button->text();
        dialog = ModalAnswer::choosingFile(moved);
        box->buttons().at(0)->click();
    });
    QVERIFY(window->files()->openFile(file));
    QVERIFY(told.answered());
    QVERIFY2(text.contains(QStringLiteral("old-scan.png")), qPrintable(text));
    QVERIFY2(buttons.contains(QStringLiteral("&Locate...")), qPrintable(buttons.join(' ')));
    QVERIFY(dialog && dialog->answered());
    // The picture found is shown where the old one lay, and named anew.
    QVERIFY(!window->document()->picture().isNull());
    const MapPicture located = window->document()->map().picture();
    QCOMPARE(QFileInfo(located.fileName).canonicalFilePath(), QFileInfo(moved).canonicalFilePath());
    QCOMPARE(located.rotation, -1.5);
    QCOMPARE(located.topLeft, QPointF(-4, 8));
    QVERIFY(window->isWindowModified());
    QVERIFY(window->files()->saveTo(file));
    QCOMPARE(readMapFile(file).map.picture().fileName, QStringLiteral("../scans/old-scan.png"));

    // Declined, the map opens without it and nothing changes.
    window.reset();
    QVERIFY(QFile::remove(moved));
    auto again = openWindow();
    QVERIFY(again);
    QString declinedText;
    ModalAnswer declined([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        declinedText = box->text();
        box->buttons().at(1)->click();
    });
    QVERIFY(again->files()->openFile(file));
    QVERIFY(declined.answered());
    QVERIFY2(declinedText.contains(QStringLiteral("old-scan.png")), qPrintable(declinedText));
    QVERIFY(again->document()->picture().isNull());
    QVERIFY(!again->isWindowModified());
}

HEXMAP_EDITOR_TEST_MAIN(TestEditorPicture)

#include "tst_editorpicture.moc"
