// SPDX-License-Identifier: MIT
#include "hexjsonkeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace HexMap {

namespace {

// Walks text that is known to be valid JSON.
class JsonScan
{
public:
    // Keeps a reference, so the bytes must outlive the scan.
    explicit JsonScan(const QByteArray &json) : m_json(json) {}

    bool atEnd() { return skipSpace() >= m_json.size(); }
    // The '\0' at the end of the text matches none of the characters callers look for, so their
    // loops stop there.
    char peek() { return skipSpace() < m_json.size() ? m_json.at(m_at) : '\0'; }
    void take() { ++m_at; }

    QString string()
    {
        skipSpace();
        const qsizetype start = m_at;
        skipString();
        const QByteArray raw = m_json.mid(start, m_at - start);
        // Without escapes the bytes between the quotes are the key itself.
        if (!raw.contains('\\'))
            return QString::fromUtf8(raw.mid(1, raw.size() - 2));
        // Escapes are rare in keys: the JSON parser decodes them.
        return QJsonDocument::fromJson('[' + raw + ']').array().at(0).toString();
    }

    void skipValue()
    {
        const char first = peek();
        if (first == '"') {
            skipString();
            return;
        }
        if (first != '{' && first != '[') {
            // A number, true, false or null has no closing mark, so it runs up to the next
            // separator, which is left for the caller.
            while (m_at < m_json.size() && !QByteArrayView(",}] \t\r\n").contains(m_json.at(m_at)))
                ++m_at;
            return;
        }
        // One count serves both kinds of bracket, since valid JSON closes them in matching order.
        int depth = 0;
        while (m_at < m_json.size()) {
            const char c = m_json.at(m_at);
            // Strings are passed over whole, as a brace inside one must not change the depth.
            if (c == '"') {
                skipString();
                continue;
            }
            ++m_at;
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return;
        }
    }

private:
    qsizetype skipSpace()
    {
        while (m_at < m_json.size() && QByteArrayView(" \t\r\n").contains(m_json.at(m_at)))
            ++m_at;
        return m_at;
    }

    void skipString()
    {
        ++m_at; // the opening quote
        // A backslash takes the next byte with it, so an escaped quote does not end the string.
        while (m_at < m_json.size() && m_json.at(m_at) != '"')
            m_at += m_json.at(m_at) == '\\' ? 2 : 1;
        ++m_at;
    }

    const QByteArray &m_json;
    qsizetype m_at = 0;
};

// Expects the scan at the opening brace and leaves it just past the closing one.
QStringList repeatsInObject(JsonScan &scan)
{
    QStringList repeated;
    QSet<QString> seen, told;
    scan.take(); // {
    while (scan.peek() == '"') {
        const QString key = scan.string();
        scan.take(); // :
        scan.skipValue();
        // For the keys a, b, a, a the second a is reported and the third finds it in told.
        if (seen.contains(key)) {
            if (!told.contains(key))
                repeated.append(key);
            told.insert(key);
        }
        seen.insert(key);
        if (scan.peek() == ',')
            scan.take();
    }
    scan.take(); // }
    return repeated;
}

} // namespace

// The text must have parsed already. A top level that is no object gives an empty list.
QStringList repeatedHexKeys(const QByteArray &json)
{
    JsonScan scan(json);
    if (scan.peek() != '{')
        return {};
    scan.take();
    QStringList repeated;
    while (scan.peek() == '"') {
        const QString key = scan.string();
        scan.take(); // :
        // The parser keeps the last "hexes" given.
        if (key == QLatin1String("hexes") && scan.peek() == '{')
            repeated = repeatsInObject(scan);
        else
            scan.skipValue();
        if (scan.peek() == ',')
            scan.take();
    }
    return repeated;
}

} // namespace HexMap
