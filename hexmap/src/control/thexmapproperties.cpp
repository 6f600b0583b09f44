#include "hexmap/thexmap.h"

// Property writes arrive from inside Qt's meta-object code, which an
// exception must not cross: each writer runs its setter under Guarded.

namespace HexMap {

void THexMap::WriteUseSavedMap(bool Value)
{
    Guarded([&] { SetUseSavedMap(Value); });
}

void THexMap::WriteMapGridOn(bool Value)
{
    Guarded([&] { SetMapGridOn(Value); });
}

void THexMap::WriteMapImageName(const QString &Value)
{
    Guarded([&] { SetMapImageName(Value); });
}

void THexMap::WriteNoMapImage(bool Value)
{
    Guarded([&] { SetNoMapImage(Value); });
}

void THexMap::WriteHexColumns(int Value)
{
    Guarded([&] { SetHexColumns(Value); });
}

void THexMap::WriteHexRows(int Value)
{
    Guarded([&] { SetHexRows(Value); });
}

void THexMap::WriteHexRadius(int Value)
{
    Guarded([&] { SetHexRadius(Value); });
}

void THexMap::WriteHexShowLabels(bool Value)
{
    Guarded([&] { SetHexShowLabels(Value); });
}

void THexMap::WriteHex3d(bool Value)
{
    Guarded([&] { SetHex3d(Value); });
}

void THexMap::WriteHexColor(int Value)
{
    Guarded([&] { SetHexColor(Value); });
}

void THexMap::WriteBackColor(int Value)
{
    Guarded([&] { SetBackColor(Value); });
}

void THexMap::WriteLineColor(int Value)
{
    Guarded([&] { SetLineColor(Value); });
}

void THexMap::WriteFontColor(int Value)
{
    Guarded([&] { SetFontColor(Value); });
}

} // namespace HexMap
