// SPDX-License-Identifier: MIT
#include "hexmap/labelformat.h"

namespace HexMap {

namespace {

// Bijective base 26: 1 = A, 26 = Z, 27 = AA. Numbers below 1 have no letters
// and stay digits.
QString letters(int number)
{
    if (number < 1)
        return QString::number(number);
    QString text;
    long long n = number;
    while (n > 0) {
        --n;
        text.prepend(QChar(char16_t(u'A' + n % 26)));
        n /= 26;
    }
    return text;
}

// Zeros after the sign up to width digits.
QString padded(int number, int width)
{
    const QString digits = QString::number(qAbs(qint64(number)));
    return (number < 0 ? QStringLiteral("-") : QString()) + digits.rightJustified(width, u'0');
}

// The text for one field name between braces, or a null string when the
// name is not a field.
QString field(QStringView name, int column, int row)
{
    if (name == u"col")
        return QString::number(column);
    if (name == u"row")
        return QString::number(row);
    if (name == u"COL")
        return letters(column);
    if (name == u"ROW")
        return letters(row);
    // {col:0N} and {row:0N}, N one digit 1 to 9.
    if (name.size() == 6 && name.at(3) == u':' && name.at(4) == u'0' && name.at(5) >= u'1'
        && name.at(5) <= u'9') {
        const int width = name.at(5).unicode() - u'0';
        if (name.startsWith(u"col"))
            return padded(column, width);
        if (name.startsWith(u"row"))
            return padded(row, width);
    }
    return {};
}

} // namespace

QString formatHexLabel(const QString &format, int column, int row)
{
    QString text;
    text.reserve(format.size() + 8);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        const bool doubled = i + 1 < format.size() && format.at(i + 1) == c;
        if ((c == u'{' || c == u'}') && doubled) {
            text += c;
            ++i;
            continue;
        }
        if (c == u'{') {
            const qsizetype close = format.indexOf(u'}', i + 1);
            if (close > i) {
                const QString value = field(QStringView(format).mid(i + 1, close - i - 1), column, row);
                if (!value.isNull()) {
                    text += value;
                    i = close;
                    continue;
                }
            }
        }
        text += c;
    }
    return text;
}

} // namespace HexMap
