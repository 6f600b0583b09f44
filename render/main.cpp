// hexmap-render: renders a hex map without a window and writes it as BMP or
// PNG. Bad input gives one line on stderr and exit status 1.

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "hexmap/thexmap.h"
#include "maprenderer.h"
#include "renderrequest.h"

namespace {

// stderr carries only our own one-line error: Qt's warnings about the
// environment (no runtime directory, say) are dropped.
void KeepOnlySevereMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "hexmap-render: %s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(KeepOnlySevereMessages);
    // Headless unless the caller chose a platform: the map is rendered
    // off-screen and never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    try {
        const HexMapRender::RenderRequest request = HexMapRender::ParseRenderArguments(arguments);
        if (request.HelpWanted) {
            QTextStream(stdout) << HexMapRender::RenderHelpText();
            return 0;
        }
        // An error the control meets while Qt calls into it (a font change
        // re-rendering) is handed over here instead of being raised.
        std::optional<std::string> reported;
        HexMap::SetErrorHandler([&](const std::exception &error) {
            if (!reported)
                reported = error.what();
        });
        HexMap::THexMap map;
        HexMapRender::ApplyRequest(map, request);
        if (reported)
            throw std::runtime_error(*reported);
        HexMapRender::WriteMapPicture(map.MapImage(), request.OutputFile);
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "hexmap-render: %s\n", error.what());
        return 1;
    }
}
