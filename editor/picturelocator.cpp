#include "picturelocator.h"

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

QString tr(const char *text) { return QCoreApplication::translate("HexMap::Editor::PictureLocator", text); }

QString pictureFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return tr("Pictures (%1)").arg(patterns.join(QLatin1Char(' ')));
}

// The folder to start looking in: the document's own.
QString startFolder(const MapDocument &document)
{
    return document.fileName().isEmpty() ? QDir::currentPath()
                                         : QFileInfo(document.fileName()).absolutePath();
}

} // namespace

bool offerToLocatePicture(QWidget *parent, MapDocument *document)
{
    const MapPicture missing = document->map().picture();
    QMessageBox box(QMessageBox::Warning, tr("Background Picture"),
                    tr("The background picture %1 could not be read. The map opens without it; "
                       "if the picture was moved or renamed, locate it.")
                        .arg(QFileInfo(missing.fileName).fileName()),
                    QMessageBox::NoButton, parent);
    box.setInformativeText(document->pictureError());
    QPushButton *locate = box.addButton(tr("&Locate..."), QMessageBox::AcceptRole);
    box.addButton(tr("Open &Without It"), QMessageBox::RejectRole);
    box.setDefaultButton(locate);
    box.exec();
    if (box.clickedButton() != locate)
        return false;
    const QString found = QFileDialog::getOpenFileName(
        parent, tr("Locate %1").arg(QFileInfo(missing.fileName).fileName()),
        startFolder(*document), pictureFilter());
    if (found.isEmpty())
        return false;
    MapPicture picture = missing;
    picture.fileName = QFileInfo(found).absoluteFilePath();
    document->setPicture(picture);
    if (!document->picture().isNull())
        return true;
    QMessageBox::warning(parent, tr("Background Picture"),
                         tr("%1 could not be shown:\n%2")
                             .arg(QDir::toNativeSeparators(found), document->pictureError()));
    document->undoStack()->undo();
    return false;
}

} // namespace HexMap::Editor
