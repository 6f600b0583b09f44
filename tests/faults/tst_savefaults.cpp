// SPDX-License-Identifier: MIT
// Saves that must neither lie nor tear: the one staged write every file
// goes through, the settings update a map save interleaves with the bitmap,
// its lock, and the settings files a save must refuse or keep as they are.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTest>

#include <hexmap/errors.h>
#include <hexmap/thexmap.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "control/settingsupdate.h"
#include "io/stagedwrite.h"
#include "scratchfolder.h"

using namespace HexMap;

namespace {

// Files and folders directly in folder, hidden ones too.
QStringList EntriesOf(const QString &folder)
{
    // Sorted by name, so a test can compare the whole listing with a fixed list. Temporaries begin
    // with a dot, so without the Hidden flag one left behind would go unnoticed.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Lowers this process's file size limit while it lives; writes past it
// fail with EFBIG, as on a full disk.
class FileSizeLimit
{
public:
    // Check IsSet() before relying on the limit, since a refused setrlimit is reported there and
    // nowhere else.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Ignored before the limit drops: the default action of SIGXFSZ ends the process, while
        // with the signal ignored the write returns an error the code under test can report.
        m_previousHandler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // The copy keeps the hard limit as it was. With the soft limit alone lowered, the
        // destructor may raise it again without special rights.
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order, so there is no moment when the low limit holds while the signal
        // has its default action again.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        signal(SIGXFSZ, m_previousHandler);
    }
    bool IsSet() const { return m_ok; }

private:
    rlimit m_previous{};
    sighandler_t m_previousHandler;
    bool m_ok = false;
};

QString Message(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

// Qt Test calls init and cleanup around each data row, not just around each function, so every row
// starts with a new scratch folder and can check the complete list of entries in it.
class TestSaveFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writeCutShortKeepsTheTarget_data();
    void writeCutShortKeepsTheTarget();
    void replacedFileKeepsItsModeAndLinks();
    void leftOversOfKilledWritesAreRemoved();
    void restoreAfterPublishing_data();
    void restoreAfterPublishing();
    void heldLockRefusesAfterItsTimeout();
    void saveWaitsForAnotherSavesLock();
    void settingsSaveMustNotEditAreRefused_data();
    void settingsSaveMustNotEditAreRefused();
    void settingsLineEndsKept_data();
    void settingsLineEndsKept();

private:
    std::unique_ptr<ScratchFolder> m_dir;
};

void TestSaveFaults::init()
{
    m_dir = std::make_unique<ScratchFolder>();
    QVERIFY(m_dir->IsValid());
}

void TestSaveFaults::cleanup()
{
    m_dir.reset();
}

void TestSaveFaults::writeCutShortKeepsTheTarget_data()
{
    // Both columns are in bytes: the file size limit, and how much the test tries to write.
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("size");

    // QFile buffers 16 KiB: the first row fails in a write, the second only
    // when the last buffer is flushed, the third when the file is made.
    QTest::newRow("stopped part way") << 64 * 1024 << 200 * 1024;
    // 102410 bytes against a limit of 102400: ten bytes too many, which are still in the buffer
    // when the last write call returns. The error therefore has to be found by commit().
    QTest::newRow("only the last buffer") << 100 * 1024 << 100 * 1024 + 10;
    QTest::newRow("nothing fits") << 0 << 10;
}

void TestSaveFaults::writeCutShortKeepsTheTarget()
{
    QFETCH(int, limit);
    QFETCH(int, size);
    const QString target = m_dir->Path(QStringLiteral("out.bin"));
    QVERIFY(WriteAll(target, "earlier"));

    StagedWrite file(target);
    bool committed = true;
    {
        // The inner block ends the limit before the results are checked. It covers the whole
        // process, so it would also cut short a test log that goes to a file.
        FileSizeLimit limited{rlim_t(limit)};
        QVERIFY(limited.IsSet());
        if (file.open()) {
            const QByteArray chunk(1000, 'x');
            // For a size of 102410 this writes 102 full chunks and then one of 410 bytes. The
            // results of the writes are ignored on purpose: an earlier failed write must still
            // make commit() return false.
            for (int written = 0; written < size; written += chunk.size())
                file.device().write(chunk.left(std::min<int>(chunk.size(), size - written)));
            committed = file.commit();
        } else {
            committed = false;
        }
    }
    QVERIFY(!committed);
    // Holds for both ways to fail, a refused open() and a refused commit(); either must leave a
    // reason to show the user.
    QVERIFY(!file.errorString().isEmpty());
    QCOMPARE(ReadAll(target), QByteArray("earlier"));
    QCOMPARE(EntriesOf(m_dir->Folder()), QStringList{QStringLiteral("out.bin")});
}

void TestSaveFaults::replacedFileKeepsItsModeAndLinks()
{
    const QString real = m_dir->Path(QStringLiteral("real.ini"));
    const QString link = m_dir->Path(QStringLiteral("link.ini"));
    QVERIFY(WriteAll(real, "old"));
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(real, mode));
    QVERIFY(QFile::link(real, link));

