// SPDX-License-Identifier: MIT
#pragma once

// The small panel the text tool opens over the map: the words, and their
// font, size, colour, halo and turn. Enter keeps what it shows, Escape
// drops it; the tool decides what that does to the document.

#include <QFrame>

#include "hexmap/layeritems.h"

QT_BEGIN_NAMESPACE
class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QSpinBox;
class QToolButton;
QT_END_NAMESPACE

namespace HexMap::Editor {

class ColorButton;

class TextPanel : public QFrame
{
    Q_OBJECT

public:
    explicit TextPanel(QWidget *parent = nullptr);

    /// Shows item's words and look; alongPath hides the turn, which a
    /// path's text takes from its line.
    void setItem(const TextItem &item, bool alongPath);
    /// item with the words and look the panel shows.
    TextItem applied(const TextItem &item) const;

    QLineEdit *textField() const { return m_text; }

signals:
    void accepted();
    void dropped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_text;
    QFontComboBox *m_font;
    QDoubleSpinBox *m_size;
    QToolButton *m_bold;
    QToolButton *m_italic;
    ColorButton *m_color;
    QCheckBox *m_halo;
    ColorButton *m_haloColor;
    QSpinBox *m_rotation;
    bool m_alongPath = false;
};

} // namespace HexMap::Editor
