// SPDX-License-Identifier: MIT
// Loads a picture into a control in a process of its own, so that a test
// can run it where no thread can be started (an address space limit
// smaller than one thread's stack).
//
//   picture-load-child PICTURE
//
// Prints "loaded WIDTH x HEIGHT" or the error's message; exit code 0.

#include <QApplication>

#include <hexmap/thexmap.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 2)
        return 2;
    HexMap::THexMap map;
    try {
        map.SetMapImageName(QString::fromLocal8Bit(argv[1]));
        map.SetNoMapImage(false);
        std::printf("loaded %d x %d\n", map.MapImage().width(), map.MapImage().height());
    } catch (const std::exception &error) {
        std::printf("%s\n", error.what());
    }
    return 0;
}
