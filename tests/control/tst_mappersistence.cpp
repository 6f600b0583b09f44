// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

#include <hexmap/errors.h>
#include <hexmap/thexmap.h>

#include "scratchfolder.h"

using namespace HexMap;

namespace {

// Gives the exact bytes expected of a settings file that SaveMap creates from nothing: CRLF line
// ends and the keys in this order. The name is filled in first, so a name holding a marker such as
// %2 would be altered by the later arg calls.
QByteArray OptionsSection(const QString &imageName, int columns, int rows, int radius)
{
    return QStringLiteral("[Options]\r\nImageName=%1\r\nHexColumns=%2\r\nHexRows=%3\r\nHexRadius=%4\r\n")
        .arg(imageName).arg(columns).arg(rows).arg(radius).toUtf8();
}

// Builds an expected message so that a wrong one shows both texts.
QString Message(const std::exception &error)
{
    // The bytes of what() are decoded as UTF-8, so file names inside a message compare as text.
    return QString::fromUtf8(error.what());
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject
{
    // Counting starts here, so paint events the widget had before the counter was made are left
    // out.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a paint event and 0 for another kind.
        Count += event->type() == QEvent::Paint;
        // False passes the event on, so the watched widget still paints itself.
        return false;
    }
    int Count = 0;
};

} // namespace

/// Saving and loading maps: the bitmap, the settings file and their failures.
/// Every test works in a fresh folder that is also the current folder and the
/// user's configuration folder.
class MapPersistenceTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row, but calls a _data function before them.
    // The tables therefore cannot use m_dir and build their values in memory.
    void init();
    void cleanup();

    void savedMapLoadsBackFrozen();
    void loadWhileFrozenShowsTheNewMap();
    void settingsFileRecordsTheLastSave_data();
    void settingsFileRecordsTheLastSave();
    void settingsFileKeepsWhatElseItHolds();
    void refusedSettingsWriteStopsTheSave_data();
    void refusedSettingsWriteStopsTheSave();
    void unwritableMapFileKeepsTheEarlierOne_data();
    void unwritableMapFileKeepsTheEarlierOne();
    void loadWithoutAFileChangesNothing_data();
    void loadWithoutAFileChangesNothing();
    void loadOfAnInvalidBitmapChangesNothing_data();
    void loadOfAnInvalidBitmapChangesNothing();

private:
    // Valid between init and cleanup, since it goes through m_dir.
    QString Path(const QString &name) const { return m_dir->Path(name); }
    QString SettingsFile() const { return m_dir->SettingsFile(); }
    // Lists plain files, hidden ones included, so that a leftover temporary file would show up.
    // Folders are left out: "config" appears here when it is a file, not when it is a folder.
    QStringList FilesInFolder() const
    {
        return QDir(m_dir->Folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    std::unique_ptr<ScratchFolder> m_dir;
};

void MapPersistenceTest::init()
{
    m_dir = std::make_unique<ScratchFolder>();
    // When this check fails, Qt Test does not run the test function itself.
    QVERIFY(m_dir->IsValid());
}

void MapPersistenceTest::cleanup()
{
    // Ends the old folder object before init makes the next. Assigning over it in init would
    // construct the new one while the old one still exists.
    m_dir.reset();
}

// One map paints and saves, a second one loads. The file's bytes are kept, so the last step can
// check that loading and saving again loses nothing.
void MapPersistenceTest::savedMapLoadsBackFrozen()
{
    THexMap painted;
    painted.SetHexShowLabels(true);
    painted.PaintHex(clRed, bsSolid, {2, 3});
    painted.PaintHex(clBlue, bsDiagCross, {5, 5});
    const QString fileName = Path(QStringLiteral("Painted.bmp"));
    painted.SaveMap(fileName);

    // A 24-bit Windows bitmap of the map's size.
    const QByteArray bytes = ReadAll(fileName);
    // The fixed offsets read below lie within the 14-byte file header and the 40-byte info header,
    // so a shorter file has to stop the test here.
    QVERIFY(bytes.size() >= 54);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    // Offset 14 holds the size of the info header, 18 the width, 22 the height and 28 the bits per
    // pixel. The default 8 x 8 map of radius 30 is 45 * 7 + 60 = 375 wide and 52 * 8 + 26 = 442
    // high.
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 14), 40u);
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 18), 375);
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 22), 442);
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24));

    THexMap loaded;
    // Four columns would make a map 45 * 3 + 60 = 195 pixels wide, so the width of 375 checked
    // below must come from the file.
    loaded.SetHexColumns(4);
    QVERIFY(loaded.LoadMap(fileName));
    QVERIFY(loaded.UseSavedMap());
    QCOMPARE(loaded.size(), QSize(375, 442));
    QCOMPARE(loaded.MapImage(), painted.MapImage());
    QCOMPARE(loaded.HexColumns(), 4); // the grid is not taken from the file

    // Frozen: nothing drawn afterwards shows.
    loaded.PaintHex(clYellow, bsSolid, {1, 1});
    loaded.SetHexColor(clLime);
    loaded.SetHexShowLabels(true);
    // Unfrozen, twelve columns would widen the map to 45 * 11 + 60 = 555 pixels.
    loaded.SetHexColumns(12);
    QCOMPARE(loaded.MapImage(), painted.MapImage());
    QCOMPARE(loaded.size(), QSize(375, 442));

    // Saving the loaded map writes the same picture again.
    const QString again = Path(QStringLiteral("Again.bmp"));
    loaded.SaveMap(again);
    QCOMPARE(ReadAll(again), bytes);
}

