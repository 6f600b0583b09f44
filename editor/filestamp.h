// SPDX-License-Identifier: MIT
#pragma once

// What a file on disk is at one moment, enough to tell that it was written
// since: every save through a staged write makes a new file, so its inode
// changes even when the size and time look the same.

#include <QString>

namespace HexMap::Editor {

struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 inode = 0;

    friend bool operator==(const FileStamp &a, const FileStamp &b)
    {
        return a.exists == b.exists && a.size == b.size && a.modifiedNs == b.modifiedNs
            && a.inode == b.inode;
    }
    friend bool operator!=(const FileStamp &a, const FileStamp &b) { return !(a == b); }
};

FileStamp fileStamp(const QString &fileName);

} // namespace HexMap::Editor
