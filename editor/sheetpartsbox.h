// SPDX-License-Identifier: MIT
#pragma once

// Which of the sheet's parts (title, legend, scale bar, compass) a printed
// or exported map shows, and in which corner: one choice each, remembered
// between runs and shared by Export and Print.

#include <QGroupBox>

#include "hexmap/exportmap.h"

QT_BEGIN_NAMESPACE
class QComboBox;
QT_END_NAMESPACE

namespace HexMap::Editor {

class SheetPartsBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit SheetPartsBox(QWidget *parent = nullptr);

    SheetParts parts() const;
    void setParts(const SheetParts &parts);
    /// The choice for one part ("title", "legend", "scaleBar", "compass").
    QComboBox *choice(const QString &part) const;

    /// What the user chose last; a new user gets the title at the top left,
    /// the compass at the top right, the legend and the scale bar below.
    static SheetParts remembered();
    static void remember(const SheetParts &parts);

signals:
    void partsChanged();

private:
    QComboBox *m_title;
    QComboBox *m_legend;
    QComboBox *m_scaleBar;
    QComboBox *m_compass;
};

} // namespace HexMap::Editor
