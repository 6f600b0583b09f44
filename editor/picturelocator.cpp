// SPDX-License-Identifier: MIT
#include "picturelocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>

#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

namespace {

// The file's words, under the context lupdate files them in.
struct Words
{
    Q_DECLARE_TR_FUNCTIONS(HexMap::Editor::PictureLocator)
};

QString pictureFilter()
{
    QStringList patterns;
    // Offers what this Qt installation can read: the formats png and jpg give "Pictures (*.png
    // *.jpg)".
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return Words::tr("Pictures (%1)").arg(patterns.join(QLatin1Char(' ')));
}

// The folder to start looking in: the document's own.
QString startFolder(const MapDocument &document)
{
    // An untitled document has no folder yet, so the current one serves.
    return document.fileName().isEmpty() ? QDir::currentPath()
                                         : QFileInfo(document.fileName()).absolutePath();
}

} // namespace

// The picked file is tried on the document itself: setPicture puts it in, and picture() being null
// afterwards tells that it could not be read. Each way that returns false leaves the map with the
// picture entry it had.
bool offerToLocatePicture(QWidget *parent, MapDocument *document)
{
    // A copy, because setPicture replaces the map's own entry while its other values are still
    // needed.
    const MapPicture missing = document->map().picture();
    QMessageBox box(QMessageBox::Warning, Words::tr("Background Picture"),
                    Words::tr("The background picture %1 could not be read. The map opens without it; "
                       "if the picture was moved or renamed, locate it.")
                        .arg(QFileInfo(missing.fileName).fileName()),
                    QMessageBox::NoButton, parent);
    box.setInformativeText(document->pictureError());
    QPushButton *locate = box.addButton(Words::tr("&Locate..."), QMessageBox::AcceptRole);
    box.addButton(Words::tr("Open &Without It"), QMessageBox::RejectRole);
    box.setDefaultButton(locate);
    box.exec();
    // Closing the box with Escape counts as opening without the picture.
    if (box.clickedButton() != locate)
        return false;
    const QString found = QFileDialog::getOpenFileName(
        parent, Words::tr("Locate %1").arg(QFileInfo(missing.fileName).fileName()),
        startFolder(*document), pictureFilter());
    if (found.isEmpty())
        return false;
    // Only the file name changes; the placement carries over from the missing picture.
    MapPicture picture = missing;
    picture.fileName = QFileInfo(found).absoluteFilePath();
    document->setPicture(picture);
    if (!document->picture().isNull())
        return true;
    // The warning comes before the undo, while pictureError() still speaks of the file just tried.
    QMessageBox::warning(parent, Words::tr("Background Picture"),
                         Words::tr("%1 could not be shown:\n%2")
                             .arg(QDir::toNativeSeparators(found), document->pictureError()));
    document->undoStack()->undo();
    return false;
}

} // namespace HexMap::Editor
