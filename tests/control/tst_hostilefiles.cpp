// SPDX-License-Identifier: MIT
// Picture files from anywhere: every valid layout loads with the right
// pixels, and every broken or foreign file either loads with defined pixels
// or raises the documented error, leaving the control as failure handling
// says.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <malloc.h>

#include "canvas/bitmapfile.h"
#include <hexmap/canvas.h>
#include <hexmap/errors.h>
#include <hexmap/thexmap.h>

#include "bitmapbuilder.h"
#include "errormessage.h"

using namespace HexMap;
using HexMapTest::MessageOf;
using namespace HexMapTest;

Q_DECLARE_METATYPE(HexMapTest::BitmapLayout)

namespace {

const QString kInvalid = QStringLiteral("Bitmap image is not valid");

QByteArray Valid24()
{
    return BuildBitmap({5, 4, 24, Compression::None, false, false});
}

QByteArray With(QByteArray data, int offset, std::int32_t value)
{
    PutI32(data, offset, value);
    return data;
}

QByteArray Encoded(const char *format)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        qFatal("no %s writer", format);
    return data;
}

std::uint32_t Crc32(const QByteArray &bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc ^= std::uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG whose header (with a correct checksum) gives another size.
QByteArray PngClaiming(std::uint32_t width, std::uint32_t height)
{
    QByteArray data = Encoded("PNG");
    // Signature (8), then the IHDR chunk: length (4), "IHDR", width, height.
    qToBigEndian(width, data.data() + 16);
    qToBigEndian(height, data.data() + 20);
    qToBigEndian(Crc32(data.mid(12, 4 + 13)), data.data() + 12 + 4 + 13);
    return data;
}

// An 8-bit bitmap whose two-colour palette is indexed up to 255.
QByteArray PaletteIndexOutOfRange()
{
    QByteArray data = BuildBitmap({16, 2, 8, Compression::None, false, false});
    // Keep the file layout, but declare only two palette entries.
    PutI32(data, Offset::ColorsUsed, 2);
    return data;
}

} // namespace

class HostileFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void validLayoutsLoad_data();
    void validLayoutsLoad();
    void hostileFiles_data();
    void hostileFiles();
    void skippedRunLengthPixelsAreDefined();
    void outOfRangePixelsGiveDefinedColours();
    void oversizedHeaderIsRefusedBeforeDecoding();
    void largestPictureLoads();
    void failedFirstLoadLeavesAnEmptyPicture();
    void failedNewNameKeepsTheLastRendering();

private:
    QString Write(const QString &name, const QByteArray &data);
    QTemporaryDir m_dir;
};

void HostileFilesTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Fresh heap memory is filled with a pattern, so a pixel that nobody
    // wrote shows up as a wrong colour rather than as a lucky zero.
    mallopt(M_PERTURB, 0x5A);
}

QString HostileFilesTest::Write(const QString &name, const QByteArray &data)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void HostileFilesTest::validLayoutsLoad_data()
{
    QTest::addColumn<BitmapLayout>("layout");
    for (int bpp : {1, 4, 8, 24, 32}) {
        QTest::addRow("%d bpp", bpp) << BitmapLayout{7, 5, bpp, Compression::None, false, false};
        QTest::addRow("%d bpp top-down", bpp) << BitmapLayout{7, 5, bpp, Compression::None, true, false};
        QTest::addRow("%d bpp OS/2 header", bpp) << BitmapLayout{7, 5, bpp, Compression::None, false, true};
    }
    QTest::newRow("RLE8") << BitmapLayout{300, 5, 8, Compression::Rle8, false, false};
    QTest::newRow("RLE4") << BitmapLayout{9, 5, 4, Compression::Rle4, false, false};
    QTest::newRow("one pixel") << BitmapLayout{1, 1, 24, Compression::None, false, false};
}

