// SPDX-License-Identifier: MIT
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <hexmap/errors.h>
#include <hexmap/thexmap.h>

#include <pwd.h>
#include <unistd.h>

#include <memory>

#include "modalanswer.h"
#include "scratchfolder.h"
#include "tapplication.h"
#include "tform1.h"
#include "ui_tform1.h"

using namespace HexMap;

namespace {

constexpr qint64 KiB = 1024;

// A settings file as a user may have it: another program's section, and
// comment lines that make it as large as a test needs.
QByteArray HandWrittenSettings(qint64 padding)
{
    QByteArray text = "[Other]\r\nKeep=this\r\n";
    while (text.size() < padding)
        text += "; padding to make the file larger than a file size limit\r\n";
    return text;
}

// The map that a control with grid, "columns,rows,radius", and otherwise
// default settings shows.
QImage MapFor(const QString &grid)
{
    const QStringList numbers = grid.split(QLatin1Char(','));
    THexMap map;
    map.SetHexColumns(numbers.value(0).toInt());
    map.SetHexRows(numbers.value(1).toInt());
    map.SetHexRadius(numbers.value(2).toInt());
    return map.MapImage();
}

// Every file and folder below folder, relative to it.
QStringList EntriesBelow(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// Hands the whole tree to user, so that a process running as that user may
// work in it as its owner.
bool GiveTreeTo(const QString &folder, uid_t user)
{
    const passwd *entry = getpwuid(user);
    const gid_t group = entry ? entry->pw_gid : gid_t(user);
    bool ok = ::chown(QFile::encodeName(folder).constData(), user, group) == 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ok = ::chown(QFile::encodeName(it.next()).constData(), user, group) == 0 && ok;
    return ok;
}

// A user the system holds to permission bits: the suite itself when it does
// not run as root, else "nobody".
uid_t OrdinaryUser()
{
    if (geteuid() != 0)
        return geteuid();
    const passwd *nobody = getpwnam("nobody");
    return nobody ? nobody->pw_uid : 65534;
}

constexpr QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kReadOnlyFolder = kReadOnly | QFile::ExeOwner | QFile::ExeGroup
    | QFile::ExeOther;
constexpr QFile::Permissions kWritableFolder = kReadOnlyFolder | QFile::WriteOwner;

} // namespace

/// Saves that fail part way, on a full disk, in a read-only folder or over a
/// read-only file: the earlier map file and settings file stay byte for byte
/// as they were, the error is reported, and the control and the demo window
/// go on working. Every test works in a fresh folder that is also the current
/// folder and the user's configuration folder.
class FailedSavesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void failedSaveKeepsTheEarlierFiles_data();
    void failedSaveKeepsTheEarlierFiles();
    void windowGoesOnAfterEachError_data();
    void windowGoesOnAfterEachError();

private:
    QString Path(const QString &name) const { return m_dir->Path(name); }
    QString SettingsFile() const { return m_dir->SettingsFile(); }

    std::unique_ptr<ScratchFolder> m_dir;
};

void FailedSavesTest::init()
{
    m_dir = std::make_unique<ScratchFolder>();
    QVERIFY(m_dir->IsValid());
    QVERIFY(QDir().mkpath(Path(QStringLiteral("Maps"))));
    QVERIFY(QDir().mkpath(Path(QStringLiteral("config"))));
}

void FailedSavesTest::cleanup()
{
    // A suite that does not run as root must be able to empty its folders.
    QFile::setPermissions(Path(QStringLiteral("Maps")), kWritableFolder);
    m_dir.reset();
}

void FailedSavesTest::failedSaveKeepsTheEarlierFiles_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<int>("fileSizeLimit"); // bytes; 0 for none
    QTest::addColumn<qint64>("settingsPadding");
    QTest::addColumn<QString>("grid"); // of the map that fails to save
    QTest::addColumn<QString>("failingFile"); // "map" or "settings"
    QTest::addColumn<bool>("retry");

    // The default map's bitmap is about 490 KiB, a 2 x 2 map of radius 10
    // about 5 KiB.
    QTest::newRow("disk full while writing the bitmap")
        << "" << int(64 * KiB) << qint64(0) << "8,8,30" << "map" << true;
    // A small map fits; the large settings file it has to rewrite does not.
    QTest::newRow("disk full while writing the settings")
        << "" << int(16 * KiB) << qint64(32 * KiB) << "2,2,10" << "settings" << true;
    // A settings file small enough to be written from memory in one go.
    QTest::newRow("disk full while writing a smaller settings file")
        << "" << int(6 * KiB) << qint64(8 * KiB) << "2,2,10" << "settings" << true;
    // The first file a save writes is the lock file beside the settings.
    QTest::newRow("disk full before the first bytes")
        << "" << 8 << qint64(0) << "2,2,10" << "settings" << true;
    QTest::newRow("read-only folder")
        << "read-only folder" << 0 << qint64(0) << "8,8,30" << "map" << true;
    QTest::newRow("read-only map file")
        << "read-only map file" << 0 << qint64(0) << "8,8,30" << "map" << true;
    QTest::newRow("read-only settings file")
        << "read-only settings file" << 0 << qint64(0) << "8,8,30" << "settings" << false;
}

