/*
 * Passes each setting that Designer writes to the inherited THexMap setter, run as a lambda inside
 * HexMap::Guarded. The writers keep no state and check nothing themselves. They have names of
 * their own and override no setter, so C++ code that calls a setter directly does not pass through
 * Guarded here.
 */
#include "qdesignerhexmap.h"

QDesignerHexMap::QDesignerHexMap(QWidget *parent)
    : THexMap(parent)
{
}

// The lambdas capture value by reference, so they rely on Guarded running them before the writer
// returns.
void QDesignerHexMap::WriteUseSavedMap(bool value) { HexMap::Guarded([&] { SetUseSavedMap(value); }); }
void QDesignerHexMap::WriteMapGridOn(bool value) { HexMap::Guarded([&] { SetMapGridOn(value); }); }
void QDesignerHexMap::WriteMapImageName(const QString &value) { HexMap::Guarded([&] { SetMapImageName(value); }); }
void QDesignerHexMap::WriteNoMapImage(bool value) { HexMap::Guarded([&] { SetNoMapImage(value); }); }
void QDesignerHexMap::WriteHexColumns(int value) { HexMap::Guarded([&] { SetHexColumns(value); }); }
void QDesignerHexMap::WriteHexRows(int value) { HexMap::Guarded([&] { SetHexRows(value); }); }
void QDesignerHexMap::WriteHexRadius(int value) { HexMap::Guarded([&] { SetHexRadius(value); }); }
void QDesignerHexMap::WriteHexShowLabels(bool value) { HexMap::Guarded([&] { SetHexShowLabels(value); }); }
void QDesignerHexMap::WriteHex3d(bool value) { HexMap::Guarded([&] { SetHex3d(value); }); }
void QDesignerHexMap::WriteHexColor(int value) { HexMap::Guarded([&] { SetHexColor(value); }); }
void QDesignerHexMap::WriteBackColor(int value) { HexMap::Guarded([&] { SetBackColor(value); }); }
void QDesignerHexMap::WriteLineColor(int value) { HexMap::Guarded([&] { SetLineColor(value); }); }
void QDesignerHexMap::WriteFontColor(int value) { HexMap::Guarded([&] { SetFontColor(value); }); }
