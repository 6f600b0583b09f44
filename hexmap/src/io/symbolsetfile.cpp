// SPDX-License-Identifier: MIT
#include "io/symbolsetfile.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "hexmap/symbolset.h"

namespace HexMap {

namespace {

// A string key's value into text: false, with why, when it is there and not
// a string.
bool ReadText(const QJsonObject &object, const QString &key, const QString &where, QString *text,
              QString *error)
{
    const QJsonValue value = object.value(key);
    // An absent key counts as success and leaves text untouched, which makes the text keys
    // optional. A JSON null is a present value, not an undefined one, so it fails the string test
    // below.
    if (value.isUndefined())
        return true;
    if (!value.isString()) {
        *error = QStringLiteral("%1\"%2\" is not a string").arg(where, key);
        return false;
    }
    *text = value.toString();
    return true;
}

// Turns one member of "symbols" into an entry. The messages carry the key as written in the file,
// and error is written without a null test, so it must point to a string.
std::optional<SymbolSetFileEntry> ReadEntry(const QJsonValue &value, const QString &key, QString *error)
{
    const QString where = QStringLiteral("symbol \"%1\": ").arg(key);
    if (!value.isObject()) {
        *error = where + QStringLiteral("not an object");
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    SymbolSetFileEntry entry;
    if (!ReadText(object, QStringLiteral("name"), where, &entry.name, error)
        || !ReadText(object, QStringLiteral("category"), where, &entry.category, error))
        return std::nullopt;
    const QJsonValue oneColor = object.value(QLatin1String("oneColor"));
    // An absent key leaves oneColor unset, which differs from false: unset lets the loader judge
    // the picture, false overrides that judgement.
    if (!oneColor.isUndefined()) {
        if (!oneColor.isBool()) {
            *error = where + QStringLiteral("\"oneColor\" is not true or false");
            return std::nullopt;
        }
        entry.oneColor = oneColor.toBool();
    }
    return entry;
}

} // namespace

// Checks from the outside in and stops at the first fault, so error holds one reason and must not
// be null. A result comes back only when the whole content passed.
std::optional<SymbolSetFile> parseSymbolSetFile(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not valid JSON (%1 at byte %2)")
                     .arg(parseError.errorString()).arg(parseError.offset);
        return std::nullopt;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    const QJsonObject top = document.object();
    SymbolSetFile file;
    // "license" is the spelling many people type.
    const QString licenceKey = top.contains(QLatin1String("licence")) ? QStringLiteral("licence")
                                                                      : QStringLiteral("license");
    if (!ReadText(top, QStringLiteral("title"), QString(), &file.title, error)
        || !ReadText(top, licenceKey, QString(), &file.licence, error)
        || !ReadText(top, QStringLiteral("attribution"), QString(), &file.attribution, error))
        return std::nullopt;
    const QJsonValue symbols = top.value(QLatin1String("symbols"));
    if (symbols.isUndefined())
        return file;
    if (!symbols.isObject()) {
        *error = QStringLiteral("\"symbols\" is not an object");
        return std::nullopt;
    }
    const QJsonObject entries = symbols.toObject();
    for (auto at = entries.begin(); at != entries.end(); ++at) {
        // One bad entry rejects the whole file, title and licence included.
        std::optional<SymbolSetFileEntry> entry = ReadEntry(at.value(), at.key(), error);
        if (!entry)
            return std::nullopt;
        // Keys go through the same symbolIdPart() as the picture names, so "Old Oak" here meets
        // old_oak.svg under "old-oak". Of two keys that reduce to the same part, the later one
        // replaces the earlier.
        file.symbols.insert(symbolIdPart(at.key()), *entry);
    }
    return file;
}

} // namespace HexMap
