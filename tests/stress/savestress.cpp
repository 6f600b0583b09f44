// SPDX-License-Identifier: MIT
// Saves maps over and over, for the scripts that kill a save part way
// (scripts/torn-save-loop.sh) or run two saves at once
// (scripts/concurrent-save-loop.sh).
//
//   hexmap-save-stress FILE --grids C,R,RADIUS[;C,R,RADIUS...] [--saves N]
//                      [--start-at MSECS_SINCE_EPOCH]
//
// Renders one control per grid, prints "ready", waits until --start-at when
// given, then saves N times (default 1), taking the grids in turn. Prints
// "saved" or the error's message after each save. Exit code 0 when every
// save succeeded, 1 when one failed, 2 on bad arguments.

#include <QApplication>
#include <QDateTime>
#include <QStringList>
#include <QThread>

#include <hexmap/thexmap.h>

#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QString fileName;
    QStringList grids;
    long long saves = 1;
    qint64 startAt = 0;
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        const QString &argument = arguments[at];
        if (argument == QLatin1String("--grids") && at + 1 < arguments.size())
            grids = arguments[++at].split(QLatin1Char(';'));
        else if (argument == QLatin1String("--saves") && at + 1 < arguments.size())
            saves = arguments[++at].toLongLong();
        else if (argument == QLatin1String("--start-at") && at + 1 < arguments.size())
            startAt = arguments[++at].toLongLong();
        else
            fileName = argument;
    }
    if (fileName.isEmpty() || grids.isEmpty()) {
        std::fprintf(stderr, "hexmap-save-stress: bad arguments\n");
        return 2;
    }

    std::vector<std::unique_ptr<HexMap::THexMap>> maps;
    for (const QString &grid : grids) {
        const QStringList numbers = grid.split(QLatin1Char(','));
        if (numbers.size() != 3) {
            std::fprintf(stderr, "hexmap-save-stress: bad grid\n");
            return 2;
        }
        auto map = std::make_unique<HexMap::THexMap>();
        map->SetHexColumns(numbers[0].toInt());
        map->SetHexRows(numbers[1].toInt());
        map->SetHexRadius(numbers[2].toInt());
        maps.push_back(std::move(map));
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (QDateTime::currentMSecsSinceEpoch() < startAt)
        QThread::usleep(200);

    int status = 0;
    for (long long save = 0; save < saves; ++save) {
        try {
            maps[std::size_t(save) % maps.size()]->SaveMap(fileName);
            std::printf("saved\n");
        } catch (const std::exception &error) {
            std::printf("%s\n", error.what());
            status = 1;
        }
        std::fflush(stdout);
    }
    return status;
}
