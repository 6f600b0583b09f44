// SPDX-License-Identifier: MIT
#pragma once

// What the editor's tests share: a window on a fresh map, the pointer
// moved and dragged over hexes as a user does it, and answers to the
// modal dialogs the editor opens.

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>

#include "hexmap/map.h"

namespace HexMap::Editor {
class EditorWindow;
}

namespace EditorTest {

/// A small map on regular flat-top hexes of radius 30, with the editor's
/// starter palette.
HexMap::Map smallMap(int columns = 10, int rows = 8);

/// A shown editor window on map, zoomed to 1 with hex (1, 1) in view.
std::unique_ptr<HexMap::Editor::EditorWindow> openWindow(const HexMap::Map &map = smallMap());

/// The viewport point at a hex's centre.
QPoint at(const HexMap::Editor::EditorWindow &window, QPoint hex);
/// Presses the left button at the first point, moves through the others
/// with it held and lets go at the last.
void drag(HexMap::Editor::EditorWindow &window, const QVector<QPoint> &viewportPoints,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
/// The same from hex centre to hex centre.
void dragHexes(HexMap::Editor::EditorWindow &window, const QVector<QPoint> &hexes,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void click(HexMap::Editor::EditorWindow &window, QPoint hex,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
/// Presses a key on the canvas, as a user with the map focused does.
void key(HexMap::Editor::EditorWindow &window, int key,
         Qt::KeyboardModifiers modifiers = Qt::NoModifier);

/// Answers the next modal dialog from inside its event loop: the answer
/// gets the dialog; a message box's text is kept.
class ModalAnswer : public QObject
{
    Q_OBJECT

public:
    explicit ModalAnswer(std::function<void(QWidget *)> answer);
    /// Presses button on the next message box.
    static std::unique_ptr<ModalAnswer> messageBox(QMessageBox::StandardButton button);
    /// Presses the button whose text, without its '&', starts with text on
    /// the next message box (rejects it when there is none).
    static std::unique_ptr<ModalAnswer> pressing(const QString &text);
    /// Chooses fileName in the next file dialog.
    static std::unique_ptr<ModalAnswer> choosingFile(const QString &fileName);

    bool answered() const { return m_answered; }
    QString text() const { return m_text; }
    /// The texts of the message box's buttons, without their '&'.
    QStringList buttons() const { return m_buttons; }

private:
    void look();

    std::function<void(QWidget *)> m_answer;
    QTimer m_timer;
    bool m_answered = false;
    QString m_text;
    QStringList m_buttons;
};

} // namespace EditorTest

/// The main() of an editor test: its settings and autosaves stay in a
/// folder of their own, never the user's, for the whole run.
#define HEXMAP_EDITOR_TEST_MAIN(TestClass)                                                    \
    int main(int argc, char *argv[])                                                         \
    {                                                                                        \
        QTemporaryDir home;                                                                  \
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());   \
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());       \
        QApplication application(argc, argv);                                                \
        TestClass test;                                                                      \
        return QTest::qExec(&test, argc, argv);                                              \
    }
