// SPDX-License-Identifier: MIT
// The editor on a real X server, driven through the server with xdotool as
// a person at the pointer and keyboard would: pick the brush with its key,
// paint a stroke by dragging, undo and redo with the keys, paint again,
// save, open the file in a second window and compare what both hold and
// show. Skipped when there is no X server (CTest starts one with xvfb-run)
// or no xdotool.

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "documentfiles.h"
#include "editorcanvas.h"
#include "editorcontext.h"
#include "editortestsupport.h"
#include "editorwindow.h"
#include "edittool.h"
#include "hexmap/mapdocument.h"
#include "toolset.h"

using namespace HexMap;
using namespace HexMap::Editor;

namespace {

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool pointerTo(const EditorWindow &window, QPoint hex)
{
    const QPoint global =
        window.canvas()->viewport()->mapToGlobal(EditorTest::at(window, hex));
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()),
                    QString::number(global.y())});
}

bool strokeThrough(const EditorWindow &window, const QVector<QPoint> &hexes)
{
    if (!pointerTo(window, hexes.first()) || !xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    for (const QPoint hex : hexes) {
        if (!pointerTo(window, hex))
            return false;
        QTest::qWait(30);
    }
    return xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

} // namespace

class TestEditorX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paintUndoSaveReopen();
};

void TestEditorX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run through xvfb-run with QT_QPA_PLATFORM=xcb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool");
}

void TestEditorX11::paintUndoSaveReopen()
{
    auto window = EditorTest::openWindow(EditorTest::smallMap(12, 9));
    QVERIFY(window);
    window->move(0, 0);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->canvas()->setFocus();
    MapDocument *document = window->document();
    const QColor brush = window->context()->fillColor();

    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("b")}));
    QTRY_COMPARE(window->tools()->current()->id(), QStringLiteral("paintFill"));
    const QVector<QPoint> first{{2, 2}, {3, 2}, {4, 2}, {5, 3}};
    QVERIFY(strokeThrough(*window, first));
    QTRY_COMPARE(document->undoStack()->count(), 1);
    for (const QPoint hex : first)
        QCOMPARE(document->map().cell(hex).fill, brush);

    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")}));
    QTRY_COMPARE(document->map().cellCount(), qint64(0));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+y")}));
    QTRY_COMPARE(document->map().cellCount(), qint64(first.size()));

    // Erase one hex of it, then paint a second stroke down a column.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("e")}));
    QTRY_COMPARE(window->tools()->current()->id(), QStringLiteral("erase"));
    QVERIFY(strokeThrough(*window, {{3, 2}}));
    QTRY_VERIFY(document->map().cell({3, 2}).isEmpty());
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("b")}));
    QTRY_COMPARE(window->tools()->current()->id(), QStringLiteral("paintFill"));
    QVERIFY(strokeThrough(*window, {{8, 3}, {8, 4}, {8, 5}, {8, 6}}));
    QTRY_COMPARE(document->map().cellCount(), qint64(first.size() - 1 + 4));
    // The stroke is over once the button is up (undo is off during one).
    QTRY_VERIFY(document->undoStack()->canUndo());
    QCOMPARE(document->undoStack()->count(), 3);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x11.hexmap"));
    QVERIFY(window->files()->saveTo(file));

    auto reopened = EditorTest::openWindow(EditorTest::smallMap(2, 2));
    QVERIFY(reopened);
    {
        // The first window has it open: the second is told and looks only.
        auto answer = EditorTest::ModalAnswer::pressing(QStringLiteral("Open Read-Only"));
        QVERIFY(reopened->files()->openFile(file));
        QVERIFY(answer->answered());
        QVERIFY(reopened->files()->isReadOnly());
    }
    QCOMPARE(reopened->document()->map(), document->map());
    // Both show it alike, at the same zoom and place.
    for (EditorWindow *each : {window.get(), reopened.get()}) {
        // Without the marks of the hex in hand and of the focus.
        each->canvas()->setCurrentHex(QPoint());
        each->canvas()->clearSelection();
        each->canvas()->clearFocus();
        each->canvas()->setZoom(1);
        each->canvas()->centerOn(QPoint(6, 5));
    }
    reopened->resize(window->size());
    QTest::qWait(100);
    const QImage shown = window->canvas()->viewport()->grab().toImage();
    const QImage shownAgain = reopened->canvas()->viewport()->grab().toImage();
    QCOMPARE(shownAgain.size(), shown.size());
    QVERIFY(shownAgain == shown);
}

HEXMAP_EDITOR_TEST_MAIN(TestEditorX11)

#include "tst_editorx11.moc"