void HostileFilesTest::validLayoutsLoad()
{
    QFETCH(BitmapLayout, layout);
    const QString path = Write(QStringLiteral("valid.bmp"), BuildBitmap(layout));
    const QImage image = ReadPictureFile(path);
    QCOMPARE(image.size(), QSize(layout.Width, layout.Height));
    for (int y = 0; y < layout.Height; ++y)
        for (int x = 0; x < layout.Width; ++x)
            QCOMPARE(image.pixel(x, y) | 0xFF000000u, PatternColor(layout, x, y) | 0xFF000000u);
}

void HostileFilesTest::hostileFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("isDirectory");
    QTest::addColumn<QString>("message"); // empty: loads

    const QByteArray valid = Valid24();
    QTest::newRow("missing file") << "missing.bmp" << QByteArray() << false << "Cannot open file %1";
    QTest::newRow("directory") << "folder.bmp" << QByteArray() << true << "Cannot open file %1";
    QTest::newRow("device") << "/dev/zero" << QByteArray() << false << "Cannot open file %1";
    QTest::newRow("file larger than any bitmap") << "vast.bmp" << QByteArray("BM") << false << kInvalid;
    QTest::newRow("empty file") << "empty.bmp" << QByteArray("") << false << kInvalid;
    QTest::newRow("30 bytes") << "short.bmp" << valid.left(30) << false << kInvalid;
    QTest::newRow("pixel data cut short") << "cut.bmp" << valid.left(valid.size() - 3) << false << kInvalid;
    QTest::newRow("width 0") << "w0.bmp" << With(valid, Offset::Width, 0) << false << kInvalid;
    QTest::newRow("height 0") << "h0.bmp" << With(valid, Offset::Height, 0) << false << kInvalid;
    QTest::newRow("width negative") << "wneg.bmp" << With(valid, Offset::Width, -5) << false << kInvalid;
    QTest::newRow("height negative (top-down)") << "hneg.bmp" << With(valid, Offset::Height, -4) << false << QString();
    QTest::newRow("height most negative") << "hmin.bmp" << With(valid, Offset::Height, INT32_MIN) << false << kInvalid;
    QTest::newRow("width huge") << "whuge.bmp" << With(valid, Offset::Width, 100000) << false << kInvalid;
    QTest::newRow("height huge") << "hhuge.bmp" << With(valid, Offset::Height, INT32_MAX) << false << kInvalid;
    QTest::newRow("huge run-length header") << "rlehuge.bmp"
        << With(With(BuildSkippingRle8(4, 4, qRgb(0, 0, 0)), Offset::Width, 40000), Offset::Height, 40000)
        << false << "Map of 40000 x 40000 pixels is too large";
    QTest::newRow("one side over the limit") << "rlewide.bmp"
        << With(BuildSkippingRle8(4, 1, qRgb(0, 0, 0)), Offset::Width, TBitmap::MaxSide + 1)
        << false << QStringLiteral("Map of %1 x 1 pixels is too large").arg(TBitmap::MaxSide + 1);
    QTest::newRow("bits per pixel 7") << "bpp7.bmp" << [&] { QByteArray d = valid; PutU16(d, Offset::BitsPerPixel, 7); return d; }() << false << kInvalid;
    QTest::newRow("unknown compression") << "comp9.bmp" << With(valid, Offset::Compression, 9) << false << kInvalid;
    QTest::newRow("pixel offset past the end") << "offset.bmp" << With(valid, Offset::PixelData, 1 << 30) << false << kInvalid;
    QTest::newRow("palette index out of range") << "palette.bmp" << PaletteIndexOutOfRange() << false << QString();
    QTest::newRow("RLE run past the row") << "rlerun.bmp" << BuildRle8RunPastRow(10, 3) << false << QString();
    QTest::newRow("text file") << "text.bmp" << QByteArray("[Options]\nImageName=a.bmp\n") << false << kInvalid;
    QTest::newRow("text starting BM") << "bmtext.bmp" << QByteArray("BM this is not a bitmap at all, only words.") << false << kInvalid;
    // Pictures are told apart by their content, not their name.
    QTest::newRow("PNG named .bmp") << "png.bmp" << Encoded("PNG") << false << QString();
    QTest::newRow("JPEG named .bmp") << "jpeg.bmp" << Encoded("JPEG") << false << QString();
    QTest::newRow("PNG claiming 40000 x 40000") << "pnghuge.bmp" << PngClaiming(40000, 40000)
        << false << "Map of 40000 x 40000 pixels is too large";
}

