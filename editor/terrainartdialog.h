// SPDX-License-Identifier: MIT
#pragma once

// The art of one terrain: the pictures drawn over its hexes (one of them a
// hex, the variants spread over the map), cut from a tileset picture or
// whole pictures of their own; a symbol drawn in each hex; and a pattern in
// a colour over the fill.

#include <QDialog>

#include "hexmap/mapstyle.h"

QT_BEGIN_NAMESPACE
class QComboBox;
class QLineEdit;
class QListWidget;
QT_END_NAMESPACE

namespace HexMap::Editor {

class ColorButton;

class TerrainArtDialog : public QDialog
{
    Q_OBJECT

public:
    /// folder: where the map lies; pictures in it or below are kept by a
    /// relative name (empty for a map not saved yet). chosenSymbol: the one
    /// the symbols panel has.
    TerrainArtDialog(const Terrain &terrain, const QString &folder, const QString &chosenSymbol,
                     QWidget *parent = nullptr);

    Terrain terrain() const;

    QLineEdit *symbolEdit() const { return m_symbol; }
    QComboBox *patternBox() const { return m_pattern; }
    ColorButton *patternColorButton() const { return m_patternColor; }
    QListWidget *pictures() const { return m_pictures; }

    /// Adds each file as a picture of its own.
    void addPictures(const QStringList &fileNames);
    /// Adds count tiles of a tileset picture, from the first (counted row
    /// by row from 0); false when the picture cannot be read or has none.
    bool addTiles(const QString &fileName, QSize tile, int margin, int spacing, int first, int count);

private:
    void choosePictures();
    void chooseTileset();
    void addImage(const TileImage &image);
    QString storedName(const QString &fileName) const;

    Terrain m_terrain;
    QString m_folder;
    QLineEdit *m_symbol;
    QComboBox *m_pattern;
    ColorButton *m_patternColor;
    QListWidget *m_pictures;
};

} // namespace HexMap::Editor
