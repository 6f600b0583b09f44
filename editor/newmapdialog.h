// SPDX-License-Identifier: MIT
#pragma once

// Asks for the shape of a new map: columns, rows, orientation, stagger and
// hex size, starting from the values last accepted.

#include <QDialog>

#include "hexmap/map.h"

QT_BEGIN_NAMESPACE
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
QT_END_NAMESPACE

namespace HexMap::Editor {

class NewMapDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NewMapDialog(QWidget *parent = nullptr);

    void setColumns(int columns);
    void setRows(int rows);
    void setOrientation(Orientation orientation);
    void setStagger(Stagger stagger);
    void setHexRadius(double radius);

    /// The map the fields describe, with a small starter palette.
    Map map() const;

    /// How the stagger is said for an orientation: which lines stand out.
    static QString staggerName(Orientation orientation, Stagger stagger);

    /// Accepted, the values are kept for the next new map.
    void done(int result) override;

private:
    void nameStaggers();
    void restoreLastValues();

    QSpinBox *m_columns;
    QSpinBox *m_rows;
    QComboBox *m_orientation;
    QComboBox *m_stagger;
    QDoubleSpinBox *m_radius;
};

/// The palette a new map starts with: common terrains with their costs.
QVector<Terrain> starterTerrains();

} // namespace HexMap::Editor
