// SPDX-License-Identifier: MIT
#include "cborcursor.h"

#include <QCborMap>
#include <QCborValue>

#include <algorithm>
#include <cmath>
#include <limits>

namespace HexMap {

namespace {

// Nesting an unknown value may have before the cursor gives up on it.
constexpr int deepestUnknownValue = 64;

} // namespace

// The reader and m_bytes start from the same array, so an offset reported by r is also an index
// into m_bytes. readValueMap relies on this to start a second reader at the current value.
CborCursor::CborCursor(const QByteArray &bytes)
    : m_bytes(bytes)
    , r(bytes)
    , m_size(bytes.size())
{
}

// found() looks at the value without stepping past it, so the offset that fail() adds is where the
// unexpected value begins.
bool CborCursor::failType(const char *expected)
{
    return fail(QStringLiteral("%1 expected, found %2").arg(QLatin1String(expected), found()));
}

// The parts are joined with nothing between them because each carries its own punctuation:
// "layers", "[2]" and ".name" give "layers[2].name".
QString CborCursor::where() const
{
    return m_path.isEmpty() ? QString() : QStringLiteral(" (in %1)").arg(m_path.join(QString()));
}

// The path is put into the message at once. Callers that return false can therefore leave their
// entries on m_path, and later failures on the way out do not replace the first, most precise
// message.
bool CborCursor::fail(const QString &problem, qint64 offset)
{
    if (m_error.isEmpty()) {
        const qint64 at = offset >= 0 ? offset : r.currentOffset();
        m_error = QStringLiteral("%1 at byte %2%3").arg(problem).arg(at).arg(where());
    }
    return false;
}

QString CborCursor::found()
{
    switch (r.type()) {
    case QCborStreamReader::UnsignedInteger:
    case QCborStreamReader::NegativeInteger: return QStringLiteral("an integer");
    case QCborStreamReader::ByteArray: return QStringLiteral("a byte string");
    case QCborStreamReader::String: return QStringLiteral("a text string");
    case QCborStreamReader::Array: return QStringLiteral("an array");
    case QCborStreamReader::Map: return QStringLiteral("a map");
    case QCborStreamReader::Tag: return QStringLiteral("a tag");
    case QCborStreamReader::SimpleType: return QStringLiteral("a simple value");
    case QCborStreamReader::Float16:
    case QCborStreamReader::Float:
    case QCborStreamReader::Double: return QStringLiteral("a floating-point number");
    // There is no value to describe here, so the stream's last error tells input that ran out from
    // input that cannot be decoded.
    case QCborStreamReader::Invalid:
        return r.lastError() == QCborError::EndOfFile ? QStringLiteral("the end of the file")
                                                      : QStringLiteral("damaged data");
    }
    return QStringLiteral("something else");
}

bool CborCursor::streamOk()
{
    const QCborError error = r.lastError();
    if (error == QCborError::NoError)
        return true;
    if (error == QCborError::EndOfFile)
        return fail(QStringLiteral("the file ends early (it is %1 bytes long)").arg(m_size));
    return fail(QStringLiteral("damaged CBOR data (%1)").arg(error.toString()));
}

// The stream's own error is looked at first because it says more; the general message is for a
// step that failed without leaving one.
bool CborCursor::step(bool done)
{
    if (!streamOk())
        return false;
    return done || fail(QStringLiteral("damaged CBOR data"));
}

// The value is stored before its range is checked, so the caller must not use it when this returns
// false.
bool CborCursor::readUnsigned(quint64 &value, quint64 largest)
{
    // A broken stream fails the type test too. Asking streamOk() first reports a file that ends
    // early as such, not as a value of the wrong type; the other readers do the same.
    if (!r.isUnsignedInteger())
        return streamOk() && failType("an unsigned integer");
    const qint64 at = r.currentOffset();
    value = r.toUnsignedInteger();
    if (value > largest)
        return fail(QStringLiteral("%1 is above the largest allowed, %2").arg(value).arg(largest), at);
    return step(r.next());
}

bool CborCursor::readInteger(qint64 &value, qint64 smallest, qint64 largest)
{
    const qint64 at = r.currentOffset();
    const auto outside = [&](const QString &found) {
        return fail(QStringLiteral("an integer from %1 to %2 expected, found %3")
                        .arg(smallest)
                        .arg(largest)
                        .arg(found),
                    at);
    };
    if (r.isUnsignedInteger()) {
        const quint64 magnitude = r.toUnsignedInteger();
        // A negative largest has to be caught before the cast, which would turn -1 into the
        // greatest quint64 and let every magnitude through.
        if (largest < 0 || magnitude > quint64(largest))
            return outside(QString::number(magnitude));
        value = qint64(magnitude);
    } else if (r.isNegativeInteger()) {
        // -1 - n for the stored n; anything below -2^63 is out of any range.
        const quint64 n = quint64(r.toNegativeInteger()) - 1;
        // For -5 the reader gives 5, so n is 4 and -1 - 4 is -5 again. The first test must come
        // before the cast, which holds n only up to 2^63 - 1. For -2^64 the reader gives 0, n
        // wraps to the greatest quint64, and n + 1 is 0 again, hence the spelled-out number in the
        // message.
        if (n > quint64(std::numeric_limits<qint64>::max()) || -1 - qint64(n) < smallest)
            return outside(QStringLiteral("-%1").arg(n + 1 == 0 ? QStringLiteral("18446744073709551616")
                                                                : QString::number(n + 1)));
        value = -1 - qint64(n);
    } else {
        return streamOk() && failType("an integer");
    }
    // The branches above have each checked only one end of the range. With a smallest of 1, a
    // stored 0 passes the magnitude test and is refused here.
    if (value < smallest || value > largest)
        return outside(QString::number(value));
    return step(r.next());
}

bool CborCursor::readNumber(double &value)
{
    if (r.isUnsignedInteger())
        value = double(r.toUnsignedInteger());
    else if (r.isNegativeInteger()) {
        // The magnitude wraps to 0 for -2^64, the one value it cannot hold.
        const quint64 magnitude = quint64(r.toNegativeInteger());
        value = magnitude ? -double(magnitude) : -18446744073709551616.0;
    } else if (r.isDouble())
        value = r.toDouble();
    else if (r.isFloat())
        value = double(r.toFloat());
    else if (r.isFloat16())
        value = double(float(r.toFloat16()));
    else
        return streamOk() && failType("a number");
    // Tested before the stream moves on, so the error's default offset still points at the NaN.
    // Infinities pass; readFinite() turns them away.
    if (std::isnan(value))
        return fail(QStringLiteral("a number expected, found NaN"));
    return step(r.next());
}

bool CborCursor::readFinite(double &value)
{
    // Taken beforehand because readNumber() has already stepped past the value by the time an
    // infinity is noticed.
    const qint64 at = r.currentOffset();
    if (!readNumber(value))
        return false;
    return std::isfinite(value) || fail(QStringLiteral("a finite number expected, found %1").arg(value), at);
}

bool CborCursor::readBool(bool &value)
{
    if (!r.isBool())
        return streamOk() && failType("true or false");
    value = r.toBool();
    return step(r.next());
}

bool CborCursor::readText(QString &value)
{
    if (!r.isString())
        return streamOk() && failType("a text string");
    const qint64 at = r.currentOffset();
    // A character takes at most four bytes in UTF-8, so 65536 characters fit in 262144 bytes. A
    // text that states a greater length is refused before any of it is read.
    if (r.isLengthKnown() && r.length() > quint64(longestText) * 4)
        return fail(QStringLiteral("a text of %1 bytes is longer than the %2 allowed")
                        .arg(r.length())
                        .arg(longestText * 4),
                    at);
    value.clear();
    for (;;) {
        // A text may come in chunks without a total length. Each chunk is measured before it is
        // decoded, and the sum is checked after it is added, so value exceeds the limit by no more
        // than one chunk.
        if (r.currentStringChunkSize() > longestText * 4)
            return fail(QStringLiteral("a text is longer than the %1 bytes allowed").arg(longestText * 4), at);
        const auto chunk = r.readString();
        if (chunk.status == QCborStreamReader::Error)
            return streamOk() && fail(QStringLiteral("damaged text"), at);
        if (chunk.status == QCborStreamReader::EndOfString)
            break;
        value += chunk.data;
        if (value.size() > longestText)
            return fail(QStringLiteral("a text is longer than the %1 characters allowed").arg(longestText), at);
    }
    // Reading up to EndOfString has already moved the reader to the next item, so calling next()
    // here would skip a value.
    return streamOk();
}

bool CborCursor::readBytes(QByteArray &value, qsizetype longest)
{
    if (!r.isByteArray())
        return streamOk() && failType("a byte string");
    const qint64 at = r.currentOffset();
    const auto tooLong = [&] {
        return fail(QStringLiteral("a byte string is longer than the %1 bytes allowed").arg(longest), at);
    };
    if (r.isLengthKnown() && r.length() > quint64(longest))
        return tooLong();
    value.clear();
    for (;;) {
        // Compared with the room still left, before the chunk is read: with a longest of 10 and 8
        // bytes held, a chunk of 3 is refused. The result therefore never grows past the limit.
        if (r.currentStringChunkSize() > longest - value.size())
            return tooLong();
        const auto chunk = r.readByteArray();
        if (chunk.status == QCborStreamReader::Error)
            return streamOk() && fail(QStringLiteral("damaged byte string"), at);
        if (chunk.status == QCborStreamReader::EndOfString)
            break;
        value += chunk.data;
    }
    return streamOk();
}

bool CborCursor::readPair(double &first, double &second, bool positive)
{
    if (!r.isArray())
        return streamOk() && failType("an array of two numbers");
    // Kept so that a pair with a number not above 0 is reported at the start of the array, since
    // the stream is past both numbers by then.
    const qint64 at = r.currentOffset();
    // An array of indefinite length is refused even if it would hold two items.
    if (!r.isLengthKnown() || r.length() != 2)
        return fail(QStringLiteral("an array of two numbers expected"));
    if (!step(r.enterContainer()))
        return false;
    if (!readFinite(first) || !readFinite(second))
        return false;
    if (positive && (first <= 0 || second <= 0))
        return fail(QStringLiteral("two numbers above 0 expected, found %1 and %2").arg(first).arg(second), at);
    return leaveContainer();
}

bool CborCursor::enterArray()
{
    if (!r.isArray())
        return streamOk() && failType("an array");
    return step(r.enterContainer());
}

bool CborCursor::enterArrayOfAtMost(quint64 most, const char *what)
{
    if (!r.isArray())
        return streamOk() && failType("an array");
    // An array of indefinite length passes this test, so whoever reads its items must count them,
    // as readItems() does.
    if (r.isLengthKnown() && r.length() > most)
        return fail(QStringLiteral("an array of %1 %2 is more than the %3 allowed")
                        .arg(r.length())
                        .arg(QLatin1String(what))
                        .arg(most));
    return step(r.enterContainer());
}

bool CborCursor::leaveContainer()
{
    // hasNext() is also false when the stream has broken, so the error state is checked again
    // below before the container is left.
    if (r.hasNext())
        return streamOk() && fail(QStringLiteral("more items than expected"));
    if (!streamOk())
        return false;
    return step(r.leaveContainer());
}

bool CborCursor::skipValue()
{
    // Stepping over a container means descending into what it holds, so the depth is bounded.
    if (!r.next(deepestUnknownValue))
        return streamOk() && fail(QStringLiteral("an unknown value nests too deep"));
    return streamOk();
}

bool CborCursor::readFields(const Fields &fields)
{
    if (!r.isMap())
        return streamOk() && failType("a map");
    if (!step(r.enterContainer()))
        return false;
    return readKeys(fields, {});
}

// `seen` is passed by value: keys found here are added to the copy and the caller's set stays as
// it was. A key already in it counts as a duplicate even on its first appearance here.
bool CborCursor::readKeys(const Fields &fields, QSet<QString> seen)
{
    while (r.hasNext()) {
        const qint64 at = r.currentOffset();
        QString key;
        if (!r.isString())
            return failType("a text key");
        if (!readText(key))
            return false;
        // Checked before the key is looked up, so an unknown key that appears twice is an error as
        // well, not two warnings.
        if (seen.contains(key))
            return fail(QStringLiteral("key \"%1\" appears twice").arg(key), at);
        seen.insert(key);
        const auto field = std::find_if(fields.cbegin(), fields.cend(), [&](const auto &known) {
            return key == QLatin1String(known.first);
        });
        // The first key stands bare and later ones get a dot, as in "map" and then "map.name". The
        // entry stays until the value has been read, so that errors and warnings about the value
        // name it.
        m_path.append(m_path.isEmpty() ? key : QStringLiteral(".") + key);
        // A field's function must read exactly one value. If it left some of it unread, the loop
        // would take the rest for the next key.
        if (field == fields.cend()) {
            m_warnings.add([&] {
                return QStringLiteral("unknown key \"%1\" at byte %2 ignored")
                    .arg(m_path.join(QString()))
                    .arg(at);
            });
            if (!skipValue())
                return false;
        } else if (!field->second()) {
            return false;
        }
        m_path.removeLast();
    }
    return streamOk() && step(r.leaveContainer());
}

// Only enters the array; the caller reads the three items and then calls leaveContainer().
bool CborCursor::enterTriple(const char *what)
{
    if (!r.isArray())
        return streamOk() && failType(what);
    if (!r.isLengthKnown() || r.length() != 3)
        return fail(QStringLiteral("%1 of three items expected").arg(QLatin1String(what)));
    return step(r.enterContainer());
}

// `item` must consume one item per call, as the loop ends only when the array has none left. It
// may nest further containers if it leaves them again.
bool CborCursor::readItems(const std::function<bool()> &item)
{
    if (!enterArray())
        return false;
    for (int index = 0; r.hasNext(); ++index) {
        enterPath(QStringLiteral("[%1]").arg(index));
        if (!item())
            return false;
        leavePath();
    }
    return leaveContainer();
}

bool CborCursor::readItems(const std::function<bool()> &item, quint64 most, const char *what)
{
    if (!enterArrayOfAtMost(most, what))
        return false;
    for (quint64 index = 0; r.hasNext(); ++index) {
        // Needed for arrays that do not state their length. With a most of 3, indexes 0 to 2 are
        // read and a fourth item is refused before `item` sees it.
        if (index == most)
            return fail(QStringLiteral("more than %1 %2").arg(most).arg(QLatin1String(what)));
        enterPath(QStringLiteral("[%1]").arg(index));
        if (!item())
            return false;
        leavePath();
    }
    return leaveContainer();
}

bool CborCursor::readValueMap(QVariantMap &values, int deepest, const char *what)
{
    const qint64 at = r.currentOffset();
    if (!r.isMap())
        return streamOk() && failType(what);
    // The nesting is checked on a look-ahead over the same bytes, so that
    // nothing is built of a value that goes too deep. The map is one level
    // above its values, and the scalars innermost one more.
    QCborStreamReader ahead(QByteArray::fromRawData(m_bytes.constData() + at, m_bytes.size() - at));
    // Only excessive nesting is handled here. Other damage is left for the real read below, whose
    // stream reports offsets from the start of the file and not from this value.
    if (!ahead.next(deepest + 1) && ahead.lastError() == QCborError::NestingTooDeep)
        return fail(QStringLiteral("values nest deeper than the %1 levels allowed").arg(deepest), at);
    // Reads the whole map through r and leaves it on the item that follows, so no step is needed
    // afterwards.
    const QCborValue value = QCborValue::fromCbor(r);
    if (!streamOk())
        return false;
    const QCborMap map = value.toMap();
    // Checked before the conversion, which would turn keys of other types into strings and hide
    // them. `values` is assigned only once all keys have passed.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (!it.key().isString())
            return fail(QStringLiteral("named values must be named by text"), at);
    values = map.toVariantMap();
    return true;
}

} // namespace HexMap