void FailedSavesTest::failedSaveKeepsTheEarlierFiles()
{
    QFETCH(QString, obstacle);
    QFETCH(int, fileSizeLimit);
    QFETCH(qint64, settingsPadding);
    QFETCH(QString, grid);
    QFETCH(QString, failingFile);
    QFETCH(bool, retry);

    // The earlier save, with a grid of its own and a painted hex.
    QVERIFY(WriteAll(SettingsFile(), HandWrittenSettings(settingsPadding)));
    const QString mapFile = Path(QStringLiteral("Maps/Map.bmp"));
    {
        THexMap earlier;
        earlier.SetHexColumns(5);
        earlier.PaintHex(clRed, bsSolid, {1, 1});
        earlier.SaveMap(mapFile);
    }
    const QByteArray earlierMap = ReadAll(mapFile);
    const QByteArray earlierSettings = ReadAll(SettingsFile());
    QVERIFY(earlierSettings.contains("HexColumns=5\r\n"));
    const QStringList earlierEntries = EntriesBelow(m_dir->Folder());

    QStringList arguments{mapFile, QStringLiteral("--grid"), grid};
    if (fileSizeLimit > 0)
        arguments << QStringLiteral("--file-size-limit") << QString::number(fileSizeLimit);
    const QString retryFile = Path(QStringLiteral("Retry.bmp"));
    if (retry)
        arguments << QStringLiteral("--retry-to") << retryFile;
    if (obstacle == QLatin1String("read-only folder")) {
        // Root writes into any folder; the save runs as an ordinary user,
        // who owns the folder but has taken away its write permission.
        const uid_t user = OrdinaryUser();
        if (user != geteuid()) {
            QVERIFY(GiveTreeTo(m_dir->Folder(), user));
            arguments << QStringLiteral("--as-user") << QString::number(user);
        }
        QVERIFY(QFile::setPermissions(Path(QStringLiteral("Maps")), kReadOnlyFolder));
    } else if (obstacle == QLatin1String("read-only map file")) {
        QVERIFY(QFile::setPermissions(mapFile, kReadOnly));
    } else if (obstacle == QLatin1String("read-only settings file")) {
        QVERIFY(QFile::setPermissions(SettingsFile(), kReadOnly));
    }

    QProcess child;
    child.setWorkingDirectory(m_dir->Folder());
    child.start(QStringLiteral(SAVEMAP_CHILD_PATH), arguments);
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    while (!child.canReadLine() && child.waitForReadyRead(30000)) {
    }
    const QString first = QString::fromUtf8(child.readLine()).trimmed();

    const QString expected = failingFile == QLatin1String("map")
        ? QStringLiteral("Cannot create file ") + mapFile
        : QStringLiteral("Unable to write to ") + SettingsFile();
    const auto errors = [&child] { return QString::fromLocal8Bit(child.readAllStandardError()); };
    QVERIFY2(first == QStringLiteral("first: ") + expected,
             qPrintable(first + QLatin1Char('\n') + errors()));
    QCOMPARE(ReadAll(mapFile), earlierMap);
    QCOMPARE(ReadAll(SettingsFile()), earlierSettings);
    QCOMPARE(EntriesBelow(m_dir->Folder()), earlierEntries); // no temporary file left

    // The same control saves again once the obstacle is gone (the limit
    // lifted) or to another folder, and writes what it shows.
    child.write("go on\n");
    child.closeWriteChannel();
    QVERIFY2(child.waitForFinished(30000), qPrintable(child.errorString()));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(errors()));
    if (!retry)
        return;
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(),
             QStringLiteral("retry: saved"));
    QStringList entriesNow = earlierEntries + QStringList{QStringLiteral("Retry.bmp")};
    entriesNow.sort();
    QCOMPARE(EntriesBelow(m_dir->Folder()), entriesNow);
    QCOMPARE(QImage(retryFile).convertToFormat(QImage::Format_RGB32), MapFor(grid));
    const QStringList numbers = grid.split(QLatin1Char(','));
    QByteArray retrySettings = earlierSettings;
    retrySettings.replace("ImageName=" + mapFile.toUtf8(), "ImageName=" + retryFile.toUtf8())
        .replace("HexColumns=5", "HexColumns=" + numbers[0].toUtf8())
        .replace("HexRows=8", "HexRows=" + numbers[1].toUtf8())
        .replace("HexRadius=30", "HexRadius=" + numbers[2].toUtf8());
    QCOMPARE(ReadAll(SettingsFile()), retrySettings);
}