void HostileFilesTest::hostileFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, isDirectory);
    QFETCH(QString, message);

    QString path = QDir(m_dir.path()).absoluteFilePath(name);
    if (path.startsWith(m_dir.path())) {
        QFile::remove(path);
        if (isDirectory)
            QVERIFY(QDir(m_dir.path()).mkpath(name));
        else if (!content.isNull())
            path = Write(name, content);
    }
    if (name == QLatin1String("vast.bmp")) {
        // Sparse: larger than the largest bitmap, yet nothing to write.
        QFile vast(path);
        QVERIFY(vast.resize(4 * TBitmap::MaxPixels + 8LL * 1024 * 1024));
    }
    message = message.contains(QLatin1String("%1")) ? message.arg(path) : message;

    // The bare reader.
    QImage image;
    QCOMPARE(MessageOf([&] { image = ReadPictureFile(path); }), message);
    if (message.isEmpty()) {
        QVERIFY(!image.isNull());
        // Every pixel is defined: all of them decode the same on a second
        // read into differently filled memory.
        mallopt(M_PERTURB, 0xA5);
        const QImage again = ReadPictureFile(path);
        mallopt(M_PERTURB, 0x5A);
        QCOMPARE(again.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));
    }

    // The control in picture mode: on failure the value is stored, nothing
    // is rendered and the last rendering stays on show.
    THexMap map;
    const QImage before = map.MapImage();
    map.SetMapImageName(path);
    QCOMPARE(MessageOf([&] { map.SetNoMapImage(false); }), message);
    QCOMPARE(map.NoMapImage(), false);
    QCOMPARE(map.MapImageName(), path);
    if (message.isEmpty()) {
        QCOMPARE(map.MapImage().size(), image.size());
        QCOMPARE(map.size(), image.size());
    } else {
        QCOMPARE(map.MapImage(), before);
        QCOMPARE(map.size(), before.size());
    }
}

void HostileFilesTest::skippedRunLengthPixelsAreDefined()
{
    const QRgb first = qRgb(12, 34, 56);
    const QString path = Write(QStringLiteral("skip.bmp"), BuildSkippingRle8(64, 64, first));
    const QImage image = ReadPictureFile(path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(64, 64));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), first);

    // ... and so on the screen, with nothing drawn over the picture.
    THexMap map;
    map.SetMapGridOn(false);
    map.SetMapImageName(path);
    map.SetNoMapImage(false);
    const QImage shown = map.MapImage();
    QCOMPARE(shown.size(), QSize(64, 64));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            QCOMPARE(shown.pixel(x, y), first);
}

