// SPDX-License-Identifier: MIT
#include "tmxtiledata.h"

#include <QtEndian>

#include <zlib.h>
#ifdef HEXMAP_HAVE_ZSTD
#include <zstd.h>
#endif

#include <cstring>
#include <limits>

namespace HexMap {

namespace {

// Decodes the tile ids of a layer from CSV or base64, with optional compression, and encodes them
// again. The decoders are told how many tiles to expect and accept exactly that many:
// decodeTmxBase64 strips whitespace, undoes the base64, has inflateExactly or zstdExactly fill a
// buffer of 4 bytes per tile, then reads the ids from it. Each failing step sets the error text
// and returns false through this helper, so callers must pass a valid error pointer. The ids keep
// all 32 bits, so any flags in them pass through untouched.
bool fail(QString *error, const QString &message)
{
    *error = message;
    return false;
}

// Inflates zlib or gzip data into exactly bytes bytes.
bool inflateExactly(const QByteArray &data, bool gzip, qint64 bytes, QByteArray *out,
                    QString *error)
{
    const QString kind = gzip ? QStringLiteral("gzip") : QStringLiteral("zlib");
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer in place of its
    // own.
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK)
        return fail(error, QStringLiteral("cannot start the %1 decoder").arg(kind));
    // The buffer gets its final size up front, so however far the data would expand, no more than
    // the expected bytes are written.
    out->resize(bytes);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out->data());
    // The length must fit in 32 bits. A layer of tmxMaximumLayerTiles needs 2^26 * 4 = 2^28 bytes,
    // which does.
    stream.avail_out = uInt(bytes);
    // One call is enough, as the whole input and all the room for output are there from the start.
    int status = inflate(&stream, Z_FINISH);
    qint64 produced = qint64(stream.total_out);
    // A stream that filled the buffer without ending holds more than the
    // layer's tiles: look for one byte more to tell.
    if ((status == Z_BUF_ERROR || status == Z_OK) && stream.avail_out == 0) {
        char extra;
        stream.next_out = reinterpret_cast<Bytef *>(&extra);
        stream.avail_out = 1;
        // A stream of the right length may still have its end marker or checksum unread when the
        // buffer fills. This call reads them and returns Z_STREAM_END with the spare byte unused;
        // if the byte is used, the data is too long.
        status = inflate(&stream, Z_FINISH);
        if (stream.avail_out == 0) {
            inflateEnd(&stream);
            return fail(error, QStringLiteral("%1 data inflates to more than the %2 bytes of the "
                                              "layer's tiles")
                                   .arg(kind)
                                   .arg(bytes));
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return fail(error, QStringLiteral("%1 data is damaged or cut short").arg(kind));
    // Catches a complete stream that is too short: a layer of 2 by 2 tiles needs 16 bytes, so one
    // ending after 12 is refused.
    if (produced != bytes)
        return fail(error, QStringLiteral("%1 data holds %2 bytes; the layer's tiles need %3")
                               .arg(kind)
                               .arg(produced)
                               .arg(bytes));
    return true;
}

#ifdef HEXMAP_HAVE_ZSTD
// Does for zstd what inflateExactly does for zlib, but in a loop, as one call need not consume all
// the input. The stream has to be freed on each way out.
bool zstdExactly(const QByteArray &data, qint64 bytes, QByteArray *out, QString *error)
{
    ZSTD_DStream *stream = ZSTD_createDStream();
    if (!stream)
        return fail(error, QStringLiteral("cannot start the zstd decoder"));
    out->resize(bytes);
    ZSTD_inBuffer in{data.constData(), size_t(data.size()), 0};
    ZSTD_outBuffer target{out->data(), size_t(bytes), 0};
    size_t status = 1;
    for (;;) {
        const size_t inBefore = in.pos;
        const size_t outBefore = target.pos;
        status = ZSTD_decompressStream(stream, &target, &in);
        if (ZSTD_isError(status)) {
            ZSTD_freeDStream(stream);
            return fail(error, QStringLiteral("zstd data is damaged: %1")
                                   .arg(QString::fromLatin1(ZSTD_getErrorName(status))));
        }
        // A status of 0 means the frame is complete and fully written out. A round that moves
        // neither position means the input ran out early; without that test, cut-off data would
        // loop forever.
        if (status == 0 || target.pos == target.size
            || (in.pos == inBefore && target.pos == outBefore))
            break;
    }
    // The buffer is full but the frame goes on: is there more to come out?
    if (status != 0 && target.pos == target.size) {
        char extra;
        ZSTD_outBuffer more{&extra, 1, 0};
        // If the frame only had its ending left, this returns 0 and writes nothing, and the data
        // passes.
        status = ZSTD_decompressStream(stream, &more, &in);
        if (!ZSTD_isError(status) && more.pos > 0) {
            ZSTD_freeDStream(stream);
            return fail(error, QStringLiteral("zstd data inflates to more than the %1 bytes of "
                                              "the layer's tiles")
                                   .arg(bytes));
        }
    }
    ZSTD_freeDStream(stream);
    if (ZSTD_isError(status) || status != 0)
        return fail(error, QStringLiteral("zstd data is damaged or cut short"));
    if (qint64(target.pos) != bytes)
        return fail(error, QStringLiteral("zstd data holds %1 bytes; the layer's tiles need %2")
                               .arg(qint64(target.pos))
                               .arg(bytes));
    return true;
}
#endif

// An empty result means failure, since even empty input deflates to a header and a trailer.
QByteArray deflated(const QByteArray &raw, bool gzip)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 16 + MAX_WBITS : MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY)
        != Z_OK)
        return {};
    // deflateBound gives the largest size the output can reach, so a single deflate call with
    // Z_FINISH can complete.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(raw.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
    stream.avail_in = uInt(raw.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    // Cuts the buffer from that upper bound to the bytes really written.
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return status == Z_STREAM_END ? out : QByteArray();
}

} // namespace

