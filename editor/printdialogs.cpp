// SPDX-License-Identifier: MIT
#include "printdialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>

#include "hexmap/mapdocument.h"
#include "mapprinter.h"
#include "sheetpartsbox.h"

namespace HexMap::Editor {

namespace {

// The file's words, under the context lupdate files them in.
struct Words
{
    Q_DECLARE_TR_FUNCTIONS(HexMap::Editor::Printing)
};

QDoubleSpinBox *millimetresBox(QWidget *parent, const QString &name, double lowest, double value)
{
    // The parent owns the box. Range and decimals are set before the value, because setValue
    // clamps and rounds to those in force: under the default maximum of 99.99 a remembered 150
    // would be cut.
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(lowest, 500);
    box->setDecimals(1);
    box->setSuffix(Words::tr(" mm"));
    box->setValue(value);
    return box;
}

// The hex size and the pages' margin and overlap, remembered between runs.
bool askPrintSettings(QWidget *parent, PrintSettings *chosen)
{
    QSettings settings;
    // The group stays open to the end of the function, so the values are read and written under
    // the same "print/" keys.
    settings.beginGroup(QStringLiteral("print"));
    // The dialog lives on the stack and owns its widgets, so they must be read before this
    // function returns.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("printSettings"));
    dialog.setWindowTitle(Words::tr("Print"));
    auto *hexSize = millimetresBox(&dialog, QStringLiteral("hexSize"), 2,
                                   settings.value(QStringLiteral("hexSizeMm"), 19.0).toDouble());
    hexSize->setToolTip(Words::tr("A hex across its flats, as printed"));
    auto *margin = millimetresBox(&dialog, QStringLiteral("margin"), 3,
                                  settings.value(QStringLiteral("marginMm"), 10.0).toDouble());
    // Lowering the maximum also pulls in a value already set: a remembered 80 becomes 50.
    margin->setMaximum(50);
    margin->setToolTip(Words::tr("Blank border of every page: crop marks, the map's name and the "
                          "page's place go there"));
    auto *overlap = millimetresBox(&dialog, QStringLiteral("overlap"), 0,
                                   settings.value(QStringLiteral("overlapMm"), 5.0).toDouble());
    overlap->setMaximum(50);
    overlap->setToolTip(Words::tr("How much of the map neighbouring pages both show, to glue them"));
    auto *form = new QFormLayout(&dialog);
    form->addRow(Words::tr("&Hex size:"), hexSize);
    form->addRow(Words::tr("&Margin:"), margin);
    form->addRow(Words::tr("&Overlap:"), overlap);
    auto *parts = new SheetPartsBox(&dialog);
    // Starts from the parts chosen last time; they are stored again below, after OK.
    parts->setParts(SheetPartsBox::remembered());
    form->addRow(parts);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // Cancel leaves both chosen and the settings as they were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The values are read back from the boxes, so what is stored is already within their ranges.
    chosen->hexSizeMm = hexSize->value();
    chosen->marginMm = margin->value();
    chosen->overlapMm = overlap->value();
    chosen->sheetParts = parts->parts();
    SheetPartsBox::remember(chosen->sheetParts);
    settings.setValue(QStringLiteral("hexSizeMm"), chosen->hexSizeMm);
    settings.setValue(QStringLiteral("marginMm"), chosen->marginMm);
    settings.setValue(QStringLiteral("overlapMm"), chosen->overlapMm);
    return true;
}

void reportFailure(QWidget *parent, const ExportResult &result)
{
    // A print that worked says nothing.
    if (!result.ok())
        QMessageBox::warning(parent, Words::tr("Print"),
                             Words::tr("The map could not be printed: %1.").arg(result.errorString));
}

} // namespace

// Asks twice, first for the map's settings and then for the printer, and cancelling either prints
// nothing. The first answers are stored as soon as that dialog is accepted, so they are remembered
// even if the printer dialog is then cancelled.
void printThroughDialog(const MapDocument &document, QWidget *parent)
{
    PrintSettings settings;
    if (!askPrintSettings(parent, &settings))
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    reportFailure(parent, printMap(document, printer, settings));
}

void showPrintPreview(const MapDocument &document, QWidget *parent)
{
    PrintSettings settings;
    if (!askPrintSettings(parent, &settings))
        return;
    QPrinter printer;
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview emits this whenever it needs its pages, which can be more than once, so the map
    // is drawn afresh into the printer it hands over. The captures by reference hold because
    // exec() returns before settings and document go out of scope.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter *target) { printMap(document, *target, settings); });
    dialog.exec();
}

} // namespace HexMap::Editor
