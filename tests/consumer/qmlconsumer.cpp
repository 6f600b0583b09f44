// Loads a QML scene that imports the installed HexMap module and checks
// that its MapItem shows a document made in QML.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cstdio>
#include <memory>

#include <hexmap/mapitem.h>

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(HEXMAP_QML_IMPORT_PATH));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import HexMap
        MapView {
            width: 300; height: 200
            document: MapDocument { Component.onCompleted: newMap(4, 3, 30) }
        })", QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto *map = qobject_cast<HexMap::MapItem *>(root.get());
    // Hex (2, 1) of the control's layout at radius 30 is centred at (75, 52).
    const bool ok = map && map->document() && map->document()->columns() == 4
        && map->hexAt(QPointF(75, 52)) == QPoint(2, 1);
    if (!map)
        std::printf("%s\n", qPrintable(component.errorString()));
    std::printf("hexmap-qml-consumer: %s\n", ok ? "ok" : "wrong map");
    return ok ? 0 : 1;
}
