// SPDX-License-Identifier: MIT
#pragma once

// A checked walk over CBOR bytes: every value is read for its type and
// range, and the first problem stops the walk with a message that names it,
// the byte where it lies and the keys and indexes that lead to it. Knows
// nothing of any document: a reader of one says which keys it knows and
// what each holds.

#include <QByteArray>
#include <QCborStreamReader>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <functional>

#include "warninglist.h"

namespace HexMap {

class CborCursor
{
public:
    /// The known keys of a map, each with what reads its value.
    using Fields = QVector<QPair<const char *, std::function<bool()>>>;

    /// Longest text read in one string.
    static constexpr qsizetype longestText = 64 * 1024;

    explicit CborCursor(const QByteArray &bytes);

    /// The stream, for looking at the next value before reading it.
    QCborStreamReader &stream() { return r; }
    qint64 offset() const { return r.currentOffset(); }
    qint64 size() const { return m_size; }
    /// The first problem met, empty while there is none.
    const QString &error() const { return m_error; }
    /// Keys read past as unknown (the first hundred, and how many more).
    QStringList warnings() const { return m_warnings.list(); }

    /// Keeps problem, at offset (the current one by default), as the error
    /// unless there is one already; always false.
    bool fail(const QString &problem, qint64 offset = -1);
    /// fail() for a value of another type than expected.
    bool failType(const char *expected);
    /// What the next value is, for messages.
    QString found();
    /// False, with the stream's error, when the stream failed.
    bool streamOk();
    /// After a step of the stream that reports success: false, with the
    /// stream's error or a general one, when it failed.
    bool step(bool done);

    bool readUnsigned(quint64 &value, quint64 largest);
    /// An integer, unsigned or negative, from smallest to largest.
    bool readInteger(qint64 &value, qint64 smallest, qint64 largest);
    /// Any number but NaN.
    bool readNumber(double &value);
    bool readFinite(double &value);
    bool readBool(bool &value);
    bool readText(QString &value);
    bool readBytes(QByteArray &value, qsizetype longest);
    /// An array of two finite numbers, both above 0 when positive.
    bool readPair(double &first, double &second, bool positive);
    bool enterArray();
    /// enterArray() for an array that may hold at most `most` items: one
    /// that says it holds more is refused before it is entered.
    bool enterArrayOfAtMost(quint64 most, const char *what);
    /// Enters an array of exactly three items, `what` naming it in errors.
    bool enterTriple(const char *what);
    /// Fails where the container holds more; leaves it.
    bool leaveContainer();
    /// Reads a map's keys, handing each known one to its field; unknown keys
    /// are skipped with a warning, a key twice is an error.
    bool readFields(const Fields &fields);
    /// readFields() for a map already entered; keys in `seen` were read before.
    bool readKeys(const Fields &fields, QSet<QString> seen);
    /// Reads an array whose items `item` reads, each named by its index.
    bool readItems(const std::function<bool()> &item);
    /// The same for at most `most` items (`what` names them in the error).
    bool readItems(const std::function<bool()> &item, quint64 most, const char *what);
    /// A map of named values: text keys, any values, maps and arrays in them
    /// nested at most `deepest` deep.
    bool readValueMap(QVariantMap &values, int deepest, const char *what);
    bool skipValue();

    /// Names the value read next in messages (a key or an index) until
    /// leavePath().
    void enterPath(const QString &step) { m_path.append(step); }
    void leavePath() { m_path.removeLast(); }

private:
    QString where() const;

    QByteArray m_bytes;
    QCborStreamReader r;
    qint64 m_size;
    QString m_error;
    WarningList m_warnings;
    QStringList m_path; // the keys and indexes leading to the value being read
};

} // namespace HexMap