void MapPersistenceTest::loadWhileFrozenShowsTheNewMap()
{
    QImage first(200, 100, QImage::Format_RGB32);
    first.fill(Qt::red);
    // The two images share pixels until the fill below, which detaches the second and leaves the
    // first red.
    QImage second = first;
    second.fill(Qt::blue);
    QVERIFY(first.save(Path(QStringLiteral("First.bmp"))));
    QVERIFY(second.save(Path(QStringLiteral("Second.bmp"))));

    THexMap map;
    map.show();
    // The window has to be exposed first, as a hidden widget gets no paint events to count.
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    QVERIFY(map.LoadMap(Path(QStringLiteral("First.bmp"))));
    // Differs from the default 375 x 442, so this first load has to resize the widget.
    QCOMPARE(map.size(), QSize(200, 100));
    QCOMPARE(map.grab().toImage().pixel(10, 10), QColor(Qt::red).rgb());

    // Same size and already frozen: only an explicit repaint brings it up.
    PaintCounter paints(&map);
    QVERIFY(map.LoadMap(Path(QStringLiteral("Second.bmp"))));
    // No event loop runs between the load and this check, so a repaint merely queued with update()
    // would leave the count at 0.
    QVERIFY(paints.Count > 0);
    QCOMPARE(map.MapImage().pixel(10, 10), QColor(Qt::blue).rgb());
}

void MapPersistenceTest::settingsFileRecordsTheLastSave_data()
{
    QTest::addColumn<bool>("pictureMode");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("size");

    QTest::newRow("default map") << false << 8 << 8 << QSize(375, 442);
    // 640 / (1.5 * 30) = 14.2 columns, 480 / (2 * 26) = 9.2 rows.
    QTest::newRow("640 x 480 picture") << true << 14 << 9 << QSize(640, 480);
}

void MapPersistenceTest::settingsFileRecordsTheLastSave()
{
    QFETCH(bool, pictureMode);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QSize, size);

    THexMap map;
    if (pictureMode) {
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(Path(QStringLiteral("Picture.bmp"))));
        map.SetMapImageName(QStringLiteral("Picture.bmp"));
        // Leaving plain mode reads the picture, so its name has to be set beforehand.
        map.SetNoMapImage(false);
    }

    // On this system the backslashes are part of a file name in the current folder.
    const QString first = QStringLiteral(R"(C:\MAPS\A.BMP)");
    map.SaveMap(first);
    // Whole files are compared: the name must stand as it was passed, with no folder added and its
    // backslashes unescaped.
    QCOMPARE(ReadAll(SettingsFile()), OptionsSection(first, columns, rows, 30));
    QCOMPARE(QImage(Path(first)).size(), size);

    map.SaveMap(QStringLiteral("Second.bmp"));
    // The second save has to replace the four values; a second section or a repeated key would
    // fail the comparison.
    QCOMPARE(ReadAll(SettingsFile()), OptionsSection(QStringLiteral("Second.bmp"), columns, rows, 30));
    QCOMPARE(QImage(Path(QStringLiteral("Second.bmp"))).size(), size);
}

