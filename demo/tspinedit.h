// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractSpinBox>

/// A whole-number editor with arrows, ruled like this: its value is its text
/// read as a whole number, or MinValue when the text is no number; the text
/// takes at most MaxLength characters, each a digit, "+", "-" or the decimal
/// separator (anything else is refused with a beep); arrows and the Up and
/// Down keys step by one within MinValue .. MaxValue; a value set by the
/// program is first brought into that range, and so is a value left outside
/// it when the editor loses the focus. Change() follows every change of the
/// text and nothing else.
class TSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue NOTIFY Change USER true)
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)

public:
    explicit TSpinEdit(QWidget *parent = nullptr);

    int Value() const;
    void SetValue(int value);
    int MinValue() const { return m_minValue; }
    void SetMinValue(int value) { m_minValue = value; }
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int value) { m_maxValue = value; }
    int MaxLength() const;
    void SetMaxLength(int length);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;

signals:
    void Change();
    /// A typed character was refused (the editor has beeped).
    void Refused();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool IsAllowedCharacter(QChar character) const;
    int Clamped(int value) const;
    void TextChanged(const QString &text);

    int m_minValue = 0;
    int m_maxValue = 100;
    QString m_lastText;
};
