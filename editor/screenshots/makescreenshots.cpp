// SPDX-License-Identifier: MIT
// Draws the editor's pictures for the documentation: the main window with
// a finished map made with its tools, the calibration of a grid over a scanned map
// that lay askew, the export dialog over a painted 150 x 100 map, and the
// finished map's exported sheet (its PDF drawn by pdftoppm). Run it under an X server (or offscreen) with the
// folder to write into: make-editor-screenshots docs/

#include <QApplication>
#include <QDockWidget>
#include <QDir>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QTransform>
#include <QUndoStack>

#include <cmath>
#include <random>

#include "calibrationtool.h"
#include "documentfiles.h"
#include "editorcanvas.h"
#include "editorcontext.h"
#include "editorwindow.h"
#include "exportdialog.h"
#include "layersdock.h"
#include "symboldock.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/mapdocument.h"
#include "hexmap/maprenderer.h"
#include "newmapdialog.h"
#include "newmapstyle.h"
#include "sheetpartsbox.h"
#include "textpanel.h"
#include "texttool.h"
#include "stamptool.h"
#include "toolset.h"

using namespace HexMap;
using namespace HexMap::Editor;

namespace {

// Smooth noise from a few waves: land that looks like land.
double height(double x, double y)
{
    return std::sin(x * 0.21) * 0.9 + std::cos(y * 0.27 + x * 0.05) * 0.8
        + std::sin((x + y) * 0.13) * 0.7 + std::cos(x * 0.47 - y * 0.31) * 0.35;
}

Map paintedMap()
{
    // As File > New Map makes it: numbers as wide as the grid needs.
    Map map(150, 100, HexLayout::regular(Orientation::FlatTop, Stagger::StaggerOdd, 30));
    map.setTerrains(starterTerrains());
    MapStyle style = newMapStyle(map.columns(), map.rows(), 30);
    style.labelColor = QColor(0x40, 0x40, 0x40);
    style.labelFont.setPixelSize(10);
    map.setStyle(style);
    for (int c = 1; c <= map.columns(); ++c) {
        for (int r = 1; r <= map.rows(); ++r) {
            const double h = height(c, r);
            Cell cell;
            cell.terrain = h < -1.1 ? 4 : h < 0.2 ? 0 : h < 1.0 ? 1 : h < 1.6 ? 2 : 3;
            map.setCell({c, r}, cell);
        }
    }
    return map;
}

void send(EditorWindow &window, QEvent::Type type, QPoint hex, Qt::MouseButtons buttons,
          QPointF nudge = QPointF())
{
    QWidget *viewport = window.canvas()->viewport();
    const QPoint at = (window.canvas()->hexCentre(hex) + nudge).toPoint();
    QMouseEvent event(type, at, viewport->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
    QApplication::sendEvent(viewport, &event);
}

void stroke(EditorWindow &window, const QVector<QPoint> &hexes, QPointF nudge = QPointF())
{
    send(window, QEvent::MouseButtonPress, hexes.first(), Qt::LeftButton, nudge);
    for (const QPoint hex : hexes)
        send(window, QEvent::MouseMove, hex, Qt::LeftButton, nudge);
    send(window, QEvent::MouseButtonRelease, hexes.last(), Qt::NoButton, nudge);
}

// Text written with the text tool as a user writes it: a click at one
// point, or a drag along the points (layout units), then the words and
// Enter in its panel.
void writeText(EditorWindow &window, const QVector<QPointF> &layoutPoints, const QString &text)
{
    window.tools()->action(QStringLiteral("text"))->trigger();
    QWidget *viewport = window.canvas()->viewport();
    const auto mouse = [&](QEvent::Type type, QPointF layout, Qt::MouseButtons buttons) {
        const QPoint at = window.canvas()->mapFromLayout(layout).toPoint();
        QMouseEvent event(type, at, viewport->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QApplication::sendEvent(viewport, &event);
    };
    mouse(QEvent::MouseButtonPress, layoutPoints.first(), Qt::LeftButton);
    // A hand's stroke: many small moves between the points.
    for (int i = 1; i < layoutPoints.size(); ++i)
        for (int step = 1; step <= 8; ++step)
            mouse(QEvent::MouseMove,
                  layoutPoints[i - 1] + (layoutPoints[i] - layoutPoints[i - 1]) * step / 8.0, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, layoutPoints.last(), Qt::NoButton);
    auto *tool = qobject_cast<TextTool *>(window.tools()->current());
    if (!tool || !tool->panel())
        return;
    QLineEdit *field = tool->panel()->textField();
    field->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
}

QPointF centreOf(const EditorWindow &window, QPoint hex)
{
    return window.document()->map().layout().toPixel(hex);
}

// Lets the window catch up, the overview's delayed redraw included.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(600, &loop, &QEventLoop::quit);
    loop.exec();
}

void raiseDock(EditorWindow &window, const char *name)
{
    if (auto *dock = window.findChild<QDockWidget *>(QString::fromLatin1(name)))
        dock->raise();
}

void layersAndObjects(const QString &folder)
{
    EditorWindow window;
    Map map = paintedMap();
    // Terrain art as the Terrains panel's Art... sets it: forest draws trees.
    QVector<Terrain> terrains = map.terrains();
    terrains[1].symbol = QStringLiteral("hexmap:trees");
    terrains[2].symbol = QStringLiteral("hexmap:hills");
    terrains[3].symbol = QStringLiteral("hexmap:mountains");
    map.setTerrains(terrains);
    window.files()->newMap(map);
    window.resize(1280, 800);
    window.show();
    window.canvas()->setZoom(1);
    window.canvas()->centerOn({10, 8});
    settle();
    auto *layers = window.findChild<LayersDock *>();
    layers->addLayer(SymbolLayer(QStringLiteral("Towns")));
    window.tools()->action(QStringLiteral("stamp"))->trigger();
    const std::pair<const char *, QPoint> stamps[] = {
        {"hexmap:castle", {6, 5}}, {"hexmap:town", {11, 9}}, {"hexmap:village", {14, 6}},
        {"hexmap:village", {4, 11}}, {"hexmap:ruins", {16, 12}}, {"hexmap:port", {9, 13}}};
    for (const auto &[symbol, hex] : stamps) {
        window.context()->setSymbol(QString::fromLatin1(symbol));
        stroke(window, {hex});
    }
    // Two sides' units, stamped in their colours.
    window.context()->setSymbol(QStringLiteral("hexmap:unit-cavalry"));
    window.context()->setSymbolColor(QColor(0xb0, 0x20, 0x20));
    stroke(window, {{13, 8}});
    window.context()->setSymbolColor(QColor(0x20, 0x40, 0xb0));
    stroke(window, {{5, 9}});
    layers->addLayer(ObjectLayer(QStringLiteral("Units")));
    window.context()->setSymbol(QStringLiteral("hexmap:unit-infantry"));
    window.tools()->action(QStringLiteral("object"))->trigger();
    stroke(window, {{8, 7}, {9, 7}, {10, 7}});
    window.context()->setSymbol(QStringLiteral("hexmap:town"));
    raiseDock(window, "layersDock");
    raiseDock(window, "symbolDock");
    settle();
    window.grab().save(folder + QStringLiteral("/editor-layers.png"));
}

// How the printed map lies on the scan: turned 1.5 degrees, at 93%.
QTransform scanning()
{
    return QTransform().translate(40, 10).rotate(1.5).scale(0.93, 0.93);
}

// A "scan" of a printed map whose hexes are a little wider than regular,
// put on the scanner askew.
QImage scannedMap(const HexLayout &printed)
{
    Map map(16, 12, printed);
    map.setTerrains(starterTerrains());
    MapStyle style = map.style();
    style.showLabels = true;
    style.bevel = false;
    style.hexColor = QColor(0xee, 0xe6, 0xcc);
    style.backgroundColor = QColor(0xf2, 0xec, 0xd8);
    style.lineColor = QColor(0x50, 0x46, 0x3c);
    style.labelFont.setPointSize(6);
    map.setStyle(style);
    for (int c = 1; c <= 16; ++c)
        for (int r = 1; r <= 12; ++r) {
            const double h = height(c * 1.7, r * 1.9);
            if (h > 0.6 || h < -1.2) {
                Cell cell;
                cell.terrain = h < -1.2 ? 4 : h < 1.3 ? 1 : 3;
                map.setCell({c, r}, cell);
            }
        }
    const QRectF bounds = map.boundingRect().adjusted(-30, -30, 30, 30);
    QImage image(bounds.size().toSize(), QImage::Format_RGB32);
    image.fill(QColor(0xf2, 0xec, 0xd8));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-bounds.topLeft());
    painter.setTransform(scanning(), true);
    MapRenderer().render(painter, map, map.boundingRect());
    // Paper grain.
    std::mt19937 random(3);
    for (int i = 0; i < 12000; ++i)
        image.setPixelColor(random() % image.width(), random() % image.height(),
                            QColor(0xd8, 0xd0, 0xb8));
    return image;
}

void calibration(const QString &folder)
{
    const HexLayout printed(Orientation::FlatTop, Stagger::StaggerOdd, QSizeF(27, 21),
                            QPointF(30, 30));
    const QString scan = folder + QStringLiteral("/editor-scan.png");
    scannedMap(printed).save(scan);
    EditorWindow window;
    Map map(16, 12, HexLayout::regular(Orientation::FlatTop, Stagger::StaggerOdd, 30));
    MapStyle style = map.style();
    style.hexColor = QColor(0, 0, 0, 0);
    style.lineColor = QColor(0xe0, 0x10, 0x60);
    style.bevel = false;
    map.setStyle(style);
    window.files()->newMap(map);
    window.resize(1280, 800);
    window.show();
    window.setPicture(scan);
    window.canvas()->setZoom(1.2);
    window.canvas()->centerOn({5, 4});
    settle();
    window.tools()->action(QStringLiteral("calibrate"))->trigger();
    const QPointF pictureAt = window.document()->map().picture().topLeft;
    // Where the scan shows a hex's centre (the printed map's margin is the
    // picture's), then where the picture lies.
    const QVector<QPoint> hexes{{2, 2}, {11, 3}, {5, 8}};
    for (const QPoint hex : hexes) {
        const QPointF onScan = scanning().map(printed.toPixel(hex)) + pictureAt;
        const QPoint at = window.canvas()->mapFromLayout(onScan).toPoint();
        QMouseEvent press(QEvent::MouseButtonPress, at, window.canvas()->viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(window.canvas()->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at,
                            window.canvas()->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, {});
        QApplication::sendEvent(window.canvas()->viewport(), &release);
    }
    for (int i = 0; i < hexes.size(); ++i)
        window.tools()->calibration()->setHexOfPoint(i, hexes[i]);
    settle();
    window.grab().save(folder + QStringLiteral("/editor-calibration.png"));
    window.tools()->calibration()->apply();
    settle();
    window.grab().save(folder + QStringLiteral("/editor-calibrated.png"));
}

void exportDialog(const QString &folder)
{
    EditorWindow window;
    window.files()->newMap(paintedMap());
    ExportDialog dialog(window.document());
    dialog.setFileName(QDir::tempPath() + QStringLiteral("/tegmora-poster.pdf"));
    dialog.show();
    settle();
    dialog.grab().save(folder + QStringLiteral("/editor-export.png"));
}

// A finished map made as a map maker makes it, in the window: terrain
// painted, a road laid by the path tool, a river and a border along the
// hexes' sides, towns named with the label tool, the river's and the
// regions' names written with the text tool, and the title and scale of
// Map Sheet. The window is drawn as editor.png.
Map valleyTerrain()
{
    Map map(22, 14, HexLayout::regular(Orientation::FlatTop, Stagger::StaggerOdd, 30));
    // Terrain art as the Terrains panel's Art... sets it: woods draw trees.
    QVector<Terrain> terrains = starterTerrains();
    terrains[1].symbol = QStringLiteral("hexmap:trees");
    terrains[2].symbol = QStringLiteral("hexmap:hills");
    terrains[3].symbol = QStringLiteral("hexmap:mountains");
    map.setTerrains(terrains);
    MapStyle style = newMapStyle(map.columns(), map.rows(), 30);
    style.labelColor = QColor(0x40, 0x40, 0x40);
    map.setStyle(style);
    for (int c = 1; c <= map.columns(); ++c)
        for (int r = 1; r <= map.rows(); ++r) {
            const double h = height(c * 0.9 + 40, r * 0.9 + 7);
            map.setCell({c, r}, Cell{{}, h < -1.1 ? 4 : h < 0.2 ? 0 : h < 1.0 ? 1 : h < 1.6 ? 2 : 3});
        }
    return map;
}

void makeValley(EditorWindow &window)
{
    window.files()->newMap(valleyTerrain());
    window.resize(1280, 800);
    window.show();
    window.canvas()->setZoom(0.92);
    window.canvas()->centerOn({11, 7});
    settle();
    window.tools()->action(QStringLiteral("path"))->trigger();
    stroke(window, {{2, 3}, {9, 8}, {20, 11}});
    MapDocument *document = window.document();
    // The Alde down the east sides of column 13, wandering a side each way.
    document->undoStack()->beginMacro(QStringLiteral("River"));
    for (int r = 1; r <= 14; ++r)
        document->setSideFeature({13, r}, r % 3 == 0 ? 2 : 1, SideFeature::River, true);
    document->undoStack()->endMacro();
    window.tools()->action(QStringLiteral("border"))->trigger();
    QVector<QPoint> border;
    for (int r = 1; r <= 14; ++r)
        border << QPoint(17, r);
    stroke(window, border, QPointF(24, 0));
    // Towns and sights stamped from the symbol set.
    window.tools()->action(QStringLiteral("stamp"))->trigger();
    const std::pair<const char *, QPoint> stamps[] = {
        {"hexmap:castle", {2, 3}},  {"hexmap:town", {9, 8}},    {"hexmap:village", {14, 4}},
        {"hexmap:port", {20, 11}},  {"hexmap:bridge", {13, 9}}, {"hexmap:ruins", {5, 12}},
        {"hexmap:mine", {5, 9}},   {"hexmap:battle", {16, 7}}, {"hexmap:temple", {7, 5}}};
    for (const auto &[symbol, hex] : stamps) {
        window.context()->setSymbol(QString::fromLatin1(symbol));
        stroke(window, {hex});
    }
    // The towns' names under their symbols.
    for (const auto &[hex, name] : {std::pair{QPoint(9, 8), "Harrow"}, std::pair{QPoint(20, 11), "Eastmere"},
                                    std::pair{QPoint(2, 3), "Kar"}, std::pair{QPoint(14, 4), "Aldford"}})
        writeText(window, {centreOf(window, hex) + QPointF(0, 19)}, QString::fromLatin1(name));
    writeText(window, {centreOf(window, {14, 6}) + QPointF(6, 0), centreOf(window, {14, 13}) + QPointF(6, 0)},
              QStringLiteral("River Alde"));
    writeText(window, {centreOf(window, {3, 11}), centreOf(window, {6, 10}), centreOf(window, {10, 11})},
              QStringLiteral("The Ostra Marches"));
    writeText(window, {centreOf(window, {19, 3}) + QPointF(0, -10)}, QStringLiteral("Kingdom of Veld"));
    MapSheet sheet;
    sheet.title = QStringLiteral("The Vale of Alde");
    sheet.hexDistance = 3;
    sheet.distanceUnit = QStringLiteral("mi");
    document->setSheet(sheet);
    window.tools()->action(QStringLiteral("select"))->trigger();
    settle();
}

void mainWindow(const QString &folder, EditorWindow &window)
{
    window.grab().save(folder + QStringLiteral("/editor.png"));
}

// The valley exported as a PDF sheet with its title, legend, scale bar and
// compass, and its page drawn as a picture.
void sheetPage(const QString &folder, EditorWindow &window)
{
    const QString pdf = QDir::tempPath() + QStringLiteral("/vale-of-alde.pdf");
    QSettings settings;
    settings.setValue(QStringLiteral("export/page"), QString());
    settings.setValue(QStringLiteral("export/format"), QStringLiteral("pdf"));
    settings.setValue(QStringLiteral("export/hexSizeMm"), 14.0);
    ExportDialog dialog(window.document());
    dialog.setFileName(pdf);
    SheetParts parts;
    parts.title = SheetCorner::TopLeft;
    parts.compass = SheetCorner::TopRight;
    parts.legend = SheetCorner::BottomLeft;
    parts.scaleBar = SheetCorner::BottomRight;
    dialog.sheetParts()->setParts(parts);
    const bool exported = dialog.exportNow();
    // The other pictures show the dialog as a new user finds it.
    settings.remove(QStringLiteral("export"));
    if (!exported)
        return;
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), pdf,
                                                   folder + QStringLiteral("/editor-sheet")});
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hexmap-editor-screenshots"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    {
        EditorWindow valley;
        makeValley(valley);
        mainWindow(folder, valley);
        sheetPage(folder, valley);
    }
    calibration(folder);
    layersAndObjects(folder);
    exportDialog(folder);
    return 0;
}
