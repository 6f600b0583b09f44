// SPDX-License-Identifier: MIT
#pragma once

// The core's MapDocument as QML sees it: made in QML or handed over from
// C++.

#include <QtQml/qqmlregistration.h>

#include "hexmap/mapdocument.h"

namespace HexMap {

struct MapDocumentForeign
{
    Q_GADGET
    QML_FOREIGN(HexMap::MapDocument)
    QML_NAMED_ELEMENT(MapDocument)
};

} // namespace HexMap
