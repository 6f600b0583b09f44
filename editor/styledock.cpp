// SPDX-License-Identifier: MIT
#include "styledock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include <cmath>
#include <functional>

#include "colorbutton.h"
#include "editorcontext.h"
#include "hexmap/mapdocument.h"
#include "sidelooksbox.h"

namespace HexMap::Editor {

// Shows the map's style in a form and writes edits back to the document. A control's signal calls
// change(), which edits a copy of the current style and hands it to the document; when the
// document reports a style change, refresh() copies the values back into the controls. The
// document therefore holds the only real state, and changes made elsewhere, such as an undo, show
// up by the same path. refresh() has to avoid setting off change() again, so the choice of signals
// connected here matters.
StyleDock::StyleDock(EditorContext *context, QWidget *parent)
    : QDockWidget(tr("Style"), parent),
      m_context(context),
      m_hexColor(new ColorButton(tr("Hex Colour"))),
      m_backgroundColor(new ColorButton(tr("Background Colour"))),
      m_lineColor(new ColorButton(tr("Outline Colour"))),
      m_labelColor(new ColorButton(tr("Label Colour"))),
      m_bevel(new QCheckBox(tr("&Bevel"))),
      m_showLabels(new QCheckBox(tr("Show &labels"))),
      m_grid(new QCheckBox(tr("Show &grid"))),
      m_labelFormat(new QLineEdit),
      m_font(new QPushButton),
      m_labelLayout(new QComboBox),
      m_labelContrast(new QComboBox),
      m_minimumNameScale(new QSpinBox)
{
    // QMainWindow saves and restores a dock's place by its object name, so changing it loses the
    // saved place.
    setObjectName(QStringLiteral("styleDock"));
    auto *body = new QWidget(this);
    auto *form = new QFormLayout(body);
    form->addRow(tr("Hexes:"), m_hexColor);
    form->addRow(tr("Background:"), m_backgroundColor);
    form->addRow(tr("Outline:"), m_lineColor);
    form->addRow(tr("Labels:"), m_labelColor);
    form->addRow(m_bevel);
    form->addRow(m_grid);
    form->addRow(m_showLabels);
    m_labelFormat->setObjectName(QStringLiteral("labelFormat"));
    m_labelFormat->setToolTip(tr("{col} and {row} are the hex's column and row; {col:02} pads "
                                 "to two digits, {COL} gives letters"));
    form->addRow(tr("Label &format:"), m_labelFormat);
    form->addRow(tr("Label f&ont:"), m_font);
    // In the order of the enums' values.
    m_labelLayout->setObjectName(QStringLiteral("labelLayout"));
    m_labelLayout->addItems({tr("One label a hex"), tr("Number and name")});
    m_labelLayout->setToolTip(tr("Number and name: the hex's number near its top edge and its "
                                 "name in the middle, shrunk or wrapped to fit the hex"));
    form->addRow(tr("Label la&yout:"), m_labelLayout);
    m_labelContrast->setObjectName(QStringLiteral("labelContrast"));
    m_labelContrast->addItems({tr("None"), tr("Halo"), tr("Automatic colour")});
    m_labelContrast->setToolTip(tr("How numbers and names stay readable on dark hexes"));
    form->addRow(tr("Label con&trast:"), m_labelContrast);
    m_minimumNameScale->setObjectName(QStringLiteral("minimumNameScale"));
    // In percent, while the style holds a fraction: 10 to 100 here is 0.1 to 1.0 there.
    m_minimumNameScale->setRange(10, 100);
    m_minimumNameScale->setSingleStep(5);
    m_minimumNameScale->setSuffix(QStringLiteral(" %"));
    m_minimumNameScale->setToolTip(tr("How far a long name shrinks before it wraps to two lines"));
    form->addRow(tr("Smallest &name:"), m_minimumNameScale);
    form->addRow(new SideLooksBox(context, body));
    // Scrolled where the window leaves the dock less than all its rows.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the horizontal bar off, anything wider than the view could not be reached. The minimum
    // therefore covers the form and the vertical bar, which takes its width from the same space.
    scroll->setMinimumWidth(body->minimumSizeHint().width()
                            + scroll->verticalScrollBar()->sizeHint().width());
    setWidget(scroll);

    // Ties a button to one colour field through a pointer to member. The connected lambda copies
    // that pointer because it outlives this constructor; the inner one may capture by reference,
    // as change() runs it at once.
    const auto colour = [this](ColorButton *button, QColor MapStyle::*member) {
        connect(button, &ColorButton::colorPicked, this, [this, member](const QColor &color) {
            change([&](MapStyle &style) { style.*member = color; });
        });
    };
    colour(m_hexColor, &MapStyle::hexColor);
    colour(m_backgroundColor, &MapStyle::backgroundColor);
    colour(m_lineColor, &MapStyle::lineColor);
    colour(m_labelColor, &MapStyle::labelColor);
    // toggled() is also emitted when code calls setChecked(), which is why refresh() blocks these
    // boxes.
    const auto check = [this](QCheckBox *box, bool MapStyle::*member) {
        connect(box, &QCheckBox::toggled, this, [this, member](bool on) {
            change([&](MapStyle &style) { style.*member = on; });
        });
    };
    check(m_bevel, &MapStyle::bevel);
    check(m_showLabels, &MapStyle::showLabels);
    check(m_grid, &MapStyle::gridOn);
    // Emitted on Enter or when the field loses focus, so a format typed letter by letter is one
    // change and not one for each key.
    connect(m_labelFormat, &QLineEdit::editingFinished, this, [this] {
        const QString format = m_labelFormat->text();
        change([&](MapStyle &style) { style.labelFormat = format; });
    });
    connect(m_font, &QPushButton::clicked, this, &StyleDock::pickFont);
    // activated() comes only from the user's choice, not from setCurrentIndex(), so refresh() can
    // set the combo boxes without blocking them.
    connect(m_labelLayout, &QComboBox::activated, this, [this](int index) {
        change([&](MapStyle &style) { style.labelLayout = MapStyle::LabelLayout(index); });
    });
    connect(m_labelContrast, &QComboBox::activated, this, [this](int index) {
        change([&](MapStyle &style) { style.labelContrast = MapStyle::LabelContrast(index); });
    });
    connect(m_minimumNameScale, &QSpinBox::editingFinished, this, [this] {
        // Dividing by 100.0 keeps the fraction: 45 becomes 0.45, where a whole-number division
        // would give 0.
        const qreal scale = m_minimumNameScale->value() / 100.0;
        change([&](MapStyle &style) { style.minimumNameScale = scale; });
    });
    // Other kinds of change leave the controls alone.
    connect(context->document(), &MapDocument::changed, this, [this](const MapChange &change) {
        if (change.parts & MapChange::Style)
            refresh();
    });
    // The controls are still empty here; this first call fills them from the document.
    refresh();
}

// Takes the style afresh from the document for every edit, so a control changes its own field and
// carries no stale values of the others.
void StyleDock::change(const std::function<void(MapStyle &)> &edit)
{
    if (!m_context->document())
        return; // the window closing
    MapStyle style = m_context->document()->map().style();
    edit(style);
    m_context->document()->setStyle(style); // pushes nothing when nothing changed
}

void StyleDock::refresh()
{
    const MapStyle style = m_context->document()->map().style();
    // Held until the function returns. Without them setChecked() would emit toggled() and call
    // change() in the middle of the refresh.
    const QSignalBlocker blockBevel(m_bevel), blockLabels(m_showLabels), blockGrid(m_grid);
    m_hexColor->setColor(style.hexColor);
    m_backgroundColor->setColor(style.backgroundColor);
    m_lineColor->setColor(style.lineColor);
    m_labelColor->setColor(style.labelColor);
    m_bevel->setChecked(style.bevel);
    m_showLabels->setChecked(style.showLabels);
    m_grid->setChecked(style.gridOn);
    // Text being typed is not yet in the style; a style change from elsewhere must not wipe it
    // out.
    if (!m_labelFormat->hasFocus())
        m_labelFormat->setText(style.labelFormat);
    m_font->setText(fontName(style.labelFont));
    m_labelLayout->setCurrentIndex(int(style.labelLayout));
    m_labelContrast->setCurrentIndex(int(style.labelContrast));
    // Contrast and smallest name can be edited only in the layout that shows number and name;
    // their values are still shown in the other.
    const bool fitted = style.labelLayout == MapStyle::LabelLayout::NumberAndName;
    m_labelContrast->setEnabled(fitted);
    m_minimumNameScale->setEnabled(fitted);
    if (!m_minimumNameScale->hasFocus()) {
        const QSignalBlocker blockScale(m_minimumNameScale);
        // Rounded, not cut off: 0.29 * 100 is slightly below 29 as a double, and a plain cast
        // would show 28.
        m_minimumNameScale->setValue(int(std::lround(style.minimumNameScale * 100)));
    }
}

QString StyleDock::fontText() const { return m_font->text(); }

// pointSizeF() keeps fractions, so a font of 9.5 points is shown with its half.
QString StyleDock::fontName(const QFont &font)
{
    // A font is sized in points or in pixels; the other size is -1.
    if (font.pointSizeF() > 0)
        return tr("%1, %2 pt").arg(font.family()).arg(font.pointSizeF());
    return tr("%1, %2 px").arg(font.family()).arg(font.pixelSize());
}

void StyleDock::pickFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, m_context->document()->map().style().labelFont,
                                            this, tr("Label Font"));
    // On Cancel getFont() still returns a font, so ok decides and not the font itself.
    if (ok)
        change([&](MapStyle &style) { style.labelFont = font; });
}

} // namespace HexMap::Editor