// An empty name, as when the attribute is absent, means tiles as XML elements. For an unknown name
// *encoding is left as it was.
bool tmxEncodingFromName(const QString &name, TmxEncoding *encoding)
{
    if (name.isEmpty())
        *encoding = TmxEncoding::Xml;
    else if (name == QLatin1String("csv"))
        *encoding = TmxEncoding::Csv;
    else if (name == QLatin1String("base64"))
        *encoding = TmxEncoding::Base64;
    else
        return false;
    return true;
}

// Accepts "zstd" in every build; whether it can be decoded is for tmxCompressionAvailable to say.
bool tmxCompressionFromName(const QString &name, TmxCompression *compression)
{
    if (name.isEmpty())
        *compression = TmxCompression::None;
    else if (name == QLatin1String("zlib"))
        *compression = TmxCompression::Zlib;
    else if (name == QLatin1String("gzip"))
        *compression = TmxCompression::Gzip;
    else if (name == QLatin1String("zstd"))
        *compression = TmxCompression::Zstd;
    else
        return false;
    return true;
}

bool tmxCompressionAvailable(TmxCompression compression)
{
#ifdef HEXMAP_HAVE_ZSTD
    Q_UNUSED(compression);
    return true;
#else
    return compression != TmxCompression::Zstd;
#endif
}

bool decodeTmxCsv(const QByteArray &text, qint64 count, QVector<quint32> *ids, QString *error)
{
    ids->clear();
    // n ids take at least 2n - 1 characters, so the text's length limits the reservation: "1,2,3"
    // has 5 characters and reserves at most 5 / 2 + 1 = 3. A huge count with little text allocates
    // little.
    ids->reserve(qsizetype(qMin<qint64>(count, text.size() / 2 + 1)));
    qint64 value = -1; // -1: no digit since the last comma
    // Ends one entry, at a comma or at the end of the text, and resets value so that the next
    // comma without a digit before it is noticed, as in "1,,2".
    auto finishNumber = [&]() {
        if (value < 0)
            return fail(error, QStringLiteral("CSV data has an empty entry after %1 tile ids")
                                   .arg(ids->size()));
        if (ids->size() >= count)
            return fail(error, QStringLiteral("CSV data holds more than the layer's %1 tiles")
                                   .arg(count));
        ids->append(quint32(value));
        value = -1;
        return true;
    };
    bool any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
            // Testing after each digit keeps value small: the largest that gets through,
            // 4294967295, times 10 plus 9 still fits easily in a qint64.
            if (value > std::numeric_limits<quint32>::max())
                return fail(error, QStringLiteral("CSV data has a tile id beyond 32 bits after %1 "
                                                  "tile ids")
                                       .arg(ids->size()));
            any = true;
        } else if (c == ',') {
            if (!finishNumber())
                return false;
        } else if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            return fail(error, QStringLiteral("CSV data holds '%1' after %2 tile ids")
                                   .arg(QChar::fromLatin1(c))
                                   .arg(ids->size()));
        }
    }
    // The last id has no comma after it, so it is finished here, and a trailing comma as in "1,2,"
    // is an empty entry. Text without any digits or commas skips this and counts as zero ids.
    if (any && !finishNumber())
        return false;
    if (ids->size() != count)
        return fail(error, QStringLiteral("CSV data holds %1 tile ids; the layer has %2 tiles")
                               .arg(ids->size())
                               .arg(count));
    return true;
}

