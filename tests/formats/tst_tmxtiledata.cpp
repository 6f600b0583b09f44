// SPDX-License-Identifier: MIT
// The payload of a TMX <data> element: every encoding and compression read
// back to the same ids (the compressed blobs were made with other tools:
// Python's zlib and gzip modules and the zstd command), and payloads that are
// short, long, damaged or would inflate far beyond the layer refused with a
// message that says so.

#include <QtTest>

#include <zlib.h>

#include <cstring>

#include "tmxtiledata.h"

using namespace HexMap;

// Runs Qt tests, mostly table-driven, over the decoders and encoders of TMX tile data. One slot
// decodes the same nine ids from CSV and from base64 under several compressions, another checks
// the exact message for each refused payload, a third feeds in a stream that inflates to about 10
// GB, and the last encodes ids and decodes them again. A slot's _data partner fills the rows and
// the slot fetches the columns by name, so names and types must agree between the two. The
// metatype declaration lets TmxCompression be such a column.
Q_DECLARE_METATYPE(HexMap::TmxCompression)

class TestTmxTileData : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void refuses_data();
    void refuses();
    void hugeInflationStopsAtTheLayer();
    void roundTrip_data();
    void roundTrip();
};

namespace {

// 1, 2, 3, 4 flipped horizontally, 5 .. 8, 15 rotated by 120 degrees.
const QVector<quint32> kIds = {1, 2, 3, 0x80000004u, 5, 6, 7, 8, 0x1000000Fu};

} // namespace

void TestTmxTileData::decodes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("base64");
    QTest::addColumn<TmxCompression>("compression");

    // Line breaks at both ends and after a comma must not count as entries. 2147483652 is
    // 0x80000004 and 268435471 is 0x1000000F, the two ids of kIds that carry high bits.
    QTest::newRow("csv") << QByteArray("\n1,2,3,\n2147483652,5,6,\n7,8,268435471\n") << false
                         << TmxCompression::None;
    QTest::newRow("csv, spaces and CRLF")
        << QByteArray(" 1, 2, 3,\r\n 2147483652 ,5,6,\r\n7,8,268435471 ") << false
        << TmxCompression::None;
    QTest::newRow("base64") << QByteArray("\n   AQAAAAIAAAADAAAABAAAgAUAAAAGAAAABwAAAAgAAAAPAAAQ\n  ")
                            << true << TmxCompression::None;
    QTest::newRow("zlib") << QByteArray("eNpjZGBgYAJiZiBmYWBoYAXSbEDMDsQcQMzPwCAAAA1gAMQ=") << true
                          << TmxCompression::Zlib;
    QTest::newRow("gzip")
        << QByteArray("H4sIAAAAAAACA2NkYGBgAmJmIGZhYGhgBdJsQMwOxBxAzM/AIAAAfSTaBCQAAAA=") << true
        << TmxCompression::Gzip;
    // Without zstd support the row does not exist, and the test passes on the remaining ones.
    if (tmxCompressionAvailable(TmxCompression::Zstd))
        QTest::newRow("zstd") << QByteArray("KLUv/QRo7QAAQkIGDNDnAAAAIR8tLW0iU/j3218//ZMvf/zwNwBb3DHC")
                              << true << TmxCompression::Zstd;
}

void TestTmxTileData::decodes()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, base64);
    QFETCH(TmxCompression, compression);
    QVector<quint32> ids;
    QString error;
    // The compression column plays no part in the CSV rows; decodeTmxCsv has no such argument.
    const bool ok = base64 ? decodeTmxBase64(text, compression, kIds.size(), &ids, &error)
                           : decodeTmxCsv(text, kIds.size(), &ids, &error);
    QVERIFY2(ok, qPrintable(error));
    QCOMPARE(ids, kIds);
    // ids[3] is 0x80000004: clearing the flip bits leaves tile 4, and keeping just those bits
    // leaves the horizontal flag.
    QCOMPARE(ids[3] & ~tmxFlipBits, 4u);
    QCOMPARE(ids[3] & tmxFlipBits, tmxFlippedHorizontally);
    QCOMPARE(ids[8] & tmxFlipBits, tmxRotatedHexagonal120);
}

