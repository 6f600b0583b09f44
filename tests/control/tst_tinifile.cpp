// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QTest>

#include <hexmap/errors.h>
#include "control/tinifile.h"

#include "scratchfolder.h"

using HexMap::EIniFileException;
using HexMap::TIniFile;

// Compares whole files byte by byte, so comments, spacing and line ends that a write should leave
// alone count as much as the value it changes. Qt Test runs init() and cleanup() around each test
// function, and around each row of a data-driven one, so every case gets its own scratch folder in
// m_dir. The functions ending in _data supply rows, which their namesakes fetch by column name.
// Accepted writes are judged by the bytes they leave, refused ones by the exception and the
// unchanged bytes.
class TIniFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writeEditsTheText_data();
    void writeEditsTheText();
    void bareNameLandsInTheConfigFolder();
    void refusedWriteLeavesTheFileAsItWas_data();
    void refusedWriteLeavesTheFileAsItWas();
    void severalKeysGoInTogetherOrNotAtAll();

private:
    std::unique_ptr<ScratchFolder> m_dir;
};

void TIniFileTest::init()
{
    // If the check below fails, Qt Test skips the test function, so no test runs without a usable
    // folder.
    m_dir = std::make_unique<ScratchFolder>();
    QVERIFY(m_dir->IsValid());
}

void TIniFileTest::cleanup()
{
    // Also runs after a failed check, so the old folder object is gone before init() makes the
    // next one.
    m_dir.reset();
}

void TIniFileTest::writeEditsTheText_data()
{
    // Kept apart from "before" because a missing file and an empty one both have no bytes, yet are
    // different starting points.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // The backslashes and quotes must arrive unescaped, and a file made from nothing gets CR LF
    // line ends.
    QTest::newRow("new file, CR LF, raw value")
        << false << QByteArray() << "ImageName" << R"(C:\MAPS\A "x".BMP)"
        << QByteArray("[Options]\r\nImageName=C:\\MAPS\\A \"x\".BMP\r\n");
    QTest::newRow("empty file")
        << true << QByteArray() << "Key" << "1" << QByteArray("[Options]\r\nKey=1\r\n");
    // The key is found despite its case, and the file's spelling wins: hexrows stays, only 3
    // becomes 8.
    QTest::newRow("replaced in place, any case, own line ends kept")
        << true << QByteArray("[OPTIONS]\nhexrows=3\nOther=1\n") << "HexRows" << "8"
        << QByteArray("[OPTIONS]\nhexrows=8\nOther=1\n");
    // Everything up to the equals sign stays, while the space after it goes with the old value:
    // "Key = old" turns into "Key =new".
    QTest::newRow("spacing around names kept")
        << true << QByteArray("  [ Options ]  \r\n  Key = old\r\n") << "key" << "new"
        << QByteArray("  [ Options ]  \r\n  Key =new\r\n");
    // The new key follows the comment but precedes the blank line, so the gap before [Next]
    // survives. The Key=2 in [Next] must not be taken for a match.
    QTest::newRow("missing key after the last line of its section")
        << true << QByteArray("[Options]\r\nA=1\r\n; note\r\n\r\n[Next]\r\nKey=2\r\n") << "Key" << "3"
        << QByteArray("[Options]\r\nA=1\r\n; note\r\nKey=3\r\n\r\n[Next]\r\nKey=2\r\n");
    QTest::newRow("a commented-out key is no key")
        << true << QByteArray("[Options]\n;Key=x\n") << "Key" << "3"
        << QByteArray("[Options]\n;Key=x\nKey=3\n");
    // The unfinished last line has to be ended first, or the new header would run on from Key=1. A
    // blank line then sets the section off, using the LF already found in the file.
    QTest::newRow("section appended, last line had no line end")
        << true << QByteArray("; maps\n[Other]\nKey=1") << "Key" << "2"
        << QByteArray("; maps\n[Other]\nKey=1\n\n[Options]\nKey=2\n");
    // The blank line already there serves as the separator, so no second one is added.
    QTest::newRow("section appended after a blank line")
        << true << QByteArray("[Other]\r\n\r\n") << "Key" << "2"
        << QByteArray("[Other]\r\n\r\n[Options]\r\nKey=2\r\n");
    QTest::newRow("first of two like-named sections")
        << true << QByteArray("[Options]\nKey=1\n[options]\nKey=1\n") << "Key" << "2"
        << QByteArray("[Options]\nKey=2\n[options]\nKey=1\n");
    // The three mark bytes stand before the bracket. If they hid the header, a second [Options]
    // would be appended instead of Key being changed.
    QTest::newRow("byte order mark kept, header still found")
        << true << QByteArray("\xEF\xBB\xBF[Options]\nKey=1\n") << "Key" << "2"
        << QByteArray("\xEF\xBB\xBF[Options]\nKey=2\n");
    // The value is stored as UTF-8: the u with umlaut takes the two bytes C3 BC.
    QTest::newRow("non-ASCII value")
        << false << QByteArray() << "ImageName" << QString::fromUtf8("Karte \xC3\xBC.bmp")
        << QByteArray("[Options]\r\nImageName=Karte \xC3\xBC.bmp\r\n");
}

