// SPDX-License-Identifier: MIT
#pragma once

// The File menu's printing: the hex size and the pages' margin and overlap
// asked for (and remembered), then Qt's print dialog or its print preview
// over printMap.

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace HexMap {
class MapDocument;
}

namespace HexMap::Editor {

void printThroughDialog(const MapDocument &document, QWidget *parent);
void showPrintPreview(const MapDocument &document, QWidget *parent);

} // namespace HexMap::Editor
