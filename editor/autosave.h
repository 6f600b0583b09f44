// SPDX-License-Identifier: MIT
#pragma once

// Keeps a copy of unsaved work in the application data folder, so a crash
// loses at most one interval of it. Each running editor writes its own file
// and holds a lock on it; a file whose lock no live editor holds was left by
// one that did not close properly, and is offered back at the next start.

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "filestamp.h"

QT_BEGIN_NAMESPACE
class QLockFile;
class QTimer;
QT_END_NAMESPACE

namespace HexMap {
class MapDocument;
}

namespace HexMap::Editor {

struct AutosavedWork
{
    /// The autosave file, and the file the work belonged to (empty for a
    /// map never saved).
    QString autosaveFile;
    QString originalFile;
    /// The original file as it was when the work was read from it or
    /// last saved there.
    FileStamp originalStamp;
    QDateTime savedAt;
    /// The map's size in hexes (0 when the note does not say) and the
    /// autosave's size in bytes.
    int columns = 0;
    int rows = 0;
    qint64 bytes = 0;
};

class Autosave : public QObject
{
    Q_OBJECT

public:
    explicit Autosave(MapDocument *document, QObject *parent = nullptr);
    ~Autosave() override;

    void setInterval(int milliseconds);
    int interval() const;

    /// What counts as unsaved work (the document's modified flag unless
    /// told otherwise).
    void setUnsavedTest(std::function<bool()> test) { m_unsaved = std::move(test); }
    /// The file the work belongs to, as the editor last read or saved it;
    /// recorded beside the copy so the work is restored as that file.
    void setOriginalFile(const QString &fileName, const FileStamp &stamp);

    /// Writes the document now when it has unsaved edits; removes the copy
    /// when it has none. False when the copy could not be written.
    bool saveNow();
    /// Forgets the copy (after a save, or when the user threw the work away).
    void discard();
    QString fileName() const { return m_fileName; }

    /// The folder autosaves go to.
    static QString folder();
    /// Work left by editors that did not close properly.
    static QVector<AutosavedWork> leftBehind();
    /// Removes work left behind once it was restored or refused.
    static void remove(const AutosavedWork &work);

signals:
    /// A copy could not be written; the next interval tries again.
    void failed(const QString &reason);
    /// A copy was written (or there was nothing to keep).
    void succeeded();

private:
    bool write(QString *reason);

    MapDocument *m_document;
    QTimer *m_timer;
    QString m_fileName;
    std::unique_ptr<QLockFile> m_lock;
    std::function<bool()> m_unsaved;
    QString m_originalFile;
    FileStamp m_originalStamp;
};

} // namespace HexMap::Editor