void TestTmxTileData::refuses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("base64");
    QTest::addColumn<TmxCompression>("compression");
    QTest::addColumn<QString>("message");

    QTest::newRow("csv short") << QByteArray("1,2,3") << false << TmxCompression::None
                               << QStringLiteral("CSV data holds 3 tile ids; the layer has 9 tiles");
    QTest::newRow("csv long") << QByteArray("1,2,3,4,5,6,7,8,9,10") << false << TmxCompression::None
                              << QStringLiteral("CSV data holds more than the layer's 9 tiles");
    QTest::newRow("csv empty entry") << QByteArray("1,,3,4,5,6,7,8,9") << false
                                     << TmxCompression::None
                                     << QStringLiteral("CSV data has an empty entry after 1 tile ids");
    // 4294967296 is 2^32, one more than a quint32 can hold, so it must be refused and not wrap
    // round to 0.
    QTest::newRow("csv beyond 32 bits")
        << QByteArray("1,2,4294967296,4,5,6,7,8,9") << false << TmxCompression::None
        << QStringLiteral("CSV data has a tile id beyond 32 bits after 2 tile ids");
    // This list is also too short for nine tiles; the bad character has to be reported ahead of
    // the shortage.
    QTest::newRow("csv letter") << QByteArray("1,2,x") << false << TmxCompression::None
                                << QStringLiteral("CSV data holds 'x' after 2 tile ids");
    QTest::newRow("csv negative") << QByteArray("1,-2") << false << TmxCompression::None
                                  << QStringLiteral("CSV data holds '-' after 1 tile ids");
    // Nine tiles of 4 bytes each need 36 bytes.
    QTest::newRow("base64 short") << QByteArray("AQAAAAIAAAA=") << true << TmxCompression::None
                                  << QStringLiteral("base64 data holds 8 bytes; the layer's tiles need 36");
    QTest::newRow("base64 not base64") << QByteArray("AQAA*AIA") << true << TmxCompression::None
                                       << QStringLiteral("base64 data holds characters that are not base64");
    // The good zlib row of decodes_data with one character changed just before the padding. A zlib
    // stream closes with a checksum, so the decoder has to run to the end of the stream to notice.
    QTest::newRow("zlib damaged") << QByteArray("eNpjZGBgYAJiZiBmYWBoYAXSbEDMDsQcQMzPwCAAAA1gAMx=")
                                  << true << TmxCompression::Zlib
                                  << QStringLiteral("zlib data is damaged or cut short");
    // The first 20 characters of the good zlib row: valid as far as it goes, but the stream stops
    // before its end.
    QTest::newRow("zlib cut short") << QByteArray("eNpjZGBgYAJiZiBmYWBo") << true
                                    << TmxCompression::Zlib
                                    << QStringLiteral("zlib data is damaged or cut short");
    // The gzip blob read as zlib: wrong header.
    QTest::newRow("gzip as zlib")
        << QByteArray("H4sIAAAAAAACA2NkYGBgAmJmIGZhYGhgBdJsQMwOxBxAzM/AIAAAfSTaBCQAAAA=") << true
        << TmxCompression::Zlib << QStringLiteral("zlib data is damaged or cut short");
    if (tmxCompressionAvailable(TmxCompression::Zstd))
        QTest::newRow("zstd cut short") << QByteArray("KLUv/QRo7QAAQkIGDNDnAAAAIR8t") << true
                                        << TmxCompression::Zstd
                                        << QStringLiteral("zstd data is damaged or cut short");
}

void TestTmxTileData::refuses()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, base64);
    QFETCH(TmxCompression, compression);
    QFETCH(QString, message);
    QVector<quint32> ids;
    QString error;
    // The expected messages spell out this 9, as a count of tiles and as 36 bytes, so changing it
    // means changing them too.
    const bool ok = base64 ? decodeTmxBase64(text, compression, 9, &ids, &error)
                           : decodeTmxCsv(text, 9, &ids, &error);
    QVERIFY(!ok);
    QCOMPARE(error, message);
}

