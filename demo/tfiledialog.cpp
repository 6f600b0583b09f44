#include "tfiledialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

TFileDialog::TFileDialog(Kind kind, const QString &filter, QWidget *parent)
    : QObject(parent)
    , m_dialog(new QFileDialog(parent))
{
    // Qt's own dialog filters without regard to letter case on every system
    // and can be answered by the tests.
    m_dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_dialog->setFileMode(QFileDialog::AnyFile);
    m_dialog->setNameFilter(filter);
    if (kind == Save) {
        m_dialog->setAcceptMode(QFileDialog::AcceptSave);
        m_dialog->setOption(QFileDialog::DontConfirmOverwrite);
        m_dialog->setDefaultSuffix(QString());
    } else {
        m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
    }
}

bool TFileDialog::Execute()
{
    if (m_fileName.isEmpty()) {
        m_dialog->setDirectory(QDir::current());
        m_dialog->selectFile(QString());
    } else {
        const QFileInfo last(m_fileName);
        m_dialog->setDirectory(last.absoluteDir());
        m_dialog->selectFile(last.fileName());
    }
    if (m_dialog->exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = m_dialog->selectedFiles();
    if (chosen.isEmpty())
        return false;
    m_fileName = chosen.front();
    return true;
}
