// SPDX-License-Identifier: MIT
#include "modalanswer.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QTest>

#include "tfontdialog.h"

// Lets a test act on a dialog while the code that opened it is still blocked waiting. The object
// has to exist before the dialog opens; the dialog's event loop then fires the timer, which leads
// to Look(). The static functions touch no dialog themselves: they return lambdas that Look()
// calls later, and Look() rejects whatever the lambda leaves open.
ModalAnswer::ModalAnswer(Answer answer)
    : m_answer(std::move(answer))
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswer::Look);
    m_timer.start();
}

void ModalAnswer::Look()
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible())
        return;
    // Stopped before the answer runs, because an answer that spins the event loop would otherwise
    // enter Look() again. One object therefore answers one dialog.
    m_timer.stop();
    m_answered = true;
    m_dialogClass = QString::fromLatin1(dialog->metaObject()->className());
    m_answer(dialog);
    // A dialog the answer did not expect must not hang the test.
    if (auto *still = qobject_cast<QDialog *>(dialog); still && still->isVisible()) {
        // Unlike the QFAIL macro, this records the failure without returning, so the reject below
        // still runs.
        QTest::qFail("the answer did not close the dialog", __FILE__, __LINE__);
        still->reject();
    }
}

ModalAnswer::Answer ModalAnswer::Cancel()
{
    return [](QWidget *dialog) {
        if (auto *box = qobject_cast<QDialog *>(dialog))
            box->reject();
    };
}

ModalAnswer::Answer ModalAnswer::ChooseColor(const QColor &color, QColor *openedOn)
{
    // The colour is copied, but openedOn is a plain pointer written only when the dialog comes up,
    // so its target must live until then.
    return [color, openedOn](QWidget *dialog) {
        auto *chooser = qobject_cast<QColorDialog *>(dialog);
        if (!chooser) {
            QTest::qFail("expected a colour dialog", __FILE__, __LINE__);
            return;
        }
        // Read first, since setting the colour overwrites what the dialog opened on.
        if (openedOn)
            *openedOn = chooser->currentColor();
        chooser->setCurrentColor(color);
        chooser->accept();
    };
}

ModalAnswer::Answer ModalAnswer::ChooseFile(const QString &name, QString *openedOn)
{
    return [name, openedOn](QWidget *dialog) {
        auto *chooser = qobject_cast<QFileDialog *>(dialog);
        if (!chooser) {
            QTest::qFail("expected a file dialog", __FILE__, __LINE__);
            return;
        }
        if (openedOn) {
            const QStringList selected = chooser->selectedFiles();
            *openedOn = selected.isEmpty() ? QString() : selected.front();
        }
        // Looked up by the object name used in Qt's own file dialog.
        auto *nameField = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!nameField) {
            QTest::qFail("file dialog without a name field", __FILE__, __LINE__);
            chooser->reject();
            return;
        }
        nameField->setText(name);
        // As the Open button does: QFileDialog checks the typed name.
        static_cast<QDialog *>(chooser)->accept();
    };
}

ModalAnswer::Answer ModalAnswer::ChooseFont(const QFont &font, HexMap::TColor color)
{
    return [font, color](QWidget *dialog) {
        auto *chooser = qobject_cast<TFontDialog *>(dialog);
        if (!chooser) {
            QTest::qFail("expected the font dialog", __FILE__, __LINE__);
            return;
        }
        chooser->FontChooser()->setCurrentFont(font);
        // Gives -1 when no entry carries this colour as its data, so only colours in the list can
        // be chosen.
        const int index = chooser->ColorChooser()->findData(color);
        if (index < 0) {
            QTest::qFail("colour not offered by the font dialog", __FILE__, __LINE__);
            chooser->reject();
            return;
        }
        chooser->ColorChooser()->setCurrentIndex(index);
        chooser->accept();
    };
}
