// SPDX-License-Identifier: MIT
#pragma once

// The editor in the user's language: its own catalogue, the library's (the
// view's descriptions, the undo texts) and Qt's (standard dialogs and
// buttons) where installed. English when none of the user's languages has one.

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace HexMap::Editor {

// Call before the first window is made. Returns the language loaded, empty
// for English.
QString installEditorTranslations(QCoreApplication &application,
                                  const QLocale &locale = QLocale::system());

} // namespace HexMap::Editor
