// SPDX-License-Identifier: MIT
// A map file format a program registers: read and written through
// readMapFile, writeMapFile and a document's load and save as the built-in
// ones are, told the file and the options; refused when it would take a
// built-in extension or one registered before; registered from many
// threads at once.

#include <QtTest>

#include <QMutex>
#include <QTemporaryDir>
#include <QTextStream>

#include <atomic>
#include <thread>
#include <vector>

#include "hexmap/documentformat.h"
#include "hexmap/mapdocument.h"

using namespace HexMap;

namespace {

// What the format's reader and writer last saw.
struct Seen
{
    // Guards both contexts below: the reader and writer overwrite them, and the tests look at them
    // under the same lock.
    QMutex lock;
    // Holds the latest call alone, so a test has to look before it reads or writes another file of
    // this format.
    MapFileContext read;
    MapFileContext written;
};

Seen &seen()
{
    // Built on the first call, which C++ makes safe between threads, and shared from then on by
    // the reader, the writer and the tests.
    static Seen calls;
    return calls;
}

// A format of our own: "columns rows" and a line "column row #aarrggbb" a
// filled hex.
MapReadResult readLines(QIODevice &device, const MapFileContext &context)
{
    {
        // The block around it ends the lock before any parsing starts, so a slow file does not
        // hold up other callers.
        QMutexLocker locker(&seen().lock);
        seen().read = context;
    }
    MapReadResult result;
    QTextStream in(&device);
    int columns = 0, rows = 0;
    in >> columns >> rows;
    // A number that cannot be read comes out as 0, so an empty file or plain text ends here too.
    if (columns < 1 || rows < 1) {
        result.errorString = QStringLiteral("no shape on the first line");
        return result;
    }
    Map map(columns, rows);
    while (!in.atEnd()) {
        int column = 0, row = 0;
        QString color;
        in >> column >> row >> color;
        // The newline after the last hex keeps atEnd() false for one more round. That round reads
        // no colour, which ends the loop without an error.
        if (color.isEmpty())
            break;
        Cell cell;
        cell.fill = QColor::fromString(color);
        // setCell refuses a hex outside the shape on the first line. The map built so far is
        // dropped, because result.map is set only after the last line.
        if (!map.setCell(QPoint(column, row), cell)) {
            result.errorString = QStringLiteral("hex (%1, %2) is off the grid").arg(column).arg(row);
            return result;
        }
    }
    result.map = map;
    return result;
}

bool writeLines(const Map &map, QIODevice &device, const MapFileContext &context, QString *errorString,
                QStringList *warnings)
{
    {
        QMutexLocker locker(&seen().lock);
        seen().written = context;
    }
    // Gives the tests a write that fails on demand, before a single byte reaches the device.
    if (map.columns() > 1000) {
        *errorString = QStringLiteral("too wide for lines");
        return false;
    }
    QByteArray text = QByteArray::number(map.columns()) + ' ' + QByteArray::number(map.rows()) + '\n';
    int dropped = 0;
    map.forEachCell([&](QPoint columnRow, const Cell &cell) {
        // Cells without a fill get no line, so reading the file back leaves them as a new map has
        // them.
        if (cell.fill.isValid())
            text += QByteArray::number(columnRow.x()) + ' ' + QByteArray::number(columnRow.y()) + ' '
                + cell.fill.name(QColor::HexArgb).toLatin1() + '\n';
        // Counted whether or not the cell has a fill: a filled cell with a value is written above
        // and still loses its value.
        if (cell.terrain >= 0 || cell.value != 0)
            ++dropped;
    });
    if (dropped > 0)
        warnings->append(QStringLiteral("%1 hexes keep only their fill").arg(dropped));
    // write() gives -1 on an error and may take fewer bytes than asked, and both count as failure.
    return device.write(text) == text.size();
}

// Builds a format that can both read and write. Tests that need a one-sided one clear a function
// afterwards.
MapFileFormat linesFormat(const QStringList &extensions)
{
    MapFileFormat format;
    format.name = QStringLiteral("Hex lines");
    format.extensions = extensions;
    format.read = readLines;
    format.write = writeLines;
    return format;
}

Map paintedMap()
{
    // The two painted hexes are opposite corners of the grid, so swapped columns and rows or a
    // count short by one would not go unnoticed. One colour is half transparent, to show that
    // alpha is kept.
    Map map(6, 5);
    Cell cell;
    cell.fill = QColor(10, 200, 30, 128);
    map.setCell(QPoint(1, 1), cell);
    cell.fill = QColor(250, 0, 0);
    map.setCell(QPoint(6, 5), cell);
    return map;
}

// A file that cannot be opened gives the same empty bytes as an empty one, so callers compare with
// content they know is not empty.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The tests share one registry for the whole run. initTestCase comes first and registers hexlines
// and hxl, which the later tests rely on; tests that register more formats use extensions of their
// own.
class TestMapFormatRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsAndWritesThroughTheFileFunctions();
    void documentsLoadAndSaveIt();
    void failuresAreReportedAsForBuiltInFormats();
    void clashesAndEmptyFormatsAreRefused_data();
    void clashesAndEmptyFormatsAreRefused();
    void oneSidedFormatsAreListedForTheirSide();
    void registersFromManyThreads();

private:
    // Deleted with its files when the test object goes.
    QTemporaryDir m_dir;
};

