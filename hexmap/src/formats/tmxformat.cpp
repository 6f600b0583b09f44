// SPDX-License-Identifier: MIT
#include "hexmap/tmxformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "io/stagedwrite.h"
#include "boundedfileread.h"
#include "maptotmx.h"
#include "tmxparser.h"
#include "tmxtomap.h"

namespace HexMap {

// Reading has two stages: the parser fills a TmxDocument, then tmxDocumentToMap builds the map
// from it. Both get the folder, as either may meet relative file names. A parse error ends the
// read with the parser's own text, and no map is built from the half-filled document.
MapReadResult readTmx(QIODevice &device, const QString &folder)
{
    TmxDocument document;
    QString error;
    if (!parseTmxMap(device, folder, &document, &error))
        return failedRead(error);
    return tmxDocumentToMap(document, folder);
}

// The folder handed on is the file's own absolute one, so relative names in it do not depend on
// the current directory.
MapReadResult readTmxFile(const QString &fileName)
{
    return readBoundedFile(fileName, tmxMaximumFileBytes, QStringLiteral("a TMX file"), [&](QFile &file) {
        return readTmx(file, QFileInfo(fileName).absolutePath());
    });
}

// Only the last suffix goes: "maps/a.b.tmx" gives "maps/a.b-tiles.png".
QString tmxTilesetPictureName(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-tiles.png"));
}

QString tmxSymbolsFolderName(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-symbols"));
}

namespace {

// The symbols' pictures, saved into their folder beside the map.
bool saveSymbols(const QVector<QPair<QString, QImage>> &pictures, const QString &folder, QString *error)
{
    // A map without symbol pictures gets no folder at all.
    if (pictures.isEmpty())
        return true;
    // mkpath also succeeds when the folder is already there, so saving over an earlier export
    // works.
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("%1 could not be made").arg(folder);
        return false;
    }
    for (const auto &picture : pictures) {
        const QString target = QDir(folder).filePath(picture.first);
        StagedWrite file(target);
        if (!file.open()) {
            *error = QStringLiteral("%1: %2").arg(target, file.errorString());
            return false;
        }
        // Cancelling drops this picture only; those committed earlier in the loop stay on disk.
        if (!picture.second.save(&file.device(), "PNG")) {
            file.cancel();
            *error = QStringLiteral("%1 could not be written").arg(target);
            return false;
        }
        if (!file.commit()) {
            *error = QStringLiteral("%1: %2").arg(target, file.errorString());
            return false;
        }
    }
    return true;
}

} // namespace

// The map file is written last, after the symbols and the tileset picture it names, so a failed
// picture returns before the .tmx is opened. Both errorString and warnings may be null.
bool writeTmxFile(const Map &map, const QString &fileName, const TmxWriteOptions &options,
                  QString *errorString, QStringList *warnings)
{
    auto fail = [&](const QString &message) {
        if (errorString)
            *errorString = message;
        return false;
    };
    const QString pictureFile = tmxTilesetPictureName(fileName);
    const QString symbolsFolder = tmxSymbolsFolderName(fileName);
    // The XML gets bare names, relative to the .tmx, while saving below uses the full paths. The
    // absolute folder is for finding the files the map itself names.
    const TmxOutput output = mapToTmx(map, options, QFileInfo(pictureFile).fileName(),
                                      QFileInfo(fileName).absolutePath(),
                                      QFileInfo(symbolsFolder).fileName());
    if (!output.errorString.isEmpty())
        return fail(output.errorString);
    QString symbolsError;
    if (!saveSymbols(output.symbolPictures, symbolsFolder, &symbolsError))
        return fail(symbolsError);

    // Failures name the picture; what is said of the map itself, the caller
    // knows the name of.
    StagedWrite picture(pictureFile);
    if (!picture.open())
        return fail(QStringLiteral("%1: %2").arg(pictureFile, picture.errorString()));
    if (!output.tiles.save(&picture.device(), "PNG")) {
        picture.cancel();
        return fail(QStringLiteral("%1 could not be written").arg(pictureFile));
    }
    if (!picture.commit())
        return fail(QStringLiteral("%1: %2").arg(pictureFile, picture.errorString()));

    StagedWrite tmx(fileName);
    if (!tmx.open())
        return fail(tmx.errorString());
    // A short write and the -1 of a failed one both differ from the size.
    if (tmx.device().write(output.xml) != output.xml.size()) {
        tmx.cancel();
        return fail(QStringLiteral("%1 could not be written").arg(fileName));
    }
    if (!tmx.commit())
        return fail(tmx.errorString());
    // Warnings are appended to what the caller has, and only once every file is committed.
    if (warnings)
        *warnings += output.warnings;
    return true;
}

} // namespace HexMap
