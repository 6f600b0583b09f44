// SPDX-License-Identifier: MIT
#pragma once

// A document whose background picture cannot be read (moved, renamed,
// gone): the user is told which picture, and may locate it; the picture
// found takes its place with its placement kept, as one undo step.

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace HexMap {
class MapDocument;
}

namespace HexMap::Editor {

/// Says that document's picture could not be read and offers "Locate...";
/// true when the user picked a picture that could be read.
bool offerToLocatePicture(QWidget *parent, MapDocument *document);

} // namespace HexMap::Editor
