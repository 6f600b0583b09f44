#include "tform1.h"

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
}

void TForm1::FormCreate()
{
    ui->Label1->setText(QStringLiteral("Click on a Hex!"));
}
