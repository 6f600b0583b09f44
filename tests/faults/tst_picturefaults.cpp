// SPDX-License-Identifier: MIT
// Pictures and labels that used to exhaust memory, hang or be called
// damaged: label fonts far larger than the map, pictures converted where no
// worker thread can start, and PNG files of 16 bits a channel.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "canvas/bitmapfile.h"
#include <hexmap/canvas.h>
#include <hexmap/errors.h>
#include "control/maprendering.h"
#include "control/renderpathswitch.h"
#include <hexmap/thexmap.h>

#include <zlib.h>

#include <cstring>

#include "liveheap.h" // for HEXMAP_TEST_ASAN

using namespace HexMap;

namespace {

QByteArray BigEndian32(quint32 value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

QByteArray PngChunk(const char *type, const QByteArray &data)
{
    QByteArray typed = QByteArray(type) + data;
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()),
                                      uInt(typed.size())));
    return BigEndian32(quint32(data.size())) + typed + BigEndian32(crc);
}

// A valid RGB PNG of 16 bits a channel, every pixel the same, written
// without holding the picture in memory.
bool WriteFlatPng16(const QString &fileName, int width, int height)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray header = BigEndian32(quint32(width)) + BigEndian32(quint32(height));
    header += QByteArray("\x10\x02\x00\x00\x00", 5); // 16 bits, RGB, no interlace
    file.write(QByteArray("\x89PNG\r\n\x1A\n", 8));
    file.write(PngChunk("IHDR", header));

    z_stream stream{};
    if (deflateInit(&stream, 1) != Z_OK)
        return false;
    QByteArray row(1 + qsizetype(width) * 6, '\x5A');
    row[0] = 0; // no filter
    QByteArray compressed;
    QByteArray out(1 << 16, Qt::Uninitialized);
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = reinterpret_cast<Bytef *>(last ? nullptr : row.data());
        stream.avail_in = last ? 0 : uInt(row.size());
        int status = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(out.constData(), out.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0 || (last && status != Z_STREAM_END));
    }
    deflateEnd(&stream);
    file.write(PngChunk("IDAT", compressed));
    file.write(PngChunk("IEND", {}));
    return file.error() == QFileDevice::NoError;
}

QString RunChild(const QString &picture)
{
    QProcess child;
    // Every new thread asks for a 4 GiB stack, more than the 3 GB of address
    // space the process may use: none can be started.
    child.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("ulimit -s 4194304 && ulimit -v 3000000 && exec \"$0\" \"$1\""),
                 QStringLiteral(PICTURE_LOAD_CHILD_PATH), picture});
    if (!child.waitForFinished(20000)) {
        child.kill();
        child.waitForFinished();
        return QStringLiteral("no answer within 20 s");
    }
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
}

} // namespace

class TestPictureFaults : public QObject
{
    Q_OBJECT

private slots:
    void hugeLabelFontIsDrawnHexByHex_data();
    void hugeLabelFontIsDrawnHexByHex();
    void pictureLoadsWithoutWorkerThreads_data();
    void pictureLoadsWithoutWorkerThreads();
    void sixteenBitPngs_data();
    void sixteenBitPngs();

private:
    QTemporaryDir m_dir;
};

void TestPictureFaults::hugeLabelFontIsDrawnHexByHex_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("gridOn");
    QTest::newRow("2000 pt") << 2000 << true;
    QTest::newRow("5000 pt, grid off") << 5000 << false;
}

// Labels far larger than the map: what can show is clipped by the map, and
// the control's pixels are those of drawing it hex by hex.
void TestPictureFaults::hugeLabelFontIsDrawnHexByHex()
{
    QFETCH(int, points);
    QFETCH(bool, gridOn);
    const auto setUp = [&](THexMap &map) {
        map.SetHexColumns(8);
        map.SetHexRows(8);
        map.SetMapGridOn(gridOn);
        map.SetHexShowLabels(true);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(points);
        map.setFont(font);
    };
    THexMap control;
    setUp(control);
    THexMap byHex;
    TRenderPathSwitch::Set(byHex, TRenderPath::HexByHex);
    setUp(byHex);
    QCOMPARE(control.MapImage(), byHex.MapImage());
}

void TestPictureFaults::pictureLoadsWithoutWorkerThreads_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("answer");

    QVERIFY(m_dir.isValid());
    // Qt converts pictures of 16 bits a channel to the map's format on
    // worker threads once they have 131072 pixels or more.
    QImage deep(600, 400, QImage::Format_RGBX64);
    deep.fill(QColor(10, 200, 30));
    const QString deepFile = m_dir.filePath(QStringLiteral("deep.png"));
    QVERIFY(deep.save(deepFile, "png"));
    QTest::newRow("16 bits a channel") << deepFile << QStringLiteral("loaded 600 x 400");
    QImage grey(700, 300, QImage::Format_Grayscale16);
    grey.fill(QColor(90, 90, 90));
    const QString greyFile = m_dir.filePath(QStringLiteral("grey.png"));
    QVERIFY(grey.save(greyFile, "png"));
    QTest::newRow("grey, 16 bits") << greyFile << QStringLiteral("loaded 700 x 300");
}

// Before, the conversion waited for ever for threads that never started.
void TestPictureFaults::pictureLoadsWithoutWorkerThreads()
{
    QFETCH(QString, picture);
    QFETCH(QString, answer);
#ifdef HEXMAP_TEST_ASAN
    QSKIP("AddressSanitizer's shadow memory does not fit an address space limit");
#endif
    QCOMPARE(RunChild(picture), answer);
}

void TestPictureFaults::sixteenBitPngs_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("message"); // empty: loads

    QTest::newRow("300 x 300 loads") << 300 << QString();
    // 12000 x 12000 is within the limit on pixels (16384 x 16384), but at 8
    // bytes a pixel needs more than the 1 GiB a picture may decode into.
    QTest::newRow("12000 x 12000 is too large")
        << 12000 << QStringLiteral("Map of 12000 x 12000 pixels is too large");
}

// Before, the large one was refused as "Bitmap image is not valid".
void TestPictureFaults::sixteenBitPngs()
{
    QFETCH(int, side);
    QFETCH(QString, message);
    QVERIFY(m_dir.isValid());
    const QString file = m_dir.filePath(QStringLiteral("flat%1.png").arg(side));
    QVERIFY(WriteFlatPng16(file, side, side));
    try {
        const QImage picture = ReadPictureFile(file);
        QVERIFY2(message.isEmpty(), "loaded");
        QCOMPARE(picture.size(), QSize(side, side));
        QCOMPARE(QColor(picture.pixel(side / 2, side / 2)), QColor(0x5A, 0x5A, 0x5A));
    } catch (const EHexMapError &error) {
        QCOMPARE(error.Message(), message);
    }
}

QTEST_MAIN(TestPictureFaults)
#include "tst_picturefaults.moc"
