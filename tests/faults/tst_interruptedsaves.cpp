// SPDX-License-Identifier: MIT
// hexmap-render stopped part way through a long export: by Ctrl+C or a kill
// it can catch (its temporary goes with it), by SIGKILL (the next save to the
// same file removes what it left), or by a file size limit (an error it
// reports, not the end of the process).

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <signal.h>

namespace {

// A PNG export of a few seconds, so that a signal finds it at work.
const QStringList kLongExport{QStringLiteral("-q"), QStringLiteral("--hex-columns"),
                              QStringLiteral("400"), QStringLiteral("--hex-rows"),
                              QStringLiteral("400"), QStringLiteral("long.png")};

QStringList EntriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Waits until folder holds a file other than those in before; false after
// ten seconds.
bool WaitForNewFile(const QString &folder, const QStringList &before)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        if (EntriesOf(folder).size() > before.size())
            return true;
        QThread::msleep(5);
    }
    return false;
}

} // namespace

class TestInterruptedSaves : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalRemovesTheTemporary_data();
    void signalRemovesTheTemporary();
    void nextSaveRemovesWhatAKillLeft();

private:
    void startExport(QProcess &process, const QString &folder);
};

void TestInterruptedSaves::startExport(QProcess &process, const QString &folder)
{
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // As a shell starts a program in the foreground: a test run in the
    // background may have been started with SIGINT ignored, which the
    // program would rightly keep.
    process.setChildProcessModifier([] {
        for (const int number : {SIGINT, SIGTERM, SIGHUP})
            ::signal(number, SIG_DFL);
    });
    process.start(QStringLiteral(HEXMAP_RENDER_PATH), kLongExport);
    QVERIFY(process.waitForStarted());
}

void TestInterruptedSaves::signalRemovesTheTemporary_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT);
    QTest::newRow("SIGHUP (terminal closed)") << int(SIGHUP);
}

void TestInterruptedSaves::signalRemovesTheTemporary()
{
    QFETCH(int, number);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray earlier = "the earlier file";
    {
        QFile file(dir.filePath(QStringLiteral("long.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(earlier), earlier.size());
    }
    const QStringList before = EntriesOf(dir.path());

    QProcess process;
    startExport(process, dir.path());
    QVERIFY2(WaitForNewFile(dir.path(), before), "no temporary appeared");
    QThread::msleep(200); // well into the export
    ::kill(pid_t(process.processId()), number);
    QVERIFY(process.waitForFinished(10000));

    // Ended by the signal itself, as without the handler.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), number);
    QCOMPARE(EntriesOf(dir.path()), before);
    QFile file(dir.filePath(QStringLiteral("long.png")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), earlier);
}

// SIGKILL cannot be caught: the temporary stays, unlocked, until the next
// save of the same file takes its lock and removes it.
void TestInterruptedSaves::nextSaveRemovesWhatAKillLeft()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess killed;
    startExport(killed, dir.path());
    QVERIFY2(WaitForNewFile(dir.path(), {}), "no temporary appeared");
    QThread::msleep(200);
    killed.kill();
    QVERIFY(killed.waitForFinished(10000));
    const QStringList left = EntriesOf(dir.path());
    QCOMPARE(left.size(), 1);
    QVERIFY2(left.first().startsWith(QLatin1String(".long.png.")), qPrintable(left.first()));

    // A save of another file in the folder leaves it alone.
    QProcess other;
    other.setWorkingDirectory(dir.path());
    other.start(QStringLiteral(HEXMAP_RENDER_PATH), {QStringLiteral("-q"), QStringLiteral("short.png")});
    QVERIFY(other.waitForFinished(30000));
    QCOMPARE(other.exitCode(), 0);
    QCOMPARE(EntriesOf(dir.path()), (QStringList{left.first(), QStringLiteral("short.png")}));

    QProcess next;
    next.setWorkingDirectory(dir.path());
    next.start(QStringLiteral(HEXMAP_RENDER_PATH), {QStringLiteral("-q"), QStringLiteral("long.png")});
    QVERIFY(next.waitForFinished(30000));
    QCOMPARE(next.exitCode(), 0);
    QCOMPARE(EntriesOf(dir.path()), (QStringList{QStringLiteral("long.png"), QStringLiteral("short.png")}));
}

QTEST_GUILESS_MAIN(TestInterruptedSaves)
#include "tst_interruptedsaves.moc"
