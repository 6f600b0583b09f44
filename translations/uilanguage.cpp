// SPDX-License-Identifier: MIT
#include "uilanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace HexMap::Translations {

namespace {

// "de-DE" and "de_DE" name the same language; catalogues use underscores.
QString catalogueSpelling(QString language)
{
    return language.replace(QLatin1Char('-'), QLatin1Char('_'));
}

bool isEnglish(const QString &language)
{
    // "C" is tested by name because QLocale gives it a language of its own, not English. Regional
    // forms such as "en_GB" count as English.
    return language == QLatin1String("C") || QLocale(language).language() == QLocale::English;
}

bool loadInto(QCoreApplication &application, const QString &file, const QString &folder)
{
    // The application owns the translator, which must outlive this call to keep translating. One
    // that fails to load or install is deleted at once.
    auto *translator = new QTranslator(&application);
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace

QString chooseLanguage(const QStringList &uiLanguages, const QStringList &available)
{
    for (const QString &wanted : uiLanguages) {
        const QString language = catalogueSpelling(wanted);
        // English ends the search even when a later language has a catalogue: "en-US", "de" gives
        // an empty result, while "fr", "de" with just "de" available gives "de".
        if (isEnglish(language))
            return {};
        if (available.contains(language))
            return language;
        // "de_AT" is served by "de" when there is no catalogue of its own.
        const QString base = language.section(QLatin1Char('_'), 0, 0);
        // The base is the part before the first underscore, so "zh_Hans_CN" falls back to "zh"
        // without trying "zh_Hans".
        if (available.contains(base))
            return base;
    }
    return {};
}

QStringList cataloguesLanguages(const QString &folder, const QString &name)
{
    const QString prefix = name + QLatin1Char('_');
    QStringList languages;
    const QStringList files = QDir(folder).entryList({prefix + QStringLiteral("*.qm")}, QDir::Files);
    // From "hexmap_pt_BR.qm" this drops the prefix "hexmap_" and the three characters of ".qm",
    // leaving "pt_BR".
    for (const QString &file : files)
        languages << file.mid(prefix.size()).chopped(3);
    return languages;
}

QString installTranslations(QCoreApplication &application, const QStringList &catalogues,
                            const QLocale &locale)
{
    if (catalogues.isEmpty())
        return {};
    const QString folder = QString::fromUtf16(kCatalogueFolder);
    const QString language =
        chooseLanguage(locale.uiLanguages(), cataloguesLanguages(folder, catalogues.constFirst()));
    if (language.isEmpty())
        return {};
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Installed last is asked first: ours before Qt's, so no Qt string
    // overrides one of ours.
    for (auto it = catalogues.crbegin(); it != catalogues.crend(); ++it) {
        const QString file = *it + QLatin1Char('_') + language;
        const bool qts = it->startsWith(QLatin1String("qt"));
        // The result is ignored on purpose: a catalogue missing for this language leaves its
        // strings untranslated, while the others still load and the language is still returned.
        loadInto(application, file, qts ? qtFolder : folder);
    }
    return language;
}

} // namespace HexMap::Translations
