// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include <utility>


namespace HexMap {

/// A Windows-style settings file of "[Section]" headers and "Key=Value"
/// lines, written the way Windows writes its private settings files: values
/// are stored as given (no quoting or escaping), sections and keys are matched
/// without regard to case, an existing key is replaced in its own line, and
/// every other line is left as it was. A new file gets CR LF line ends; an
/// existing one keeps its own (CR LF, LF or a lone CR).
///
/// Each write goes to the file at once and replaces it atomically, so a
/// failure part way never leaves a torn file. A write that cannot be made
/// raises EIniFileException naming the file and leaves the file as it was:
/// so do a file above 1 MiB, one in UTF-16, and another save holding the
/// file's lock ("<name>.lock", which serialises writers of one file across
/// processes) for more than 10 s.
class TIniFile
{
public:
    /// A name without a folder stands for a file in the per-user
    /// configuration folder, which is created on the first write if missing.
    explicit TIniFile(const QString &FileName);

    /// The file written to, with its folder.
    const QString &FileName() const { return m_fileName; }

    /// Refuses (before touching the file) a value or name with a line break,
    /// which would end the line and add entries of its own.
    void WriteString(const QString &Section, const QString &Ident, const QString &Value);
    /// Writes Value as signed decimal text.
    void WriteInteger(const QString &Section, const QString &Ident, long Value);
    /// Writes several keys of one section, given as (key, value), in a single
    /// replace of the file: all of them reach it together, or none does.
    void WriteStrings(const QString &Section, const QList<std::pair<QString, QString>> &Entries);

private:
    QString m_fileName;
    bool m_inConfigFolder = false;
};

} // namespace HexMap
