// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

class QWidget;

/// A file chooser that keeps its last file between uses and opens on it.
///
/// Qt's dialog is made for each use and deleted afterwards: a kept one would
/// go on watching every folder it showed (its file-system model), and the
/// idle program with it; its name completion leaves no popup behind.
///
/// Both kinds take any typed name, whether a file of that name exists or
/// not; the save kind replaces an existing file without asking and adds no
/// extension. The filter matches its pattern in any letter case, so
/// "*.bmp" also shows ROME.BMP.
class TFileDialog : public QObject
{
    Q_OBJECT

public:
    enum Kind { Open, Save };

    /// filter: a description with its patterns in brackets, e.g.
    /// "Bitmap file (*.bmp)"; several such choices are separated by ";;",
    /// the first one being in use when the dialog opens.
    TFileDialog(Kind kind, const QString &filter, QWidget *parent);

    /// Runs the dialog; true when the user confirmed a file name.
    bool Execute();

    /// The last file confirmed, as an absolute path (empty at first).
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &fileName) { m_fileName = fileName; }

private:
    Kind m_kind;
    QString m_filter;
    QString m_fileName;
};
