// SPDX-License-Identifier: MIT
#pragma once

// The language a program speaks: the first of the user's languages that is
// English (the language of the sources) or has a catalogue, and the loading
// of that language's catalogues.

#include <QLocale>
#include <QStringList>

class QCoreApplication;

namespace HexMap::Translations {

// Where the programs' catalogues are built in.
inline constexpr char16_t kCatalogueFolder[] = u":/hexmap/translations";

// The catalogue language ("de", "pt_BR") to use for the user's languages in
// order of preference (QLocale::uiLanguages(): "de-DE", "en"), given the
// languages that have catalogues; empty for English.
QString chooseLanguage(const QStringList &uiLanguages, const QStringList &available);

// The languages of the catalogues called name_<language>.qm in folder.
QStringList cataloguesLanguages(const QString &folder, const QString &name);

// Installs on the application, for the chosen language, each named catalogue
// found in kCatalogueFolder ("hexmap", "hexmap-editor") and Qt's own
// ("qtbase") where it is installed. The first catalogue named decides which
// languages are there. Returns the language, empty for English.
QString installTranslations(QCoreApplication &application, const QStringList &catalogues,
                            const QLocale &locale = QLocale::system());

} // namespace HexMap::Translations
