// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the ".hexmap" document reader. Garbage must be
// refused with a message and a default map; whatever is read must hold
// only cells on its grid, and must come back equal through the writer.

#include <cstdlib>

#include <hexmap/documentformat.h>

#include "fuzzsetup.h"

namespace {

HexMap::MapReadResult Read(const QByteArray &bytes)
{
    return FuzzSetup::readFromBuffer(bytes, [](QIODevice &device) { return HexMap::readHexMapDocument(device); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSetup::silenceMessages();
    // Label fonts are read into QFont, which wants a GUI application.
    FuzzSetup::startGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSetup::bytesOf(data, size);
    const HexMap::MapReadResult result = Read(bytes);
    if (!result.ok()) {
        if (result.errorString.isEmpty() || !(result.map == HexMap::Map()))
            std::abort();
        return 0;
    }
    const HexMap::Map &map = result.map;
    FuzzSetup::requireCellsOnGrid(map);

    QBuffer written;
    written.open(QIODevice::WriteOnly);
    if (!HexMap::writeHexMapDocument(map, written))
        std::abort();
    const HexMap::MapReadResult again = Read(written.data());
    if (!again.ok() || !again.warnings.isEmpty() || !(again.map == map))
        std::abort();
    return 0;
}
