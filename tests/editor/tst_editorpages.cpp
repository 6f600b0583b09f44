// SPDX-License-Identifier: MIT
// Printing through the real window: the pages come out as Export PDF lays
// them out (margin, overlap, crop marks, the map's name and the page's
// place at 8 points or more on every page).

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "documentfiles.h"
#include "editorwindow.h"
#include "editortestsupport.h"
#include "hexmap/exportmap.h"
#include "hexmap/mapdocument.h"
#include "sheetpartsbox.h"

using namespace HexMap;
using namespace HexMap::Editor;
using namespace EditorTest;

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Word
{
    QString text;
    int page = 0;
    double height = 0; // points, from the top of the ascent to the descent
};

// Every word of a PDF with its page and height, as pdftotext places them.
QVector<Word> wordsOf(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVector<Word> words;
    int page = 0;
    const QRegularExpression pattern(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = pattern.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.append({match.captured(5), page, match.captured(4).toDouble() - match.captured(2).toDouble()});
    }
    return words;
}

QSizeF pageSizeMm(const QString &pdf)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                                              .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) * 25.4 / 72;
}

int pageCount(const QString &pdf)
{
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
        .match(run(QStringLiteral("pdfinfo"), {pdf}))
        .captured(1)
        .toInt();
}

QImage firstPage(const QString &pdf, const QString &prefix)
{
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestEditorPages : public QObject
{
    Q_OBJECT

private slots:
    void printedPagesAreTheExportedOnes();
};

void TestEditorPages::printedPagesAreTheExportedOnes()
{
    for (const char *tool : {"pdftotext", "pdfinfo", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("poppler-utils are not installed");
    QTemporaryDir dir;
    const QString mapFile = dir.filePath(QStringLiteral("campaign.hexmap"));
    // 40 x 30 hexes of 19 mm: several pages of A4 or Letter.
    {
        auto maker = openWindow(smallMap(40, 30));
        QVERIFY(maker && maker->files()->saveTo(mapFile));
    }
    auto window = openWindow();
    QVERIFY(window && window->files()->openFile(mapFile));

    // File > Print: the page settings, then the system's print dialog, sent
    // to a file.
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    std::unique_ptr<ModalAnswer> printDialog;
    SheetParts sheetParts;
    ModalAnswer settings([&](QWidget *modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("printSettings"));
        modal->findChild<QDoubleSpinBox *>(QStringLiteral("hexSize"))->setValue(19);
        modal->findChild<QDoubleSpinBox *>(QStringLiteral("margin"))->setValue(12);
        modal->findChild<QDoubleSpinBox *>(QStringLiteral("overlap"))->setValue(8);
        // The sheet's parts as the dialog offers them; the export below
        // asks for the same.
        auto *parts = modal->findChild<SheetPartsBox *>();
        QVERIFY(parts);
        sheetParts = parts->parts();
        printDialog = std::make_unique<ModalAnswer>([&](QWidget *dialog) {
            auto *print = qobject_cast<QPrintDialog *>(dialog);
            QVERIFY(print);
            // The dialog's own printer list: to a PDF file.
            if (auto *printers = print->findChild<QComboBox *>(QStringLiteral("printers"))) {
                for (int i = 0; i < printers->count(); ++i)
                    if (printers->itemText(i).contains(QStringLiteral("PDF")))
                        printers->setCurrentIndex(i);
            }
            if (auto *name = print->findChild<QLineEdit *>(QStringLiteral("filename")))
                name->setText(printed);
            print->printer()->setOutputFileName(printed);
            print->accept();
        });
        static_cast<QDialog *>(modal)->accept();
    });
    window->action(QStringLiteral("print"))->trigger();
    QVERIFY(settings.answered() && printDialog && printDialog->answered());
    QVERIFY2(QFileInfo::exists(printed), "nothing printed");

    // Export PDF with the same paper, margin and overlap.
    const QSizeF paper = pageSizeMm(printed);
    ExportOptions options;
    options.hexSizeMm = 19;
    options.marginMm = 12;
    options.overlapMm = 8;
    options.pageSizeMm = paper.width() <= paper.height() ? paper : paper.transposed();
    options.orientation = paper.width() <= paper.height() ? PageOrientation::Portrait
                                                          : PageOrientation::Landscape;
    options.title = QStringLiteral("campaign");
    options.sheetParts = sheetParts;
    QVERIFY(!sheetParts.isEmpty());
    const QString exported = dir.filePath(QStringLiteral("exported.pdf"));
    const ExportResult result = exportMap(window->document()->map(), options, exported);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    qInfo("paper %.0f x %.0f mm: printed %d pages, exported %d (%d x %d)", paper.width(),
          paper.height(), pageCount(printed), result.pages, result.pageColumns, result.pageRows);
    QVERIFY(result.pages > 1);
    QCOMPARE(pageCount(printed), result.pages);

    // Every page names the map and its place, in type of 8 points or more
    // (a DejaVu Sans word's box is 1.164 times its size).
    for (const QString &pdf : {printed, exported}) {
        const QVector<Word> words = wordsOf(pdf);
        double smallest = 1e9;
        for (int page = 1; page <= result.pages; ++page) {
            QStringList text;
            for (const Word &word : words) {
                if (word.page != page)
                    continue;
                text << word.text;
                if (word.text == QStringLiteral("campaign") || word.text == QStringLiteral("column"))
                    smallest = std::min(smallest, word.height / 1.164);
            }
            const QString joined = text.join(QLatin1Char(' '));
            QVERIFY2(joined.contains(QStringLiteral("campaign")), qPrintable(joined));
            QVERIFY2(joined.contains(QStringLiteral("of %1 x %2").arg(result.pageColumns).arg(result.pageRows)),
                     qPrintable(joined));
        }
        qInfo("%s: smallest page note %.1f pt", qPrintable(QFileInfo(pdf).fileName()), smallest);
        QVERIFY2(smallest >= 7.95, qPrintable(QString::number(smallest)));
    }

    // One layout: the first pages look the same, crop marks and all.
    const QImage a = firstPage(printed, dir.filePath(QStringLiteral("printed-1")));
    const QImage b = firstPage(exported, dir.filePath(QStringLiteral("exported-1")));
    QCOMPARE(a.size(), b.size());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += qGray(a.pixel(x, y)) / 16 != qGray(b.pixel(x, y)) / 16;
    QVERIFY2(differing < a.width() * a.height() / 200, qPrintable(QString::number(differing)));
    // A crop mark above the map's top left corner, in the margin.
    const double dotsPerMm = 40 / 25.4;
    const auto darkest = [&](double fromMm, double toMm, double xMm) {
        int gray = 255;
        for (int y = int(fromMm * dotsPerMm); y <= int(toMm * dotsPerMm); ++y)
            for (int x = int(xMm * dotsPerMm) - 1; x <= int(xMm * dotsPerMm) + 1; ++x)
                gray = std::min(gray, qGray(a.pixel(x, y)));
        return gray;
    };
    // A hair line at 40 dots an inch: grey, not black; the paper beside it
    // white.
    QVERIFY2(darkest(7, 10, 12) < 235, qPrintable(QString::number(darkest(7, 10, 12))));
    QCOMPARE(darkest(7, 10, 30), 255);
}

HEXMAP_EDITOR_TEST_MAIN(TestEditorPages)

#include "tst_editorpages.moc"
