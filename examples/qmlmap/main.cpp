// SPDX-License-Identifier: MIT
// hexmap-qmlmap: the QML module HexMap in a small program. Opens the file
// named on the command line, or makes a 200 x 200 map with terrain, and
// shows it in Main.qml.
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>

#include "hexmap/mapdocument.h"
#include "terrainmap.h"

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    HexMap::MapDocument document;
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1) {
        if (!document.load(QUrl::fromLocalFile(arguments.at(1)))) {
            qCritical("hexmap-qmlmap: %s", qPrintable(document.errorString()));
            return 1;
        }
    } else {
        document.resetMap(terrainMap(200, 200, 2024));
    }

    QQmlApplicationEngine engine;
    // In the build the module lies beside the program; installed, under the
    // prefix (the path added last is searched first).
    engine.addImportPath(QStringLiteral(HEXMAP_QML_BUILD_DIR));
    engine.addImportPath(QDir(app.applicationDirPath())
                             .absoluteFilePath(QStringLiteral("../" HEXMAP_QML_INSTALL_DIR)));
    engine.setInitialProperties({{QStringLiteral("document"), QVariant::fromValue(&document)}});
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Main.qml")));
    return app.exec();
}
