// SPDX-License-Identifier: MIT
// hexmap-gamescreen [GAME.hexmap]: a scout on an island. Click a lit hex to
// move there; Game > Save keeps the game as a .hexmap file.
#include <QApplication>

#include "gamewindow.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    GameWindow window;
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1 && !window.openGame(arguments.at(1)))
        return 1;
    window.resize(900, 680);
    window.show();
    return app.exec();
}
