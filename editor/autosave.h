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
    QDateTime savedAt;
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

private:
    MapDocument *m_document;
    QTimer *m_timer;
    QString m_fileName;
    std::unique_ptr<QLockFile> m_lock;
    std::function<bool()> m_unsaved;
};

} // namespace HexMap::Editor
