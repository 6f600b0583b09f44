// SPDX-License-Identifier: MIT
#include "control/inifiletext.h"

#include <vector>

namespace HexMap {

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

struct TextLine
{
    QByteArray Body;
    QByteArray End; // "\r\n", "\n", or empty for a last line without one
};

// Lines end in CR LF, LF or a lone CR (old Mac files); each keeps its own.
std::vector<TextLine> SplitLines(const QByteArray &text)
{
    std::vector<TextLine> lines;
    const char *const data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype at = 0; at < size; ++at) {
        if (data[at] != '\n' && data[at] != '\r')
            continue;
        const bool crlf = data[at] == '\r' && at + 1 < size && data[at + 1] == '\n';
        const qsizetype endSize = crlf ? 2 : 1;
        lines.push_back({text.mid(start, at - start), text.mid(at, endSize)});
        at += endSize - 1;
        start = at + 1;
    }
    if (start < size)
        lines.push_back({text.mid(start), {}});
    return lines;
}

QByteArray JoinLines(const std::vector<TextLine> &lines)
{
    qsizetype size = 0;
    for (const TextLine &line : lines)
        size += line.Body.size() + line.End.size();
    QByteArray text;
    text.reserve(size);
    for (const TextLine &line : lines)
        text.append(line.Body).append(line.End);
    return text;
}

// What a line holds, with the byte order mark of a UTF-8 file ignored.
QString Meaning(const QByteArray &body)
{
    QString line = QString::fromUtf8(body);
    if (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    return line.trimmed();
}

bool IsSectionHeader(const QString &meaning)
{
    return meaning.startsWith(QLatin1Char('['));
}

QString SectionName(const QString &meaning)
{
    const qsizetype close = meaning.indexOf(QLatin1Char(']'));
    return meaning.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

bool IsKeyLine(const QString &meaning, const QString &key)
{
    if (meaning.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype equals = meaning.indexOf(QLatin1Char('='));
    return equals >= 0
        && meaning.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Gives line a line end, so that another line can follow it.
void EndLine(TextLine &line, const QByteArray &lineEnd)
{
    if (line.End.isEmpty())
        line.End = lineEnd;
}

} // namespace

namespace {

// Sets Key in Section to Value in lines, which end in lineEnd when new.
void SetValue(std::vector<TextLine> &lines, const QByteArray &lineEnd, const QString &Section,
              const QString &Key, const QString &Value)
{
    const QByteArray entry = Key.toUtf8() + '=' + Value.toUtf8();

    std::size_t header = 0;
    while (header < lines.size()) {
        const QString meaning = Meaning(lines[header].Body);
        if (IsSectionHeader(meaning) && SameName(SectionName(meaning), Section))
            break;
        ++header;
    }

    if (header == lines.size()) {
        if (!lines.empty()) {
            EndLine(lines.back(), lineEnd);
            if (!Meaning(lines.back().Body).isEmpty())
                lines.push_back({{}, lineEnd}); // a blank line between sections
        }
        lines.push_back({QByteArray('[' + Section.toUtf8() + ']'), lineEnd});
        lines.push_back({entry, lineEnd});
        return;
    }

    std::size_t lastInSection = header;
    for (std::size_t at = header + 1; at < lines.size(); ++at) {
        const QString meaning = Meaning(lines[at].Body);
        if (IsSectionHeader(meaning))
            break;
        if (IsKeyLine(meaning, Key)) {
            // The key keeps its spelling and spacing as the file has them.
            QByteArray &body = lines[at].Body;
            body = body.left(body.indexOf('=') + 1) + Value.toUtf8();
            return;
        }
        if (!meaning.isEmpty())
            lastInSection = at;
    }
    EndLine(lines[lastInSection], lineEnd);
    lines.insert(lines.begin() + std::ptrdiff_t(lastInSection) + 1, TextLine{entry, lineEnd});
}

} // namespace

QByteArray WithIniValues(const QByteArray &Text, const QString &Section,
                         const QList<std::pair<QString, QString>> &Entries)
{
    std::vector<TextLine> lines = SplitLines(Text);
    QByteArray lineEnd = kCrLf;
    if (!lines.empty() && !lines.front().End.isEmpty())
        lineEnd = lines.front().End;
    for (const auto &[key, value] : Entries)
        SetValue(lines, lineEnd, Section, key, value);
    return JoinLines(lines);
}

QByteArray WithIniValue(const QByteArray &Text, const QString &Section, const QString &Key,
                        const QString &Value)
{
    return WithIniValues(Text, Section, {{Key, Value}});
}

bool IsEditableSettingsText(const QByteArray &Text)
{
    // UTF-16 (with or without its byte order mark) and UTF-32 hold zero
    // bytes or start with FF FE / FE FF; the edit writes UTF-8 and would mix
    // the two.
    return !Text.startsWith("\xFF\xFE") && !Text.startsWith("\xFE\xFF") && !Text.contains('\0');
}

bool IsStorableEntry(const QString &Section, const QString &Key, const QString &Value)
{
    const auto breaksLine = [](const QString &text) {
        return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    };
    if (breaksLine(Section) || breaksLine(Key) || breaksLine(Value))
        return false;
    const QString key = Key.trimmed();
    return !key.isEmpty() && !key.contains(QLatin1Char('=')) && !key.startsWith(QLatin1Char('['))
        && !key.startsWith(QLatin1Char(';')) && !Section.contains(QLatin1Char(']'));
}

} // namespace HexMap