void TestMapFormatRegistry::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Makes sure that the listing below comes from the registration and was not there before.
    QVERIFY(!readableMapFormats().contains(QStringLiteral("hexlines")));
    // A leading dot and capitals are taken as many write an extension.
    QVERIFY(registerMapFormat(linesFormat({QStringLiteral(".HexLines"), QStringLiteral("hxl")})));
    // The extension is listed in lower case and without its dot, whichever way it was registered.
    QVERIFY(readableMapFormats().contains(QStringLiteral("hexlines")));
    QVERIFY(writableMapFormats().contains(QStringLiteral("hxl")));
    // The built-in formats stay first and all there.
    QCOMPARE(readableMapFormats().mid(0, 3),
             (QStringList{QStringLiteral("hexmap"), QStringLiteral("tmx"), QStringLiteral("hexjson")}));
}

void TestMapFormatRegistry::readsAndWritesThroughTheFileFunctions()
{
    const Map map = paintedMap();
    // Capitals in the file name have to find the format too, although it is listed in lower case.
    const QString path = m_dir.filePath(QStringLiteral("painted.HEXLINES"));
    MapFileOptions options;
    // The lines format has no use for this option. It is set as a marker, to see that the caller's
    // options reach the writer and the reader.
    options.hexJsonRowsDown = true;
    QString error;
    QStringList warnings;
    QVERIFY2(writeMapFile(map, path, options, &error, &warnings), qPrintable(error));
    QVERIFY(warnings.isEmpty());
    // The colour has its alpha first: 128, 10, 200, 30 become 80, 0a, c8, 1e. The second colour
    // was given no alpha and is written as opaque, ff.
    QCOMPARE(contentOf(path), QByteArray("6 5\n1 1 #800ac81e\n6 5 #fffa0000\n"));
    {
        QMutexLocker locker(&seen().lock);
        QCOMPARE(seen().written.fileName, path);
        QCOMPARE(seen().written.folder, QFileInfo(path).absolutePath());
        QVERIFY(seen().written.options.hexJsonRowsDown);
    }
    const MapReadResult result = readMapFile(path, options);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QVERIFY(result.map == map);
    {
        QMutexLocker locker(&seen().lock);
        QCOMPARE(seen().read.fileName, path);
        QCOMPARE(seen().read.folder, m_dir.path());
        QVERIFY(seen().read.options.hexJsonRowsDown);
    }
    // What the format cannot keep comes back as the format's warnings.
    Map valued = map;
    Cell cell = valued.cell(QPoint(1, 1));
    cell.value = 7;
    valued.setCell(QPoint(1, 1), cell);
    // Uses the format's second extension, and the write succeeds although something is lost. The
    // warnings list was empty until now, so exactly one entry is expected.
    QVERIFY(writeMapFile(valued, m_dir.filePath(QStringLiteral("valued.hxl")), &error, &warnings));
    QCOMPARE(warnings, QStringList{QStringLiteral("1 hexes keep only their fill")});
}

