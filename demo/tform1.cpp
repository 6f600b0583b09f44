// SPDX-License-Identifier: MIT
#include "tform1.h"

#include <QFontMetrics>
#include <QStyle>

#include <hexmap/errors.h>

#include "tcolordialog.h"
#include "tfiledialog.h"
#include "tfontdialog.h"
#include "ui_tform1.h"

namespace {

// Windows' "System" font is a plain sans serif; Liberation Sans stands in for it.
QFont SystemFont(int pixelHeight)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

// The largest stand-in of at most pixelHeight whose lines fit a label of
// boxHeight: Windows has the "System" font in one raster size, whose 16-pixel
// cells fit such a label whole, descenders included.
QFont FittingSystemFont(int pixelHeight, int boxHeight)
{
    QFont font = SystemFont(pixelHeight);
    while (font.pixelSize() > 8 && QFontMetrics(font).height() > boxHeight)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QFont ReadoutFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm1>())
    , ColorDialog1(new TColorDialog(this))
    , FontDialog1(new TFontDialog(this))
    // Pictures may also be PNG or JPEG files; maps are saved as bitmaps.
    , OpenDialog1(new TFileDialog(
          TFileDialog::Open,
          QStringLiteral("Bitmap file (*.bmp);;Image files (*.bmp *.png *.jpg *.jpeg)"), this))
    , SaveDialog1(new TFileDialog(TFileDialog::Save, QStringLiteral("Bitmap file (*.bmp)"), this))
{
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
    FontDialog1->SetFont(SystemFont(13));
    FontDialog1->SetColor(HexMap::clWindowText);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));

    setFont(SystemFont(13));
    ui->setupUi(this);
    move(47, 7);
    // The stored layout places every control at a fixed spot in a window of
    // this size; a larger window would only show empty space, a smaller one
    // would cut controls off.
    setFixedSize(size());

    ui->XorRow_lbl->setFont(ReadoutFont());
    ui->YorCol_lbl->setFont(ReadoutFont());
    ui->Label1->setFont(FittingSystemFont(19, ui->Label1->height()));
    QPalette labelPalette = ui->Label1->palette();
    labelPalette.setColor(QPalette::Window, palette().color(QPalette::Button));
    ui->Label1->setPalette(labelPalette);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    ConnectHandlers();
    FormCreate();
}

TForm1::~TForm1()
{
    // Closing the window moves the focus away from an editor, which may
    // still raise its change event; no handler runs on a half-destroyed
    // window.
    for (QObject *control : findChildren<QObject *>())
        control->disconnect(this);
}

void TForm1::ConnectHandlers()
{
    // Every handler runs guarded: its errors reach the one error report and
    // never unwind into Qt.
    const auto guarded = [this](void (TForm1::*handler)()) {
        return [this, handler] { HexMap::Guarded([&] { (this->*handler)(); }); };
    };
    connect(ui->Button1, &QPushButton::clicked, this, guarded(&TForm1::Button1Click));
    connect(ui->Button2, &QPushButton::clicked, this, guarded(&TForm1::Button2Click));
    connect(ui->Button3, &QPushButton::clicked, this, guarded(&TForm1::Button3Click));
    connect(ui->Button4, &QPushButton::clicked, this, guarded(&TForm1::Button4Click));
    connect(ui->Button5, &QPushButton::clicked, this, guarded(&TForm1::Button5Click));
    // Any change of state, by the user or by the program, counts as a click.
    connect(ui->CheckBox1, &QCheckBox::stateChanged, this, guarded(&TForm1::CheckBox1Click));
    connect(ui->CheckBox2, &QCheckBox::stateChanged, this, guarded(&TForm1::CheckBox2Click));
    connect(ui->CheckBox3, &QCheckBox::stateChanged, this, guarded(&TForm1::CheckBox3Click));
    connect(ui->CheckBox4, &QCheckBox::stateChanged, this, guarded(&TForm1::CheckBox4Click));
    connect(ui->SpinEdit1, &TSpinEdit::Change, this, guarded(&TForm1::SpinEdit1Change));
    connect(ui->SpinEdit2, &TSpinEdit::Change, this, guarded(&TForm1::SpinEdit2Change));
    connect(ui->HexMap1, &HexMap::THexMap::MouseMove, this,
            [this](Qt::KeyboardModifiers shift, int x, int y) {
                HexMap::Guarded([&] { HexMap1MouseMove(shift, x, y); });
            });
    connect(ui->HexMap1, &HexMap::THexMap::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                HexMap::Guarded([&] { HexMap1MouseDown(button, shift, x, y); });
            });
    connect(ui->Button6, &QPushButton::clicked, this, guarded(&TForm1::Button6Click));
    connect(ui->Button7, &QPushButton::clicked, this, guarded(&TForm1::Button7Click));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

void TForm1::FormCreate()
{
    ui->Label1->setText(QStringLiteral("Click on a Hex!"));
}

// ---- map file commands -----------------------------------------------------

void TForm1::Button6Click()
{
    if (SaveDialog1->Execute())
        ui->HexMap1->SaveMap(SaveDialog1->FileName());
}

void TForm1::Button7Click()
{
    if (!OpenDialog1->Execute())
        return;
    // A name with no file loads nothing and says nothing.
    if (!ui->HexMap1->LoadMap(OpenDialog1->FileName()))
        return;
    QWidget *const optionControls[] = {
        ui->Button1,   ui->Button2,   ui->Button3,   ui->Button4,   ui->Button5,
        ui->Button7,   ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4,
        ui->SpinEdit1, ui->SpinEdit2, ui->GroupBox3, ui->GroupBox4};
    for (QWidget *control : optionControls)
        control->setEnabled(false);
}
