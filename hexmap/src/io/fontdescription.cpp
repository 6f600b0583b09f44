// SPDX-License-Identifier: MIT
#include "fontdescription.h"

namespace HexMap {

bool fontFromDescription(const QString &description, QFont *font)
{
    QFont read;
    if (!read.fromString(description))
        return false;
    // What was read must come back from its own description, or a file
    // written from it would read as another font.
    QFont again;
    if (!again.fromString(read.toString()) || !(again == read))
        return false;
    *font = read;
    return true;
}

} // namespace HexMap
