// SPDX-License-Identifier: MIT
#include "tcolordialog.h"

#include <QColorDialog>

#include <hexmap/colors.h>

TColorDialog::TColorDialog(QWidget *parent)
    : QObject(parent)
    , m_dialog(new QColorDialog(parent))
{
    // Qt's own dialog behaves the same on every desktop and can be answered
    // by the tests. Its custom colours always show: Qt cannot keep them
    // folded away.
    m_dialog->setOption(QColorDialog::DontUseNativeDialog);
}

bool TColorDialog::Execute()
{
    m_dialog->setCurrentColor(HexMap::ToQColor(m_color));
    if (m_dialog->exec() != QDialog::Accepted)
        return false;
    m_color = HexMap::FromQColor(m_dialog->selectedColor());
    return true;
}
