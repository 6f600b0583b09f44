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

MapReadResult readTmx(QIODevice &device, const QString &folder)
{
    TmxDocument document;
    QString error;
    if (!parseTmxMap(device, folder, &document, &error))
        return failedRead(error);
    return tmxDocumentToMap(document, folder);
}

MapReadResult readTmxFile(const QString &fileName)
{
    return readBoundedFile(fileName, tmxMaximumFileBytes, QStringLiteral("a TMX file"), [&](QFile &file) {
        return readTmx(file, QFileInfo(fileName).absolutePath());
    });
}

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

// The symbols' pictures, copied into their folder beside the map.
bool copySymbols(const QVector<QPair<QString, QString>> &copies, const QString &folder, QString *error)
{
    if (copies.isEmpty())
        return true;
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("%1 could not be made").arg(folder);
        return false;
    }
    for (const auto &copy : copies) {
        const QString target = QDir(folder).filePath(copy.second);
        QFile::remove(target);
        if (!QFile::copy(copy.first, target)) {
            *error = QStringLiteral("%1 could not be copied to %2").arg(copy.first, target);
            return false;
        }
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return true;
}

} // namespace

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
    const TmxOutput output = mapToTmx(map, options, QFileInfo(pictureFile).fileName(),
                                      QFileInfo(fileName).absolutePath(),
                                      QFileInfo(symbolsFolder).fileName());
    if (!output.errorString.isEmpty())
        return fail(output.errorString);
    QString copyError;
    if (!copySymbols(output.symbolCopies, symbolsFolder, &copyError))
        return fail(copyError);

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
    if (tmx.device().write(output.xml) != output.xml.size()) {
        tmx.cancel();
        return fail(QStringLiteral("%1 could not be written").arg(fileName));
    }
    if (!tmx.commit())
        return fail(tmx.errorString());
    if (warnings)
        *warnings += output.warnings;
    return true;
}

} // namespace HexMap
