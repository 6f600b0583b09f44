// SPDX-License-Identifier: MIT
#pragma once

// The map's style: colours, bevel, outline colour, labels (on/off, format,
// font, colour, how numbers and names are laid out) and the grid. Each change is one undo step.

#include <QDockWidget>

QT_BEGIN_NAMESPACE
class QCheckBox;
class QComboBox;
class QSpinBox;
class QLineEdit;
class QPushButton;
QT_END_NAMESPACE

namespace HexMap {
struct MapStyle;
}

namespace HexMap::Editor {

class ColorButton;
class EditorContext;

class StyleDock : public QDockWidget
{
    Q_OBJECT

public:
    explicit StyleDock(EditorContext *context, QWidget *parent = nullptr);

    /// "Sans Serif, 9 pt" or "Sans Serif, 12 px", as the font is sized.
    static QString fontName(const QFont &font);
    /// What the font button says.
    QString fontText() const;

private:
    void refresh();
    void change(const std::function<void(MapStyle &)> &edit);
    void pickFont();

    EditorContext *m_context;
    ColorButton *m_hexColor;
    ColorButton *m_backgroundColor;
    ColorButton *m_lineColor;
    ColorButton *m_labelColor;
    QCheckBox *m_bevel;
    QCheckBox *m_showLabels;
    QCheckBox *m_grid;
    QLineEdit *m_labelFormat;
    QPushButton *m_font;
    QComboBox *m_labelLayout;
    QComboBox *m_labelContrast;
    QSpinBox *m_minimumNameScale;
};

} // namespace HexMap::Editor
