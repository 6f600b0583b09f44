// SPDX-License-Identifier: MIT
#include "textpanel.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include "colorbutton.h"

namespace HexMap::Editor {

// Shows a text item's words and look in a row of fields and gives back an item changed to match
// them. It never touches a document: setItem() fills the fields, applied() lays their values over
// an item the caller passes in, and the accepted and dropped signals tell the owner which key
// ended the edit. Call setItem() before applied(), since it also notes whether the text follows a
// path, which decides if the turn is read back.
TextPanel::TextPanel(QWidget *parent)
    : QFrame(parent),
      m_text(new QLineEdit(this)),
      m_font(new QFontComboBox(this)),
      m_size(new QDoubleSpinBox(this)),
      m_bold(new QToolButton(this)),
      m_italic(new QToolButton(this)),
      m_color(new ColorButton(tr("Text Colour"), this)),
      m_halo(new QCheckBox(tr("&Halo"), this)),
      m_haloColor(new ColorButton(tr("Halo Colour"), this)),
      m_rotation(new QSpinBox(this))
{
    setObjectName(QStringLiteral("textPanel"));
    setFrameShape(QFrame::StyledPanel);
    // The panel lies over the map as a child widget, which by default would let the map show
    // through.
    setAutoFillBackground(true);
    m_text->setObjectName(QStringLiteral("textEditor"));
    m_text->setAccessibleName(tr("Text"));
    m_text->setPlaceholderText(tr("Type the text; Enter keeps it"));
    m_text->setMinimumWidth(220);
    m_font->setObjectName(QStringLiteral("textFont"));
    m_font->setMaximumWidth(170);
    m_size->setObjectName(QStringLiteral("textSize"));
    // setValue() clamps to this range and rounds to the one decimal set below, so applied() gives
    // sizes from 1 to 1000.
    m_size->setRange(1, 1000);
    m_size->setDecimals(1);
    m_size->setToolTip(tr("The height of a line, in the map's units (a hex's size)"));
    // Map makers' habit: upright bold for places, italics for water.
    m_bold->setObjectName(QStringLiteral("textBold"));
    m_bold->setText(tr("B", "bold"));
    m_bold->setToolTip(tr("Bold"));
    m_bold->setCheckable(true);
    QFont boldFace = m_bold->font();
    boldFace.setBold(true);
    m_bold->setFont(boldFace);
    m_italic->setObjectName(QStringLiteral("textItalic"));
    m_italic->setText(tr("I", "italic"));
    m_italic->setToolTip(tr("Italic"));
    m_italic->setCheckable(true);
    QFont italicFace = m_italic->font();
    italicFace.setItalic(true);
    m_italic->setFont(italicFace);
    m_color->setObjectName(QStringLiteral("textColor"));
    m_halo->setObjectName(QStringLiteral("textHalo"));
    m_halo->setToolTip(tr("A rim round the letters that keeps them readable over the map"));
    m_haloColor->setObjectName(QStringLiteral("textHaloColor"));
    m_rotation->setObjectName(QStringLiteral("textRotation"));
    m_rotation->setRange(-180, 180);
    m_rotation->setSuffix(QStringLiteral("\u00b0"));
    // Stepping up from 180 goes on at -180 instead of stopping.
    m_rotation->setWrapping(true);
    m_rotation->setToolTip(tr("Turned clockwise about its place"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(m_text, 0, 0, 1, 8);
    grid->addWidget(m_font, 1, 0);
    grid->addWidget(m_size, 1, 1);
    grid->addWidget(m_bold, 1, 2);
    grid->addWidget(m_italic, 1, 3);
    grid->addWidget(m_color, 1, 4);
    grid->addWidget(m_halo, 1, 5);
    grid->addWidget(m_haloColor, 1, 6);
    grid->addWidget(m_rotation, 1, 7);
    // Has to come after the last field is made. The search is recursive, so it also reaches the
    // line edits inside the spin boxes and the font box, which are the widgets that get the keys.
    for (QWidget *field : findChildren<QWidget *>())
        field->installEventFilter(this);
    connect(m_halo, &QCheckBox::toggled, m_haloColor, &QWidget::setEnabled);
}

void TextPanel::setItem(const TextItem &item, bool alongPath)
{
    m_text->setText(item.text);
    m_font->setCurrentFont(item.font);
    m_size->setValue(item.size);
    m_bold->setChecked(item.font.bold());
    m_italic->setChecked(item.font.italic());
    m_color->setColor(item.color);
    m_halo->setChecked(item.haloColor.isValid());
    // An invalid colour stands for no halo. White is then only what the button offers should the
    // halo be ticked.
    m_haloColor->setColor(item.haloColor.isValid() ? item.haloColor : QColor(Qt::white));
    // Set here as well as by the toggled signal, which stays silent when the box already had the
    // right state, as for a first item without a halo.
    m_haloColor->setEnabled(item.haloColor.isValid());
    m_rotation->setValue(qRound(item.rotation));
    m_alongPath = alongPath;
    m_rotation->setVisible(!alongPath);
    // Typing at once replaces the old words.
    m_text->selectAll();
}

TextItem TextPanel::applied(const TextItem &item) const
{
    // Starting from a copy carries over what the panel has no field for, such as the id, position
    // and path.
    TextItem result = item;
    result.text = m_text->text();
    // The item's own font where its family stays, so that a text opened and
    // kept as it was is not changed.
    QFont font = item.font;
    // Another family starts from a fresh font, so only bold and italic are carried to it; the same
    // family keeps the item's other font settings.
    if (m_font->currentFont().family() != item.font.family())
        font = QFont(m_font->currentFont().family());
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    result.font = font;
    result.size = m_size->value();
    result.color = m_color->color();
    result.haloColor = m_halo->isChecked() ? m_haloColor->color() : QColor();
    // The turn is hidden for a text along a path, so its field must not overwrite the item's
    // value.
    if (!m_alongPath)
        result.rotation = m_rotation->value();
    return result;
}

// Sees keys before the field they were meant for; returning true keeps them from it and from the
// widgets behind it. Other keys pass on, so typing works as usual.
bool TextPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Escape: emit dropped(); return true;
        // Kept here: Enter would reach the map and open the panel again.
        case Qt::Key_Return:
        case Qt::Key_Enter: emit accepted(); return true;
        default: break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace HexMap::Editor
