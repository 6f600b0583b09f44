// SPDX-License-Identifier: MIT
#include "filekind.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <hexmap/programsupport.h>

namespace HexMap::Editor {

namespace {

// The file's words, under the context lupdate files them in.
struct Words
{
    Q_DECLARE_TR_FUNCTIONS(FileKind)
};

// One row of the table in recogniseContent: a file whose first bytes equal start is reported as
// what.
struct Signature
{
    QByteArray start;
    const char *what;
    /// The Qt image format that reads it; empty for what is no picture.
    const char *imageFormat;
};

// The words arrive untranslated and are looked up here. Whether the file counts as a picture
// depends on the image formats Qt can read at run time, so the same content may get either advice.
FileKind picture(const char *what, const char *imageFormat)
{
    FileKind kind;
    kind.what = Words::tr(what);
    kind.isPicture = QImageReader::supportedImageFormats().contains(QByteArray(imageFormat));
    kind.advice = kind.isPicture
        ? Words::tr("use File > Background Picture to trace it")
        : Words::tr("save it as a PNG picture, then use File > Background Picture to trace it");
    return kind;
}

// Leaves isPicture false, so the caller gets advice but no offer to trace the file.
FileKind other(const char *what, const char *advice)
{
    FileKind kind;
    kind.what = Words::tr(what);
    kind.advice = Words::tr(advice);
    return kind;
}

// A map in another format than its name says: the name is what is wrong.
FileKind misnamed(const char *what, const QString &rightExtension, const QString &extension)
{
    // An unknown kind tells the caller that the name already fits the content; case is ignored, so
    // "TMX" matches "tmx".
    if (extension.compare(rightExtension, Qt::CaseInsensitive) == 0)
        return FileKind();
    FileKind kind;
    kind.what = Words::tr(what);
    kind.advice = Words::tr("rename it to end in .%1 and open it again").arg(rightExtension);
    return kind;
}

} // namespace

// Tests run from fixed leading bytes to looser text searches, and the first match wins. Nothing is
// parsed, so a match says what the file looks like, not that it is intact.
FileKind recogniseContent(const QByteArray &head, const QString &extension)
{
    // The TIFF entries need their explicit lengths: one holds a zero byte in the middle and the
    // other ends in one, where a plain C string would stop.
    static const Signature pictures[] = {
        {QByteArray("\x89PNG\r\n\x1a\n", 8), "a PNG picture", "png"},
        {QByteArray("\xff\xd8\xff", 3), "a JPEG picture", "jpg"},
        {QByteArray("GIF87a"), "a GIF picture", "gif"},
        {QByteArray("GIF89a"), "a GIF picture", "gif"},
        {QByteArray("II*\0", 4), "a TIFF picture", "tiff"},
        {QByteArray("MM\0*", 4), "a TIFF picture", "tiff"},
        {QByteArray("BM"), "a BMP picture", "bmp"},
    };
    for (const Signature &signature : pictures)
        if (head.startsWith(signature.start))
            return picture(signature.what, signature.imageFormat);
    // RIFF is a container shared with other formats such as WAV, so the type at bytes 8 to 11,
    // after the four-byte length, has to match too.
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return picture("a WebP picture", "webp");
    if (head.startsWith("%PDF"))
        return other("a PDF document", "export its page as a PNG picture, then use File > "
                                       "Background Picture to trace it");
    if (head.startsWith("PK\x03\x04"))
        return other("a ZIP archive", "unpack it and open the map inside");
    if (head.startsWith("\x1f\x8b"))
        return other("a compressed (gzip) file", "unpack it and open the map inside");
    // The leading bytes alone do not settle it: the word hexmap must also occur within head.
    if (head.startsWith(QByteArray("\xd9\xd9\xf7", 3)) && head.contains("hexmap"))
        return misnamed("a HexMap document", QStringLiteral("hexmap"), extension);
    // Text formats may start with blank space or line breaks, which are skipped here; the binary
    // signatures above need the untouched bytes.
    const QByteArray text = head.trimmed();
    if (text.startsWith("<") && text.contains("<svg"))
        return picture("an SVG drawing", "svg");
    if (text.startsWith("<") && text.contains("<map") && text.contains("orientation="))
        return misnamed("a TMX map", QStringLiteral("tmx"), extension);
    // Tested after the map, because a TMX map usually contains tileset elements of its own.
    if (text.startsWith("<") && text.contains("<tileset"))
        return other("a TMX tileset", "open the TMX map that uses it");
    if (text.startsWith("{") && text.contains("\"hexes\""))
        return misnamed("a HexJSON map", QStringLiteral("hexjson"), extension);
    return FileKind();
}

FileKind recogniseFile(const QString &fileName)
{
    // Opened as the library's readers open a file: a FIFO would wait here.
    QFile file;
    if (!HexMap::openRegularFile(fileName, file))
        return FileKind();
    // Only the first 4096 bytes are searched, so a text marker further in goes unseen. The suffix
    // is what follows the last dot: "a.b.tmx" gives "tmx".
    return recogniseContent(file.read(4096), QFileInfo(fileName).suffix());
}

} // namespace HexMap::Editor