void MapPersistenceTest::settingsFileKeepsWhatElseItHolds()
{
    QVERIFY(QDir().mkpath(Path(QStringLiteral("config"))));
    // Every line ends in a bare LF, the section and one key are in lower case, and HexRows also
    // occurs under [Display], where it must stay 256.
    const QByteArray before = "; written by hand\n"
                              "[Display]\n"
                              "HexRows=256\n"
                              "[options]\n"
                              "hexrows=3\n"
                              "ImageName=Old.bmp\n"
                              "Extra=1\n"
                              "\n"
                              "[Last]\n"
                              "x=1\n";
    QVERIFY(WriteAll(SettingsFile(), before));
    THexMap map;
    map.SaveMap(QStringLiteral("New.bmp"));
    // Keys already there change in place and keep their spelling, so hexrows=3 becomes hexrows=8.
    // The two missing keys go after Extra, before the blank line that ends the section, and take
    // over the LF line ends.
    QCOMPARE(ReadAll(SettingsFile()), QByteArray("; written by hand\n"
                                                 "[Display]\n"
                                                 "HexRows=256\n"
                                                 "[options]\n"
                                                 "hexrows=8\n"
                                                 "ImageName=New.bmp\n"
                                                 "Extra=1\n"
                                                 "HexColumns=8\n"
                                                 "HexRadius=30\n"
                                                 "\n"
                                                 "[Last]\n"
                                                 "x=1\n"));
}

void MapPersistenceTest::refusedSettingsWriteStopsTheSave_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("obstacle");

    QTest::newRow("read-only settings file") << "Map.bmp" << "read-only";
    // Written out as it stands, this name would add a line HexRows=99 of its own to the settings.
    QTest::newRow("line break in the map's name") << "Map.bmp\r\nHexRows=99" << "";
    QTest::newRow("configuration folder is a file") << "Map.bmp" << "no folder";
}

void MapPersistenceTest::refusedSettingsWriteStopsTheSave()
{
    QFETCH(QString, fileName);
    QFETCH(QString, obstacle);

    THexMap map;
    QByteArray before;
    if (obstacle == QLatin1String("no folder")) {
        // A plain file takes the folder's place, so no settings file can be created beneath it.
        QVERIFY(WriteAll(Path(QStringLiteral("config")), "not a folder"));
    } else {
        map.SetHexRows(5);
        map.SaveMap(QStringLiteral("Earlier.bmp"));
        // The earlier save was needed for its settings file alone. Its map goes, so that the final
        // listing can expect no map at all.
        QVERIFY(QFile::remove(Path(QStringLiteral("Earlier.bmp"))));
        before = ReadAll(SettingsFile());
        if (obstacle == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(SettingsFile(), QFile::ReadOwner | QFile::ReadGroup));
    }

    // The earlier settings hold 5 rows, so a refused save that still wrote something would show as
    // 6.
    map.SetHexRows(6);
    try {
        map.SaveMap(fileName);
        QFAIL("the save was not refused");
    } catch (const EIniFileException &error) {
        // The error names the settings file, not the map, in all three rows.
        QCOMPARE(Message(error), QStringLiteral("Unable to write to ") + SettingsFile());
    }
    if (obstacle != QLatin1String("no folder"))
        QCOMPARE(ReadAll(SettingsFile()), before);
    const QStringList noMap =
        obstacle == QLatin1String("no folder") ? QStringList{QStringLiteral("config")} : QStringList{};
    // The map must not be left behind either: a refused settings write leaves neither file
    // changed.
    QCOMPARE(FilesInFolder(), noMap);
}

void MapPersistenceTest::unwritableMapFileKeepsTheEarlierOne_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("obstacle");

    QTest::newRow("folder missing") << "Missing/Map.bmp" << "";
    QTest::newRow("a folder by that name") << "Map.bmp" << "folder";
    QTest::newRow("read-only earlier file") << "Map.bmp" << "read-only";
    QTest::newRow("nothing to write over an earlier file") << "Map.bmp" << "empty map";
}