    // The write is given the link, not the file behind it. Renaming a temporary over that path
    // would replace the link with a plain file and leave real.ini with its old content.
    StagedWrite file(link);
    QVERIFY(file.open());
    file.device().write("new");
    QVERIFY2(file.commit(), qPrintable(file.errorString()));

    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(ReadAll(real), QByteArray("new"));
    // On Unix Qt also reports the current user's own rights as ReadUser and WriteUser. They are
    // masked out because the mode set above names owner and group alone.
    QCOMPARE(QFile::permissions(real) & ~(QFile::ReadUser | QFile::WriteUser), mode);
    QCOMPARE(EntriesOf(m_dir->Folder()), (QStringList{QStringLiteral("link.ini"), QStringLiteral("real.ini")}));
}

// A process killed part way leaves its temporary (and the earlier file kept
// under a second name) unlocked; the next write to the same target removes
// them, and nothing else: not a write still at work, not another target's,
// not a name it would not have made, not through a link.
void TestSaveFaults::leftOversOfKilledWritesAreRemoved()
{
    const QString target = m_dir->Path(QStringLiteral("out.bin"));
    QVERIFY(WriteAll(target, "earlier"));
    // A write still at work holds the lock on its temporary.
    auto atWork = std::make_unique<StagedWrite>(target);
    QVERIFY(atWork->open());
    const QStringList withAtWork = EntriesOf(m_dir->Folder());
    // The target itself and the temporary of the write at work.
    QCOMPARE(withAtWork.size(), 2);

    const QString killedTemporary = QStringLiteral(".out.bin.0123abcd.tmp");
    const QString killedKept = QStringLiteral(".out.bin.89abcdef.old");
    QVERIFY(WriteAll(m_dir->Path(killedTemporary), "half a file"));
    // A hard link, so the second name shares the target's content as a kept earlier file would.
    // Removing it must not touch the target.
    QCOMPARE(::link(QFile::encodeName(target).constData(),
                    QFile::encodeName(m_dir->Path(killedKept)).constData()),
             0);
    // Each name misses the pattern in one way: another target, no hex part, upper-case hex digits,
    // a trailing character, no leading dot, and a "g" that is no hex digit.
    for (const char *name : {".other.bin.0123abcd.tmp", ".out.bin.tmp", ".out.bin.0123ABCD.tmp",
                             ".out.bin.0123abcd.tmp~", "out.bin.0123abcd.tmp", ".out.bin.0123abcg.old"})
        QVERIFY(WriteAll(m_dir->Path(QLatin1String(name)), "not a left-over"));
    const QString precious = m_dir->Path(QStringLiteral("precious"));
    QVERIFY(WriteAll(precious, "precious"));
    // The name fits the pattern, but it is a symbolic link. Both the link and the file it points
    // to must survive, so it stays in the expected list.
    QVERIFY(QFile::link(precious, m_dir->Path(QStringLiteral(".out.bin.fedcba98.tmp"))));
    QStringList expected = EntriesOf(m_dir->Folder());

    StagedWrite file(target);
    QVERIFY(file.open());
    file.device().write("new");
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    QVERIFY(expected.removeOne(killedTemporary));
    QVERIFY(expected.removeOne(killedKept));
    QCOMPARE(EntriesOf(m_dir->Folder()), expected);
    QCOMPARE(ReadAll(target), QByteArray("new"));
    QCOMPARE(ReadAll(precious), QByteArray("precious"));

    const QString atWorkTemporary = withAtWork.first(); // hidden names sort first
    // Dropping a write that was not committed removes its own temporary, the one the second write
    // had to leave alone while it was locked.
    atWork.reset();
    QVERIFY(expected.removeOne(atWorkTemporary));
    QCOMPARE(EntriesOf(m_dir->Folder()), expected);
}