void TestMapFormatRegistry::documentsLoadAndSaveIt()
{
    const QString path = m_dir.filePath(QStringLiteral("document.hexlines"));
    MapDocument document(paintedMap());
    QString error;
    QVERIFY2(document.save(path, &error), qPrintable(error));
    // Saving takes over the path as the document's own and clears the modified state, as the next
    // check shows.
    QCOMPARE(document.fileName(), path);
    QVERIFY(!document.isModified());

    MapDocument loaded;
    QVERIFY2(loaded.load(path, &error), qPrintable(error));
    QVERIFY(loaded.map() == paintedMap());
    QCOMPARE(loaded.fileName(), path);

    // And the map goes on to a built-in format unchanged.
    const QString copy = m_dir.filePath(QStringLiteral("document.hexmap"));
    QVERIFY2(loaded.save(copy, &error), qPrintable(error));
    QVERIFY(readMapFile(copy).map == paintedMap());
}

void TestMapFormatRegistry::failuresAreReportedAsForBuiltInFormats()
{
    const QString broken = m_dir.filePath(QStringLiteral("broken.hxl"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("3 3\n9 9 #ff000000\n");
    file.close();
    const MapReadResult result = readMapFile(broken);
    QVERIFY(!result.ok());
    // The reader reports just the reason; readMapFile puts the path in front of it.
    QCOMPARE(result.errorString, broken + QStringLiteral(": hex (9, 9) is off the grid"));
    QVERIFY(result.map == Map());
    MapDocument document(paintedMap());
    QString error;
    QVERIFY(!document.load(broken, &error));
    // A failed load has to leave the document with the map it had.
    QVERIFY(document.map() == paintedMap());

    // A refused write leaves the earlier file as it was.
    const QString kept = m_dir.filePath(QStringLiteral("kept.hxl"));
    QVERIFY(writeMapFile(paintedMap(), kept));
    const QByteArray before = contentOf(kept);
    // 1001 columns are one more than writeLines accepts. The file already exists, so its bytes can
    // show whether the failed write touched it.
    QVERIFY(!writeMapFile(Map(1001, 2), kept, &error));
    QVERIFY2(error.contains(QLatin1String("too wide for lines")), qPrintable(error));
    QCOMPARE(contentOf(kept), before);
}

void TestMapFormatRegistry::clashesAndEmptyFormatsAreRefused_data()
{
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<bool>("writes");
    QTest::newRow("built-in hexmap") << QStringList{QStringLiteral("hexmap")} << true << true;
    QTest::newRow("built-in TMX in capitals") << QStringList{QStringLiteral("TMX")} << true << true;
    // One clashing extension refuses the whole format: "mine" on its own would be free, but must
    // not be listed afterwards.
    QTest::newRow("built-in among others") << QStringList{QStringLiteral("mine"), QStringLiteral("hexjson")} << true << true;
    QTest::newRow("registered before") << QStringList{QStringLiteral("hexlines")} << true << true;
    QTest::newRow("no extension") << QStringList() << true << true;
    QTest::newRow("an empty extension") << QStringList{QString()} << true << true;
    QTest::newRow("a dot alone") << QStringList{QStringLiteral(".")} << true << true;
    QTest::newRow("two parts") << QStringList{QStringLiteral("map.gz")} << true << true;
    QTest::newRow("a folder") << QStringList{QStringLiteral("a/b")} << true << true;
    // The two differ only in capitals, which do not count, so the format would clash with itself.
    QTest::newRow("one twice") << QStringList{QStringLiteral("twice"), QStringLiteral("TWICE")} << true << true;
    QTest::newRow("neither read nor write") << QStringList{QStringLiteral("nothing")} << false << false;
}

void TestMapFormatRegistry::clashesAndEmptyFormatsAreRefused()
{
    QFETCH(QStringList, extensions);
    QFETCH(bool, reads);
    QFETCH(bool, writes);
    // Taken before the attempt, since the lists already hold what earlier tests registered and
    // cannot be compared with a fixed one.
    const QStringList readable = readableMapFormats();
    const QStringList writable = writableMapFormats();
    MapFileFormat format = linesFormat(extensions);
    // An empty function means the format lacks that side. With both cleared there is nothing left
    // to register.
    if (!reads)
        format.read = nullptr;
    if (!writes)
        format.write = nullptr;
    QVERIFY(!registerMapFormat(format));
    // Nothing of a refused format is added, not even its good extensions.
    QCOMPARE(readableMapFormats(), readable);
    QCOMPARE(writableMapFormats(), writable);
    // The built-in format still reads its own files.
    const QString path = m_dir.filePath(QStringLiteral("still.hexmap"));
    QVERIFY(writeMapFile(paintedMap(), path));
    QVERIFY(readMapFile(path).map == paintedMap());
}

void TestMapFormatRegistry::oneSidedFormatsAreListedForTheirSide()
{
    MapFileFormat readOnly = linesFormat({QStringLiteral("rlines")});
    readOnly.write = nullptr;
    MapFileFormat writeOnly = linesFormat({QStringLiteral("wlines")});
    writeOnly.read = nullptr;
    QVERIFY(registerMapFormat(readOnly));
    QVERIFY(registerMapFormat(writeOnly));
    QVERIFY(readableMapFormats().contains(QStringLiteral("rlines")));
    QVERIFY(!writableMapFormats().contains(QStringLiteral("rlines")));
    QVERIFY(writableMapFormats().contains(QStringLiteral("wlines")));
    QVERIFY(!readableMapFormats().contains(QStringLiteral("wlines")));
    QString error;
    // The extension is registered, but only for reading, so for a write it counts as unknown.
    QVERIFY(!writeMapFile(paintedMap(), m_dir.filePath(QStringLiteral("a.rlines")), &error));
    QVERIFY2(error.contains(QLatin1String("no map format")), qPrintable(error));
    const QString written = m_dir.filePath(QStringLiteral("a.wlines"));
    QVERIFY2(writeMapFile(paintedMap(), written, &error), qPrintable(error));
    // The file was written a line earlier and exists, so reading fails for want of a reader and
    // not of a file.
    QVERIFY(!readMapFile(written).ok());
}

// Threads that register formats while others look formats up and read
// files: every format is registered once, no lookup misses a built-in one.
void TestMapFormatRegistry::registersFromManyThreads()
{
    // Written before the threads start and only read by them, so a wrong result points at the
    // lookup and not at the file.
    const QString path = m_dir.filePath(QStringLiteral("threads.hexmap"));
    QVERIFY(writeMapFile(paintedMap(), path));
    constexpr int threads = 8;
    constexpr int perThread = 40;
    // The workers just count, and the checks come after they have ended: a failing QVERIFY would
    // merely return from the lambda.
    std::atomic<int> registered{0};
    std::atomic<int> refused{0};
    std::atomic<int> misread{0};
    std::vector<std::thread> workers;
    // Each worker needs its own copy of t, because the loop goes on changing it while the threads
    // run. Threads 0 and 1 both get t / 2 = 0 and so compete for the same 40 names.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                // Every name is tried by two threads: one of them must lose.
                const QString extension = QStringLiteral("x%1n%2").arg(t / 2).arg(i);
                (registerMapFormat(linesFormat({extension})) ? registered : refused)++;
                if (!readableMapFormats().contains(QStringLiteral("hexmap")) || !(readMapFile(path).map == paintedMap()))
                    ++misread;
            }
        });
    // The workers use the counters and the path by reference, so they have to end before the
    // checks and before this function returns.
    for (std::thread &worker : workers)
        worker.join();
    // 8 * 40 = 320 attempts on 160 names: one success and one refusal for each name.
    QCOMPARE(registered.load(), threads * perThread / 2);
    QCOMPARE(refused.load(), threads * perThread / 2);
    QCOMPARE(misread.load(), 0);
    const QStringList readable = readableMapFormats();
    // The totals could still be right with one name listed twice and another lost, so each name is
    // counted by itself.
    for (int pair = 0; pair < threads / 2; ++pair)
        for (int i = 0; i < perThread; ++i)
            QCOMPARE(readable.count(QStringLiteral("x%1n%2").arg(pair).arg(i)), 1);
}

QTEST_MAIN(TestMapFormatRegistry)
#include "tst_mapformatregistry.moc"
