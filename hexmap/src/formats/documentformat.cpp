// SPDX-License-Identifier: MIT
#include "hexmap/documentformat.h"

#include <QFile>
#include <QFileInfo>

#include "io/picturelocation.h"
#include "io/platform.h"
#include "mapfileformats.h"
#include "io/stagedwrite.h"

namespace HexMap {

namespace {

// Reads and writes map files in the format mapFormatFor finds for the file name. Reading checks
// the format, the kind of file and its size, in that order, before the format's reader runs.
// Writing goes one of two ways: a format with writeFile works from the name itself, while the
// others write to a StagedWrite that is committed last. The lists of extensions are built from the
// format entries and also serve the message about an unknown format.
QString unknownFormat(const QString &fileName, const QStringList &known)
{
    // Only what follows the last dot counts: "a.b.xyz" is reported as ".xyz", and "a" as "(none)".
    // Passing all three texts to one arg() call keeps a "%2" inside a file name from being filled
    // in.
    const QString suffix = QFileInfo(fileName).suffix();
    return QStringLiteral("%1: no map format for the extension \"%2\" (known: %3)")
        .arg(fileName, suffix.isEmpty() ? QStringLiteral("(none)") : QStringLiteral(".") + suffix,
             known.join(QStringLiteral(", ")));
}

MapFileContext contextFor(const QString &fileName, const MapFileOptions &options)
{
    return {fileName, QFileInfo(fileName).absolutePath(), options};
}

} // namespace

MapReadResult readMapFile(const QString &fileName)
{
    return readMapFile(fileName, MapFileOptions());
}

MapReadResult readMapFile(const QString &fileName, const MapFileOptions &options)
{
    MapReadResult result;
    const std::optional<MapFormatEntry> format = mapFormatFor(fileName);
    // A format that can only be written has an entry but no read, and gets the same answer as an
    // unknown extension.
    if (!format || !format->read) {
        result.errorString = unknownFormat(fileName, readableMapFormats());
        return result;
    }
    QFile file;
    QString why;
    switch (Platform::openForReading(fileName, file, &why)) {
    case Platform::OpenOutcome::Opened: break;
    case Platform::OpenOutcome::Failed:
        result.errorString = QStringLiteral("Cannot open %1: %2").arg(fileName, why);
        return result;
    case Platform::OpenOutcome::NotRegularFile:
        result.errorString = QStringLiteral("%1 is %2, not a map file").arg(fileName, why);
        return result;
    }
    // Refused before reading: a file this long would only be read to fail.
    if (file.size() > maximumMapFileBytes) {
        result.errorString = QStringLiteral("%1 is %2 bytes long, more than the %3 bytes a map file may have")
                                 .arg(fileName)
                                 .arg(file.size())
                                 .arg(maximumMapFileBytes);
        return result;
    }
    result = format->read(file, contextFor(fileName, options));
    if (!result.ok()) {
        result.errorString = QStringLiteral("%1: %2").arg(fileName, result.errorString);
        // Whatever the reader had built before it failed is replaced by a default map, so callers
        // never receive half a file.
        result.map = Map();
    }
    return result;
}

bool writeMapFile(const Map &map, const QString &fileName, QString *errorString,
                  QStringList *warnings)
{
    return writeMapFile(map, fileName, MapFileOptions(), errorString, warnings);
}

bool writeMapFile(const Map &given, const QString &fileName, const MapFileOptions &options,
                  QString *errorString, QStringList *warnings)
{
    // The picture is named from the file's own folder: the two may move.
    const Map map = withPictureNamedFor(given, fileName);
    const auto failed = [&](const QString &message) {
        if (errorString)
            *errorString = message;
        return false;
    };
    // Looked up before the target is opened for writing, so an extension that cannot be written
    // ends the call early.
    const std::optional<MapFormatEntry> format = mapFormatFor(fileName);
    if (!format || !format->canWrite())
        return failed(unknownFormat(fileName, writableMapFormats()));
    // The code below calls write without testing it, so canWrite() may be true only for an entry
    // that has writeFile or write.
    if (format->writeFile) {
        QString problem;
        QStringList notKept;
        if (!format->writeFile(map, fileName, options, &problem, &notKept))
            return failed(QStringLiteral("Cannot write %1: %2").arg(fileName, problem));
        // The caller's list is replaced, not added to, and only once the write has succeeded;
        // after a failure it keeps its old contents.
        if (warnings)
            *warnings = notKept;
        return true;
    }
    StagedWrite staged(fileName);
    if (!staged.open())
        return failed(QStringLiteral("Cannot write %1: %2").arg(fileName, staged.errorString()));
    QString problem;
    QStringList notKept;
    if (!format->write(map, staged.device(), contextFor(fileName, options), &problem, &notKept)) {
        // A writer that only saw its write refused leaves the system's words.
        if (problem.isEmpty())
            problem = staged.writeFailure();
        // The failure text is taken before this call, so cancelling cannot change what is
        // reported.
        staged.cancel();
        return failed(QStringLiteral("Cannot write %1: %2").arg(fileName, problem));
    }
    // A writer's success is not yet the file's: the commit can still fail, and warnings are handed
    // over only after it.
    if (!staged.commit())
        return failed(QStringLiteral("Cannot write %1: %2").arg(fileName, staged.errorString()));
    if (warnings)
        *warnings = notKept;
    return true;
}

QStringList readableMapFormats()
{
    QStringList extensions;
    for (const MapFormatEntry &format : allMapFormats())
        if (format.read)
            extensions.append(format.extension);
    return extensions;
}

QStringList writableMapFormats()
{
    QStringList extensions;
    for (const MapFormatEntry &format : allMapFormats())
        if (format.canWrite())
            extensions.append(format.extension);
    return extensions;
}

} // namespace HexMap
