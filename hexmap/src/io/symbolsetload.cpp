// SPDX-License-Identifier: MIT
// Reading a folder of symbol pictures, and its set file, into a SymbolSet.
#include "hexmap/symbolset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "io/artfile.h"
#include "io/platform.h"
#include "io/symbolpicture.h"
#include "io/symbolsetdata.h"
#include "io/symbolsetfile.h"

namespace HexMap {

namespace {

// Turns a folder of pictures into a set plus a list of errors, going on past single bad files.
// FolderReader reads the set file first, because each picture looks up its description there, then
// the pictures in name order, and last reports descriptions that no picture matched. Id parts made
// by symbolIdPart() join the two sides. Both disk folders and Qt resource paths are accepted, and
// a fresh reader serves each load.
constexpr qint64 kLargestPictureFile = 16LL << 20;
constexpr qint64 kLargestSetFile = 1LL << 20;
// The size a picture is drawn at to tell whether it is one colour.
constexpr int kColorTestSide = 64;

bool IsResource(const QString &path)
{
    return path.startsWith(QLatin1Char(':'));
}

// "pine_forest" -> "Pine forest": a name for people when the set file gives
// none.
QString NameFromFile(const QString &baseName)
{
    QString name = baseName;
    name.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char(' '));
    // simplified() runs after the replacements so that it also tidies the spaces they made:
    // "_old--oak" becomes "old oak", then "Old oak". A name of separators alone ends up empty, and
    // indexing its first letter would be out of range.
    name = name.simplified();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

class FolderReader
{
public:
    FolderReader(const QString &folder, const QString &name) : m_folder(folder)
    {
        m_data = new SymbolSetData;
        // The name is also the prefix of every id, so it is settled before any picture is read. A
        // name passed in is used as it is; one taken from the folder is normalised.
        m_data->name = name.isEmpty() ? symbolIdPart(QFileInfo(folder).fileName()) : name;
        m_data->title = m_data->name;
    }

    SymbolSetLoad read()
    {
        if (!folderIsThere())
            return finish();
        const QDir dir(m_folder);
        readSetFile(dir.filePath(symbolSetFileName()));
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        for (const QString &file : files)
            if (symbolPictureKindOf(file) != SymbolPictureKind::None)
                readPicture(dir.filePath(file));
        for (auto at = m_setFile.symbols.cbegin(); at != m_setFile.symbols.cend(); ++at)
            if (!m_partsSeen.contains(at.key()))
                fail(dir.filePath(symbolSetFileName()),
                     QStringLiteral("symbol \"%1\" has no picture file").arg(at.key()));
        return finish();
    }

private:
    QString idOf(const QString &part) const { return m_data->name + QLatin1Char(':') + part; }

    void fail(const QString &path, const QString &why) { m_errors.append(path + QStringLiteral(": ") + why); }

    bool folderIsThere()
    {
        QString why;
        // Only the disk check can fill in why; for a resource path it stays empty and the general
        // text is used.
        if (IsResource(m_folder) ? QFileInfo(m_folder).isDir()
                                 : Platform::fileKind(m_folder, &why) == Platform::FileKind::Folder)
            return true;
        fail(m_folder, why.isEmpty() ? QStringLiteral("not a folder") : why);
        return false;
    }

    void readSetFile(const QString &path)
    {
        if (!QFileInfo::exists(path))
            return;
        QString why;
        const QByteArray json = readArtFile(path, kLargestSetFile, &why);
        if (json.isEmpty() && !why.isEmpty())
            return fail(path, why);
        const std::optional<SymbolSetFile> setFile = parseSymbolSetFile(json, &why);
        if (!setFile)
            return fail(path, why);
        // Stored only after a full parse: with a faulty set file the pictures still load, under
        // names made from their files.
        m_setFile = *setFile;
        if (!m_setFile.title.isEmpty())
            m_data->title = m_setFile.title;
        m_data->licence = m_setFile.licence;
        m_data->attribution = m_setFile.attribution;
    }

    void readPicture(const QString &path)
    {
        const QString part = symbolIdPart(QFileInfo(path).completeBaseName());
        m_partsSeen.insert(part);
        if (part.isEmpty())
            return fail(path, QStringLiteral("its name gives no symbol id"));
        QString why;
        SymbolEntry entry;
        entry.data = readArtFile(path, kLargestPictureFile, &why);
        if (!why.isEmpty())
            return fail(path, why);
        const SymbolPictureKind kind = symbolPictureKindOf(path);
        why = symbolPictureProblem(entry.data, kind);
        if (!why.isEmpty())
            return fail(path, why);
        const SymbolSetFileEntry described = m_setFile.symbols.value(part);
        entry.info.id = idOf(part);
        entry.info.name = described.name.isEmpty() ? NameFromFile(QFileInfo(path).completeBaseName())
                                                   : described.name;
        entry.info.category = described.category;
        // The argument of value_or() is evaluated either way, so the test drawing is made even
        // when the set file gives the answer.
        entry.info.oneColor = described.oneColor.value_or(
            looksOneColor(drawSymbolPicture(entry.data, kind, QSize(kColorTestSide, kColorTestSide))));
        entry.info.fileName = path;
        // Looked up before add(), because the entry is moved away there. "Old Oak.svg" and
        // "old_oak.svg" both give "old-oak"; the first in name order stays and the second is
        // reported.
        const QString first = m_data->find(entry.info.id) ? m_data->find(entry.info.id)->info.fileName : QString();
        if (!m_data->add(std::move(entry)))
            fail(path, QStringLiteral("a second picture for %1 (the first is %2)").arg(idOf(part), first));
    }

    // Hands m_data to a SymbolSet, so it may run only once per reader; each path through read()
    // reaches it once.
    SymbolSetLoad finish() { return {SymbolSetBuilder::make(m_data), m_errors}; }

    QString m_folder;
    SymbolSetData *m_data = nullptr;
    SymbolSetFile m_setFile;
    // Every id part a picture file gave, used or not: the set file may
    // describe a picture that turned out broken without a second error.
    QSet<QString> m_partsSeen;
    QStringList m_errors;
};

} // namespace

QString symbolSetFileName()
{
    return QStringLiteral("symbolset.json");
}

SymbolSetLoad loadSymbolSet(const QString &folder, const QString &name)
{
    return FolderReader(folder, name).read();
}

} // namespace HexMap
