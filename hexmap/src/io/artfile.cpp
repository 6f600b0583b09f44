// SPDX-License-Identifier: MIT
#include "io/artfile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "io/boundedread.h"
#include "io/platform.h"

namespace HexMap {

namespace {

// Loads art from two kinds of path: a Qt resource is opened directly, while other paths go through
// Platform::openForReading, which can refuse one and give a reason. readArtPicture takes its bytes
// from readArtFile, so the byte limit is applied before any decoding starts. artPictureSize opens
// the path itself and asks only for the picture's size.
bool isResource(const QString &path)
{
    return path.startsWith(QLatin1Char(':'));
}

} // namespace

QByteArray readArtFile(const QString &path, qint64 mostBytes, QString *why)
{
    QString reason;
    QFile file(path);
    if (isResource(path)) {
        if (!file.open(QIODevice::ReadOnly)) {
            if (why)
                *why = QStringLiteral("cannot be opened");
            return QByteArray();
        }
    } else if (Platform::openForReading(path, file, &reason) != Platform::OpenOutcome::Opened) {
        if (why)
            *why = reason;
        return QByteArray();
    }
    QByteArray bytes;
    switch (readAtMost(file, mostBytes, &bytes)) {
    case BoundedRead::Read: return bytes;
    // The shift turns bytes into whole MiB: the default limit of 256 << 20 prints as 256, and a
    // limit below 1 MiB would print as 0.
    case BoundedRead::TooLarge: reason = QStringLiteral("larger than %1 MiB").arg(mostBytes >> 20); break;
    case BoundedRead::Failed: reason = file.errorString(); break;
    }
    if (why)
        *why = reason;
    return QByteArray();
}

QImage readArtPicture(const QString &path, int maximumSide)
{
    QByteArray bytes = readArtFile(path);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The size is asked for before read(), so an oversized picture is refused without decoding its
    // pixels. A file that could not be read arrives here as empty bytes, which give an invalid
    // size and so a null image.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maximumSide || size.height() > maximumSide)
        return QImage();
    const QImage image = reader.read();
    if (image.isNull())
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

QSize artPictureSize(const QString &path)
{
    QFile file(path);
    QString why;
    if (isResource(path) ? !file.open(QIODevice::ReadOnly)
                         : Platform::openForReading(path, file, &why) != Platform::OpenOutcome::Opened)
        return QSize();
    return QImageReader(&file).size();
}

} // namespace HexMap
