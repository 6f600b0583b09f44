// SPDX-License-Identifier: MIT
// hexmap-mapview: a 500 x 500 hex map with terrain in a MapView. Hover to
// read a hex, click to paint it, zoom with the buttons or Ctrl+wheel.
#include <QApplication>

#include "mapwindow.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MapWindow window;
    window.resize(900, 640);
    window.show();
    return app.exec();
}