void TestSaveFaults::restoreAfterPublishing_data()
{
    QTest::addColumn<bool>("existed");
    QTest::newRow("earlier settings come back") << true;
    QTest::newRow("no earlier settings: the new ones go") << false;
}

// What a map save does when the bitmap's rename fails after the settings
// were replaced.
void TestSaveFaults::restoreAfterPublishing()
{
    QFETCH(bool, existed);
    const QString fileName = m_dir->Path(QStringLiteral("HexMap.Ini"));
    const QByteArray earlier = "[Options]\r\nHexColumns=5\r\n";
    if (existed)
        QVERIFY(WriteAll(fileName, earlier));

    {
        // The calls follow the order of a save: lock, prepare the new text, stage it, publish it.
        // The block ends before the folder is listed, so whatever the update cleans up in its
        // destructor, such as its lock, is gone by then.
        SettingsUpdate update(fileName, false);
        update.Lock();
        update.Prepare(QStringLiteral("Options"), {{QStringLiteral("HexColumns"), QStringLiteral("9")}});
        update.Stage(true);
        update.Publish();
        // Shows that the new settings really were in place, so that Restore() has something to
        // undo.
        QVERIFY(ReadAll(fileName).contains("HexColumns=9"));
        QVERIFY(update.Restore());
    }
    QCOMPARE(QFile::exists(fileName), existed);
    if (existed)
        QCOMPARE(ReadAll(fileName), earlier);
    QCOMPARE(EntriesOf(m_dir->Folder()),
             existed ? QStringList{QStringLiteral("HexMap.Ini")} : QStringList{});
}

void TestSaveFaults::heldLockRefusesAfterItsTimeout()
{
    const QString fileName = m_dir->Path(QStringLiteral("HexMap.Ini"));
    QVERIFY(WriteAll(fileName, "[Options]\r\n"));
    // The lock file is the settings path with ".lock" added. The test takes it by that name to
    // stand in for another process saving.
    QLockFile other(fileName + QStringLiteral(".lock"));
    QVERIFY(other.tryLock(0));

    SettingsUpdate update(fileName, false, 200);
    QElapsedTimer waited;
    waited.start();
    try {
        update.Lock();
        QFAIL("the lock was taken while another held it");
    } catch (const EIniFileException &error) {
        QCOMPARE(Message(error), QStringLiteral("Unable to write to ") + fileName);
    }
    // A little under the 200 ms timeout, to allow for coarse timers; an immediate refusal would
    // still fail here.
    QVERIFY(waited.elapsed() >= 150);
    QCOMPARE(ReadAll(fileName), QByteArray("[Options]\r\n"));
}

// Two saves of one settings file do not overlap: a save waits while
// another holds the lock, and goes on once it is released.
void TestSaveFaults::saveWaitsForAnotherSavesLock()
{
    const QString settings = m_dir->SettingsFile();
    // The folder has to exist already, because the lock file is made in it before any save has
    // run.
    QVERIFY(QDir().mkpath(QFileInfo(settings).absolutePath()));
    auto other = std::make_unique<QLockFile>(settings + QStringLiteral(".lock"));
    QVERIFY(other->tryLock(0));
    std::thread releaser([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        other->unlock();
    });

    THexMap map;
    QElapsedTimer waited;
    waited.start();
    const QString mapFile = m_dir->Path(QStringLiteral("map.bmp"));
    try {
        map.SaveMap(mapFile);
    } catch (const std::exception &error) {
        // Joined before QFAIL returns from the function: destroying a thread that is still
        // joinable ends the process, and the thread uses the lock by reference.
        releaser.join();
        QFAIL(error.what());
    }
    const qint64 elapsed = waited.elapsed();
    releaser.join();
    // The 400 ms sleep starts before this clock does, so the measured wait can be somewhat
    // shorter.
    QVERIFY2(elapsed >= 300, qPrintable(QString::number(elapsed)));
    QVERIFY(ReadAll(settings).contains("HexColumns=8"));
    QCOMPARE(QImage(mapFile).size(), map.MapImage().size());
}