void TIniFileTest::writeEditsTheText()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    const QString fileName = m_dir->Path(QStringLiteral("Test.ini"));
    if (exists)
        QVERIFY(WriteAll(fileName, before));
    // The temporary object is destroyed at the end of this statement, before the file is read
    // back.
    TIniFile(fileName).WriteString(QStringLiteral("Options"), key, value);
    QCOMPARE(ReadAll(fileName), after);
}

void TIniFileTest::bareNameLandsInTheConfigFolder()
{
    // None of the three nested folders exists yet, so the first write has to create them.
    const QString configFolder = m_dir->Path(QStringLiteral("not/yet/made"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder));

    TIniFile settings(QStringLiteral("HexMap.Ini"));
    QCOMPARE(settings.FileName(), configFolder + QStringLiteral("/HexMap.Ini"));
    settings.WriteInteger(QStringLiteral("Options"), QStringLiteral("HexRows"), -8);
    // A second write through the same object must add to the first one's result, not replace it.
    settings.WriteInteger(QStringLiteral("Options"), QStringLiteral("HexRadius"), 30);
    QCOMPARE(ReadAll(settings.FileName()),
             QByteArray("[Options]\r\nHexRows=-8\r\nHexRadius=30\r\n"));
    // Hidden files are listed too, so a leftover with a leading dot would also fail the test.
    QCOMPARE(QDir(configFolder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("HexMap.Ini")}); // no copy left behind
}

void TIniFileTest::refusedWriteLeavesTheFileAsItWas_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("obstacle");

    // Written as is, this value would add a second line that reads as a HexRows entry of its own.
    QTest::newRow("line feed in the value") << "ImageName" << "A.BMP\nHexRows=99" << "";
    QTest::newRow("carriage return in the value") << "ImageName" << "A.BMP\r[Evil]" << "";
    // The line would become Image=Name=A.BMP, which reads back as key Image if split at the first
    // equals sign.
    QTest::newRow("= in the key") << "Image=Name" << "A.BMP" << "";
    QTest::newRow("read-only file") << "ImageName" << "A.BMP" << "read-only";
    QTest::newRow("a folder by the file's name") << "ImageName" << "A.BMP" << "folder";
}

void TIniFileTest::refusedWriteLeavesTheFileAsItWas()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, obstacle);

    const QString fileName = m_dir->Path(QStringLiteral("Test.ini"));
    TIniFile settings(fileName);
    QByteArray before;
    if (obstacle == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(fileName));
    } else {
        // Seeds the file through the same object, which shows that it can write there before the
        // obstacle or bad text comes into play.
        settings.WriteString(QStringLiteral("Options"), QStringLiteral("HexRows"), QStringLiteral("8"));
        before = ReadAll(fileName);
        if (obstacle == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(fileName, QFile::ReadOwner | QFile::ReadGroup));
    }

    try {
        settings.WriteString(QStringLiteral("Options"), key, value);
        QFAIL("the write was not refused");
    } catch (const EIniFileException &error) {
        // Bad text and file system obstacles must give the same message, naming the file.
        QCOMPARE(error.Message(), QStringLiteral("Unable to write to ") + fileName);
    }
    // A folder has no bytes to compare; for that row the listing below is the only check on what
    // remains.
    if (obstacle != QLatin1String("folder"))
        QCOMPARE(ReadAll(fileName), before);
    QCOMPARE(QDir(m_dir->Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("Test.ini")});
}

void TIniFileTest::severalKeysGoInTogetherOrNotAtAll()
{
    const QString fileName = m_dir->Path(QStringLiteral("Test.ini"));
    QVERIFY(WriteAll(fileName, "[Options]\nHexRows=3\n"));
    TIniFile settings(fileName);
    settings.WriteStrings(QStringLiteral("Options"), {{QStringLiteral("ImageName"), QStringLiteral("A.BMP")},
                                                      {QStringLiteral("HexRows"), QStringLiteral("8")},
                                                      {QStringLiteral("HexRadius"), QStringLiteral("30")}});
    // HexRows is replaced where it stands, while the two missing keys follow in the order given,
    // although ImageName came first in the call.
    const QByteArray written("[Options]\nHexRows=8\nImageName=A.BMP\nHexRadius=30\n");
    QCOMPARE(ReadAll(fileName), written);

    // One entry that cannot be stored keeps the others out as well.
    QVERIFY_THROWS_EXCEPTION(
        EIniFileException,
        settings.WriteStrings(QStringLiteral("Options"),
                              {{QStringLiteral("ImageName"), QStringLiteral("B.BMP")},
                               {QStringLiteral("HexRows"), QStringLiteral("9\r\nHexRadius=1")}}));
    // ImageName was valid and came first, so finding A.BMP here shows that nothing was stored
    // before the bad entry was noticed.
    QCOMPARE(ReadAll(fileName), written);
}

QTEST_GUILESS_MAIN(TIniFileTest)
#include "tst_tinifile.moc"
