// SPDX-License-Identifier: MIT
// hexmap-strategy [SEED]: Tab or a click selects a unit, a click or Enter (on
// the current hex, which the arrow keys move) moves it, Ctrl+Z takes a move
// back. The wheel and a middle drag pan, Ctrl with the wheel, + or - zooms.
#include <QAction>
#include <QApplication>
#include <QUndoStack>

#include <hexmap/mapdocument.h>

#include "strategy.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    HexMap::MapDocument document(strategyMap(argc > 1 ? QByteArray(argv[1]).toUInt() : 7));
    StrategyView view(&document);
    view.addAction(QObject::tr("Undo"), QKeySequence::Undo, document.undoStack(),
                   &QUndoStack::undo);
    view.resize(1200, 760);
    view.show();
    view.selectNextUnit();
    return app.exec();
}
