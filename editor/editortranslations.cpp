// SPDX-License-Identifier: MIT
#include "editortranslations.h"

#include <QStringList>

#include "uilanguage.h"

namespace HexMap::Editor {

// Requests the editor's, the library's and Qt's base catalogues for the locale and passes on the
// result.
QString installEditorTranslations(QCoreApplication &application, const QLocale &locale)
{
    return Translations::installTranslations(
        application, {QStringLiteral("hexmap-editor"), QStringLiteral("hexmap"), QStringLiteral("qtbase")},
        locale);
}

} // namespace HexMap::Editor
