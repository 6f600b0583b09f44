// SPDX-License-Identifier: MIT
// What the fuzz targets share: quiet logging, the GUI application some
// readers need, and the input as bytes or as a device to read from.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <hexmap/map.h>

namespace FuzzSetup {

inline void silence(QtMsgType, const QMessageLogContext &, const QString &) {}

/// Messages for garbage would only slow the search down.
inline void silenceMessages()
{
    qInstallMessageHandler(silence);
}

/// For readers that touch fonts or paint: an offscreen GUI application
/// that lives as long as the target.
inline void startGuiApplication(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

/// Hands `read` a device that holds `bytes`, for readers of a QIODevice.
template<typename Read>
auto readFromBuffer(const QByteArray &bytes, Read read)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer);
}

/// Aborts unless every cell a map visits lies on its grid, holds something,
/// is the cell the map gives for its hex, and the visits add up to
/// cellCount(): what any map a reader hands out must satisfy.
inline void requireCellsOnGrid(const HexMap::Map &map)
{
    qint64 cells = 0;
    map.forEachCell([&](QPoint columnRow, const HexMap::Cell &cell) {
        if (!map.contains(columnRow) || cell.isEmpty() || !(map.cell(columnRow) == cell))
            std::abort();
        ++cells;
    });
    if (cells != map.cellCount())
        std::abort();
}

} // namespace FuzzSetup
