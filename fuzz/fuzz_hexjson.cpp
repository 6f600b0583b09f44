// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the HexJSON reader. Garbage must be refused with
// a message; whatever is read must hold only hexes on its grid, and must come
// back equal when written and read again.

#include <cstdlib>

#include <hexmap/hexjsonformat.h>

#include "fuzzsetup.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSetup::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSetup::bytesOf(data, size);
    const HexMap::MapReadResult result = HexMap::readHexJson(bytes);
    if (!result.ok()) {
        if (result.errorString.isEmpty() || result.map.columns() != 0)
            std::abort();
        return 0;
    }
    const HexMap::Map &map = result.map;
    FuzzSetup::requireCellsOnGrid(map);
    // HexJSON carries fills only.
    map.forEachCell([](QPoint, const HexMap::Cell &cell) {
        if (!cell.fill.isValid())
            std::abort();
    });
    map.forEachHexProperties([&](QPoint columnRow, const QVariantMap &properties) {
        if (!map.contains(columnRow) || !properties.contains(QStringLiteral("id")))
            std::abort();
    });
    if (qint64(map.columns()) * map.rows() > (qint64(1) << 16))
        return 0;
    const QByteArray written = HexMap::writeHexJson(map);
    const HexMap::MapReadResult back = HexMap::readHexJson(written);
    if (!back.ok() || !(back.map == map))
        std::abort();
    return 0;
}