void TestSaveFaults::settingsSaveMustNotEditAreRefused_data()
{
    QTest::addColumn<QByteArray>("settings");

    QByteArray large = "[Other]\r\n";
    while (large.size() <= SettingsUpdate::MaxFileSize)
        large += "; a settings file far larger than a map's settings need\r\n";
    QTest::newRow("above 1 MiB") << large;
    const QString text = QStringLiteral("[Options]\r\nHexColumns=5\r\n");
    QByteArray littleEndian("\xFF\xFE", 2);
    QByteArray bigEndian("\xFE\xFF", 2);
    QByteArray noMark;
    // Writes each character in both byte orders: "[" becomes 5B 00 in little endian and 00 5B in
    // big endian.
    for (const QChar c : text) {
        littleEndian += char(c.unicode() & 0xFF);
        littleEndian += char(c.unicode() >> 8);
        bigEndian += char(c.unicode() >> 8);
        bigEndian += char(c.unicode() & 0xFF);
    }
    noMark = littleEndian.mid(2);
    QTest::newRow("UTF-16 little endian") << littleEndian;
    QTest::newRow("UTF-16 big endian") << bigEndian;
    QTest::newRow("UTF-16 without byte order mark") << noMark;
}

// Refused before anything is written: no bitmap, no temporary file, the
// settings as they were.
void TestSaveFaults::settingsSaveMustNotEditAreRefused()
{
    QFETCH(QByteArray, settings);
    const QString settingsFile = m_dir->SettingsFile();
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile).absolutePath()));
    QVERIFY(WriteAll(settingsFile, settings));
    const QString mapFile = m_dir->Path(QStringLiteral("map.bmp"));

    THexMap map;
    try {
        map.SaveMap(mapFile);
        QFAIL("the save went through");
    } catch (const EIniFileException &error) {
        QCOMPARE(Message(error), QStringLiteral("Unable to write to ") + settingsFile);
    }
    QCOMPARE(ReadAll(settingsFile), settings);
    // The folder holding the settings is the sole entry, so neither map.bmp nor a temporary for it
    // was made.
    QCOMPARE(EntriesOf(m_dir->Folder()), QStringList{QStringLiteral("config")});
    QCOMPARE(EntriesOf(QFileInfo(settingsFile).absolutePath()), QStringList{QStringLiteral("HexMap.Ini")});
}

void TestSaveFaults::settingsLineEndsKept_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // The keys a save writes for a map with default settings, in the order they are added when
    // missing.
    const QByteArray saved = "ImageName=MAP.BMP\rHexColumns=8\rHexRows=8\rHexRadius=30\r";
    QTest::newRow("CR only, new section")
        << QByteArray("[Other]\rKeep=1\r") << "[Other]\rKeep=1\r\r[Options]\r" + saved;
    // HexRows changes from 3 to 8 on its own line and the foreign key Other stays where it was;
    // the three missing keys follow at the end of the section.
    QTest::newRow("CR only, keys replaced and added")
        << QByteArray("[Options]\rHexRows=3\rOther=1\r")
        << QByteArray("[Options]\rHexRows=8\rOther=1\rImageName=MAP.BMP\rHexColumns=8\rHexRadius=30\r");
    QByteArray justBelow = "[Other]\r\n";
    // Grows by 5 bytes a turn, so it stops with at least 196 bytes to spare. The section added by
    // the save takes 71, which keeps the result below the limit too.
    while (justBelow.size() < SettingsUpdate::MaxFileSize - 200)
        justBelow += "; x\r\n";
    QTest::newRow("just below 1 MiB")
        << justBelow << justBelow + "\r\n[Options]\r\n" + QByteArray(saved).replace("\r", "\r\n");
}

void TestSaveFaults::settingsLineEndsKept()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString settingsFile = m_dir->SettingsFile();
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile).absolutePath()));
    QVERIFY(WriteAll(settingsFile, before));

    THexMap map;
    // A bare name keeps ImageName the same in every run; a path into the scratch folder would not
    // match the fixed bytes expected.
    map.SaveMap(QStringLiteral("MAP.BMP"));
    QCOMPARE(ReadAll(settingsFile), after);
}

QTEST_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