bool decodeTmxBase64(const QByteArray &text, TmxCompression compression, qint64 count,
                     QVector<quint32> *ids, QString *error)
{
    ids->clear();
    // TMX files usually indent and wrap this text, and the strict decoding below stops at any
    // character outside the base64 alphabet, so whitespace has to go first.
    QByteArray compact = text;
    compact.replace(' ', QByteArray()).replace('\n', QByteArray()).replace('\r', QByteArray())
        .replace('\t', QByteArray());
    const auto decoded =
        QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return fail(error, QStringLiteral("base64 data holds characters that are not base64"));
    const qint64 bytes = count * 4;
    QByteArray raw;
    switch (compression) {
    case TmxCompression::None:
        if (decoded.decoded.size() != bytes)
            return fail(error, QStringLiteral("base64 data holds %1 bytes; the layer's tiles "
                                              "need %2")
                                   .arg(decoded.decoded.size())
                                   .arg(bytes));
        raw = decoded.decoded;
        break;
    case TmxCompression::Zlib:
    case TmxCompression::Gzip:
        if (!inflateExactly(decoded.decoded, compression == TmxCompression::Gzip, bytes, &raw,
                            error))
            return false;
        break;
    case TmxCompression::Zstd:
#ifdef HEXMAP_HAVE_ZSTD
        if (!zstdExactly(decoded.decoded, bytes, &raw, error))
            return false;
        break;
#else
        return fail(error, QStringLiteral("zstd compressed data is not supported by this build"));
#endif
    }
    // Each branch above has left exactly count * 4 bytes in raw, which keeps the reads below
    // inside it.
    ids->resize(qsizetype(count));
    // TMX stores ids with the lowest byte first: the bytes 01 00 00 80 give 0x80000001 on any
    // machine.
    for (qint64 i = 0; i < count; ++i)
        (*ids)[qsizetype(i)] = qFromLittleEndian<quint32>(raw.constData() + 4 * i);
    return true;
}

QByteArray encodeTmxCsv(const QVector<quint32> &ids, int width)
{
    QByteArray out;
    out.reserve(ids.size() * 3 + 2);
    out += '\n';
    for (qsizetype i = 0; i < ids.size(); ++i) {
        out += QByteArray::number(ids[i]);
        if (i + 1 < ids.size())
            out += ',';
        // The comma comes before the line break, so ids 1 to 4 at width 2 give "1,2," and "3,4" on
        // separate lines. A width of 0 or less puts everything on one line.
        if (width > 0 && (i + 1) % width == 0)
            out += '\n';
    }
    // Needed when the ids do not fill the last row or no width was given; a full last row has
    // already ended its line.
    if (!out.endsWith('\n'))
        out += '\n';
    return out;
}

QByteArray encodeTmxBase64(const QVector<quint32> &ids, TmxCompression compression)
{
    QByteArray raw(ids.size() * 4, Qt::Uninitialized);
    // Fixes the byte order that decodeTmxBase64 expects, whatever the machine's own is.
    for (qsizetype i = 0; i < ids.size(); ++i)
        qToLittleEndian<quint32>(ids[i], raw.data() + 4 * i);
    if (compression == TmxCompression::Zlib || compression == TmxCompression::Gzip)
        raw = deflated(raw, compression == TmxCompression::Gzip);
    return raw.toBase64();
}

} // namespace HexMap
