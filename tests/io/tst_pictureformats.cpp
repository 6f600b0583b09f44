// SPDX-License-Identifier: MIT
// Background pictures in PNG and JPEG besides Windows bitmaps, told apart by
// their content.

#include <QtTest>

#include <QBuffer>
#include <QTemporaryDir>

#include "canvas/bitmapfile.h"
#include "hexmap/errors.h"
#include "hexmap/thexmap.h"

using namespace HexMap;

namespace {

// A picture with a different colour in every pixel, so a wrong decoder or a
// mix-up of rows shows.
QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return image;
}

QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, 100))
        qFatal("cannot encode %s", format);
    return data;
}

// Largest difference of any channel between two pictures of one size.
int MaxChannelDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

} // namespace

class TestPictureFormats : public QObject
{
    Q_OBJECT

private slots:
    void readsByContent_data();
    void readsByContent();
    void rejects_data();
    void rejects();
    void transparentPngIsWhite();
    void pngBackgroundPicture();

private:
    QTemporaryDir m_dir;
};

void TestPictureFormats::readsByContent_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("tolerance");

    QTest::newRow("png") << QByteArray("png") << QStringLiteral("a.png") << 0;
    QTest::newRow("jpeg") << QByteArray("jpeg") << QStringLiteral("a.jpg") << 24;
    QTest::newRow("bmp") << QByteArray("bmp") << QStringLiteral("a.bmp") << 0;
    // The name says nothing: each is read as what it holds.
    QTest::newRow("png named .bmp") << QByteArray("png") << QStringLiteral("b.bmp") << 0;
    QTest::newRow("bmp named .png") << QByteArray("bmp") << QStringLiteral("b.png") << 0;
    QTest::newRow("jpeg named .bmp") << QByteArray("jpeg") << QStringLiteral("c.bmp") << 24;
    QTest::newRow("png without a suffix") << QByteArray("png") << QStringLiteral("picture") << 0;
}

void TestPictureFormats::readsByContent()
{
    QFETCH(QByteArray, format);
    QFETCH(QString, fileName);
    QFETCH(int, tolerance);

    const QImage original = Gradient(120, 90);
    const QString path = m_dir.filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Encoded(original, format.constData()));
    file.close();

    const QImage read = ReadPictureFile(path);
    QCOMPARE(read.size(), original.size());
    QVERIFY(MaxChannelDifference(read, original) <= tolerance);
}

void TestPictureFormats::rejects_data()
{
    QTest::addColumn<QByteArray>("data");

    const QImage picture = Gradient(64, 48);
    const QByteArray png = Encoded(picture, "png");
    const QByteArray jpeg = Encoded(picture, "jpeg");
    QTest::newRow("text") << QByteArray("not a picture at all\n");
    QTest::newRow("empty") << QByteArray();
    // Qt reads GIF (this is 2 x 2 white pixels), but a map picture is a
    // bitmap, PNG or JPEG.
    const QByteArray gif = QByteArray::fromHex(
        "47494638396102000200f00000ffffff00000021f90400000000002c000000000200020000020284"
        "51003b");
    QVERIFY(!QImage::fromData(gif).isNull());
    QTest::newRow("gif") << gif;
    QTest::newRow("png cut in half") << png.left(png.size() / 2);
    // The JPEG decoder would fill the missing part with grey.
    QTest::newRow("jpeg cut in half") << jpeg.left(jpeg.size() / 2);
    QTest::newRow("jpeg without its last two bytes") << jpeg.left(jpeg.size() - 2);
    QTest::newRow("png signature only") << png.left(8);
    QTest::newRow("jpeg signature only") << jpeg.left(3);
}

void TestPictureFormats::rejects()
{
    QFETCH(QByteArray, data);
    try {
        DecodePicture(data);
        QFAIL("decoded");
    } catch (const EInvalidGraphic &error) {
        QCOMPARE(error.Message(), QStringLiteral("Bitmap image is not valid"));
    }
}

void TestPictureFormats::transparentPngIsWhite()
{
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 0, 0, 0)); // transparent black
    picture.setPixel(5, 5, qRgba(255, 0, 0, 255));
    const QImage read = DecodePicture(Encoded(picture, "png"));
    QCOMPARE(read.pixel(0, 0) | 0xFF000000u, qRgb(255, 255, 255));
    QCOMPARE(read.pixel(5, 5) | 0xFF000000u, qRgb(255, 0, 0));
}

void TestPictureFormats::pngBackgroundPicture()
{
    // 640 x 480 with R = 30 fits 14 columns (640 / 45) and 9 rows (480 / 52).
    const QString path = m_dir.filePath(QStringLiteral("terrain.png"));
    QVERIFY(Gradient(640, 480).save(path, "png"));
    THexMap map;
    map.SetMapImageName(path);
    map.SetNoMapImage(false);
    QCOMPARE(map.MapImage().size(), QSize(640, 480));
    QCOMPARE(map.HexColumns(), 14);
    QCOMPARE(map.HexRows(), 9);
    // Away from the outlines the picture shows through unchanged: (30, 26)
    // is the centre of hex (1, 1).
    QCOMPARE(map.MapImage().pixel(30, 26) | 0xFF000000u, qRgb(30, 26, 56));
}

QTEST_MAIN(TestPictureFormats)
#include "tst_pictureformats.moc"
