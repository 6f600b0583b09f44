// SPDX-License-Identifier: MIT
#include "editortestsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTest>

#include "documentfiles.h"
#include "editorcanvas.h"
#include "editorwindow.h"
#include "hexmap/mapdocument.h"
#include "newmapdialog.h"

using namespace HexMap;
using namespace HexMap::Editor;

namespace EditorTest {

Map smallMap(int columns, int rows)
{
    Map map(columns, rows, HexLayout::regular(Orientation::FlatTop, Stagger::StaggerOdd, 30));
    map.setTerrains(starterTerrains());
    return map;
}

std::unique_ptr<EditorWindow> openWindow(const Map &map)
{
    auto window = std::make_unique<EditorWindow>();
    window->files()->newMap(map);
    window->resize(1000, 700);
    window->show();
    // A window that is not exposed in time gives a null pointer, which the caller has to check
    // before using it.
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    window->canvas()->setZoom(1);
    // Hexes count from 1, so a map of 10 by 8 is centred on (6, 5).
    window->canvas()->centerOn(QPoint(map.columns() / 2 + 1, map.rows() / 2 + 1));
    window->canvas()->setFocus();
    QApplication::processEvents();
    return window;
}

QPoint at(const EditorWindow &window, QPoint hex)
{
    return window.canvas()->hexCentre(hex).toPoint();
}

void drag(EditorWindow &window, const QVector<QPoint> &points, Qt::KeyboardModifiers modifiers)
{
    QWidget *viewport = window.canvas()->viewport();
    // Needs at least one point. With exactly one the loop below does nothing, and this is a press
    // and release on the spot.
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, points.first());
    for (int i = 1; i < points.size(); ++i) {
        // Half-way points too, as a hand moving the pointer gives them.
        const QPoint middle = (points[i - 1] + points[i]) / 2;
        for (const QPoint point : {middle, points[i]}) {
            // Built by hand because QTest::mouseMove takes neither held buttons nor modifiers. No
            // button changes in a move, so the first is NoButton and the held one is the left.
            QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton,
                             Qt::LeftButton, modifiers);
            QApplication::sendEvent(viewport, &move);
        }
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, points.last());
    QApplication::processEvents();
}

void dragHexes(EditorWindow &window, const QVector<QPoint> &hexes, Qt::KeyboardModifiers modifiers)
{
    // All centres are worked out before the press, so a view that scrolled during the drag would
    // not shift the later points.
    QVector<QPoint> points;
    for (const QPoint hex : hexes)
        points << at(window, hex);
    drag(window, points, modifiers);
}

void click(EditorWindow &window, QPoint hex, Qt::KeyboardModifiers modifiers)
{
    // Press and release apart in time: two clicks in a row must not be a
    // double click unless a test wants one.
    QTest::mouseClick(window.canvas()->viewport(), Qt::LeftButton, modifiers, at(window, hex),
                      QApplication::doubleClickInterval() + 10);
    QApplication::processEvents();
}

void key(EditorWindow &window, int key, Qt::KeyboardModifiers modifiers)
{
    // Shortcuts reach the active window only: after a dialog closed, the
    // user's window is made active again as the window system would.
    if (!window.isActiveWindow()) {
        window.activateWindow();
        // On failure QVERIFY records it and returns from this function only; the calling test goes
        // on without the key having been sent.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    window.canvas()->setFocus();
    QTest::keyClick(window.canvas(), Qt::Key(key), modifiers);
    QApplication::processEvents();
}

ModalAnswer::ModalAnswer(std::function<void(QWidget *)> answer) : m_answer(std::move(answer))
{
    // An interval of 0 fires whenever the event loop has nothing else to do, including the loop a
    // dialog runs in exec(), so look() gets its turn while the code that opened the dialog is
    // still blocked.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswer::look);
    m_timer.start();
}

std::unique_ptr<ModalAnswer> ModalAnswer::messageBox(QMessageBox::StandardButton button)
{
    // The caller keeps the returned object until the dialog has opened: the timer is its member
    // and stops with it.
    return std::make_unique<ModalAnswer>([button](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (!box) {
            // Another kind of dialog is rejected, so that its event loop ends and the test does
            // not hang. The cast relies on the modal widget being a QDialog.
            static_cast<QDialog *>(dialog)->reject();
            return;
        }
        QAbstractButton *pressed = box->button(button);
        if (pressed)
            pressed->click();
        else
            box->reject();
    });
}

std::unique_ptr<ModalAnswer> ModalAnswer::pressing(const QString &text)
{
    return std::make_unique<ModalAnswer>([text](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (box) {
            for (QAbstractButton *button : box->buttons()) {
                // text() returns a copy, so removing the '&' leaves the button's own label alone.
                // The first button that matches wins.
                if (button->text().remove(QLatin1Char('&')).startsWith(text)) {
                    button->click();
                    return;
                }
            }
        }
        static_cast<QDialog *>(dialog)->reject();
    });
}

std::unique_ptr<ModalAnswer> ModalAnswer::choosingFile(const QString &fileName)
{
    return std::make_unique<ModalAnswer>([fileName](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files) {
            static_cast<QDialog *>(dialog)->reject();
            return;
        }
        // The directory goes first, because selectFile() below gets the bare name. A relative
        // fileName is resolved against the current directory.
        files->setDirectory(QFileInfo(fileName).absolutePath());
        files->selectFile(QFileInfo(fileName).fileName());
        // accept() is protected in QFileDialog but public in QDialog; being virtual, the file
        // dialog's own version still runs.
        static_cast<QDialog *>(files)->accept();
    });
}

void ModalAnswer::look()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // Stopped before the answer runs: the answer may start an event loop or lead to another
    // dialog, and the timer would call look() again. One object therefore answers one dialog.
    m_timer.stop();
    m_answered = true;
    // Text and labels are copied before the answer, which usually closes the box, so a test can
    // read them after it is gone.
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        m_text = box->text();
        for (QAbstractButton *button : box->buttons())
            m_buttons << button->text().remove(QLatin1Char('&'));
    }
    m_answer(modal);
}

} // namespace EditorTest
