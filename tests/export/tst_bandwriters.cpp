// SPDX-License-Identifier: MIT
// The streamed writers read back: PNG deflated and written a band at a time
// holds the same pixels as the picture it came from for Qt's decoder and
// libspng's, BMP for Qt's, with their dpi; the band pipeline hands bands
// over in order and can be stopped.

#include <QtTest>

#include <QBuffer>

#include <atomic>
#include <cstring>

#include "../../hexmap/src/export/bandpipeline.h"
#include "../../hexmap/src/export/bmpbandwriter.h"
#include "../../hexmap/src/export/pngbandcompressor.h"
#include "../../hexmap/src/export/pngbandwriter.h"
#include "spngreader.h"

using namespace HexMap;

namespace {

// A picture no two neighbouring pixels of which agree, so a row out of
// place or a channel swapped shows.
QImage testPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 13) % 256, (x * y) % 256));
    return image;
}

// A picture whose rows come back every few rows, shifted, as a map's do:
// the rows at the top of a band repeat rows of the band above.
QImage repeatingPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const qint64 u = x + (y % 5) * 3;
            image.setPixel(x, y, qRgb(int((u * 7) % 256), int((u * u) % 251), int((u / 3) % 256)));
        }
    return image;
}

// picture written as the export writes it, a band of bandRows rows at a
// time, each primed with the tail of the one above.
QByteArray pngInBands(const QImage &picture, int bandRows, qreal dpi = 96)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PngBandWriter writer;
    PngBandCompressor compressor;
    if (!writer.begin(buffer, picture.size(), dpi))
        return QByteArray();
    QByteArray above;
    for (int top = 0; top < picture.height(); top += bandRows) {
        const int rows = std::min(bandRows, picture.height() - top);
        const QImage band = picture.copy(0, top, picture.width(), rows);
        const CompressedBand compressed = compressor.compress(band, above, top + rows == picture.height());
        if (!writer.writeBand(compressed, rows))
            return QByteArray();
        above = pngRowsTail(band);
    }
    return writer.finish() ? buffer.data() : QByteArray();
}

QByteArray bgrRows(const QImage &image, int top, int rows, bool lastFirst)
{
    const qint64 stride = BmpBandWriter::rowStride(image.width());
    QByteArray bytes(stride * rows, '\0');
    for (int i = 0; i < rows; ++i) {
        const int y = top + i;
        char *out = bytes.data() + stride * (lastFirst ? rows - 1 - i : i);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            *out++ = char(qBlue(pixel));
            *out++ = char(qGreen(pixel));
            *out++ = char(qRed(pixel));
        }
    }
    return bytes;
}

// Takes writes only, as a pipe does: no seeking.
class PipeDevice : public QIODevice
{
public:
    PipeDevice() { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    QByteArray data;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *bytes, qint64 length) override
    {
        data.append(bytes, length);
        return length;
    }
};

// Refuses every write after the first limit bytes, as a full disk does.
class FullDevice : public PipeDevice
{
public:
    explicit FullDevice(qint64 limit) : m_limit(limit) {}

protected:
    qint64 writeData(const char *bytes, qint64 length) override
    {
        if (data.size() + length > m_limit) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return PipeDevice::writeData(bytes, length);
    }

private:
    qint64 m_limit;
};

} // namespace

class TestBandWriters : public QObject
{
    Q_OBJECT

private slots:
    void png_data();
    void png();
    void pngPrimesEachBand();
    void pngOnAFullDevice();
    void bmp_data();
    void bmp();
    void bmpBeyondFourGigabytes();
    void pipelineKeepsBandOrder();
    void plans_data();
    void plans();
    void pipelineStops();
};

void TestBandWriters::png_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bandRows");
    QTest::addColumn<qreal>("dpi");
    QTest::newRow("one band") << QSize(37, 20) << 20 << 96.0;
    QTest::newRow("bands of 7, a short last one") << QSize(101, 50) << 7 << 300.0;
    QTest::newRow("one row a band, narrower than the window") << QSize(3, 5) << 1 << 72.0;
    QTest::newRow("one pixel") << QSize(1, 1) << 1 << 600.0;
    QTest::newRow("one row") << QSize(20000, 1) << 16 << 96.0;
    // A row of 210,001 bytes: the window holds the end of one row.
    QTest::newRow("rows wider than the window") << QSize(70000, 4) << 1 << 96.0;
    // The window reaches about 217 rows back, into the band above's top.
    QTest::newRow("the window spans many rows") << QSize(50, 700) << 240 << 96.0;
}

