// SPDX-License-Identifier: MIT
#include "hexmap/thexmap.h"

// Property writes arrive from inside Qt's meta-object code, which an
// exception must not cross: each writer runs its setter under Guarded. The
// writers are named in the Q_PROPERTY lines, so each stays a function.

namespace HexMap {

namespace {

template <typename Parameter, typename Value>
void WriteGuarded(THexMap &map, void (THexMap::*set)(Parameter), const Value &value)
{
    Guarded([&] { (map.*set)(value); });
}

} // namespace

void THexMap::WriteUseSavedMap(bool Value) { WriteGuarded(*this, &THexMap::SetUseSavedMap, Value); }
void THexMap::WriteMapGridOn(bool Value) { WriteGuarded(*this, &THexMap::SetMapGridOn, Value); }
void THexMap::WriteMapImageName(const QString &Value)
{
    WriteGuarded(*this, &THexMap::SetMapImageName, Value);
}
void THexMap::WriteNoMapImage(bool Value) { WriteGuarded(*this, &THexMap::SetNoMapImage, Value); }
void THexMap::WriteHexColumns(int Value) { WriteGuarded(*this, &THexMap::SetHexColumns, Value); }
void THexMap::WriteHexRows(int Value) { WriteGuarded(*this, &THexMap::SetHexRows, Value); }
void THexMap::WriteHexRadius(int Value) { WriteGuarded(*this, &THexMap::SetHexRadius, Value); }
void THexMap::WriteHexShowLabels(bool Value)
{
    WriteGuarded(*this, &THexMap::SetHexShowLabels, Value);
}
void THexMap::WriteHex3d(bool Value) { WriteGuarded(*this, &THexMap::SetHex3d, Value); }
void THexMap::WriteHexColor(int Value) { WriteGuarded(*this, &THexMap::SetHexColor, Value); }
void THexMap::WriteBackColor(int Value) { WriteGuarded(*this, &THexMap::SetBackColor, Value); }
void THexMap::WriteLineColor(int Value) { WriteGuarded(*this, &THexMap::SetLineColor, Value); }
void THexMap::WriteFontColor(int Value) { WriteGuarded(*this, &THexMap::SetFontColor, Value); }

} // namespace HexMap
