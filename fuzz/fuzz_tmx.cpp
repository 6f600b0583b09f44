// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the TMX reader. Garbage must be refused with a
// message; whatever is read must hold only cells on its grid, and must come
// back equal when written as TMX and read again.

#include <cstdlib>

#include <hexmap/tmxformat.h>

#include "fuzzsetup.h"
#include "formats/maptotmx.h"

namespace {

HexMap::MapReadResult Read(const QByteArray &bytes)
{
    return FuzzSetup::readFromBuffer(bytes, [](QIODevice &device) { return HexMap::readTmx(device); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSetup::silenceMessages();
    // The writer draws its tileset with QPainter and reads label fonts.
    FuzzSetup::startGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSetup::bytesOf(data, size);
    const HexMap::MapReadResult result = Read(bytes);
    if (!result.ok()) {
        if (result.errorString.isEmpty() || result.map.columns() != 0)
            std::abort();
        return 0;
    }
    const HexMap::Map &map = result.map;
    FuzzSetup::requireCellsOnGrid(map);
    map.forEachHexProperties([&](QPoint columnRow, const QVariantMap &) {
        if (!map.contains(columnRow))
            std::abort();
    });

    // Maps too large for a quick write are left at that.
    if (qint64(map.columns()) * map.rows() > 4096 || !map.layout().isValid())
        return 0;
    const HexMap::TmxOutput output =
        HexMap::mapToTmx(map, HexMap::TmxWriteOptions(), QStringLiteral("tiles.png"));
    if (!output.errorString.isEmpty())
        return 0; // a size the writer refuses, said so
    const HexMap::MapReadResult back = Read(output.xml);
    if (!back.ok() || !(back.map == map))
        std::abort();
    return 0;
}
