// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <hexmap/types.h>

class QColorDialog;
class QWidget;

/// The window's one colour chooser. It opens on the last colour confirmed
/// (black at first) and keeps that colour when the user cancels, whatever
/// was picked in the meantime.
class TColorDialog : public QObject
{
    Q_OBJECT

public:
    explicit TColorDialog(QWidget *parent);

    /// Runs the dialog; true when the user confirmed a colour.
    bool Execute();

    HexMap::TColor Color() const { return m_color; }
    void SetColor(HexMap::TColor color) { m_color = color; }

private:
    QColorDialog *m_dialog;
    HexMap::TColor m_color = HexMap::clBlack;
};
