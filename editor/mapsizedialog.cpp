// SPDX-License-Identifier: MIT
#include "mapsizedialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace HexMap::Editor {

// Collects a column and a row count in two spin boxes and changes no map itself; the caller reads
// columns() and rows() once the dialog is accepted.
MapSizeDialog::MapSizeDialog(int columns, int rows, QWidget *parent)
    : QDialog(parent), m_columns(new QSpinBox(this)), m_rows(new QSpinBox(this))
{
    setWindowTitle(tr("Map Size"));
    m_columns->setObjectName(QStringLiteral("columns"));
    m_rows->setObjectName(QStringLiteral("rows"));
    // The ranges come before the values: a spin box starts with 0 to 99, so 150 set first would be
    // cut to 99.
    m_columns->setRange(1, 10000);
    m_rows->setRange(1, 10000);
    m_columns->setValue(columns);
    m_rows->setValue(rows);
    auto *form = new QFormLayout(this);
    form->addRow(tr("&Columns:"), m_columns);
    form->addRow(tr("&Rows:"), m_rows);
    auto *note = new QLabel(tr("Columns and rows are added or taken away at the right and the "
                               "bottom."), this);
    note->setWordWrap(true);
    form->addRow(note);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Also returns the edited number after Cancel, so the dialog's result has to be checked first.
int MapSizeDialog::columns() const { return m_columns->value(); }
int MapSizeDialog::rows() const { return m_rows->value(); }

} // namespace HexMap::Editor
