// SPDX-License-Identifier: MIT
#pragma once

// Small pieces every part of the TMX writer uses: numbers written exactly,
// text XML can hold, and one <property> element.

#include <QString>
#include <QXmlStreamWriter>

namespace HexMap {

/// A number as the shortest text that reads back to the same double.
QString tmxNumber(qreal value);
/// "x y", each as tmxNumber.
QString tmxPair(qreal x, qreal y);
QString tmxBool(bool value);

/// Whether text holds control characters XML 1.0 cannot (all but tab and
/// line ends).
bool tmxHasControlCharacters(const QString &text);
/// text without those characters; sets the thread's dropped flag when any
/// went (Qt's writer would drop them silently).
QString tmxXmlText(const QString &text);
/// The thread's flag: cleared when a file is begun, read when it is done.
void tmxClearDroppedCharacters();
bool tmxDroppedCharacters();

/// <property name=".." type=".." value=".."/>; type "string" is left out.
void writeTmxProperty(QXmlStreamWriter &xml, const QString &name, const QString &type,
                      const QString &value);

} // namespace HexMap
