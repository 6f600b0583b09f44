// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QFont>

#include <hexmap/types.h>

class QComboBox;
class QFontDialog;

/// Chooses a font together with its colour: Qt's font chooser with a colour
/// list below it. It opens on the last choice confirmed and keeps it when
/// the user cancels.
///
/// Sizes are shown in points and handed back as a pixel height, rounded the
/// way the font is meant to be drawn on this screen, so that confirming
/// without a change gives back the same pixel height.
class TFontDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TFontDialog(QWidget *parent = nullptr);

    /// Runs the dialog; true when the user confirmed.
    bool Execute();

    QFont Font() const { return m_font; }
    void SetFont(const QFont &font) { m_font = font; }
    HexMap::TColor Color() const { return m_color; }
    void SetColor(HexMap::TColor color) { m_color = color; }

    /// The embedded font chooser and the colour list (the colour of each
    /// entry is its item data).
    QFontDialog *FontChooser() const { return m_fontChooser; }
    QComboBox *ColorChooser() const { return m_colorChooser; }

private:
    void ShowColor(HexMap::TColor color);
    int PointSizeOf(const QFont &font) const;
    int PixelSizeOf(const QFont &font) const;

    QFontDialog *m_fontChooser;
    QComboBox *m_colorChooser;
    QFont m_font;
    HexMap::TColor m_color = HexMap::clWindowText;
};
