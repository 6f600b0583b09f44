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

bool openRegularFile(const QString &fileName, QFile &file, QString *why)
{
    // Both a failed open and a file that is not regular come back as false; only the reason tells
    // them apart. A caller may pass null for why; otherwise its text is replaced even on success.
    QString reason;
    const bool opened = Platform::openForReading(fileName, file, &reason) == Platform::OpenOutcome::Opened;
    if (why)
        *why = reason;
    return opened;
}

FileState fileState(const QString &fileName)
{
    return Platform::fileState(fileName);
}

} // namespace HexMap
