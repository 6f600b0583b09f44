// SPDX-License-Identifier: MIT
// The demo survives every error: each failure of an action ends in the one
// error box, and once it is closed the window and its map go on working.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

#include <hexmap/errors.h>
#include <hexmap/thexmap.h>

#include "bitmapbuilder.h"
#include "tapplication.h"
#include "tform1.h"
#include "ui_tform1.h"

using namespace HexMap;

using MapAction = std::function<void(THexMap &)>;
Q_DECLARE_METATYPE(MapAction)

namespace {

// Answers every error box the way a user does, by pressing OK, and keeps
// what each one said.
class ErrorBoxAnswerer : public QObject
{
public:
    ErrorBoxAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, &ErrorBoxAnswerer::Answer);
        m_timer.start(5);
    }

    QStringList Captions;
    QStringList Messages;
    QList<QMessageBox::Icon> Icons;
    int Cancelled = 0;

private:
    void Answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            // Any other dialog (a file chooser, say) is cancelled.
            if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                ++Cancelled;
                dialog->reject();
            }
            return;
        }
        Captions << box->windowTitle();
        Messages << box->text();
        Icons << box->icon();
        box->button(QMessageBox::Ok)->click();
    }

    QTimer m_timer;
};

QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class DemoErrorsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void everyErrorEndsInTheBoxAndTheWindowGoesOn_data();
    void everyErrorEndsInTheBoxAndTheWindowGoesOn();
    void pictureSwitchWithoutAPictureThenTheWindowGoesOn();

private:
    QTemporaryDir m_dir;
};

void DemoErrorsTest::everyErrorEndsInTheBoxAndTheWindowGoesOn_data()
{
    QTest::addColumn<MapAction>("action");
    QTest::addColumn<QString>("message");

    const QString missing = m_dir.filePath(QStringLiteral("missing.bmp"));
    const QString text = WriteFile(m_dir, QStringLiteral("text.bmp"), "not a picture\n");
    QByteArray hugeHeader = HexMapTest::BuildSkippingRle8(4, 4, qRgb(0, 0, 0));
    HexMapTest::PutI32(hugeHeader, HexMapTest::Offset::Width, 40000);
    HexMapTest::PutI32(hugeHeader, HexMapTest::Offset::Height, 40000);
    const QString huge = WriteFile(m_dir, QStringLiteral("huge.bmp"), hugeHeader);
    const auto picture = [](const QString &path) {
        return MapAction([path](THexMap &map) {
            map.SetMapImageName(path);
            map.SetNoMapImage(false);
        });
    };

    QTest::newRow("missing picture") << picture(missing) << QStringLiteral("Cannot open file %1").arg(missing);
    QTest::newRow("folder as picture") << picture(m_dir.path()) << QStringLiteral("Cannot open file %1").arg(m_dir.path());
    QTest::newRow("text as picture") << picture(text) << QStringLiteral("Bitmap image is not valid");
    QTest::newRow("picture too large") << picture(huge) << QStringLiteral("Map of 40000 x 40000 pixels is too large");
    QTest::newRow("too many columns")
        << MapAction([](THexMap &map) { map.SetHexColumns(100000); })
        << QStringLiteral("Map of %1 x 442 pixels is too large").arg(45 * 99999 + 60);
    QTest::newRow("radius too large")
        << MapAction([](THexMap &map) { map.SetHexRadius(100000); })
        << QStringLiteral("Map of %1 x %2 pixels is too large").arg(150000 * 7 + 200000).arg(2 * 86603 * 8 + 86603);
    // Here the error arises while Qt delivers a spin box's signal to the
    // map's slot.
    QTest::newRow("spin box connected to the rows")
        << MapAction([](THexMap &map) {
               QSpinBox rows;
               rows.setRange(0, 200000);
               rows.setValue(8);
               QObject::connect(&rows, &QSpinBox::valueChanged, &map, &THexMap::SetHexRows);
               rows.setValue(100000);
           })
        << QStringLiteral("Map of 375 x %1 pixels is too large").arg(52 * 100000 + 26);
}

void DemoErrorsTest::everyErrorEndsInTheBoxAndTheWindowGoesOn()
{
    QFETCH(MapAction, action);
    QFETCH(QString, message);

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    THexMap &map = *form.Controls().HexMap1;
    ErrorBoxAnswerer answerer;

    // As a handler of the window runs it: errors go to the error report.
    Guarded([&] { action(map); });
    QCOMPARE(answerer.Messages, QStringList{message});
    QCOMPARE(answerer.Captions, QStringList{QStringLiteral("Tegmora Demo")});
    QCOMPARE(answerer.Icons.value(0), QMessageBox::Critical);

    // The next actions work: back to the default map, a painted hex, a
    // repaint of the window.
    const bool recovered = Guarded([&] {
        map.SetNoMapImage(true);
        map.SetHexRadius(30);
        map.SetHexRows(8);
        map.SetHexColumns(7); // renders even when nothing else changed
        map.SetHexColumns(8);
        map.SetHexShowLabels(false);
        map.PaintHex(clRed, bsSolid, {2, 3});
    });
    QVERIFY(recovered);
    QCOMPARE(answerer.Messages.size(), 1);
    QCOMPARE(map.size(), QSize(375, 442));
    const TPoint centre = map.ConvertPoint({2, 3}, hcHexToPixel);
    QCOMPARE(map.MapImage().pixel(centre.X, centre.Y), qRgb(255, 0, 0));
    QCOMPARE(map.grab().toImage().pixel(centre.X, centre.Y), qRgb(255, 0, 0));
    QCOMPARE(map.HexDistance({1, 1}, {8, 8}), 11);

    // The same error again gives the box again.
    Guarded([&] { action(map); });
    QCOMPARE(answerer.Messages, (QStringList{message, message}));

    // And the window's own controls still answer.
    QTest::mouseClick(form.Controls().BitBtn1, Qt::LeftButton);
    QVERIFY(!form.isVisible());
}

void DemoErrorsTest::pictureSwitchWithoutAPictureThenTheWindowGoesOn()
{
    // Run from a folder without the default picture, through the window's
    // own check boxes.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Ui::TForm1 &ui = form.Controls();
    THexMap &map = *ui.HexMap1;
    ErrorBoxAnswerer answerer;

    const QPoint box(8, ui.CheckBox4->height() / 2); // on the box, not the text
    QTest::mouseClick(ui.CheckBox4, Qt::LeftButton, {}, box);
    QCOMPARE(answerer.Cancelled, 1); // the picture chooser, cancelled
    QCOMPARE(answerer.Messages, QStringList{QStringLiteral("Cannot open file Rome.bmp")});
    QCOMPARE(map.NoMapImage(), false);

    // Back to the plain map, then another option: both work.
    QTest::mouseClick(ui.CheckBox4, Qt::LeftButton, {}, box);
    QCOMPARE(map.NoMapImage(), true);
    QCOMPARE(map.size(), QSize(375, 442));
    QTest::mouseClick(ui.CheckBox1, Qt::LeftButton, {}, QPoint(8, ui.CheckBox1->height() / 2));
    QCOMPARE(ui.CheckBox1->isChecked(), false);
    QCOMPARE(map.Hex3d(), false);
    QCOMPARE(answerer.Messages.size(), 1);
    QDir::setCurrent(previous);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    DemoErrorsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_demoerrors.moc"
