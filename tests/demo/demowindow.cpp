// SPDX-License-Identifier: MIT
#include "demowindow.h"

#include <QScrollArea>
#include <QTest>

#include <hexmap/errors.h>

DemoWindow::DemoWindow()
    : m_previousFolder(QDir::currentPath())
{
    QDir::setCurrent(m_folder.path());
    HexMap::SetErrorHandler(
        [this](const std::exception &error) { m_errors << QString::fromUtf8(error.what()); });
    m_form = std::make_unique<TForm1>();
    m_form->show();
    m_form->activateWindow();
    if (!QTest::qWaitForWindowActive(m_form.get()))
        qWarning("demo window did not become active");
}

DemoWindow::~DemoWindow()
{
    m_form.reset();
    HexMap::SetErrorHandler({});
    QDir::setCurrent(m_previousFolder);
}

QString DemoWindow::WritePicture(const QString &name, int width, int height) const
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(200, 180, 120));
    const QString path = QDir::current().absoluteFilePath(name);
    if (!picture.save(path, "BMP"))
        qWarning("could not write %s", qPrintable(path));
    return path;
}

// Through the window, as the windowing system delivers it: Qt finds the
// control under the point (or the one holding the mouse).
QPoint DemoWindow::InWindow(int x, int y) const
{
    return Map().mapTo(m_form.get(), QPoint(x, y));
}

void DemoWindow::Press(int x, int y, Qt::MouseButton button) const
{
    Ui().ScrollBox1->ensureVisible(x, y, 5, 5);
    QTest::mousePress(m_form->windowHandle(), button, {}, InWindow(x, y));
    QTest::mouseRelease(m_form->windowHandle(), button, {}, InWindow(x, y));
}

void DemoWindow::Hold(int x, int y, Qt::MouseButton button) const
{
    Ui().ScrollBox1->ensureVisible(x, y, 5, 5);
    QTest::mousePress(m_form->windowHandle(), button, {}, InWindow(x, y));
}

void DemoWindow::Release(int x, int y, Qt::MouseButton button) const
{
    QTest::mouseRelease(m_form->windowHandle(), button, {}, InWindow(x, y));
}

void DemoWindow::Move(int x, int y) const
{
    Ui().ScrollBox1->ensureVisible(x, y, 5, 5);
    // Qt drops a move to where the pointer already is; come from a corner
    // of the window away from the map.
    QTest::mouseMove(m_form->windowHandle(), QPoint(m_form->width() - 2, m_form->height() - 2));
    QTest::mouseMove(m_form->windowHandle(), InWindow(x, y));
}

void DemoWindow::Drag(int x, int y) const
{
    QTest::mouseMove(m_form->windowHandle(), InWindow(x, y));
}
