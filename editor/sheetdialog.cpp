// SPDX-License-Identifier: MIT
#include "sheetdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

// Edits a copy of a MapSheet in a modal form. The constructor loads the title, distance and unit
// into the fields, sheet() reads them back over the copy in m_original, and editSheet() runs the
// whole exchange: document to dialog, then dialog to document on OK.
SheetDialog::SheetDialog(const MapSheet &sheet, QWidget *parent)
    : QDialog(parent),
      m_original(sheet),
      m_title(new QLineEdit(sheet.title, this)),
      m_distance(new QDoubleSpinBox(this)),
      m_unit(new QComboBox(this))
{
    setObjectName(QStringLiteral("sheetDialog"));
    setWindowTitle(tr("Map Sheet"));
    m_title->setObjectName(QStringLiteral("sheetTitle"));
    m_title->setPlaceholderText(tr("The name printed over the map"));
    m_distance->setObjectName(QStringLiteral("hexDistance"));
    // Range and decimals must be set before the value, since setValue() clamps and rounds to those
    // in force. With Qt's defaults of 99.99 and two decimals, 1500 would load as 99.99.
    m_distance->setRange(0, 1e6);
    m_distance->setDecimals(3);
    // Qt shows this text in place of the number at the minimum, so a distance of 0 reads as no
    // scale.
    m_distance->setSpecialValueText(tr("no scale"));
    m_distance->setValue(sheet.hexDistance);
    m_distance->setToolTip(tr("From one hex's centre to its neighbour's, on the ground"));
    m_unit->setObjectName(QStringLiteral("distanceUnit"));
    // Editable, so a unit outside the list can be typed, and a sheet's own unlisted unit still
    // shows through setCurrentText().
    m_unit->setEditable(true);
    m_unit->addItems({QStringLiteral("mi"), QStringLiteral("km"), QStringLiteral("m"),
                      QStringLiteral("ft"), QStringLiteral("yd")});
    m_unit->setCurrentText(sheet.distanceUnit.isEmpty() ? QStringLiteral("mi") : sheet.distanceUnit);
    auto *scale = new QHBoxLayout;
    scale->addWidget(m_distance, 1);
    scale->addWidget(m_unit);
    m_title->setMinimumWidth(280);
    auto *form = new QFormLayout(this);
    form->addRow(tr("&Title:"), m_title);
    // A row of two fields: the label names the first.
    auto *scaleLabel = new QLabel(tr("One &hex is:"), this);
    scaleLabel->setBuddy(m_distance);
    form->addRow(scaleLabel, scale);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

MapSheet SheetDialog::sheet() const
{
    // Starting from the original keeps whatever else the sheet holds that the form has no field
    // for.
    MapSheet sheet = m_original;
    sheet.title = m_title->text().trimmed();
    sheet.hexDistance = m_distance->value();
    // A unit without a scale says nothing; it is not kept.
    sheet.distanceUnit = sheet.hexDistance > 0 ? m_unit->currentText().trimmed() : QString();
    return sheet;
}

void SheetDialog::editSheet(MapDocument *document, QWidget *parent)
{
    SheetDialog dialog(document->map().sheet(), parent);
    if (dialog.exec() == QDialog::Accepted)
        document->setSheet(dialog.sheet());
}

} // namespace HexMap::Editor
