// SPDX-License-Identifier: MIT
// The control as a Qt developer embeds it: setters that cannot render leave
// it as it was, calls from Qt report instead of raising, layouts know its
// size, and a painted hex repaints only itself.

#include <QLabel>
#include <QMetaProperty>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <hexmap/errors.h>
#include <hexmap/thexmap.h>

#include <functional>
#include <optional>

#include "scratchfolder.h"

using namespace HexMap;

namespace {

using Setter = void (THexMap::*)(Integer);
using Getter = Integer (THexMap::*)() const;

// Records the errors handed to the error report while it lives.
class ReportedErrors
{
public:
    // The handler keeps a pointer to this object, so it must not stay installed longer than the
    // object lives; the destructor replaces it with an empty one.
    ReportedErrors()
    {
        SetErrorHandler([this](const std::exception &error) {
            Messages << QString::fromUtf8(error.what());
        });
    }
    ~ReportedErrors() { SetErrorHandler({}); }
    QStringList Messages;
};

// The rectangles of the paint events a widget receives.
class PaintRecorder : public QObject
{
public:
    // Records from here on only: paint events delivered before the recorder exists are not
    // counted.
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    QList<QRect> Rects;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Rects << static_cast<QPaintEvent *>(event)->rect();
        // False passes the event on, so the widget still paints itself.
        return false;
    }
};

// The message expected for a refused size. The callers work the size out from the hex radius R and
// half height h: width 1.5 R x (columns - 1) + 2 R, height 2 h x rows + h. The default 8 x 8 map
// is 45 x 7 + 60 = 375 by 52 x 8 + 26 = 442 pixels.
QString TooLarge(int width, int height)
{
    return QStringLiteral("Map of %1 x %2 pixels is too large").arg(width).arg(height);
}

} // namespace

// Lets the member pointers travel through the test table. The macro specialises a Qt template and
// so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Getter)

class TestControlFaults : public QObject
{
    Q_OBJECT

private slots:
    void tooLargeChangeLeavesEverything_data();
    void tooLargeChangeLeavesEverything();
    void tooLargeChangeIsNotSaved();
    void callsThroughQtReport_data();
    void callsThroughQtReport();
    void directCallsRaise();
    void layoutKeepsTheMapSize();
    void paintHexRepaintsOnlyTheHex();
};

void TestControlFaults::tooLargeChangeLeavesEverything_data()
{
    QTest::addColumn<Setter>("setter");
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");

    // Default map: R = 30, h = 26, columns 45 apart.
    QTest::newRow("columns 5000") << Setter(&THexMap::SetHexColumns) << Getter(&THexMap::HexColumns)
                                  << QByteArray("HexColumns") << 5000 << TooLarge(45 * 4999 + 60, 442);
    QTest::newRow("rows 5000") << Setter(&THexMap::SetHexRows) << Getter(&THexMap::HexRows)
                               << QByteArray("HexRows") << 5000 << TooLarge(375, 52 * 5000 + 26);
    // R = 5000: h = 4330, columns 7500 apart.
    QTest::newRow("radius 5000") << Setter(&THexMap::SetHexRadius) << Getter(&THexMap::HexRadius)
                                 << QByteArray("HexRadius") << 5000
                                 << TooLarge(7500 * 7 + 10000, 2 * 4330 * 8 + 4330);
}

