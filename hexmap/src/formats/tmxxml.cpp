// SPDX-License-Identifier: MIT
#include "tmxxml.h"

#include <QLocale>

namespace HexMap {

namespace {

// Formats numbers, pairs and booleans as TMX text, and writes property elements whose names and
// values first pass a control character filter. The filter raises this per-thread flag, which
// stays up until cleared, so one file's clear, writes and read must share a thread.
thread_local bool t_droppedControlCharacters = false;

bool isControl(QChar c)
{
    return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n')
        && c != QLatin1Char('\r');
}

} // namespace

QString tmxNumber(qreal value)
{
    // The shortest text that reads back as the same number.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString tmxPair(qreal x, qreal y)
{
    return tmxNumber(x) + QLatin1Char(' ') + tmxNumber(y);
}

QString tmxBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool tmxHasControlCharacters(const QString &text)
{
    for (QChar c : text)
        if (isControl(c))
            return true;
    return false;
}

QString tmxXmlText(const QString &text)
{
    // Text with nothing to drop returns here unchanged, leaving the flag as it was; "a", U+0001,
    // "b" goes on to become "ab" and raises it.
    if (!tmxHasControlCharacters(text))
        return text;
    t_droppedControlCharacters = true;
    QString out;
    for (QChar c : text)
        if (!isControl(c))
            out.append(c);
    return out;
}

void tmxClearDroppedCharacters()
{
    t_droppedControlCharacters = false;
}

bool tmxDroppedCharacters()
{
    return t_droppedControlCharacters;
}

void writeTmxProperty(QXmlStreamWriter &xml, const QString &name, const QString &type,
                      const QString &value)
{
    xml.writeStartElement(QStringLiteral("property"));
    xml.writeAttribute(QStringLiteral("name"), tmxXmlText(name));
    // TMX readers take a property without a type as a string, so leaving it out loses nothing.
    // Unlike name and value, type is written unfiltered.
    if (type != QLatin1String("string"))
        xml.writeAttribute(QStringLiteral("type"), type);
    xml.writeAttribute(QStringLiteral("value"), tmxXmlText(value));
    xml.writeEndElement();
}

} // namespace HexMap
