// SPDX-License-Identifier: MIT
#include "colorbutton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace HexMap::Editor {

// Shows the current colour as a bordered swatch icon and opens the colour dialog on a click. The
// constructor and pick() both go through setColor(), which redraws the icon; pick() alone emits
// colorPicked, and not when the dialog is cancelled or the same colour is chosen.
ColorButton::ColorButton(const QString &title, QWidget *parent)
    : QToolButton(parent), m_title(title)
{
    setToolTip(title);
    setAccessibleName(title);
    setIconSize(QSize(28, 16));
    connect(this, &QToolButton::clicked, this, &ColorButton::pick);
    setColor(Qt::black);
}

void ColorButton::setColor(const QColor &color)
{
    m_color = color;
    QPixmap swatch(iconSize());
    swatch.fill(color);
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::WindowText));
    // A one-pixel pen draws the right and bottom edges just outside the given rectangle, so it is
    // made a pixel smaller to keep them on the swatch.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(swatch));
}

void ColorButton::pick()
{
    const QColor color = QColorDialog::getColor(m_color, this, m_title);
    if (!color.isValid() || color == m_color)
        return;
    setColor(color);
    emit colorPicked(color);
}

} // namespace HexMap::Editor
