// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace HexMap {

/// The settings text with Key in Section set to Value, edited the way Windows
/// edits its private settings files: sections and keys are found without
/// regard to case, a key already there gets the new value in its own line, a
/// missing key goes after the last line of its section, a missing section goes
/// at the end. Every other line keeps its bytes and its line end; new lines
/// take the text's first line end (CR LF, LF or a lone CR), CR LF when it
/// has none. The names and the value must already have been checked with
/// IsStorableEntry.
QByteArray WithIniValue(const QByteArray &Text, const QString &Section, const QString &Key,
                        const QString &Value);
/// The same for several keys of one section, (key, value) in order, in one
/// pass over the text.
QByteArray WithIniValues(const QByteArray &Text, const QString &Section,
                         const QList<std::pair<QString, QString>> &Entries);

/// False for text the edit would corrupt: UTF-16 or UTF-32 (a byte order
/// mark FF FE or FE FF, or any zero byte), to which it would add UTF-8.
bool IsEditableSettingsText(const QByteArray &Text);

/// False when the entry cannot be written as one "Key=Value" line of one
/// section: a line break anywhere, an empty key, a key with "=" or one that
/// would read as a section or a comment, a section name with "]".
bool IsStorableEntry(const QString &Section, const QString &Key, const QString &Value);

} // namespace HexMap
