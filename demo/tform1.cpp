#include "tform1.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStyle>

#include <hexmap/errors.h>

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
{
    setFont(SystemFont(13));
    ui->setupUi(this);
    move(47, 7);

    ui->XorRow_lbl->setFont(ReadoutFont());
    ui->YorCol_lbl->setFont(ReadoutFont());
    ui->Label1->setFont(SystemFont(19));
    QPalette labelPalette = ui->Label1->palette();
    labelPalette.setColor(QPalette::Window, palette().color(QPalette::Button));
    ui->Label1->setPalette(labelPalette);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    ConnectHandlers();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers()
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    ConnectFileCommands();
}

void TForm1::FormCreate()
{
    ui->Label1->setText(QStringLiteral("Click on a Hex!"));
}

// ---- map file commands -----------------------------------------------------

namespace {

// A dialog for Windows bitmaps that matches their extension in any case and,
// as Windows' own file dialogs do by default, neither asks before replacing
// a file nor adds an extension to a typed name.
QFileDialog *NewBitmapDialog(QWidget *parent, QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setNameFilter(QStringLiteral("Bitmap file (*.bmp)"));
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    return dialog;
}

// The name the user chose, or an empty string when the dialog was cancelled.
// The dialog keeps the name and opens in its folder the next time.
QString ChooseFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString fileName = dialog.selectedFiles().value(0);
    dialog.setDirectory(QFileInfo(fileName).absolutePath());
    return fileName;
}

} // namespace

void TForm1::ConnectFileCommands()
{
    OpenDialog1 = NewBitmapDialog(this, QFileDialog::AcceptOpen);
    SaveDialog1 = NewBitmapDialog(this, QFileDialog::AcceptSave);
    connect(ui->Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(ui->Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
}

void TForm1::Button6Click()
{
    const QString fileName = ChooseFile(*SaveDialog1);
    if (!fileName.isEmpty())
        HexMap::Guarded([&] { ui->HexMap1->SaveMap(fileName); });
}

void TForm1::Button7Click()
{
    const QString fileName = ChooseFile(*OpenDialog1);
    if (fileName.isEmpty())
        return;
    bool loaded = false;
    HexMap::Guarded([&] { loaded = ui->HexMap1->LoadMap(fileName); });
    if (!loaded)
        return;
    QWidget *const optionControls[] = {
        ui->Button1,   ui->Button2,   ui->Button3,   ui->Button4,   ui->Button5,
        ui->Button7,   ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4,
        ui->SpinEdit1, ui->SpinEdit2, ui->GroupBox3, ui->GroupBox4};
    for (QWidget *control : optionControls)
        control->setEnabled(false);
}
