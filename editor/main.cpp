// SPDX-License-Identifier: MIT
// hexmap-editor [FILE]: the hex map editor. FILE, when given, is opened at
// start; otherwise work an earlier run left unsaved is offered back.

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <hexmap/programsupport.h>

#include "applicationicon.h"
#include "documentfiles.h"
#include "editortranslations.h"
#include "editorwindow.h"

int main(int argc, char *argv[])
{
    // A save cut short by Ctrl+C or a kill leaves no temporary file behind,
    // and a file size limit is a write error the editor reports.
    HexMap::removeTemporariesOnSignals();
    HexMap::reportFileSizeLimitAsError();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hexmap-editor"));
    QApplication::setOrganizationName(QStringLiteral("HexMap"));
    HexMap::Editor::installEditorTranslations(application);
    QApplication::setApplicationDisplayName(QApplication::translate("main", "HexMap Editor"));
    QApplication::setApplicationVersion(QStringLiteral(HEXMAP_VERSION));
    // The desktop entry's name lets a Wayland compositor match the window to
    // its entry; the icon is the one installed for the desktop.
    QApplication::setDesktopFileName(HexMap::Editor::applicationId());
    QApplication::setWindowIcon(HexMap::Editor::applicationIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription(QApplication::translate("main", "Makes and edits hex maps."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QApplication::translate("main", "The map to open."),
                                 QStringLiteral("[FILE]"));
    parser.process(application);

    HexMap::Editor::EditorWindow window;
    window.show();
    const QStringList files = parser.positionalArguments();
    // After the window is up, so a question or an error has it as parent.
    QTimer::singleShot(0, &window, [&window, files] {
        if (!window.files()->offerRestore() && !files.isEmpty())
            window.files()->openFile(files.first());
    });
    return application.exec();
}