void HostileFilesTest::outOfRangePixelsGiveDefinedColours()
{
    const BitmapLayout indexed{16, 2, 8, Compression::None, false, false};
    // Indices past a two-entry palette show black.
    const QImage palette = DecodePicture(PaletteIndexOutOfRange()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(palette.pixel(0, 0), PatternColor(indexed, 0, 0));
    QCOMPARE(palette.pixel(1, 0), PatternColor(indexed, 1, 0));
    QCOMPARE(palette.pixel(2, 0), qRgb(0, 0, 0));
    QCOMPARE(palette.pixel(15, 1), qRgb(0, 0, 0));

    // A run longer than its row stops at the row's end; the rows it would
    // have run into keep the first palette colour.
    const QImage run = DecodePicture(BuildRle8RunPastRow(10, 3)).convertToFormat(QImage::Format_RGB32);
    const QRgb first = PatternColor(indexed, 0, 0);
    const QRgb seventh = PatternColor(indexed, 7, 0);
    for (int x = 0; x < 10; ++x) {
        QCOMPARE(run.pixel(x, 2), seventh); // the bottom row, stored first
        QCOMPARE(run.pixel(x, 1), first);
        QCOMPARE(run.pixel(x, 0), first);
    }
}

void HostileFilesTest::oversizedHeaderIsRefusedBeforeDecoding()
{
    // 30000 x 30000 is within the side limit but not the area limit; a
    // decoder that went ahead would first allocate 900 MB.
    QByteArray data = BuildSkippingRle8(4, 4, qRgb(0, 0, 0));
    PutI32(data, Offset::Width, 30000);
    PutI32(data, Offset::Height, -30000);
    QCOMPARE(MessageOf([&] { DecodePicture(data); }),
             QStringLiteral("Map of 30000 x 30000 pixels is too large"));
}

void HostileFilesTest::largestPictureLoads()
{
    // The largest picture a bitmap holds, stored in a few bytes.
    const int side = 16384;
    QVERIFY(qint64(side) * side <= TBitmap::MaxPixels);
    const QRgb first = qRgb(200, 100, 50);
    const QString path = Write(QStringLiteral("largest.bmp"), BuildSkippingRle8(side, side, first));
    TBitmap bitmap;
    bitmap.LoadFromFile(path);
    QCOMPARE(bitmap.Width(), side);
    QCOMPARE(bitmap.Height(), side);
    const QImage &image = bitmap.Image();
    QCOMPARE(image.pixel(0, 0), first);
    QCOMPARE(image.pixel(side - 1, side - 1), first);
    QCOMPARE(image.pixel(side / 2, side / 3), first);

    // Uncompressed, it decodes to 256 MB of palette indices: twice what the
    // decoder allows one image unless told otherwise.
    QByteArray data = BuildBitmap({1, 1, 8, Compression::None, false, false});
    const int pixelOffset = 54 + 256 * 4;
    data.truncate(pixelOffset);
    PutI32(data, Offset::Width, side);
    PutI32(data, Offset::Height, side);
    data.append(QByteArray(qsizetype(side) * side, char(3)));
    const QImage decoded = DecodePicture(data);
    QCOMPARE(decoded.size(), QSize(side, side));
    QCOMPARE(decoded.pixel(side - 1, 0), PatternColor({1, 1, 8, Compression::None, false, false}, 3, 0));
}

void HostileFilesTest::failedFirstLoadLeavesAnEmptyPicture()
{
    THexMap map;
    map.SetMapImageName(m_dir.filePath(QStringLiteral("nothing-here.bmp")));
    QVERIFY(!MessageOf([&] { map.SetNoMapImage(false); }).isEmpty());
    // The next render in picture mode works from the empty picture.
    map.SetHexColor(clRed);
    QCOMPARE(map.HexColumns(), 0);
    QCOMPARE(map.HexRows(), 0);
    QCOMPARE(map.size(), QSize(0, 0));
    QCOMPARE(map.MapImage().size(), QSize(0, 0));
    // ... and a good picture afterwards renders again.
    const BitmapLayout layout{90, 104, 24, Compression::None, false, false};
    map.SetMapImageName(Write(QStringLiteral("good.bmp"), BuildBitmap(layout)));
    QCOMPARE(map.size(), QSize(90, 104));
    QCOMPARE(map.HexColumns(), 2);
    QCOMPARE(map.HexRows(), 2);
}

void HostileFilesTest::failedNewNameKeepsTheLastRendering()
{
    const BitmapLayout layout{90, 104, 24, Compression::None, false, false};
    const QString good = Write(QStringLiteral("good.bmp"), BuildBitmap(layout));
    const QString broken = Write(QStringLiteral("broken.bmp"), BuildBitmap(layout).left(100));
    THexMap map;
    map.SetMapImageName(good);
    map.SetNoMapImage(false);
    const QImage shown = map.MapImage();
    QCOMPARE(MessageOf([&] { map.SetMapImageName(broken); }), kInvalid);
    QCOMPARE(map.MapImageName(), broken);
    QCOMPARE(map.MapImage(), shown);
    QCOMPARE(map.size(), QSize(90, 104));
    // The old picture is still loaded: a render shows it again.
    map.SetHexShowLabels(true);
    QCOMPARE(map.size(), QSize(90, 104));
}

QTEST_MAIN(HostileFilesTest)
#include "tst_hostilefiles.moc"
