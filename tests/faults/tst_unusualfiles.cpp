// SPDX-License-Identifier: MIT
// Names that are not what they seem: readers handed FIFOs, devices, folders
// and a sparse gigabyte, the bounded read under every reader, and a TMX's
// tilesets that lead anywhere; writers handed a FIFO, a full device or a loop
// of links.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <hexmap/documentformat.h>
#include <hexmap/exportmap.h>
#include <hexmap/hexjsonformat.h>
#include <hexmap/maprenderer.h>
#include <hexmap/picturefile.h>
#include <hexmap/tmxformat.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "io/boundedread.h"
#include "liveheap.h"

using namespace HexMap;

namespace {

// A reader stuck in open() on a FIFO is set free by a writer that comes and
// goes at once: it then reads an empty file.
void ReleaseFifo(const QString &fifo)
{
    // O_NONBLOCK keeps this call from waiting in its turn: with no reader at the other end, open()
    // fails at once and there is nothing to close.
    const int descriptor = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (descriptor >= 0)
        ::close(descriptor);
}

// What read gives, or nothing (with finished false) when it has not ended
// within two seconds; a reader stuck on fifo is then released.
QString WithinTwoSeconds(const std::function<QString()> &read, const QString &fifo, bool *finished)
{
    // std::launch::async forces a thread of its own. A deferred task would run only in get(), and
    // wait_for would then never report it ready.
    std::future<QString> reading = std::async(std::launch::async, read);
    *finished = reading.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    // Repeated every 50 ms, since one read may open the FIFO more than once and each open() waits
    // anew. After a read that ended in time the first wait_for is ready and fifo is left alone.
    while (reading.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        ReleaseFifo(fifo);
    // Joins the task before returning, so a read that captures the caller's locals by reference
    // never outlives them.
    const QString message = reading.get();
    // A released reader has seen an empty file, so its message says nothing about the FIFO and is
    // dropped. Callers must check finished before they trust the text.
    return *finished ? message : QString();
}

// False as well when only part of content was taken; write() gives -1 on an error, which equals no
// size. The file is closed on return, so the reader under test finds it complete.
bool WriteFile(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The most heap in use while work runs, above what was in use before it.
qint64 PeakHeapDuring(const std::function<void()> &work)
{
    const qint64 before = HexMapTest::liveHeapBytes();
    std::atomic<bool> done{false};
    // Only the sampler stores here until it is joined, so a separate load and store lose nothing.
    // Starting at 0 keeps the result from going negative when work frees more than it takes.
    std::atomic<qint64> peak{0};
    std::thread sampler([&] {
        while (!done.load()) {
            peak = std::max(peak.load(), HexMapTest::liveHeapBytes() - before);
            // A block held for less than this pause can fall between two samples, so the result is
            // a lower bound of the true peak.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    work();
    done = true;
    // Must come before the return: the sampler uses done, peak and before by reference, and
    // destroying a std::thread that is not joined ends the program. For the same reason work must
    // not throw.
    sampler.join();
    // One more sample on this thread counts what work still holds at its end, even if it was too
    // quick for the sampler.
    return std::max(peak.load(), HexMapTest::liveHeapBytes() - before);
}

// A device without an end, as /dev/zero is.
class EndlessDevice : public QIODevice
{
public:
    // Unbuffered, because QIODevice would otherwise read ahead into its own buffer, and served
    // would count more than the caller asked for.
    EndlessDevice() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    // Sequential, so there is no total size to ask for beforehand; a reader can only find its
    // limit by reading.
    bool isSequential() const override { return true; }
    // Bytes handed out so far. It shows reading past the limit even when the surplus is thrown
    // away and not kept in the result.
    qint64 served = 0;

protected:
    qint64 readData(char *data, qint64 most) override
    {
        std::fill(data, data + most, 'x');
        served += most;
        // Each request is met in full, and neither 0 nor -1 is ever given, so only the caller's
        // own limit can end the reading.
        return most;
    }
    qint64 writeData(const char *, qint64) override { return -1; }
};

// Everything written into fifo from now on, until its writer closes it;
// what came when nothing more arrives for three seconds.
std::future<QByteArray> ReadFifoInTheBackground(const QString &fifo)
{
    // Opened now, so that a writer finds its reader; without waiting for one.
    const int descriptor = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    // The descriptor is captured by value, as this function returns while the task still runs;
    // from here on the task owns it and closes it. The future comes from std::async, so destroying
    // it waits for the task too, and a test that fails early leaves no thread behind.
    return std::async(std::launch::async, [descriptor] {
        QByteArray got;
        char buffer[65536];
        pollfd waiting{descriptor, POLLIN, 0};
        // The three seconds apply to each wait, not to the whole transfer, so a slow but steady
        // writer is heard out. If the FIFO could not be opened, the descriptor is negative, the
        // loop is skipped and the result is empty.
        while (descriptor >= 0 && ::poll(&waiting, 1, 3000) > 0) {
            // After the writer closes, what is left in the pipe still comes first. With 40000
            // bytes waiting, one read takes them all, the next gives 0 with POLLHUP set, and only
            // then does the loop end.
            const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
            if (count > 0)
                got.append(buffer, qsizetype(count));
            else if (count == 0 && (waiting.revents & POLLHUP))
                break; // the writer came and went
        }
        if (descriptor >= 0)
            ::close(descriptor);
        return got;
    });
}

// A device that takes nothing, as /dev/full: made here when we may make
// devices, else a link to the system's.
bool MakeFullDevice(const QString &path)
{
    // mknod() needs privileges that a normal user lacks; when it fails nothing stands at path, so
    // the link can take the name. Either way a write to path ends in "No space left on device".
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0
        || QFile::link(QStringLiteral("/dev/full"), path);
}

enum class Reader { MapFile, TmxFile, HexJsonFile, Picture };

// Brings the readers' different ways of reporting down to one text, empty when there was no error,
// so that one table can drive them all. It runs on the thread that WithinTwoSeconds starts.
QString Read(Reader reader, const QString &fileName)
{
    switch (reader) {
    case Reader::MapFile: return readMapFile(fileName).errorString;
    case Reader::TmxFile: return readTmxFile(fileName).errorString;
    case Reader::HexJsonFile: return readHexJsonFile(fileName).errorString;
    case Reader::Picture: {
        PictureReadError error;
        readPictureFile(fileName, &error);
        return error.message();
    }
    }
    // Reached only by a value outside the enumeration, as each case above returns.
    return QString();
}

} // namespace

// Must stand outside any namespace, which is why the unnamed one is closed above and opened again
// below. It lets Reader travel through a test table's column and QFETCH.
Q_DECLARE_METATYPE(Reader)

namespace {

enum class Writer { Export, MapFile };

// Writes the default 8 x 8 map to fileName; the error, or nothing.
QString Write(Writer writer, const QString &fileName)
{
    Map map(8, 8);
    if (writer == Writer::Export) {
        ExportOptions options;
        return exportMap(map, options, fileName).errorString;
    }
    QString error;
    // The result is judged by error alone, so a successful write has to leave it empty: the FIFO
    // rows compare it with an empty string.
    writeMapFile(map, fileName, &error);
    return error;
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestUnusualFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void readersTakeRegularFilesOnly_data();
    void readersTakeRegularFilesOnly();
    void artTakesRegularFilesOnly_data();
    void artTakesRegularFilesOnly();
    void externalTilesetsOnlyFromTilesets_data();
    void externalTilesetsOnlyFromTilesets();
    void sparsePictureIsRefusedUnread();
    void boundedReadStopsPastTheLimit_data();
    void boundedReadStopsPastTheLimit();
    void writersGoThroughStreamsAndRefuseLoops_data();
    void writersGoThroughStreamsAndRefuseLoops();

private:
    // The scratch folder of the current row, made anew by init(); paths in the tests are built
    // from it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestUnusualFiles::init()
{
    // Qt Test calls init() before each data row. Assigning here destroys the previous folder with
    // the FIFOs and links in it, so rows can use the same names again, such as map.tmx or out.png.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestUnusualFiles::readersTakeRegularFilesOnly_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what"); // "fifo", "device" (/dev/null) or "folder"
    QTest::addColumn<QString>("message"); // %1: the file's path

    // Filled in two steps. The two-argument arg() replaces both places in one pass, so the "%1"
    // put in for the first stays as it is: "%1 is a FIFO, not a map file". The test puts the path
    // there later.
    const QString notAMap = QStringLiteral("%1 is %2, not a map file");
    // readMapFile() is expected to refuse in the same words whatever the extension. The rows
    // further down that call one format's reader directly expect "cannot be read: it is ...".
    for (const char *extension : {"hexmap", "tmx", "hexjson"}) {
        const QString name = QStringLiteral("map.") + QLatin1String(extension);
        QTest::addRow(".%s, a FIFO", extension)
            << Reader::MapFile << name << "fifo" << notAMap.arg(QStringLiteral("%1"), "a FIFO");
        QTest::addRow(".%s, a device", extension)
            << Reader::MapFile << name << "device"
            << notAMap.arg(QStringLiteral("%1"), "a character device");
    }
    QTest::newRow(".hexmap, a folder")
        << Reader::MapFile << "map.hexmap" << "folder" << "%1 is a folder, not a map file";
    QTest::newRow("TMX file, a FIFO")
        << Reader::TmxFile << "map.tmx" << "fifo" << "%1 cannot be read: it is a FIFO, not a TMX file";
    QTest::newRow("HexJSON file, a device")
        << Reader::HexJsonFile << "map.hexjson" << "device"
        << "%1 cannot be read: it is a character device, not a HexJSON file";
    QTest::newRow("HexJSON file, a FIFO")
        << Reader::HexJsonFile << "map.hexjson" << "fifo"
        << "%1 cannot be read: it is a FIFO, not a HexJSON file";
    // For pictures the message does not tell what kind of thing was found, so the FIFO and the
    // device share one text.
    QTest::newRow("picture, a FIFO") << Reader::Picture << "scan.bmp" << "fifo" << "Cannot open file %1";
    QTest::newRow("picture, a device") << Reader::Picture << "scan.png" << "device" << "Cannot open file %1";
}

void TestUnusualFiles::readersTakeRegularFilesOnly()
{
    QFETCH(Reader, reader);
    QFETCH(QString, name);
    QFETCH(QString, what);
    QFETCH(QString, message);

    // The device is a link to /dev/null, so a reader has to judge what the link leads to. Reading
    // /dev/null ends at once, so that row is decided by the message, not by the time limit.
    const QString path = m_dir->filePath(name);
    if (what == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (what == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    else
        QVERIFY(QDir().mkpath(path));

    bool finished = false;
    const QString error = WithinTwoSeconds([&] { return Read(reader, path); }, path, &finished);
    // Checked before the text: a reader that hung gives an empty string, and comparing that first
    // would hide the cause.
    QVERIFY2(finished, "the reader waits on the FIFO");
    QCOMPARE(error, message.arg(path));
}

void TestUnusualFiles::artTakesRegularFilesOnly_data()
{
    QTest::addColumn<QString>("art"); // which file the map names is the FIFO
    // Each name picks a branch in the test; "symbol" is the one left for the last else, so a new
    // row needs a branch of its own.
    for (const char *art : {"terrain picture", "picture layer", "tile object", "symbol"})
        QTest::newRow(art) << QString::fromLatin1(art);
}

// A map naming a FIFO for its art is drawn, and written as TMX, without
// waiting for a writer; the art is left out.
void TestUnusualFiles::artTakesRegularFilesOnly()
{
    QFETCH(QString, art);
    // All four kinds of art lead to this one file, so a single path is enough to release whichever
    // reader gets stuck.
    const QString fifo = m_dir->filePath(QStringLiteral("art.png"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    HexMap::Map map(4, 4);
    if (art == QLatin1String("terrain picture")) {
        HexMap::Terrain terrain(QStringLiteral("Marsh"), Qt::darkGreen);
        HexMap::TerrainImage image;
        image.image.fileName = QStringLiteral("art.png");
        terrain.images << image;
        map.setTerrains({terrain});
        // No fill colour and terrain 0, the first in the list set just above, so drawing this hex
        // calls for Marsh and its picture.
        map.setCell(QPoint(2, 2), HexMap::Cell{QColor(), 0});
    } else if (art == QLatin1String("picture layer")) {
        HexMap::MapPicture picture;
        picture.fileName = QStringLiteral("art.png");
        picture.visible = true;
        map.insertLayer(1, HexMap::PictureLayer(picture));
    } else {
        // Both remaining kinds are items, so they need an object layer at index 1 before addItem()
        // can put them there.
        map.insertLayer(1, HexMap::ObjectLayer());
        if (art == QLatin1String("tile object")) {
            HexMap::MapObject tile;
            tile.position = HexMap::MapPosition::atHex(QPoint(2, 2));
            tile.shape = HexMap::MapObject::Shape::Tile;
            tile.size = QSizeF(20, 20);
            tile.image.fileName = QStringLiteral("art.png");
            QVERIFY(map.addItem(1, tile));
        } else {
            // The set marsh is the folder ".", so marsh:art stands for art in the map's own
            // folder, where the FIFO is named art.png.
            map.setSymbolSets({{QStringLiteral("marsh"), QStringLiteral(".")}});
            HexMap::SymbolItem reed;
            reed.position = HexMap::MapPosition::atHex(QPoint(2, 2));
            reed.symbol = QStringLiteral("marsh:art");
            QVERIFY(map.addItem(1, reed));
        }
    }
    const QString folder = m_dir->path();
    bool finished = false;
    // The text is ignored and the lambda returns an empty string only to fit the signature;
    // finished alone decides.
    WithinTwoSeconds(
        [&] {
            HexMap::RenderOptions options;
            // The map was never loaded from a file, so the folder its relative art names start
            // from has to be given here.
            options.folder = folder;
            HexMap::MapRenderer().renderImage(map, map.boundingRect(), 1.0, options);
            return QString();
        },
        fifo, &finished);
    QVERIFY2(finished, "drawing waits on the FIFO");
    // Overwrites finished, so the result of drawing has to be verified before this call. out.tmx
    // goes into the FIFO's folder, so that art.png means the same file as before.
    WithinTwoSeconds(
        [&] {
            QString error;
            HexMap::writeMapFile(map, m_dir->filePath(QStringLiteral("out.tmx")), &error);
            return error;
        },
        fifo, &finished);
    QVERIFY2(finished, "writing the TMX waits on the FIFO");
}

void TestUnusualFiles::externalTilesetsOnlyFromTilesets_data()
{
    QTest::addColumn<QString>("source"); // as the map names it; %1: the scratch folder
    QTest::addColumn<QString>("place");  // where the file is, from the map's folder
    QTest::addColumn<QString>("what");   // "tileset", "broken tileset", "fifo", "device", "text", "xml"
    QTest::addColumn<QString>("error");  // empty: the map loads

    // Real maps keep shared tilesets beside their own folder.
    QTest::newRow("tileset in a sibling folder")
        << "../shared/terrain.tsx" << "../shared/terrain.tsx" << "tileset" << QString();
    QTest::newRow("broken tileset")
        << "broken.tsx" << "broken.tsx" << "broken tileset"
        << "line 3, column 44: external tileset broken.tsx: line 1, column 63: id=\"x\" is not a whole "
           "number";
    QTest::newRow("FIFO") << "waits.tsx" << "waits.tsx" << "fifo" << QString();
    QTest::newRow("device") << "device.tsx" << "device.tsx" << "device" << QString();
    // %1 starts with a slash, and ".." at the root stays at the root, so enough steps up followed
    // by the full path reach the same notes.txt from a scratch folder that is not too deep.
    QTest::newRow("text up the tree") << "../../../../../../../..%1/notes.txt" << "../notes.txt" << "text"
                                      << QString();
    QTest::newRow("text by its full path") << "%1/notes.txt" << "../notes.txt" << "text" << QString();
    QTest::newRow("XML of another kind") << "../page.xml" << "../page.xml" << "xml" << QString();
}

// The map's tile 1 is named by the tileset when one is read; otherwise the
// tileset is named in a warning, and nothing of the file it found is said.
void TestUnusualFiles::externalTilesetsOnlyFromTilesets()
{
    QFETCH(QString, source);
    QFETCH(QString, place);
    QFETCH(QString, what);
    QFETCH(QString, error);

    const QString maps = m_dir->filePath(QStringLiteral("maps"));
    QVERIFY(QDir().mkpath(maps));
    // Made for each row, as WriteFile() does not create folders.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("shared"))));
    if (source.contains(QLatin1String("%1")))
        source = source.arg(m_dir->path());
    // The path is tidied, so maps/../shared/terrain.tsx becomes shared/terrain.tsx. The file is
    // made here, and a reader stuck on it is released by the same name.
    const QString path = QDir::cleanPath(QDir(maps).filePath(place));
    // The word "nobody" is a marker: if any of this line is quoted in the error or a warning, the
    // last check finds it.
    const QByteArray secret = "root:x:0:0:what nobody may read:/root:/bin/sh\n";
    if (what == QLatin1String("tileset"))
        QVERIFY(WriteFile(path, "<?xml version=\"1.0\"?>\n<tileset name=\"t\" tilewidth=\"16\" "
                                "tileheight=\"14\" tilecount=\"1\" columns=\"1\"><tile id=\"0\">"
                                "<properties><property name=\"name\" value=\"Rock\"/></properties>"
                                "</tile></tileset>\n"));
    else if (what == QLatin1String("broken tileset"))
        QVERIFY(WriteFile(path, "<tileset name=\"t\" tilewidth=\"16\" tileheight=\"14\"><tile id=\"x\"/>"
                                "</tileset>"));
    else if (what == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (what == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    else if (what == QLatin1String("text"))
        QVERIFY(WriteFile(path, secret));
    else
        QVERIFY(WriteFile(path, "<html><body>" + secret + "</body></html>"));

    const QString map = QDir(maps).filePath(QStringLiteral("map.tmx"));
    QVERIFY(WriteFile(map, "<map orientation=\"hexagonal\" width=\"2\" height=\"1\" tilewidth=\"16\" "
                           "tileheight=\"14\" hexsidelength=\"8\" staggeraxis=\"x\" staggerindex=\"odd\">\n"
                           " <layer name=\"g\" width=\"2\" height=\"1\"><data encoding=\"csv\">0,1</data></layer>\n"
                           " <tileset firstgid=\"1\" source=\"" + source.toUtf8() + "\"/>\n</map>\n"));

    bool finished = false;
    QString terrain;
    QStringList warnings;
    // The lambda fills terrain and warnings on another thread. They need no lock, as
    // WithinTwoSeconds() returns only after that thread's result has been taken.
    const QString message = WithinTwoSeconds(
        [&] {
            const MapReadResult result = readMapFile(map);
            if (result.ok() && !result.map.terrains().isEmpty())
                terrain = result.map.terrains().first().name;
            warnings = result.warnings;
            return result.errorString;
        },
        path, &finished);
    QVERIFY2(finished, "the reader waits on the FIFO");
    // Error and warnings are searched together, so a leak is found whichever way it comes out.
    const QString said = message + warnings.join(QLatin1Char('\n'));
    if (!error.isEmpty()) {
        QCOMPARE(message, map + QStringLiteral(": ") + error);
        return;
    }
    // From here on the map must load: a tileset that cannot be used costs a warning, not the whole
    // map.
    QCOMPARE(message, QString());
    if (what == QLatin1String("tileset")) {
        QCOMPARE(terrain, QStringLiteral("Rock"));
        QVERIFY2(!said.contains(QLatin1String("not read")), qPrintable(said));
    } else {
        // The warning repeats the source as the map spells it, not the tidied path. The words
        // ruled out below must therefore not occur in the name of any row's file.
        QVERIFY2(said.contains(QStringLiteral("external tilesets not read (%1)").arg(source)), qPrintable(said));
        QVERIFY2(!said.contains(QLatin1String("nobody")) && !said.contains(QLatin1String("html"))
                     && !said.contains(QLatin1String("line 1")),
                 qPrintable(said));
    }
}

// A gigabyte of nothing (a sparse file, as a damaged download may leave) is
// refused from its first bytes, not read whole first.
void TestUnusualFiles::sparsePictureIsRefusedUnread()
{
    const QString path = m_dir->filePath(QStringLiteral("vast.bmp"));
    {
        // The inner block closes the file before it is read. resize() sets the length without
        // writing data, so the gigabyte is quick to make and reads back as zeros, without the "BM"
        // that a bitmap starts with.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(1) << 30));
    }
    PictureReadError error;
    const qint64 peak = PeakHeapDuring([&] { readPictureFile(path, &error); });
    QCOMPARE(error.message(), QStringLiteral("Bitmap image is not valid"));
    // 16 MiB is a 64th of the file: ample for small buffers, yet far exceeded if the content were
    // read whole.
    QVERIFY2(peak < (qint64(16) << 20), qPrintable(QStringLiteral("%1 bytes held").arg(peak)));
}

void TestUnusualFiles::boundedReadStopsPastTheLimit_data()
{
    QTest::addColumn<qint64>("available"); // -1: no end
    QTest::addColumn<qint64>("limit");
    // Held as int, since BoundedRead is not declared as a metatype here; the test converts the
    // result in the same way.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<qint64>("kept");

    const qint64 mib = qint64(1) << 20;
    // One byte past the limit is what tells "too large" from "just fits", so kept is the limit
    // plus one: 3145728 + 1 = 3145729.
    QTest::newRow("no end") << qint64(-1) << 3 * mib << int(BoundedRead::TooLarge) << 3 * mib + 1;
    QTest::newRow("no end, small limit") << qint64(-1) << qint64(10) << int(BoundedRead::TooLarge) << qint64(11);
    // The odd 5 bytes keep the end off a round block size, so the last piece read is a partial
    // one.
    QTest::newRow("exactly the limit") << 2 * mib + 5 << 2 * mib + 5 << int(BoundedRead::Read) << 2 * mib + 5;
    QTest::newRow("one byte more") << 2 * mib + 6 << 2 * mib + 5 << int(BoundedRead::TooLarge) << 2 * mib + 6;
    QTest::newRow("empty") << qint64(0) << mib << int(BoundedRead::Read) << qint64(0);
}

void TestUnusualFiles::boundedReadStopsPastTheLimit()
{
    QFETCH(qint64, available);
    QFETCH(qint64, limit);
    QFETCH(int, outcome);
    QFETCH(qint64, kept);

    QByteArray bytes;
    if (available < 0) {
        EndlessDevice device;
        QCOMPARE(int(readAtMost(device, limit, &bytes)), outcome);
        // The device may be asked for exactly what is kept: with a limit of 10 it serves 11 bytes,
        // not a whole block.
        QCOMPARE(device.served, kept);
    } else {
        // QBuffer works on this array through the pointer, so content must be declared before the
        // device and outlive it.
        QByteArray content(qsizetype(available), 'y');
        QBuffer device(&content);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QCOMPARE(int(readAtMost(device, limit, &bytes)), outcome);
    }
    QCOMPARE(qint64(bytes.size()), kept);
}

void TestUnusualFiles::writersGoThroughStreamsAndRefuseLoops_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what"); // "fifo", "full device" or "loop"
    QTest::addColumn<QByteArray>("starts"); // what a FIFO's reader gets first
    QTest::addColumn<QString>("message"); // %1: the file's path

    // Written straight through, as standard output is.
    QTest::newRow("PNG into a FIFO") << Writer::Export << "out.png" << "fifo"
                                     << QByteArray("\x89PNG") << QString();
    QTest::newRow("HexJSON into a FIFO") << Writer::MapFile << "out.hexjson" << "fifo"
                                         << QByteArray("{") << QString();
    QTest::newRow("PNG into a full device")
        << Writer::Export << "out.png" << "full device" << QByteArray()
        << "Cannot create file %1: No space left on device";
    QTest::newRow(".hexmap into a full device")
        << Writer::Export << "out.hexmap" << "full device" << QByteArray()
        << "Cannot create file %1: No space left on device";
    // exportMap() and writeMapFile() put the same system error in different words: "Cannot create
    // file" and "Cannot write".
    QTest::newRow("HexJSON into a full device")
        << Writer::MapFile << "out.hexjson" << "full device" << QByteArray()
        << "Cannot write %1: No space left on device";
    QTest::newRow("PNG through a loop of links")
        << Writer::Export << "out.png" << "loop" << QByteArray()
        << "Cannot create file %1: Too many levels of symbolic links";
    QTest::newRow("HexJSON through a loop of links")
        << Writer::MapFile << "out.hexjson" << "loop" << QByteArray()
        << "Cannot write %1: Too many levels of symbolic links";
}

void TestUnusualFiles::writersGoThroughStreamsAndRefuseLoops()
{
    QFETCH(Writer, writer);
    QFETCH(QString, name);
    QFETCH(QString, what);
    QFETCH(QByteArray, starts);
    QFETCH(QString, message);

    const QString path = m_dir->filePath(name);
    const QString other = m_dir->filePath(QStringLiteral("other"));
    std::future<QByteArray> reading;
    if (what == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // The reading end is open when this call returns, so the writer's open() does not wait for
        // a reader. Reading goes on beside the write, so output larger than the pipe holds does
        // not stall it.
        reading = ReadFifoInTheBackground(path);
    } else if (what == QLatin1String("full device")) {
        QVERIFY(MakeFullDevice(path));
    } else {
        // path leads to other and other back to path. A link may be made before its target exists,
        // so the order of the two does not matter.
        QVERIFY(QFile::link(other, path));
        QVERIFY(QFile::link(path, other));
    }
    // Taken after the setup, so the FIFO, device or links are part of it. System is needed to list
    // FIFOs, devices and links that lead nowhere, Hidden to notice a temporary file whose name
    // starts with a dot.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                                             | QDir::NoDotAndDotDot);

    QCOMPARE(Write(writer, path), message.isEmpty() ? QString() : message.arg(path));
    // Only the FIFO rows have a valid future. get() waits until the writer has closed its end, or
    // until nothing has come for three seconds.
    if (reading.valid())
        QVERIFY2(reading.get().startsWith(starts), "nothing came through the FIFO");
    // Nothing replaced, nothing left beside.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                           | QDir::NoDotAndDotDot),
             before);
    // The listing compares names only; this catches a writer that puts a regular file in place
    // under the same name. isFile() follows links, so it serves for a device node and for a link
    // to /dev/full alike.
    const QFileInfo after(path);
    if (what == QLatin1String("loop"))
        QVERIFY(after.isSymLink() && QFileInfo(other).isSymLink());
    else
        QVERIFY(!after.isFile()); // still the FIFO or the device
}

// Runs under a QCoreApplication and needs no display, so tests added here must do without a
// QGuiApplication.
QTEST_GUILESS_MAIN(TestUnusualFiles)
#include "tst_unusualfiles.moc"
