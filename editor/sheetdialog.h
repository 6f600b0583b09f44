// SPDX-License-Identifier: MIT
#pragma once

// Edit > Map Sheet: the map's title and its scale (one hex is so many
// miles or kilometres), kept in the document for the printed sheet's title
// and scale bar. OK makes them one undoable edit.

#include <QDialog>

#include "hexmap/mapstyle.h"

QT_BEGIN_NAMESPACE
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
QT_END_NAMESPACE

namespace HexMap {
class MapDocument;
}

namespace HexMap::Editor {

class SheetDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SheetDialog(const MapSheet &sheet, QWidget *parent = nullptr);

    MapSheet sheet() const;

    /// Asks, and sets the document's sheet when the user accepts.
    static void editSheet(MapDocument *document, QWidget *parent);

private:
    MapSheet m_original;
    QLineEdit *m_title;
    QDoubleSpinBox *m_distance;
    QComboBox *m_unit;
};

} // namespace HexMap::Editor
