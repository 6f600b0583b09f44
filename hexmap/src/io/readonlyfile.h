// SPDX-License-Identifier: MIT
#pragma once

#include <QFileInfo>

namespace HexMap {

/// True for an existing file we may not replace: one the system will not let
/// us write, and one without any write permission at all, which counts as
/// read-only even for a user such as root whom the system would let write it
/// (Windows keeps a read-only file from everyone).
bool IsReadOnlyFile(const QFileInfo &File);

} // namespace HexMap
