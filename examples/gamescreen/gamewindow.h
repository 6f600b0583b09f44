// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>
#include <QVector>

namespace HexMap {
class MapDocument;
} // namespace HexMap

class GameView;

/// The game's screen: the map with the scout, its movement range, the way
/// to the hex under the pointer, and the game saved as a .hexmap file.
class GameWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit GameWindow(QWidget *parent = nullptr);

    /// Opens a saved game (or any .hexmap map with the scout on it).
    bool openGame(const QString &fileName);

private:
    void createMenus();
    void openGameFromDialog();
    void saveGame();
    void saveGameAs();
    void hexClicked(QPoint columnRow, Qt::MouseButton button);
    void hexHovered(QPoint columnRow);
    void moveScout(QPoint to);
    void mapChanged();

    HexMap::MapDocument *m_document;
    GameView *m_view;
    QPoint m_scout;
    QVector<QPoint> m_reachable;
};
