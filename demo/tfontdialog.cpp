// SPDX-License-Identifier: MIT
#include "tfontdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include <hexmap/colors.h>

#include <cmath>

namespace {

// Builds a dialog from an embedded font chooser and a colour list, and converts between the stored
// pixel height and the points the chooser shows. Execute loads the stored font and colour into
// both controls, runs the dialog and writes them back only on acceptance. The colour travels as
// item data: the constructor attaches it to each entry, ShowColor searches by it and Execute reads
// it back.
struct NamedColor
{
    const char *name;
    HexMap::TColor color;
};

// The colours a font can take: the window's text colour and the sixteen
// basic colours.
constexpr NamedColor kFontColors[] = {
    {"Window Text", HexMap::clWindowText},
    {"Black", HexMap::clBlack},       {"Maroon", HexMap::clMaroon},
    {"Green", HexMap::clGreen},       {"Olive", HexMap::clOlive},
    {"Navy", HexMap::clNavy},         {"Purple", HexMap::clPurple},
    {"Teal", HexMap::clTeal},         {"Gray", HexMap::clGray},
    {"Silver", HexMap::clSilver},     {"Red", HexMap::clRed},
    {"Lime", HexMap::clLime},         {"Yellow", HexMap::clYellow},
    {"Blue", HexMap::clBlue},         {"Fuchsia", HexMap::clFuchsia},
    {"Aqua", HexMap::clAqua},         {"White", HexMap::clWhite},
};

QIcon Swatch(HexMap::TColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(HexMap::ToQColor(color));
    return QIcon(pixmap);
}

} // namespace

TFontDialog::TFontDialog(QWidget *parent)
    : QDialog(parent)
    , m_fontChooser(new QFontDialog(this))
    , m_colorChooser(new QComboBox(this))
{
    setWindowTitle(tr("Font"));

    // Embedded as a plain widget: this dialog owns the buttons.
    m_fontChooser->setObjectName(QStringLiteral("FontChooser"));
    m_fontChooser->setWindowFlags(Qt::Widget);
    m_fontChooser->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    // Escape inside the chooser closes the chooser itself; let it close the
    // whole dialog instead.
    connect(m_fontChooser, &QDialog::rejected, this, &QDialog::reject);
    connect(m_fontChooser, &QDialog::accepted, this, &QDialog::accept);

    m_colorChooser->setObjectName(QStringLiteral("ColorChooser"));
    for (const NamedColor &entry : kFontColors)
        m_colorChooser->addItem(Swatch(entry.color), tr(entry.name), entry.color);

    auto *colorRow = new QFormLayout;
    colorRow->addRow(tr("&Color:"), m_colorChooser);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fontChooser);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

// A QFont holds its size either in pixels or in points, and the unused one reads as -1, hence the
// branch. At 96 dpi, 13 pixels give 9.75, shown as 10 points.
int TFontDialog::PointSizeOf(const QFont &font) const
{
    if (font.pixelSize() > 0)
        return int(std::lround(font.pixelSize() * 72.0 / logicalDpiY()));
    return int(std::lround(font.pointSizeF()));
}

// The way back from points: at 96 dpi, 10 points give 13.33, so 13 pixels.
int TFontDialog::PixelSizeOf(const QFont &font) const
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return int(std::lround(font.pointSizeF() * logicalDpiY() / 72.0));
}

void TFontDialog::ShowColor(HexMap::TColor color)
{
    // An unlisted colour is appended once and stays in the list, so a later call finds it here.
    int index = m_colorChooser->findData(color);
    if (index < 0) {
        // A colour set by the program that the list does not name.
        m_colorChooser->addItem(Swatch(color), HexMap::ToQColor(color).name(), color);
        index = m_colorChooser->count() - 1;
    }
    m_colorChooser->setCurrentIndex(index);
}

bool TFontDialog::Execute()
{
    QFont shown = m_font;
    // Setting a point size drops the pixel size in this copy; m_font keeps its own if the user
    // cancels.
    shown.setPointSize(PointSizeOf(m_font));
    m_fontChooser->setCurrentFont(shown);
    // Escape inside the chooser hides it along with the dialog, so it has to be shown again before
    // the next run.
    m_fontChooser->setVisible(true);
    ShowColor(m_color);
    if (exec() != QDialog::Accepted)
        return false;

    QFont chosen = m_fontChooser->currentFont();
    chosen.setPixelSize(PixelSizeOf(chosen));
    m_font = chosen;
    m_color = m_colorChooser->currentData().toInt();
    return true;
}
