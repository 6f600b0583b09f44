// SPDX-License-Identifier: MIT
// hexmap-render: exports a hex map, made from its options or read from a
// document, without a window. Bad input gives one line on stderr and exit
// status 2; work that fails (a picture that cannot be read, an output that
// cannot be written) one line and exit status 1.

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "hexmap/documentformat.h"
#include "hexmap/exportmap.h"
#include "hexmap/programsupport.h"
#include "hexmap/symbolset.h"
#include "mapfromrequest.h"
#include "messages.h"
#include "progressbar.h"
#include "renderrequest.h"
#include "uilanguage.h"

namespace {

constexpr int usageFailure = 2;
constexpr int workFailure = 1;

// stderr carries only our own one-line error: Qt's warnings about the
// environment (no runtime directory, say) are dropped.
void KeepOnlySevereMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "hexmap-render: %s\n", qPrintable(message));
}

// One line a built-in symbol: its id, category and name in columns.
void ListSymbols()
{
    const QVector<HexMap::SymbolInfo> symbols = HexMap::SymbolSet::builtIn().symbols();
    qsizetype idWidth = 0;
    qsizetype categoryWidth = 0;
    for (const HexMap::SymbolInfo &symbol : symbols) {
        idWidth = std::max(idWidth, symbol.id.size());
        categoryWidth = std::max(categoryWidth, symbol.category.size());
    }
    QTextStream out(stdout);
    for (const HexMap::SymbolInfo &symbol : symbols)
        out << symbol.id.leftJustified(idWidth + 2) << symbol.category.leftJustified(categoryWidth + 2)
            << symbol.name << '\n';
}

int Fail(int status, const QString &message)
{
    std::fprintf(stderr, "hexmap-render: %s\n", message.toLocal8Bit().constData());
    return status;
}

HexMap::ExportOptions ExportOptionsFor(const HexMapRender::RenderRequest &request,
                                       const HexMapRender::MapSource &source)
{
    HexMap::ExportOptions options;
    options.format = request.OutputFormat();
    options.dpi = request.EffectiveDpi();
    if (request.HexSize)
        options.hexSizeMm = request.HexSize->millimetres(options.dpi);
    if (request.PageSize)
        options.pageSizeMm = *request.PageSize;
    options.orientation = request.Orientation;
    if (request.Margin)
        options.marginMm = request.Margin->millimetres(options.dpi);
    if (request.Overlap)
        options.overlapMm = request.Overlap->millimetres(options.dpi);
    options.look = request.Look;
    options.sheetParts = request.SheetParts;
    options.threads = request.Threads;
    options.picture = source.Picture;
    options.pictureFolder = source.PictureFolder;
    return options;
}

} // namespace

int main(int argc, char *argv[])
{
    // Ctrl+C or a kill leaves no temporary file behind, and a file size limit
    // is a write error we report.
    HexMap::removeTemporariesOnSignals();
    HexMap::reportFileSizeLimitAsError();
    qInstallMessageHandler(KeepOnlySevereMessages);
    // Headless unless the caller chose a platform: nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    HexMap::Translations::installTranslations(app, {QStringLiteral("hexmap-render"), QStringLiteral("qtbase")});

    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    HexMapRender::RenderRequest request;
    try {
        request = HexMapRender::ParseRenderArguments(arguments);
    } catch (const HexMapRender::UsageError &error) {
        return Fail(usageFailure, QString::fromUtf8(error.what()));
    }
    if (request.HelpWanted) {
        QTextStream(stdout) << HexMapRender::RenderHelpText();
        return 0;
    }
    if (request.VersionWanted) {
        QTextStream(stdout) << "hexmap-render " << HEXMAP_VERSION << '\n';
        return 0;
    }
    if (request.ListSymbolsWanted) {
        ListSymbols();
        return 0;
    }

    HexMapRender::MapSource source;
    try {
        source = request.DocumentFile.isEmpty() ? HexMapRender::MapFromRequest(request)
                                                : HexMapRender::MapFromDocument(request.DocumentFile, request.FileOptions);
        HexMapRender::ApplyLabelSettings(request, source.Map);
    } catch (const HexMapRender::UsageError &error) {
        return Fail(usageFailure, QString::fromUtf8(error.what()));
    } catch (const std::exception &error) {
        return Fail(workFailure, QString::fromUtf8(error.what()));
    }

    // A picture of a document needs the document's picture, or a warning.
    const bool drawsPicture =
        !request.WritesMapFile() && request.OutputFormat() != HexMap::ExportFormat::HexMapDocument;
    if (!request.DocumentFile.isEmpty() && drawsPicture)
        HexMapRender::ReadDocumentPicture(source);
    if (!request.Quiet)
        for (const QString &warning : source.Warnings)
            std::fprintf(stderr, "hexmap-render: %s\n",
                         qPrintable(HexMapRender::Messages::tr("warning: %1").arg(warning)));

    // Another tool's map format: the map itself, not a picture of it.
    if (request.WritesMapFile()) {
        QString error;
        QStringList notKept;
        if (!HexMap::writeMapFile(source.Map, request.OutputFile, request.FileOptions, &error, &notKept))
            return Fail(workFailure, error);
        if (!request.Quiet)
            for (const QString &note : notKept)
                std::fprintf(stderr, "hexmap-render: %s\n",
                             qPrintable(HexMapRender::Messages::tr("not kept: %1").arg(note)));
        return 0;
    }

    HexMap::ExportOptions options = ExportOptionsFor(request, source);
    HexMap::Map drawn = source.Map;
    if (source.PictureLeftOut) {
        HexMap::MapPicture picture = drawn.picture();
        picture.visible = false;
        drawn.setPicture(picture);
    }
    HexMapRender::ProgressBar bar(stderr, !request.Quiet);
    options.progress = [&bar](qint64 done, qint64 total) {
        bar.update(done, total);
        return true;
    };
    HexMap::ExportResult result;
    if (request.OutputFile == QLatin1String("-")) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly))
            return Fail(workFailure, HexMapRender::Messages::tr("cannot write to standard output"));
        result = HexMap::exportMap(drawn, options, out);
        if (result.ok() && !out.flush())
            result.errorString = HexMapRender::Messages::tr("cannot write to standard output");
    } else {
        result = HexMap::exportMap(drawn, options, request.OutputFile);
    }
    bar.finish();
    if (!result.ok())
        return Fail(workFailure, result.errorString);
    return 0;
}
