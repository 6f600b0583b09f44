// SPDX-License-Identifier: MIT
#pragma once

// Help > Manual: a short manual of the editor (tools, layers, calibration,
// text, the sheet, export and print) read from the program's resources.

#include <QDialog>

QT_BEGIN_NAMESPACE
class QTextBrowser;
QT_END_NAMESPACE

namespace HexMap::Editor {

class ManualDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ManualDialog(QWidget *parent = nullptr);

    QTextBrowser *browser() const { return m_browser; }

    /// Shows the one manual window of parent, raising it when it is open.
    static void showManual(QWidget *parent);

private:
    QTextBrowser *m_browser;
};

} // namespace HexMap::Editor