void TestBandWriters::png()
{
    QFETCH(QSize, size);
    QFETCH(int, bandRows);
    QFETCH(qreal, dpi);
    for (const QImage &picture : {testPicture(size.width(), size.height()),
                                  repeatingPicture(size.width(), size.height())}) {
        const QByteArray file = pngInBands(picture, bandRows, dpi);
        QVERIFY(!file.isEmpty());

        QImage read;
        QVERIFY(read.loadFromData(file, "png"));
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), picture);
        // pHYs in pixels per metre, rounded.
        QCOMPARE(read.dotsPerMeterX(), qRound(dpi / 0.0254));
        QCOMPARE(read.dotsPerMeterY(), qRound(dpi / 0.0254));
        QString error;
        QCOMPARE(readPngWithSpng(file, &error), picture);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
}

void TestBandWriters::pngPrimesEachBand()
{
    // Rows that all repeat the first: primed with the rows above, a band of
    // one row costs a few bytes, where on its own it would cost the row.
    const QImage row = testPicture(400, 1);
    QImage picture(400, 64, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(picture.scanLine(y), row.constScanLine(0), size_t(row.bytesPerLine()));
    const QByteArray oneBand = pngInBands(picture, 64);
    const QByteArray rowBands = pngInBands(picture, 1);
    QCOMPARE(readPngWithSpng(rowBands), picture);
    // Each band adds at most a chunk's 12 bytes and a few of deflate's own.
    QVERIFY2(rowBands.size() < oneBand.size() + 63 * 24,
             qPrintable(QStringLiteral("%1 bytes in bands of a row, %2 in one band")
                            .arg(rowBands.size()).arg(oneBand.size())));
}

void TestBandWriters::pngOnAFullDevice()
{
    const QImage picture = testPicture(200, 200);
    FullDevice device(100);
    PngBandWriter writer;
    PngBandCompressor compressor;
    bool ok = writer.begin(device, picture.size(), 96);
    ok = ok && writer.writeBand(compressor.compress(picture, QByteArray(), true), 200);
    ok = ok && writer.finish();
    QVERIFY(!ok);
    QVERIFY(writer.outputFailed());
    QVERIFY2(writer.errorString().contains(QLatin1String("No space left on device")),
             qPrintable(writer.errorString()));

    // Rows missing at the end are noticed too.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PngBandWriter shortOne;
    QVERIFY(shortOne.begin(buffer, picture.size(), 96));
    QVERIFY(shortOne.writeBand(compressor.compress(picture.copy(0, 0, 200, 199), QByteArray(), false), 199));
    QVERIFY(!shortOne.finish());
    QCOMPARE(shortOne.errorString(), QStringLiteral("the PNG got 199 of its 200 rows"));
}

void TestBandWriters::bmp_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bandRows");
    QTest::addColumn<bool>("pipe");
    // Widths 1, 2, 3 and 4 pixels need 1, 2, 3 and 0 bytes of padding.
    QTest::newRow("seekable, padded rows") << QSize(5, 17) << 4 << false;
    QTest::newRow("seekable, unpadded") << QSize(4, 9) << 9 << false;
    QTest::newRow("seekable, one row a band") << QSize(6, 3) << 1 << false;
    QTest::newRow("pipe, top-down") << QSize(7, 12) << 5 << true;
}

void TestBandWriters::bmp()
{
    QFETCH(QSize, size);
    QFETCH(int, bandRows);
    QFETCH(bool, pipe);
    const QImage picture = testPicture(size.width(), size.height());

    QBuffer buffer;
    PipeDevice pipeDevice;
    buffer.open(QIODevice::WriteOnly);
    QIODevice &device = pipe ? static_cast<QIODevice &>(pipeDevice) : buffer;
    BmpBandWriter writer;
    QVERIFY(writer.begin(device, size, 254));
    QCOMPARE(writer.bottomUp(), !pipe);
    for (int top = 0; top < size.height(); top += bandRows) {
        const int rows = std::min(bandRows, size.height() - top);
        QVERIFY2(writer.writeRows(bgrRows(picture, top, rows, writer.bottomUp()).constData(), top, rows),
                 qPrintable(writer.errorString()));
    }
    QVERIFY(writer.finish());

    const QByteArray file = pipe ? pipeDevice.data : buffer.data();
    QCOMPARE(file.size(), BmpBandWriter::headerBytes + BmpBandWriter::rowStride(size.width()) * size.height());
    // The height's sign tells how the rows are stored.
    const qint32 height = qFromLittleEndian<qint32>(file.constData() + 22);
    QCOMPARE(height, pipe ? -size.height() : size.height());
    QImage read;
    QVERIFY(read.loadFromData(file, "bmp"));
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32), picture);
    QCOMPARE(read.dotsPerMeterX(), 10000);
}