void FailedSavesTest::windowGoesOnAfterEachError_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("message");

    QTest::newRow("save: read-only map file")
        << "Button6" << "Map.bmp" << "read-only map file" << "Cannot create file %1/Map.bmp";
    QTest::newRow("save: read-only settings file")
        << "Button6" << "Map.bmp" << "read-only settings file"
        << "Unable to write to %1/config/HexMap.Ini";
    // A folder in the path that is a file refuses root as well.
    QTest::newRow("save: folder that is a file")
        << "Button6" << "Plain.txt/Map.bmp" << "" << "Cannot create file %1/Plain.txt/Map.bmp";
    QTest::newRow("load: not a bitmap")
        << "Button7" << "Plain.txt" << "" << "Bitmap image is not valid";
    QTest::newRow("load: bitmap cut short")
        << "Button7" << "Short.bmp" << "" << "Bitmap image is not valid";
}

void FailedSavesTest::windowGoesOnAfterEachError()
{
    QFETCH(QString, button);
    QFETCH(QString, fileName);
    QFETCH(QString, obstacle);
    QFETCH(QString, message);

    const QString mapFile = Path(QStringLiteral("Map.bmp"));
    THexMap().SaveMap(mapFile);
    QVERIFY(WriteAll(Path(QStringLiteral("Plain.txt")), "[Options]\r\nImageName=Map.bmp\r\n"));
    const QByteArray earlierMap = ReadAll(mapFile);
    QVERIFY(WriteAll(Path(QStringLiteral("Short.bmp")), earlierMap.left(earlierMap.size() / 2)));
    const QByteArray earlierSettings = ReadAll(SettingsFile());
    if (obstacle == QLatin1String("read-only map file"))
        QVERIFY(QFile::setPermissions(mapFile, kReadOnly));
    else if (obstacle == QLatin1String("read-only settings file"))
        QVERIFY(QFile::setPermissions(SettingsFile(), kReadOnly));

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Ui::TForm1 &ui = form.Controls();

    // Clicks a file command with the file dialog answered by name, and
    // answers the error box that may follow; gives that box's text.
    const auto command = [&form](const QString &buttonName, const QString &name,
                                 QString *caption = nullptr) {
        QString shown;
        std::unique_ptr<ModalAnswer> errorBox;
        ModalAnswer fileDialog([&](QWidget *dialog) {
            ModalAnswer::ChooseFile(name)(dialog);
            errorBox = std::make_unique<ModalAnswer>([&](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                if (!box) {
                    QTest::qFail("expected the error box", __FILE__, __LINE__);
                    return;
                }
                shown = box->text();
                if (caption)
                    *caption = box->windowTitle();
                box->button(QMessageBox::Ok)->click();
            });
        });
        form.findChild<QPushButton *>(buttonName)->click();
        if (!fileDialog.Answered())
            QTest::qFail("no file dialog came up", __FILE__, __LINE__);
        return shown;
    };

    QString caption;
    QCOMPARE(command(button, Path(fileName), &caption),
             message.replace(QStringLiteral("%1"), m_dir->Folder()));
    QCOMPARE(caption, QStringLiteral("Tegmora Demo"));
    QCOMPARE(ReadAll(mapFile), earlierMap);
    QCOMPARE(ReadAll(SettingsFile()), earlierSettings);

    // The window goes on: no dialog is left open, the options still drive
    // the map, and once the obstacle is gone a map saves and loads.
    QVERIFY(form.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(!ui.HexMap1->UseSavedMap());
    QVERIFY(ui.Button7->isEnabled());
    const int widthBefore = ui.HexMap1->MapImage().width();
    ui.SpinEdit1->setFocus();
    QTest::keyClick(ui.SpinEdit1, Qt::Key_Up);
    QCOMPARE(ui.HexMap1->HexColumns(), 9);
    QVERIFY(ui.HexMap1->MapImage().width() > widthBefore);

    QVERIFY(QFile::setPermissions(SettingsFile(), kReadOnly | QFile::WriteOwner));
    const QString goodFile = Path(QStringLiteral("Good.bmp"));
    QCOMPARE(command(QStringLiteral("Button6"), goodFile), QString());
    const QImage shown = ui.HexMap1->MapImage();
    QCOMPARE(QImage(goodFile).convertToFormat(QImage::Format_RGB32), shown);
    QVERIFY(ReadAll(SettingsFile()).contains("ImageName=" + goodFile.toUtf8() + "\r\nHexColumns=9\r\n"));

    ui.HexMap1->PaintHex(clRed, bsSolid, {1, 1});
    QCOMPARE(command(QStringLiteral("Button7"), goodFile), QString());
    QVERIFY(ui.HexMap1->UseSavedMap());
    QCOMPARE(ui.HexMap1->MapImage(), shown);
    QVERIFY(!ui.Button7->isEnabled());
    QVERIFY(ui.Button6->isEnabled());
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    FailedSavesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_failedsaves.moc"
