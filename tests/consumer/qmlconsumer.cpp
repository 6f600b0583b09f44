// SPDX-License-Identifier: MIT
// Loads QML scenes that import the installed HexMap module and checks that
// its MapItem shows a document made in QML, and one a program made in C++
// (one library holds MapDocument for both, so QML accepts the program's).
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cstdio>
#include <memory>

#include <hexmap/hexlayout.h>
#include <hexmap/map.h>
#include <hexmap/mapdocument.h>
#include <hexmap/mapitem.h>

namespace {

std::unique_ptr<QObject> create(QQmlEngine &engine, const char *qml, HexMap::MapItem **map)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    std::unique_ptr<QObject> root(component.create());
    *map = qobject_cast<HexMap::MapItem *>(root.get());
    if (!*map)
        std::printf("%s\n", qPrintable(component.errorString()));
    return root;
}

} // namespace

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(HEXMAP_QML_IMPORT_PATH));

    HexMap::MapItem *fromQml = nullptr;
    const auto first = create(engine, R"(
        import QtQuick
        import HexMap
        MapView {
            width: 300; height: 200
            document: MapDocument { Component.onCompleted: newMap(4, 3, 30) }
        })", &fromQml);
    // Hex (2, 1) of the control's layout at radius 30 is centred at (75, 52).
    const bool qmlOk = fromQml && fromQml->document() && fromQml->document()->columns() == 4
        && fromQml->hexAt(QPointF(75, 52)) == QPoint(2, 1);

    HexMap::MapDocument game(HexMap::Map(6, 5, HexMap::HexLayout::classic(30)));
    engine.rootContext()->setContextProperty(QStringLiteral("gameDocument"), &game);
    HexMap::MapItem *fromCpp = nullptr;
    const auto second = create(engine, R"(
        import QtQuick
        import HexMap
        MapView { width: 300; height: 200; document: gameDocument })", &fromCpp);
    const bool cppOk = fromCpp && fromCpp->document() == &game
        && fromCpp->hexAt(QPointF(75, 52)) == QPoint(2, 1);

    const bool ok = qmlOk && cppOk;
    std::printf("hexmap-qml-consumer: %s\n",
                ok ? "ok" : !qmlOk ? "wrong map from QML" : "the program's document not shown");
    return ok ? 0 : 1;
}
