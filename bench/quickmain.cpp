// SPDX-License-Identifier: MIT
// hexmap-quick-bench: the QML module's cases, on their own so that the main
// suite does not link Qt Quick. Headless on the software scene graph unless
// the environment says otherwise; ends with the table of each case against
// its floor.

#include <QGuiApplication>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include "floortable.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    HexMapBench::FloorTable table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
