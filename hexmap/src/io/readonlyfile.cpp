// SPDX-License-Identifier: MIT
#include "io/readonlyfile.h"

namespace HexMap {

bool IsReadOnlyFile(const QFileInfo &File)
{
    // WriteUser is what the system grants us, not what the file's mode says.
    constexpr QFile::Permissions anyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return File.isFile() && (!File.isWritable() || !(File.permissions() & anyWrite));
}

} // namespace HexMap
