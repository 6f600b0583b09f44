// SPDX-License-Identifier: MIT
#pragma once

// The editor's application icon, drawn from the SVG files in desktop/: the
// window's icon and the PNG files installed for the desktop are the same
// pictures.

#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

namespace HexMap::Editor {

// The name of the icon, the desktop entry and the AppStream entry.
QString applicationId();

// The square sizes in pixels the icon comes in (16 to 256).
QList<int> applicationIconSizes();

// The icon at size x size pixels: from 16 to 24 pixels the plainer drawing
// with heavier lines, above that the one with details.
QImage applicationIconImage(int size);

// Every size of applicationIconSizes() in one QIcon.
QIcon applicationIcon();

} // namespace HexMap::Editor
