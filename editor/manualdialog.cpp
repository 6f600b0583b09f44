// SPDX-License-Identifier: MIT
#include "manualdialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace HexMap::Editor {

// Shows the HTML manual from the program's resources in a text browser with Back and Close
// buttons. showManual() reuses a dialog found among the parent's children and makes one only when
// there is none. Closing just hides the dialog, so the page last read is still there the next
// time.
ManualDialog::ManualDialog(QWidget *parent) : QDialog(parent), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("manualDialog"));
    setWindowTitle(tr("HexMap Editor Manual"));
    m_browser->setObjectName(QStringLiteral("manualText"));
    m_browser->setOpenExternalLinks(false);
    m_browser->setSearchPaths({QStringLiteral(":/hexmap-editor/manual")});
    m_browser->setSource(QUrl(QStringLiteral("qrc:/hexmap-editor/manual/manual.html")));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *back = buttons->addButton(tr("&Back"), QDialogButtonBox::ActionRole);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    // There is no earlier page at first; from then on backwardAvailable switches the button.
    back->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
    resize(620, 640);
}

void ManualDialog::showManual(QWidget *parent)
{
    // parent must not be null: it is searched for the dialog and also owns it.
    auto *dialog = parent->findChild<ManualDialog *>();
    if (!dialog) {
        dialog = new ManualDialog(parent);
        // A window of its own beside the map, not in front of it.
        dialog->setModal(false);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace HexMap::Editor