void TestControlFaults::tooLargeChangeLeavesEverything()
{
    QFETCH(Setter, setter);
    QFETCH(Getter, getter);
    QFETCH(QByteArray, property);
    QFETCH(int, value);
    QFETCH(QString, message);

    THexMap map;
    const int before = (map.*getter)();
    // The copy shares its data with the map's picture, so both have the same cache key until the
    // control draws or replaces its own.
    const QImage picture = map.MapImage();
    const TPoint centre = map.ConvertPoint({5, 5}, hcHexToPixel);
    const QMetaProperty meta = map.metaObject()->property(map.metaObject()->indexOfProperty(property));
    // Listens to the signal the property itself declares, so one test body serves columns, rows
    // and radius.
    QSignalSpy notified(&map, meta.notifySignal());
    QVERIFY(notified.isValid());

    // A setter that kept the value before raising would take the second call for no change and
    // return quietly.
    for (int attempt = 0; attempt < 2; ++attempt) { // the same call raises again
        try {
            (map.*setter)(value);
            QFAIL("no error raised");
        } catch (const EMapTooLarge &error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
        QCOMPARE((map.*getter)(), before);
        QCOMPARE(notified.count(), 0);
        // The same key means that the picture is the very same one, not an equal one drawn again.
        QCOMPARE(map.MapImage().cacheKey(), picture.cacheKey());
        QCOMPARE(map.size(), picture.size());
        QCOMPARE(map.ConvertPoint({5, 5}, hcHexToPixel), centre);
        // Seven steps cross the columns and gain three of the seven rows on the way; four more
        // steps make 11. A changed grid could alter that.
        QCOMPARE(map.HexDistance({1, 1}, {8, 8}), 11);
    }
}

void TestControlFaults::tooLargeChangeIsNotSaved()
{
    ScratchFolder dir;
    QVERIFY(dir.IsValid());
    THexMap map;
    QVERIFY_THROWS_EXCEPTION(EMapTooLarge, map.SetHexColumns(5000));
    map.SaveMap(dir.Path(QStringLiteral("map.bmp")));
    // The settings written with the picture must hold the 8 columns still in force, not the
    // refused 5000.
    QVERIFY(ReadAll(dir.SettingsFile()).contains("HexColumns=8\r\n"));
    QCOMPARE(QImage(dir.Path(QStringLiteral("map.bmp"))).size(), QSize(375, 442));
}

// Each row is a function that makes Qt call the setter with 5000 in a different way;
// callsThroughQtReport expects the same outcome from all of them.
void TestControlFaults::callsThroughQtReport_data()
{
    QTest::addColumn<std::function<void(THexMap &, QSpinBox &)>>("connectAndChange");

    using Action = std::function<void(THexMap &, QSpinBox &)>;
    QTest::newRow("function pointer connection") << Action([](THexMap &map, QSpinBox &spin) {
        QObject::connect(&spin, &QSpinBox::valueChanged, &map, &THexMap::SetHexRadius);
        spin.setValue(5000);
    });
    QTest::newRow("string connection") << Action([](THexMap &map, QSpinBox &spin) {
        QVERIFY(QObject::connect(&spin, SIGNAL(valueChanged(int)), &map, SLOT(SetHexRadius(int))));
        spin.setValue(5000);
    });
    // String connections compare the written signature, so the slot has to be found under Integer
    // as well as under int.
    QTest::newRow("string connection, type's own name") << Action([](THexMap &map, QSpinBox &spin) {
        QVERIFY(QObject::connect(&spin, SIGNAL(valueChanged(int)), &map, SLOT(SetHexRadius(Integer))));
        spin.setValue(5000);
    });
    // A queued call runs only when events are processed; without that line the check would come
    // before the setter was called.
    QTest::newRow("queued connection") << Action([](THexMap &map, QSpinBox &spin) {
        QObject::connect(&spin, &QSpinBox::valueChanged, &map, &THexMap::SetHexRadius,
                         Qt::QueuedConnection);
        spin.setValue(5000);
        QCoreApplication::processEvents();
    });
    QTest::newRow("queued invokeMethod") << Action([](THexMap &map, QSpinBox &) {
        QVERIFY(QMetaObject::invokeMethod(&map, "SetHexRadius", Qt::QueuedConnection,
                                          Q_ARG(Integer, 5000)));
        QCoreApplication::processEvents();
    });
    // The map is the context object here, so the error is reported. In directCallsRaise the
    // context is the spin box, and there the error reaches the caller.
    QTest::newRow("lambda with the map as context") << Action([](THexMap &map, QSpinBox &spin) {
        QObject::connect(&spin, &QSpinBox::valueChanged, &map,
                         [&map](int value) { map.SetHexRadius(value); });
        spin.setValue(5000);
    });
    // setProperty returns true although the value is refused: it tells that the property was found
    // and written to, not what the setter made of it.
    QTest::newRow("setProperty") << Action([](THexMap &map, QSpinBox &) {
        QVERIFY(map.setProperty("HexRadius", 5000));
    });
}

// Before, each of these terminated the program: the error unwound through Qt.
void TestControlFaults::callsThroughQtReport()
{
    QFETCH(std::function<void(THexMap &, QSpinBox &)>, connectAndChange);
    ReportedErrors reported;
    THexMap map;
    QSpinBox spin;
    // A spin box stops at 99 by default, and 5000 would never reach the map.
    spin.setRange(0, 10000);
    connectAndChange(map, spin);
    // One message exactly: the error is neither lost nor reported twice.
    QCOMPARE(reported.Messages, QStringList{TooLarge(7500 * 7 + 10000, 2 * 4330 * 8 + 4330)});
    QCOMPARE(map.HexRadius(), 30);
}

void TestControlFaults::directCallsRaise()
{
    ReportedErrors reported;
    THexMap map;
    QVERIFY_THROWS_EXCEPTION(EMapTooLarge, map.SetHexRadius(5000));
    // Setting the name raises nothing yet; the missing file is noticed when the next call asks for
    // the picture.
    map.SetMapImageName(QStringLiteral("/nonexistent/picture.bmp"));
    QVERIFY_THROWS_EXCEPTION(EFOpenError, map.SetNoMapImage(false));
    // From a slot of another object, a direct call is still the caller's.
    THexMap plain;
    QSpinBox spin;
    bool raised = false;
    // The error is caught inside the slot because exceptions must not pass through Qt's signal
    // code.
    QObject::connect(&spin, &QSpinBox::valueChanged, &spin, [&](int value) {
        try {
            plain.SetHexColumns(value);
        } catch (const EMapTooLarge &) {
            raised = true;
        }
    });
    // The range comes first so that 5000 is accepted. It leaves the value at 0, so the slot runs
    // only for setValue.
    spin.setRange(0, 10000);
    spin.setValue(5000);
    QVERIFY(raised);
    QVERIFY(reported.Messages.isEmpty());
}

// The map in a layout: its size is the map's, however the window is sized,
// and the layout follows a new size.
void TestControlFaults::layoutKeepsTheMapSize()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *caption = new QLabel(QStringLiteral("Map"), &window);
    auto *map = new THexMap(&window);
    layout->addWidget(caption);
    layout->addWidget(map);
    map->SetHexColumns(3);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(map->sizeHint(), map->MapImage().size());
    QCOMPARE(map->minimumSizeHint(), map->MapImage().size());

    window.resize(100, 100); // far below the map's size
    // Layouts react to posted events, so the sizes are right only after these have been processed.
    QCoreApplication::processEvents();
    QCOMPARE(map->size(), QSize(45 * 2 + 60, 442));
    // The map's minimum size holds the window open: it cannot shrink to the 100 x 100 asked for.
    QVERIFY(window.width() >= map->width() && window.height() >= map->height());

    map->SetHexColumns(12);
    map->SetHexRows(10);
    QCoreApplication::processEvents();
    // 555 x 546 pixels.
    const QSize grown(45 * 11 + 60, 52 * 10 + 26);
    QCOMPARE(map->MapImage().size(), grown);
    QCOMPARE(map->size(), grown);
    QVERIFY(QRect(QPoint(), window.size()).contains(map->geometry()));
    QVERIFY(!map->geometry().intersects(caption->geometry()));
}

