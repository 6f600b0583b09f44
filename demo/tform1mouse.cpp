// SPDX-License-Identifier: MIT
// The map's mouse events: the position read-out and the hex clicks.

#include "tform1.h"

#include <hexmap/thexmap.h>

#include "tcolordialog.h"
#include "ui_tform1.h"

namespace {

// The position labels size themselves to their text, as laid out.
void SetAutoSizedText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

} // namespace

void TForm1::HexMap1MouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    if (ui->RadioButton1->isChecked()) {
        const HexMap::TPoint hex = ui->HexMap1->ConvertPoint({X, Y}, HexMap::hcPixelToHex);
        // "Not Used" stays until the next press; only the greying goes.
        ui->Label1->setEnabled(true);
        SetAutoSizedText(ui->XorRow_lbl, QStringLiteral("Col: ") + QString::number(hex.X));
        SetAutoSizedText(ui->YorCol_lbl, QStringLiteral("Row: ") + QString::number(hex.Y));
    }
    if (ui->RadioButton2->isChecked()) {
        ui->Label1->setText(QStringLiteral("Not Used"));
        ui->Label1->setEnabled(false);
        SetAutoSizedText(ui->XorRow_lbl, QStringLiteral("X: ") + QString::number(X));
        SetAutoSizedText(ui->YorCol_lbl, QStringLiteral("Y: ") + QString::number(Y));
    }
}

void TForm1::HexMap1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    const HexMap::TPoint hex = ui->HexMap1->ConvertPoint({X, Y}, HexMap::hcPixelToHex);
    const bool onGrid = hex.X != 0 && hex.Y != 0;
    // The dialog opens on every plain-map press on the grid, even when the
    // map will then fill nothing (grid hidden, or a loaded map).
    if (ui->HexMap1->NoMapImage() && onGrid && ColorDialog1->Execute())
        ui->HexMap1->PaintHex(ColorDialog1->Color(), HexMap::bsSolid, hex);
    const HexMap::Integer distance = ui->HexMap1->HexDistance(hex, {1, 1});
    ui->Label1->setText(onGrid ? QString::number(distance) : QStringLiteral("Out of Range"));
}
