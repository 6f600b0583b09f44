// SPDX-License-Identifier: MIT
#include "tspinedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>

TSpinEdit::TSpinEdit(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    // The text is the value: nothing is corrected when editing ends.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    // Set before the signal is connected, so building the editor emits no Change().
    lineEdit()->setText(QStringLiteral("0"));
    m_lastText = lineEdit()->text();
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::TextChanged);
}

void TSpinEdit::TextChanged(const QString &text)
{
    // Replacing a selection by the same characters is no change.
    if (text == m_lastText)
        return;
    // Stored before the signal goes out, so a handler that calls SetValue() re-enters here with
    // the right text to compare against.
    m_lastText = text;
    emit Change();
}

// Reads the text afresh and does not clamp it: with the default range a typed "250" gives 250
// until the focus leaves. An empty text, a lone "-", "1.5" or a number too big for int gives
// MinValue.
int TSpinEdit::Value() const
{
    bool isNumber = false;
    const int value = lineEdit()->text().toInt(&isNumber, 10);
    return isNumber ? value : m_minValue;
}

int TSpinEdit::Clamped(int value) const
{
    // std::clamp is undefined when its bounds are reversed, so MinValue wins then: with 10 and 5
    // the result is 10.
    return std::clamp(value, m_minValue, std::max(m_minValue, m_maxValue));
}

void TSpinEdit::SetValue(int value)
{
    // QLineEdit only signals a text that really changed.
    lineEdit()->setText(QString::number(Clamped(value)));
}

int TSpinEdit::MaxLength() const
{
    return lineEdit()->maxLength();
}

void TSpinEdit::SetMaxLength(int length)
{
    // 32767 is QLineEdit's own default, so zero or a negative length means no special limit.
    lineEdit()->setMaxLength(length > 0 ? length : 32767);
}

bool TSpinEdit::IsAllowedCharacter(QChar character) const
{
    return character.isDigit() || character == QLatin1Char('+') || character == QLatin1Char('-')
        || character == locale().decimalPoint().front();
}

// Looks at length and characters only, not at order: "" and "1-2" are acceptable, and Value()
// reads them as MinValue. No text is called Intermediate, so the base class has nothing to
// correct.
QValidator::State TSpinEdit::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    if (input.size() > MaxLength())
        return QValidator::Invalid;
    for (const QChar character : input) {
        if (!IsAllowedCharacter(character))
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

void TSpinEdit::stepBy(int steps)
{
    const int current = Value();
    // From a typed 250 in the range 0 to 100, one step down gives 249, which is clamped to 100.
    const int stepped = Clamped(current + steps);
    SetValue(stepped);
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    // A step from a typed value outside the range lands on the range, so an
    // arrow is only dead when stepping would leave the value as it is.
    const int value = Value();
    StepEnabled enabled = StepNone;
    // At 100 of 0 to 100, up gives 101, clamped back to 100, so that arrow is dead. At a typed 250
    // both arrows work.
    if (Clamped(value + 1) != value)
        enabled |= StepUpEnabled;
    if (Clamped(value - 1) != value)
        enabled |= StepDownEnabled;
    return enabled;
}

void TSpinEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.front().isPrint();
    // Keys such as Backspace, and Ctrl or Alt shortcuts, skip the test and go straight to the base
    // class.
    if (printable && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QString after = lineEdit()->text();
        const int start = lineEdit()->hasSelectedText() ? lineEdit()->selectionStart()
                                                        : lineEdit()->cursorPosition();
        // Builds the text the key would give, without touching the editor. With "2" selected in
        // "12", typing 5 gives "15"; with no selection nothing is replaced and the key is
        // inserted.
        after.replace(start, lineEdit()->selectedText().size(), typed);
        int pos = start + typed.size();
        if (validate(after, pos) == QValidator::Invalid) {
            QApplication::beep();
            emit Refused();
            event->accept();
            return;
        }
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent *event)
{
    // In the default range a lone "-" reads as 0, which is within it, so that text stays as typed,
    // while 250 is rewritten as 100.
    const int value = Value();
    if (value < m_minValue || value > m_maxValue)
        SetValue(value);
    QAbstractSpinBox::focusOutEvent(event);
}