void TestControlFaults::paintHexRepaintsOnlyTheHex()
{
    THexMap map;
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    // Installed after the window is exposed, so that the first full paint is not among the
    // recorded ones.
    PaintRecorder paints(&map);
    map.PaintHex(clRed, bsSolid, {2, 3});
    // At once, without waiting for the event loop.
    QCOMPARE(paints.Rects.size(), 1);
    const QRect repainted = paints.Rects.front();
    const TPoint centre = map.ConvertPoint({2, 3}, hcHexToPixel);
    // With R = 30 and h = 26 the hex reaches 30 pixels to each side and 26 up and down; 61 x 53
    // counts the centre pixel as well.
    const QRect hex(centre.X - 30, centre.Y - 26, 61, 53);
    QVERIFY2(repainted.contains(hex), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(repainted.x())
        .arg(repainted.y()).arg(repainted.width()).arg(repainted.height())));
    // Two pixels to spare for outline and rounding; a repaint of the whole map, 375 x 442, would
    // fail.
    QVERIFY(repainted.width() <= hex.width() + 2 && repainted.height() <= hex.height() + 2);
    // Ten pixels below the centre is still well inside the hex, whose edge is 26 away. The fixed
    // format makes the pixel opaque, as qRgb is.
    QCOMPARE(map.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(centre.X, centre.Y + 10),
             qRgb(255, 0, 0));
}

QTEST_MAIN(TestControlFaults)
#include "tst_controlfaults.moc"