void TestBandWriters::bmpBeyondFourGigabytes()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BmpBandWriter writer;
    QVERIFY(!writer.begin(buffer, QSize(40000, 40000), 96));
    QCOMPARE(writer.errorString(),
             QStringLiteral("a bitmap of 40000 x 40000 pixels is beyond the format's 4 GB; use PNG"));
    QCOMPARE(buffer.size(), 0);
}

void TestBandWriters::pipelineKeepsBandOrder()
{
    // Bands rendered out of order on four threads (later bands finish
    // first) still reach the writer top to bottom, each with its rows.
    BandPlan plan = planBands(10, 1000, 4, 10 * 4 * 16);
    QCOMPARE(plan.bandRows, 16);
    QCOMPARE(plan.bandCount(), 63);
    QCOMPARE(plan.bandsAtOnce, 6);
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    QVector<int> tops;
    int rowsSeen = 0;
    const bool complete = runBands(
        plan,
        [&](int, int top, int rows) {
            const int now = ++running;
            int most = mostAtOnce;
            while (now > most && !mostAtOnce.compare_exchange_weak(most, now)) {
            }
            QThread::usleep(top % 3 == 0 ? 3000 : 200);
            --running;
            return QByteArray::number(top) + ',' + QByteArray::number(rows);
        },
        [&](const QByteArray &bytes, int top, int rows) {
            if (bytes != QByteArray::number(top) + ',' + QByteArray::number(rows))
                return false;
            tops.append(top);
            rowsSeen += rows;
            return true;
        });
    QVERIFY(complete);
    QCOMPARE(tops.size(), 63);
    for (int i = 0; i < tops.size(); ++i)
        QCOMPARE(tops[i], i * 16);
    QCOMPARE(rowsSeen, 1000);
    // Four workers; the writer's thread only waits.
    QVERIFY(mostAtOnce <= 4);
    QVERIFY(mostAtOnce >= 2);
}

void TestBandWriters::plans_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("bandRows");
    QTest::addColumn<int>("bandsAtOnce");
    QTest::addColumn<int>("workers");
    // Bands of about 6 MB would be 1572 rows of 4000 bytes: at most 1024.
    QTest::newRow("tall picture") << 1000 << 100000 << 4 << 1024 << 6 << 4;
    // Four bands for each of 8 workers: 2000 / 32 = 62 rows a band.
    QTest::newRow("short picture, a few bands a worker") << 1000 << 2000 << 8 << 62 << 10 << 8;
    QTest::newRow("tiny picture, one band") << 10 << 5 << 8 << 5 << 1 << 1;
    // Rows of 64 MB: a row a band and one band at a time.
    QTest::newRow("widest rows") << (1 << 24) << 100 << 8 << 1 << 1 << 1;
    // Rows of 2 MB: 3 rows a band (6 MB), 8 bands' budget of 48 MB.
    QTest::newRow("wide rows") << (1 << 19) << 1000 << 8 << 3 << 8 << 8;
}

void TestBandWriters::plans()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, threads);
    QFETCH(int, bandRows);
    QFETCH(int, bandsAtOnce);
    QFETCH(int, workers);
    const BandPlan plan = planBands(width, height, threads);
    QCOMPARE(plan.bandRows, bandRows);
    QCOMPARE(plan.bandsAtOnce, bandsAtOnce);
    QCOMPARE(plan.workers, workers);
    QVERIFY(qint64(plan.bandRows) * plan.bandCount() >= height);
    // The bands are cut the same way for any number of threads, so a PNG
    // deflated band by band has the same bytes.
    for (const int otherThreads : {0, 1, 2, 3, 8, 64})
        QCOMPARE(planBands(width, height, otherThreads).bandRows, bandRows);
}

void TestBandWriters::pipelineStops()
{
    const BandPlan plan = planBands(10, 1000, 2, 10 * 4 * 16);
    std::atomic<int> rendered{0};
    int consumed = 0;
    const bool complete = runBands(
        plan,
        [&](int, int, int) {
            ++rendered;
            return QByteArray("x");
        },
        [&](const QByteArray &, int, int) { return ++consumed < 3; });
    QVERIFY(!complete);
    QCOMPARE(consumed, 3);
    // Only the bands already in flight were drawn after the stop.
    QVERIFY(rendered <= 3 + plan.bandsAtOnce);
}

QTEST_GUILESS_MAIN(TestBandWriters)
#include "tst_bandwriters.moc"
