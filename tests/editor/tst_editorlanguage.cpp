// SPDX-License-Identifier: MIT
// The editor in the user's language: started with LANGUAGE=de (and
// LANG=de_DE) it loads the German catalogues the way main() does, its menus,
// status bar and map view speak German through the widgets and the
// accessibility tree, and the hex numbers stay in ASCII digits. A language
// without a catalogue falls back to English.

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "editorcanvas.h"
#include "editortestsupport.h"
#include "editortranslations.h"
#include "editorwindow.h"
#include "hexstatusbar.h"
#include "uilanguage.h"

using namespace HexMap;
using namespace HexMap::Editor;
using namespace EditorTest;

namespace {

QStringList menuTitles(const EditorWindow &window)
{
    QStringList titles;
    for (QAction *menu : window.menuBar()->actions())
        titles << menu->text();
    return titles;
}

// The names of the menu bar's children in the accessibility tree, as a
// screen reader gets them.
QStringList accessibleMenuNames(EditorWindow &window)
{
    QStringList names;
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(window.menuBar());
    for (int i = 0; bar && i < bar->childCount(); ++i)
        names << bar->child(i)->text(QAccessible::Name);
    return names;
}

} // namespace

class TestEditorLanguage : public QObject
{
    Q_OBJECT

private slots:
    void choosesTheFirstLanguageWithACatalogue_data();
    void choosesTheFirstLanguageWithACatalogue();
    void englishWithoutACatalogue();
    void germanFromTheSystemLanguage();
    void germanViewAndStatusBar();
    void qtsOwnStringsInGerman();
};

void TestEditorLanguage::choosesTheFirstLanguageWithACatalogue_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German") << QStringList{"de"} << "de";
    QTest::newRow("German of Germany") << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("Austrian falls to German") << QStringList{"de-AT"} << "de";
    QTest::newRow("English before German") << QStringList{"en-GB", "de"} << "";
    QTest::newRow("French, then German") << QStringList{"fr-FR", "fr", "de"} << "de";
    QTest::newRow("French alone") << QStringList{"fr"} << "";
    QTest::newRow("C locale") << QStringList{"C"} << "";
    QTest::newRow("nothing") << QStringList{} << "";
}

void TestEditorLanguage::choosesTheFirstLanguageWithACatalogue()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, expected);
    QCOMPARE(Translations::chooseLanguage(uiLanguages, {QStringLiteral("de"), QStringLiteral("pt_BR")}),
             expected);
}

// Before any German catalogue is installed: the translators are the
// application's for the rest of the run.
void TestEditorLanguage::englishWithoutACatalogue()
{
    QCOMPARE(installEditorTranslations(*qApp, QLocale(QLocale::French, QLocale::France)), QString());
    auto window = openWindow();
    QVERIFY(window);
    QCOMPARE(menuTitles(*window).value(0), QStringLiteral("&File"));
}

void TestEditorLanguage::germanFromTheSystemLanguage()
{
    QVERIFY2(QLocale::system().uiLanguages().value(0).startsWith(QLatin1String("de")),
             "run with LANGUAGE=de");
    QCOMPARE(Translations::cataloguesLanguages(QString::fromUtf16(Translations::kCatalogueFolder),
                                               QStringLiteral("hexmap-editor")),
             QStringList{QStringLiteral("de")});
    // As main() does it.
    QCOMPARE(installEditorTranslations(*qApp), QStringLiteral("de"));
    auto window = openWindow();
    QVERIFY(window);
    const QStringList titles = menuTitles(*window);
    QCOMPARE(titles.value(0), QStringLiteral("&Datei"));
    QVERIFY2(titles.contains(QStringLiteral("&Bearbeiten")) && titles.contains(QStringLiteral("&Werkzeuge")),
             qPrintable(titles.join(QLatin1Char(' '))));
    QVERIFY2(accessibleMenuNames(*window).contains(QStringLiteral("Datei")),
             qPrintable(accessibleMenuNames(*window).join(QLatin1Char(' '))));
    QCOMPARE(window->action(QStringLiteral("saveAs"))->text(), QStringLiteral("Speichern &unter …"));

    // Every menu's accelerators stay unique, the menu bar's too.
    QList<QMenu *> menus{nullptr};
    for (QAction *each : window->menuBar()->actions())
        if (each->menu())
            menus << each->menu();
    for (QMenu *menu : menus) {
        const QList<QAction *> actions = menu ? menu->actions() : window->menuBar()->actions();
        QStringList keys;
        for (QAction *each : actions) {
            const qsizetype amp = each->text().indexOf(QLatin1Char('&'));
            if (amp < 0 || amp + 1 >= each->text().size())
                continue;
            const QString key = each->text().mid(amp + 1, 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(QStringLiteral("%1: &%2 twice in %3")
                                                          .arg(each->text(), key,
                                                               menu ? menu->title() : QStringLiteral("the menu bar"))));
            keys << key;
        }
    }
}

void TestEditorLanguage::germanViewAndStatusBar()
{
    auto window = openWindow();
    QVERIFY(window);
    EditorCanvas *canvas = window->canvas();
    // The view's own words, from the library's catalogue.
    canvas->setCurrentHex({1, 2});
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(canvas);
    QVERIFY(view);
    QCOMPARE(view->text(QAccessible::Name), QStringLiteral("Spalte 1, Zeile 2"));
    QVERIFY2(view->text(QAccessible::Description).contains(QStringLiteral("Nummer 0102")),
             qPrintable(view->text(QAccessible::Description)));

    // The status bar: German words, the hex number in ASCII digits, though
    // the locale writes a decimal comma.
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    QTest::mouseMove(canvas->viewport(), at(*window, {1, 2}));
    QApplication::processEvents();
    const QString hex = window->hexStatusBar()->hexText();
    QVERIFY2(hex.startsWith(QStringLiteral("Feld 1, 2 (0102): ")), qPrintable(hex));
    QCOMPARE(HexStatusBar::zoomPercent(0.007), QStringLiteral("0,7"));
    canvas->setZoom(1);
    QCOMPARE(window->hexStatusBar()->zoomText(), QStringLiteral("Zoom 100 %"));
    QCOMPARE(window->hexStatusBar()->sizeText(), QStringLiteral("10 x 8 Felder"));
}

// Standard buttons come from Qt's catalogue, installed with
// qt6-translations-l10n.
void TestEditorLanguage::qtsOwnStringsInGerman()
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
        QSKIP("Qt's German catalogue is not installed (qt6-translations-l10n)");
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

HEXMAP_EDITOR_TEST_MAIN(TestEditorLanguage)
#include "tst_editorlanguage.moc"
