// SPDX-License-Identifier: MIT
// Writes the fuzzers' seed corpora: small valid bitmaps in every layout the
// reader knows, and a few settings files.
//
//   make-fuzz-seeds BITMAP_DIR INI_DIR

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

#include "bitmapbuilder.h"

using namespace HexMapTest;

namespace {

// Turns a fixed list of pictures and settings texts into files in two folders, building each one
// in memory and passing it to one shared write helper. The helper replaces a file of the same
// name, counts a short write as a failure and names the file on stderr. Each writer collects the
// results in one flag, and main turns the flags into the exit code.
bool Put(const QString &dir, const QString &name, const QByteArray &data)
{
    QFile file(QDir(dir).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

bool WriteBitmaps(const QString &dir)
{
    // The &= operator doesn't short-circuit, so a failed file clears the flag but the later ones
    // are still written.
    bool ok = true;
    // Bitmap rows are padded to 4 bytes, so the sizes matter: a row 5 pixels wide takes 15 bytes
    // at 24 bits and is stored as 16, while at 32 bits its 20 bytes need no padding.
    for (int bpp : {1, 4, 8, 24, 32}) {
        ok &= Put(dir, QStringLiteral("plain-%1.bmp").arg(bpp),
                  BuildBitmap({5, 3, bpp, Compression::None, false, false}));
        ok &= Put(dir, QStringLiteral("topdown-%1.bmp").arg(bpp),
                  BuildBitmap({6, 2, bpp, Compression::None, true, false}));
        ok &= Put(dir, QStringLiteral("os2-%1.bmp").arg(bpp),
                  BuildBitmap({3, 4, bpp, Compression::None, false, true}));
    }
    ok &= Put(dir, QStringLiteral("rle8.bmp"), BuildBitmap({9, 4, 8, Compression::Rle8, false, false}));
    // An RLE8 run's length is one byte, at most 255, so a row of 300 pixels can't fit in a single
    // run.
    ok &= Put(dir, QStringLiteral("rle8-long-runs.bmp"),
              BuildBitmap({300, 2, 8, Compression::Rle8, false, false}));
    ok &= Put(dir, QStringLiteral("rle4.bmp"), BuildBitmap({9, 4, 4, Compression::Rle4, false, false}));
    ok &= Put(dir, QStringLiteral("rle8-skipping.bmp"), BuildSkippingRle8(8, 8, qRgb(1, 2, 3)));
    ok &= Put(dir, QStringLiteral("rle8-run-past-row.bmp"), BuildRle8RunPastRow(6, 3));
    // The reader takes PNG and JPEG as well.
    QImage image(7, 5, QImage::Format_ARGB32);
    // Alpha 128 gives the PNG partial transparency; JPEG has no alpha channel.
    image.fill(qRgba(200, 40, 10, 128));
    for (const char *format : {"png", "jpeg"}) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        ok &= image.save(&buffer, format);
        ok &= Put(dir, QStringLiteral("picture.%1").arg(QLatin1String(format)), data);
    }
    return ok;
}

bool WriteSettings(const QString &dir)
{
    bool ok = true;
    ok &= Put(dir, QStringLiteral("empty.ini"), QByteArray(""));
    ok &= Put(dir, QStringLiteral("options.ini"),
              "[Options]\r\nImageName=C:\\MAPS\\A.BMP\r\nHexColumns=8\r\nHexRows=8\r\nHexRadius=30\r\n");
    ok &= Put(dir, QStringLiteral("others.ini"),
              "[Display]\nWidth=640\nHeight=480\n\n[Options]\nHexRows=3\nTheme=dark\n\n[Recent]\nFile1=a.bmp\n");
    ok &= Put(dir, QStringLiteral("no-newline.ini"), "[Other]\nkey = value");
    // Mixes a padded, lower-case section name with the usual spelling, a key before any section,
    // an unclosed bracket and a value without a key.
    ok &= Put(dir, QStringLiteral("messy.ini"),
              "; comment\nstray=1\n[ options ]\nhexradius = 12\n[Options]\nImageName=x\n[broken\n=novalue\n");
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv); // finds the image format plugins
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-fuzz-seeds BITMAP_DIR INI_DIR\n");
        return 2;
    }
    const QString bitmaps = QString::fromLocal8Bit(argv[1]);
    const QString settings = QString::fromLocal8Bit(argv[2]);
    // Both folders must exist before the writers run, because QFile doesn't create missing
    // directories.
    if (!QDir().mkpath(bitmaps) || !QDir().mkpath(settings))
        return 1;
    // Here && does short-circuit: if any bitmap fails, no settings file is written.
    return WriteBitmaps(bitmaps) && WriteSettings(settings) ? 0 : 1;
}
