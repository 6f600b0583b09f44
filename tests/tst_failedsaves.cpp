// Saves that fail part way: the disk full (a file size limit in a child
// process), a read-only folder, a read-only file. Each leaves the earlier map
// file and settings file byte for byte as they were, reports the error, and
// the map goes on working.
//
// Every save runs in a child process (this program, started again with
// --save-as-child), so the limit binds it alone; when the tests run as root
// the child gives up root first, so folder permissions apply to it.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <hexmap/errors.h>
#include <hexmap/thexmap.h>

using namespace HexMap;

namespace {

constexpr int kCannotDropRoot = 97;
constexpr uid_t kNobody = 65534;

// The map both the earlier save and the child save: the same grid, so the
// settings file would be written with the same values, and a painted hex
// the earlier save does not have, so a written bitmap would differ.
void PrepareMap(THexMap &map, bool painted, int columns, int rows)
{
    map.SetHexColumns(columns);
    map.SetHexRows(rows);
    if (painted)
        map.PaintHex(clRed, bsSolid, {2, 2});
}

int SaveAsChild(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTextStream out(stdout);
    THexMap map;
    PrepareMap(map, true, QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt());
    try {
        map.SaveMap(QString::fromLocal8Bit(argv[2]));
        out << "saved\n";
    } catch (const EHexMapError &error) {
        out << "error: " << error.Message() << '\n';
    }
    // The control goes on working.
    map.SetHexColumns(3);
    map.PaintHex(clBlue, bsSolid, {1, 1});
    out << "then: " << map.width() << 'x' << map.height() << '\n';
    return 0;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool SetMode(const QString &path, QFile::Permissions permissions)
{
    return QFile::setPermissions(path, permissions);
}

constexpr QFile::Permissions kEveryoneAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
    | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
    | QFile::WriteOther | QFile::ExeOther;
constexpr QFile::Permissions kEveryoneReadEnter = QFile::ReadOwner | QFile::ExeOwner
    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions kEveryoneReadWrite = QFile::ReadOwner | QFile::WriteOwner
    | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
constexpr QFile::Permissions kEveryoneRead = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

} // namespace

class FailedSavesTest : public QObject
{
    Q_OBJECT

private slots:
    void failedSaveKeepsTheEarlierFiles_data();
    void failedSaveKeepsTheEarlierFiles();
};

void FailedSavesTest::failedSaveKeepsTheEarlierFiles_data()
{
    QTest::addColumn<qint64>("fileSizeLimit"); // 0: none
    QTest::addColumn<QString>("readOnly");     // what is made read-only
    QTest::addColumn<QString>("error");        // "map" or "settings"
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");

    // The settings file takes under 200 bytes; a 6 x 5 map over 200 KB, which
    // is written in many pieces; a 1 x 1 map about 14 KB, which is written in
    // one piece when the file is closed.
    QTest::newRow("disk full for the bitmap") << qint64(64 * 1024) << QString() << "map" << 6 << 5;
    QTest::newRow("disk full for a small bitmap") << qint64(4096) << QString() << "map" << 1 << 1;
    QTest::newRow("disk full for the settings") << qint64(40) << QString() << "settings" << 6 << 5;
    QTest::newRow("read-only map folder") << qint64(0) << "map folder" << "map" << 6 << 5;
    QTest::newRow("read-only map file") << qint64(0) << "map file" << "map" << 6 << 5;
    QTest::newRow("read-only settings folder") << qint64(0) << "settings folder" << "settings" << 6 << 5;
    QTest::newRow("read-only settings file") << qint64(0) << "settings file" << "settings" << 6 << 5;
}

void FailedSavesTest::failedSaveKeepsTheEarlierFiles()
{
    QFETCH(qint64, fileSizeLimit);
    QFETCH(QString, readOnly);
    QFETCH(QString, error);
    QFETCH(int, columns);
    QFETCH(int, rows);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString mapFolder = scratch.filePath(QStringLiteral("maps"));
    const QString configFolder = scratch.filePath(QStringLiteral("config"));
    const QString home = scratch.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(mapFolder) && QDir().mkpath(configFolder) && QDir().mkpath(home));
    const QString mapFile = mapFolder + QStringLiteral("/Map.bmp");
    const QString settingsFile = configFolder + QStringLiteral("/HexMap.Ini");

    // The earlier save.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder));
    {
        THexMap map;
        PrepareMap(map, false, columns, rows);
        map.SaveMap(mapFile);
    }
    const QByteArray earlierMap = ReadAll(mapFile);
    const QByteArray earlierSettings = ReadAll(settingsFile);
    QVERIFY(earlierMap.size() > fileSizeLimit);
    QVERIFY(earlierSettings.contains("HexColumns=" + QByteArray::number(columns)));

    // Open to the child whoever it runs as, but for what the case locks.
    for (const QString &folder : {scratch.path(), mapFolder, configFolder, home})
        QVERIFY(SetMode(folder, kEveryoneAll));
    QVERIFY(SetMode(mapFile, kEveryoneReadWrite) && SetMode(settingsFile, kEveryoneReadWrite));
    if (readOnly == QLatin1String("map folder"))
        QVERIFY(SetMode(mapFolder, kEveryoneReadEnter));
    else if (readOnly == QLatin1String("settings folder"))
        QVERIFY(SetMode(configFolder, kEveryoneReadEnter));
    else if (readOnly == QLatin1String("map file"))
        QVERIFY(SetMode(mapFile, kEveryoneRead));
    else if (readOnly == QLatin1String("settings file"))
        QVERIFY(SetMode(settingsFile, kEveryoneRead));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    child.setProcessEnvironment(environment);
    child.setChildProcessModifier([fileSizeLimit] {
        if (fileSizeLimit > 0) {
            // Writes past the limit then fail with EFBIG instead of killing us.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(kCannotDropRoot);
    });
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--save-as-child"), mapFile, QString::number(columns),
                 QString::number(rows)});
    QVERIFY(child.waitForFinished(60000));
    if (child.exitCode() == kCannotDropRoot)
        QSKIP("running as root, and root cannot be given up here");
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(output + QString::fromLocal8Bit(child.readAllStandardError())));

    // Reported with the name of the file that could not be written.
    const QString expected = error == QLatin1String("map")
        ? QStringLiteral("Cannot create file %1").arg(mapFile)
        : QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(settingsFile));
    QVERIFY2(output.contains(QStringLiteral("error: ") + expected + QLatin1Char('\n')), qPrintable(output));
    // The map went on working: three columns of R = 30.
    QVERIFY2(output.contains(QStringLiteral("then: %1x%2").arg(45 * 2 + 60).arg(52 * rows + 26)),
             qPrintable(output));

    // Both earlier files as they were, and no half-written file beside them.
    QCOMPARE(ReadAll(mapFile), earlierMap);
    QCOMPARE(ReadAll(settingsFile), earlierSettings);
    QCOMPARE(QDir(mapFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Map.bmp")});
    QCOMPARE(QDir(configFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("HexMap.Ini")});

    // Unlocked, the folders can be cleaned away.
    SetMode(mapFolder, kEveryoneAll);
    SetMode(configFolder, kEveryoneAll);
}

int main(int argc, char *argv[])
{
    if (argc == 5 && qstrcmp(argv[1], "--save-as-child") == 0)
        return SaveAsChild(argc, argv);
    QApplication application(argc, argv);
    FailedSavesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_failedsaves.moc"
