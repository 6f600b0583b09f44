// Feeds arbitrary bytes to the ".hexmap" document reader. Garbage must be
// refused with a message and a default map; whatever is read must hold
// only cells on its grid, and must come back equal through the writer.

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <hexmap/documentformat.h>

namespace {

void Silence(QtMsgType, const QMessageLogContext &, const QString &) {}

HexMap::MapReadResult Read(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return HexMap::readHexMapDocument(buffer);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler(Silence);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Label fonts are read into QFont, which wants a GUI application.
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const HexMap::MapReadResult result = Read(bytes);
    if (!result.ok()) {
        if (result.errorString.isEmpty() || !(result.map == HexMap::Map()))
            std::abort();
        return 0;
    }
    const HexMap::Map &map = result.map;
    qint64 cells = 0;
    map.forEachCell([&](QPoint columnRow, const HexMap::Cell &cell) {
        if (!map.contains(columnRow) || cell.isEmpty() || !(map.cell(columnRow) == cell))
            std::abort();
        ++cells;
    });
    if (cells != map.cellCount())
        std::abort();

    QBuffer written;
    written.open(QIODevice::WriteOnly);
    if (!HexMap::writeHexMapDocument(map, written))
        std::abort();
    const HexMap::MapReadResult again = Read(written.data());
    if (!again.ok() || !again.warnings.isEmpty() || !(again.map == map))
        std::abort();
    return 0;
}
