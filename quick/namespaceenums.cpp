// SPDX-License-Identifier: MIT
// The core's enums in QML as HexMap.FlatTop, HexMap.PointyTop,
// HexMap.StaggerOdd and HexMap.StaggerEven (what MapDocument.newMap takes).
// Registered by hand: the namespace lives in the core library, which the
// declarative registration of this Qt cannot name.
#include <QtQml/qqml.h>

#include "hexmap/hex.h"

namespace HexMap {

namespace {

void registerNamespaceEnums()
{
    qmlRegisterUncreatableMetaObject(HexMap::staticMetaObject, "HexMap", 1, 0, "HexMap",
                                     QStringLiteral("HexMap holds enums only"));
}
Q_CONSTRUCTOR_FUNCTION(registerNamespaceEnums)

} // namespace

} // namespace HexMap
