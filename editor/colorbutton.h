// SPDX-License-Identifier: MIT
#pragma once

// A button that shows a colour and lets the user pick another.

#include <QColor>
#include <QToolButton>

namespace HexMap::Editor {

class ColorButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorPicked)

public:
    explicit ColorButton(const QString &title, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    /// Shows color without telling anyone (colorPicked is the user's pick).
    void setColor(const QColor &color);

signals:
    void colorPicked(const QColor &color);

private:
    void pick();

    QString m_title;
    QColor m_color;
};

} // namespace HexMap::Editor