void MapPersistenceTest::unwritableMapFileKeepsTheEarlierOne()
{
    QFETCH(QString, fileName);
    QFETCH(QString, obstacle);

    THexMap map;
    const QByteArray earlier("BM an earlier file");
    if (obstacle == QLatin1String("folder")) {
        // Relative names resolve against the current folder, which is the scratch folder.
        QVERIFY(QDir().mkpath(fileName));
    } else if (!obstacle.isEmpty()) {
        QVERIFY(WriteAll(fileName, earlier));
        if (obstacle == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(fileName, QFile::ReadOwner | QFile::ReadGroup));
    }
    if (obstacle == QLatin1String("empty map")) {
        // A picture that cannot be read leaves picture mode with no picture.
        map.SetMapImageName(QStringLiteral("Nowhere.bmp"));
        QVERIFY_THROWS_EXCEPTION(EFOpenError, map.SetNoMapImage(false));
        // The failed switch above leaves the last rendered map in place. This further render, now
        // in picture mode without a picture, is what empties it.
        map.SetHexColor(clRed);
        QVERIFY(map.MapImage().isNull());
    }

    try {
        map.SaveMap(fileName);
        QFAIL("the save did not fail");
    } catch (const EFCreateError &error) {
        // The message carries the name as the caller passed it, not a full path.
        QCOMPARE(Message(error), QStringLiteral("Cannot create file ") + fileName);
    }
    QVERIFY(!QFile::exists(SettingsFile())); // a failed save records nothing
    QStringList expectedFiles;
    if (obstacle == QLatin1String("read-only") || obstacle == QLatin1String("empty map")) {
        QCOMPARE(ReadAll(fileName), earlier);
        expectedFiles << fileName;
    }
    // In the folder row the list stays empty, because Map.bmp is a folder there and is not listed.
    QCOMPARE(FilesInFolder(), expectedFiles); // no half-written copy left behind
}

void MapPersistenceTest::loadWithoutAFileChangesNothing_data()
{
    QTest::addColumn<QString>("fileName");

    QTest::newRow("no such file") << "Missing.bmp";
    QTest::newRow("a folder") << "config";
    QTest::newRow("no name") << "";
}

void MapPersistenceTest::loadWithoutAFileChangesNothing()
{
    QFETCH(QString, fileName);

    QVERIFY(QDir().mkpath(QStringLiteral("config")));
    THexMap map;
    const QImage before = map.MapImage();
    // A missing file is answered with false, whereas a file that is no valid bitmap raises
    // EInvalidGraphic.
    QVERIFY(!map.LoadMap(fileName));
    QVERIFY(!map.UseSavedMap());
    QCOMPARE(map.MapImage(), before);
    QCOMPARE(map.size(), QSize(375, 442));
}

void MapPersistenceTest::loadOfAnInvalidBitmapChangesNothing_data()
{
    QTest::addColumn<QByteArray>("contents");

    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray valid;
    QBuffer buffer(&valid);
    // A buffer has no file suffix to tell the format from, so BMP is named.
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP"));

    QTest::newRow("text") << QByteArray("[Options]\r\nImageName=A.BMP\r\n");
    QTest::newRow("empty file") << QByteArray();
    // The headers still promise 100 lines of pixels, but the data stops about halfway.
    QTest::newRow("truncated bitmap") << valid.left(valid.size() / 2);
    // 54 bytes are the two headers, 14 + 40, with no pixels after them.
    QTest::newRow("header only") << valid.left(54);
}

void MapPersistenceTest::loadOfAnInvalidBitmapChangesNothing()
{
    QFETCH(QByteArray, contents);

    QVERIFY(WriteAll(QStringLiteral("Broken.bmp"), contents));
    THexMap map;
    const QImage before = map.MapImage();
    try {
        // The file opens, so the failure has to come from its contents. The checks after the catch
        // then require that the map was neither frozen, redrawn nor resized.
        map.LoadMap(QStringLiteral("Broken.bmp"));
        QFAIL("the load did not fail");
    } catch (const EInvalidGraphic &error) {
        QCOMPARE(Message(error), QStringLiteral("Bitmap image is not valid"));
    }
    QVERIFY(!map.UseSavedMap());
    QCOMPARE(map.MapImage(), before);
    QCOMPARE(map.size(), QSize(375, 442));
}

QTEST_MAIN(MapPersistenceTest)
#include "tst_mappersistence.moc"
