// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <hexmap/types.h>

#include <functional>

class QWidget;

/// Answers the next modal dialog from inside its own event loop: a
/// zero-delay timer keeps looking for QApplication::activeModalWidget() and
/// hands the first one it finds to the answer. Stops looking when destroyed.
class ModalAnswer : public QObject
{
    Q_OBJECT

public:
    using Answer = std::function<void(QWidget *dialog)>;

    explicit ModalAnswer(Answer answer);

    /// Whether a modal dialog came up (and was answered).
    bool Answered() const { return m_answered; }
    /// Class name of the dialog that was answered.
    QString DialogClass() const { return m_dialogClass; }

    // Answers for the dialogs of the demo window.
    static Answer Cancel();
    /// Qt's colour dialog: picks colour and confirms; reports the colour it
    /// opened on through openedOn when given.
    static Answer ChooseColor(const QColor &color, QColor *openedOn = nullptr);
    /// A file dialog: types name into its file name field and confirms;
    /// reports the file it opened on through openedOn when given.
    static Answer ChooseFile(const QString &name, QString *openedOn = nullptr);
    /// The font-and-colour dialog.
    static Answer ChooseFont(const QFont &font, HexMap::TColor color);

private:
    void Look();

    Answer m_answer;
    QTimer m_timer;
    bool m_answered = false;
    QString m_dialogClass;
};
