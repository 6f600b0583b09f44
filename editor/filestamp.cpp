// SPDX-License-Identifier: MIT
#include "filestamp.h"

#include <hexmap/programsupport.h>

namespace HexMap::Editor {

// Copies the library's file state into a stamp, its identity becoming the inode, so that two
// stamps can be compared later.
FileStamp fileStamp(const QString &fileName)
{
    const FileState state = HexMap::fileState(fileName);
    FileStamp stamp;
    stamp.exists = state.exists;
    stamp.size = state.size;
    stamp.modifiedNs = state.modifiedNs;
    stamp.inode = state.identity;
    return stamp;
}

} // namespace HexMap::Editor
