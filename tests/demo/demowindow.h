// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <hexmap/thexmap.h>

#include <memory>

#include "tform1.h"
#include "ui_tform1.h"

/// The real demo window, shown, with a fresh temporary folder as the current
/// directory (where "Rome.bmp" is looked for) and the errors that reach the
/// error report collected instead of shown.
class DemoWindow
{
public:
    DemoWindow();
    ~DemoWindow();

    Ui::TForm1 &Ui() const { return m_form->Controls(); }
    HexMap::THexMap &Map() const { return *Ui().HexMap1; }
    TForm1 &Form() const { return *m_form; }
    QStringList Errors() const { return m_errors; }

    /// Writes a w x h bitmap file into the current directory; returns its
    /// absolute path.
    QString WritePicture(const QString &name, int width, int height) const;

    /// Mouse on the map in its own pixel coordinates, after scrolling that
    /// point into view as a user would.
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton) const;
    void Move(int x, int y) const;
    /// Press without release, moves while held (no scrolling), release.
    void Hold(int x, int y, Qt::MouseButton button = Qt::LeftButton) const;
    void Drag(int x, int y) const;
    void Release(int x, int y, Qt::MouseButton button = Qt::LeftButton) const;

private:
    QPoint InWindow(int x, int y) const;

    QTemporaryDir m_folder;
    QString m_previousFolder;
    std::unique_ptr<TForm1> m_form;
    QStringList m_errors;
};
