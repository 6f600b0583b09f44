// SPDX-License-Identifier: MIT
#pragma once

// Asks for a map's new number of columns and rows. Hexes beyond the new
// size are dropped (the resize is one undo step, so they come back).

#include <QDialog>

QT_BEGIN_NAMESPACE
class QSpinBox;
QT_END_NAMESPACE

namespace HexMap::Editor {

class MapSizeDialog : public QDialog
{
    Q_OBJECT

public:
    MapSizeDialog(int columns, int rows, QWidget *parent = nullptr);

    int columns() const;
    int rows() const;

private:
    QSpinBox *m_columns;
    QSpinBox *m_rows;
};

} // namespace HexMap::Editor
