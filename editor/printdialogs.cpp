#include "printdialogs.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>

#include "hexmap/mapdocument.h"
#include "mapprinter.h"

namespace HexMap::Editor {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("HexMap::Editor::Printing", text); }

bool askHexSize(QWidget *parent, double *hexSizeMm)
{
    QSettings settings;
    bool ok = false;
    const double size = QInputDialog::getDouble(
        parent, tr("Print"), tr("Hex size across the flats, as printed (mm):"),
        settings.value(QStringLiteral("print/hexSizeMm"), 19.0).toDouble(), 2, 500, 1, &ok);
    if (!ok)
        return false;
    settings.setValue(QStringLiteral("print/hexSizeMm"), size);
    *hexSizeMm = size;
    return true;
}

} // namespace

void printThroughDialog(const MapDocument &document, QWidget *parent)
{
    double hexSizeMm = 0;
    if (!askHexSize(parent, &hexSizeMm))
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printMap(document.map(), document.picture(), printer, hexSizeMm))
        QMessageBox::warning(parent, tr("Print"), tr("The printer could not be started."));
}

void showPrintPreview(const MapDocument &document, QWidget *parent)
{
    double hexSizeMm = 0;
    if (!askHexSize(parent, &hexSizeMm))
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter *target) {
                         printMap(document.map(), document.picture(), *target, hexSizeMm);
                     });
    dialog.exec();
}

} // namespace HexMap::Editor