// 10 GB of zeros compressed to about 10 MB: built from one flushed 1 MB
// segment repeated (a full flush makes every segment the same bytes). The
// decoder must stop one byte past the layer's 64 bytes.
void TestTmxTileData::hugeInflationStopsAtTheLayer()
{
    z_stream stream;
    // zlib reads the allocator fields in deflateInit; zeroed, they select its default allocators.
    std::memset(&stream, 0, sizeof stream);
    QVERIFY(deflateInit(&stream, Z_BEST_COMPRESSION) == Z_OK);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    // Makes a single deflate call and returns what it wrote. Output that does not fit the 64 KB
    // buffer would stay pending inside the stream, so the buffer must be larger than one
    // compressed segment.
    auto deflateSome = [&](const QByteArray &input, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        stream.avail_in = uInt(input.size());
        stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
        stream.avail_out = uInt(buffer.size());
        deflate(&stream, flush);
        return buffer.left(buffer.size() - int(stream.avail_out));
    };
    // Whether the zlib header comes out here or with the first segment, header + first keeps it in
    // front of the data.
    const QByteArray header = deflateSome(QByteArray(), Z_NO_FLUSH); // nothing yet
    const QByteArray first = deflateSome(zeros, Z_FULL_FLUSH);
    // The second segment is the one to repeat, because the first one may have the stream's header
    // in it.
    const QByteArray segment = deflateSome(zeros, Z_FULL_FLUSH);
    // The stream is not finished with Z_FINISH, so the blob has no final block or checksum. The
    // refusal expected below therefore has to come before the input runs out.
    deflateEnd(&stream);
    QVERIFY(!segment.isEmpty());
    QByteArray blob = header + first;
    const int segments = 10 * 1024; // 10 GB
    blob.reserve(blob.size() + qsizetype(segment.size()) * segments);
    // Starts at 1 because first already counts as a segment: 10240 segments of 1 MB make 10 GB.
    for (int i = 1; i < segments; ++i)
        blob += segment;
    // Confirms that the zeros really shrank: 16 MB over 10240 segments leaves about 1638 bytes for
    // each.
    QVERIFY(blob.size() < 16 * 1024 * 1024);

    QVector<quint32> ids;
    QString error;
    // 16 tiles of 4 bytes give the 64 bytes named in the message.
    QVERIFY(!decodeTmxBase64(blob.toBase64(), TmxCompression::Zlib, 16, &ids, &error));
    QCOMPARE(error, QStringLiteral("zlib data inflates to more than the 64 bytes of the layer's tiles"));
    // A refused payload must leave no partial ids behind.
    QVERIFY(ids.isEmpty());
}

void TestTmxTileData::roundTrip_data()
{
    QTest::addColumn<TmxCompression>("compression");
    QTest::addColumn<bool>("csv");
    QTest::newRow("csv") << TmxCompression::None << true;
    QTest::newRow("base64") << TmxCompression::None << false;
    QTest::newRow("zlib") << TmxCompression::Zlib << false;
    QTest::newRow("gzip") << TmxCompression::Gzip << false;
}

void TestTmxTileData::roundTrip()
{
    QFETCH(TmxCompression, compression);
    QFETCH(bool, csv);
    QVector<quint32> ids;
    // The unsigned product wraps modulo 2^32, which spreads the ids over the whole range, high
    // bits included: 0, 2654435761, 1013904226 and so on.
    for (int i = 0; i < 7 * 5; ++i)
        ids.append(quint32(i * 2654435761u));
    QVector<quint32> back;
    QString error;
    const bool ok = csv ? decodeTmxCsv(encodeTmxCsv(ids, 7), ids.size(), &back, &error)
                        : decodeTmxBase64(encodeTmxBase64(ids, compression), compression,
                                          ids.size(), &back, &error);
    QVERIFY2(ok, qPrintable(error));
    QCOMPARE(back, ids);
}

// Runs the slots without creating an application object. The moc include below is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestTmxTileData)
#include "tst_tmxtiledata.moc"
