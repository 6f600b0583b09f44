// SPDX-License-Identifier: MIT
// The option controls of the main window: each handler only sets
// properties of the map, which renders and repaints itself.

#include "tform1.h"

#include <hexmap/thexmap.h>

#include "tcolordialog.h"
#include "tfiledialog.h"
#include "tfontdialog.h"
#include "ui_tform1.h"

void TForm1::Button1Click()
{
    if (ColorDialog1->Execute())
        ui->HexMap1->SetBackColor(ColorDialog1->Color());
}

void TForm1::Button2Click()
{
    if (ColorDialog1->Execute())
        ui->HexMap1->SetHexColor(ColorDialog1->Color());
}

void TForm1::Button3Click()
{
    if (ColorDialog1->Execute())
        ui->HexMap1->SetLineColor(ColorDialog1->Color());
}

void TForm1::Button4Click()
{
    if (!FontDialog1->Execute())
        return;
    ui->HexMap1->setFont(FontDialog1->Font());
    ui->HexMap1->SetFontColor(FontDialog1->Color());
}

void TForm1::Button5Click()
{
    if (OpenDialog1->Execute())
        ui->HexMap1->SetMapImageName(OpenDialog1->FileName());
}

// The greyed third state of a check box leaves its property alone.

void TForm1::CheckBox1Click()
{
    const Qt::CheckState state = ui->CheckBox1->checkState();
    if (state != Qt::PartiallyChecked)
        ui->HexMap1->SetHex3d(state == Qt::Checked);
}

void TForm1::CheckBox2Click()
{
    const Qt::CheckState state = ui->CheckBox2->checkState();
    if (state != Qt::PartiallyChecked)
        ui->HexMap1->SetHexShowLabels(state == Qt::Checked);
}

void TForm1::CheckBox3Click()
{
    const Qt::CheckState state = ui->CheckBox3->checkState();
    if (state != Qt::PartiallyChecked)
        ui->HexMap1->SetMapGridOn(state == Qt::Checked);
}

void TForm1::CheckBox4Click()
{
    switch (ui->CheckBox4->checkState()) {
    case Qt::Checked:
        ui->Button1->setEnabled(false);
        ui->Button2->setEnabled(false);
        ui->Button5->setEnabled(true);
        // The map is still plain here, so the name is only stored.
        if (OpenDialog1->Execute())
            ui->HexMap1->SetMapImageName(OpenDialog1->FileName());
        // Loads the picture just chosen, or the earlier one after a cancel.
        // When it cannot be loaded the error ends the handler here.
        ui->HexMap1->SetNoMapImage(false);
        ui->SpinEdit1->SetValue(ui->HexMap1->HexColumns());
        ui->SpinEdit2->SetValue(ui->HexMap1->HexRows());
        break;
    case Qt::Unchecked:
        ui->HexMap1->SetNoMapImage(true);
        ui->Button1->setEnabled(true);
        ui->Button2->setEnabled(true);
        ui->Button5->setEnabled(false);
        break;
    case Qt::PartiallyChecked:
        break;
    }
}

void TForm1::SpinEdit1Change()
{
    ui->HexMap1->SetHexColumns(ui->SpinEdit1->Value());
}

void TForm1::SpinEdit2Change()
{
    ui->HexMap1->SetHexRows(ui->SpinEdit2->Value());
}
