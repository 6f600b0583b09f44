// SPDX-License-Identifier: MIT
#include "hexmap/programsupport.h"

#include "io/platform.h"

namespace HexMap {

void removeTemporariesOnSignals()
{
    Platform::removeTemporariesOnSignals();
}

void reportFileSizeLimitAsError()
{
    Platform::reportFileSizeLimitAsError();
}

bool isTerminal(std::FILE *stream)
{
    return Platform::isTerminal(stream);
}

} // namespace HexMap
