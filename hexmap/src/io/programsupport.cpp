// SPDX-License-Identifier: MIT
#include "hexmap/programsupport.h"

#include "io/platform.h"

namespace HexMap {

bool isTerminal(std::FILE *stream)
{
    return Platform::isTerminal(stream);
}

} // namespace HexMap
