// SPDX-License-Identifier: MIT
#include "exportdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include "exportsize.h"
#include "hexmap/mapdocument.h"
#include "hexmap/maprenderer.h"
#include "mapprinter.h"
#include "overviewimage.h"
#include "sheetpartsbox.h"

namespace HexMap::Editor {

namespace {

// Lets the user choose a file, format, size and pages for a map, previews the result and runs the
// export with a progress bar. The fields hold the choices, and options() reads them for both
// updatePreview() and exportNow(), so preview and file follow the same settings. The map is drawn
// once into m_thumbnail, which later previews only scale. During an export, m_running and
// m_cancelled carry a click on Cancel to the progress callback.
constexpr int previewSide = 360;
// A thumbnail drawn hex by hex only up to this many hexes; larger maps show
// one dot a hex.
constexpr qint64 drawnThumbnailHexes = 40000;

QImage thumbnail(const MapDocument &document)
{
    const Map &map = document.map();
    // Multiplied in 64 bits so that the count can't overflow an int. A 200 x 200 map has exactly
    // 40000 hexes and is still drawn; 200 x 201 gets the dots.
    if (qint64(map.columns()) * map.rows() > drawnThumbnailHexes)
        return overviewImage(map);
    const QRectF bounds = map.boundingRect();
    QSizeF size = bounds.size();
    size.scale(QSizeF(previewSide, previewSide) * 2, Qt::KeepAspectRatio);
    // A very long, narrow map could round to zero pixels on its short side, and a painter can't
    // draw on a null image.
    QImage image(size.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // The transform set last applies first: a layout point is moved so that the bounds start at
    // the origin, then scaled to pixels. Swapped, the offset would count as pixels.
    painter.scale(image.width() / bounds.width(), image.height() / bounds.height());
    painter.translate(-bounds.topLeft());
    RenderOptions options;
    options.picture = document.picture();
    MapRenderer().render(painter, map, bounds, options);
    return image;
}

} // namespace

// The order of the steps matters. Saved values can be found and set only once the fields have
// their items and ranges, the signals are connected afterwards so that restoring draws no
// previews, and the thumbnail must exist before the first preview uses it.
ExportDialog::ExportDialog(MapDocument *document, QWidget *parent)
    : QDialog(parent),
      m_document(document),
      m_fileName(new QLineEdit(this)),
      m_format(new QComboBox(this)),
      m_hexSize(new QDoubleSpinBox(this)),
      m_dpi(new QSpinBox(this)),
      m_page(new QComboBox(this)),
      m_orientation(new QComboBox(this)),
      m_margin(new QDoubleSpinBox(this)),
      m_overlap(new QDoubleSpinBox(this)),
      m_sheetParts(new SheetPartsBox(this)),
      m_preview(new QLabel(this)),
      m_summary(new QLabel(this)),
      m_progress(new QProgressBar(this)),
      m_export(new QPushButton(tr("&Export"), this)),
      m_cancel(new QPushButton(tr("Close"), this))
{
    setWindowTitle(tr("Export Map"));
    setObjectName(QStringLiteral("exportDialog"));
    setUpFields();
    restoreSettings();
    QPushButton *browse = nullptr;
    QFormLayout *form = fieldsForm(&browse);
    setUpPreview();
    arrangeParts(form);
    connectParts(browse);
    m_thumbnail = thumbnail(*m_document);
    setFileName(suggestedFileName());
    // Called outright because setFileName() normally finds the format already right here, so no
    // change signal comes to enable the fields and draw the first preview.
    formatChanged();
}

// Beside the document and named as it is, in the format chosen last.
QString ExportDialog::suggestedFileName() const
{
    const QFileInfo source(m_document->fileName());
    const QString extension = m_format->currentData().toString();
    // With PDF chosen, /maps/north.v2.hex gives /maps/north.v2.pdf, as only the last extension is
    // dropped. A document without a file name gives map.pdf.
    return source.fileName().isEmpty()
        ? QStringLiteral("map.") + extension
        : source.absolutePath() + QLatin1Char('/') + source.completeBaseName() + QLatin1Char('.')
            + extension;
}

// The choices each field offers, and their ranges.
void ExportDialog::setUpFields()
{
    // The item data, not the translated text, is compared, saved in the settings and used as the
    // file extension.
    m_format->addItem(tr("PDF (vector, pages)"), QStringLiteral("pdf"));
    m_format->addItem(tr("SVG (vector)"), QStringLiteral("svg"));
    m_format->addItem(tr("PNG (picture)"), QStringLiteral("png"));
    m_format->addItem(tr("BMP (picture)"), QStringLiteral("bmp"));
    m_hexSize->setRange(0, 500);
    m_hexSize->setDecimals(1);
    m_hexSize->setSuffix(tr(" mm"));
    // A spin box shows this text at its minimum, so a size of 0 mm reads as on screen.
    m_hexSize->setSpecialValueText(tr("as on screen"));
    m_hexSize->setToolTip(tr("A hex across its flats, as printed (wargames: 16 or 19 mm; "
                             "miniatures: 25 mm or more)"));
    m_dpi->setRange(30, 1200);
    m_dpi->setSuffix(tr(" dpi"));
    m_page->addItem(tr("One page the size of the map"), QString());
    for (const QString &name : {QStringLiteral("A4"), QStringLiteral("A3"),
                                QStringLiteral("Letter"), QStringLiteral("Legal")})
        m_page->addItem(name, name);
    m_orientation->addItem(tr("Fewest pages"), int(PageOrientation::Auto));
    m_orientation->addItem(tr("Portrait"), int(PageOrientation::Portrait));
    m_orientation->addItem(tr("Landscape"), int(PageOrientation::Landscape));
    m_margin->setRange(0, 50);
    m_margin->setSuffix(tr(" mm"));
    m_overlap->setRange(0, 50);
    m_overlap->setSuffix(tr(" mm"));
}

// The fields as the user last left them.
void ExportDialog::restoreSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("export"));
    // findData() gives -1 for a saved name that is no longer offered; the first entry is taken
    // then, as index -1 would leave nothing chosen.
    m_format->setCurrentIndex(std::max(0, m_format->findData(settings.value(QStringLiteral("format"), QStringLiteral("pdf")))));
    m_hexSize->setValue(settings.value(QStringLiteral("hexSizeMm"), 19.0).toDouble());
    // Spin boxes clamp what they are given: a saved 5000 dpi becomes 1200.
    m_dpi->setValue(settings.value(QStringLiteral("dpi"), 300).toInt());
    m_page->setCurrentIndex(std::max(0, m_page->findData(settings.value(QStringLiteral("page"), QStringLiteral("A4")))));
    m_margin->setValue(settings.value(QStringLiteral("marginMm"), 10.0).toDouble());
    m_overlap->setValue(settings.value(QStringLiteral("overlapMm"), 5.0).toDouble());
    settings.endGroup();
    m_sheetParts->setParts(SheetPartsBox::remembered());
}

// File, format, size and pages, one row each.
QFormLayout *ExportDialog::fieldsForm(QPushButton **browseButton)
{
    // Handed back through browseButton so that connectParts() can connect it later.
    auto *browse = new QPushButton(tr("&Browse..."), this);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileName);
    fileRow->addWidget(browse);
    auto *form = new QFormLayout;
    m_fileName->setMinimumWidth(260);
    form->addRow(tr("File:"), fileRow);
    form->addRow(tr("F&ormat:"), m_format);
    form->addRow(tr("&Hex size:"), m_hexSize);
    form->addRow(tr("&Resolution:"), m_dpi);
    form->addRow(tr("&Pages:"), m_page);
    form->addRow(tr("Or&ientation:"), m_orientation);
    form->addRow(tr("&Margin:"), m_margin);
    form->addRow(tr("O&verlap:"), m_overlap);
    *browseButton = browse;
    return form;
}

void ExportDialog::setUpPreview()
{
    m_preview->setObjectName(QStringLiteral("exportPreview"));
    m_preview->setMinimumSize(previewSide, previewSide * 3 / 4);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_summary->setWordWrap(true);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setVisible(false);
}

// The fields at the left, the preview and its summary at the right, the
// progress and the buttons below.
void ExportDialog::arrangeParts(QFormLayout *form)
{
    auto *right = new QVBoxLayout;
    right->addWidget(m_preview, 1);
    right->addWidget(m_summary);
    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(m_sheetParts);
    left->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addStretch();
    buttons->addWidget(m_export);
    buttons->addWidget(m_cancel);
    // The layouts built above have no parent yet; adding them to this one, which is installed on
    // the dialog, gives them an owner.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    m_export->setDefault(true);
}

void ExportDialog::connectParts(QPushButton *browse)
{
    connect(browse, &QPushButton::clicked, this, &ExportDialog::browse);
    // The button closes the dialog only after a successful export. After a failure or a cancel it
    // stays open, with its fields intact for another try.
    connect(m_export, &QPushButton::clicked, this, [this] {
        if (exportNow())
            accept();
    });
    // One button with two jobs: during an export it only raises a flag, which the progress
    // callback passes on as a request to stop; otherwise it closes the dialog.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_running)
            m_cancelled = true;
        else
            reject();
    });
    connect(m_format, &QComboBox::currentIndexChanged, this, &ExportDialog::formatChanged);
    for (QDoubleSpinBox *spin : {m_hexSize, m_margin, m_overlap})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &ExportDialog::updatePreview);
    connect(m_dpi, &QSpinBox::valueChanged, this, &ExportDialog::updatePreview);
    connect(m_page, &QComboBox::currentIndexChanged, this, &ExportDialog::updatePreview);
    connect(m_orientation, &QComboBox::currentIndexChanged, this, &ExportDialog::updatePreview);
    connect(m_sheetParts, &SheetPartsBox::partsChanged, this, &ExportDialog::updatePreview);
}

// Makes the format follow the file name: map.svg selects SVG. The format's number picks an entry
// from the table, so the table must keep the order of ExportFormat. A name that matches no entry
// of the box leaves the format alone.
void ExportDialog::setFileName(const QString &fileName)
{
    // Set first, so that formatChanged(), if the combo box sets it off below, sees a name whose
    // extension already fits.
    m_fileName->setText(fileName);
    const ExportFormat format = exportFormatForFileName(fileName);
    const char *names[] = {"", "png", "bmp", "svg", "pdf", ""};
    const int index = m_format->findData(QString::fromLatin1(names[int(format)]));
    if (index >= 0)
        m_format->setCurrentIndex(index);
}

QString ExportDialog::fileName() const { return m_fileName->text(); }

// Brings the rest of the dialog in line with the format. Disabled fields keep their values, so
// these are back when a format that uses them is chosen again.
void ExportDialog::formatChanged()
{
    const QString extension = m_format->currentData().toString();
    const bool raster = extension == QLatin1String("png") || extension == QLatin1String("bmp");
    const bool pages = extension == QLatin1String("pdf");
    m_dpi->setEnabled(raster);
    // Pictures are the map alone.
    m_sheetParts->setEnabled(!raster);
    for (QWidget *widget : {static_cast<QWidget *>(m_page), static_cast<QWidget *>(m_orientation),
                            static_cast<QWidget *>(m_margin), static_cast<QWidget *>(m_overlap)})
        widget->setEnabled(pages);
    QString name = m_fileName->text();
    const QFileInfo info(name);
    // Replaces the last extension: map.pdf loses four characters, the suffix and its dot, and
    // becomes map.svg, while a bare map just gains .svg. One that differs only in case, as in
    // map.PDF, is kept, and an empty field stays empty.
    if (!name.isEmpty() && info.suffix().toLower() != extension)
        m_fileName->setText(name.left(name.size() - info.suffix().size()
                                      - (info.suffix().isEmpty() ? 0 : 1))
                            + QLatin1Char('.') + extension);
    updatePreview();
}

ExportOptions ExportDialog::options() const
{
    ExportOptions options;
    options.format = exportFormatNamed(m_format->currentData().toString());
    options.hexSizeMm = m_hexSize->value();
    options.dpi = m_dpi->value();
    // A page chosen earlier stays in the disabled box, so the format is checked as well; otherwise
    // it would reach an SVG or a picture. The one-page choice leaves the size at its default.
    if (options.format == ExportFormat::Pdf && !m_page->currentData().toString().isEmpty())
        options.pageSizeMm = namedPageSizeMm(m_page->currentData().toString());
    options.orientation = PageOrientation(m_orientation->currentData().toInt());
    options.marginMm = m_margin->value();
    options.overlapMm = m_overlap->value();
    options.title = printedName(*m_document);
    if (options.format == ExportFormat::Pdf || options.format == ExportFormat::Svg)
        options.sheetParts = m_sheetParts->parts();
    options.picture = m_document->picture();
    options.pictureFolder = QFileInfo(m_document->fileName()).absolutePath();
    return options;
}

void ExportDialog::updatePreview()
{
    const ExportOptions current = options();
    const ExportSize size = exportSize(m_document->map(), current);
    QImage shown(QSize(previewSide, previewSide * 3 / 4), QImage::Format_ARGB32_Premultiplied);
    shown.fill(palette().color(QPalette::Base));
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Eight pixels stay free on each side, which leaves 344 x 254 of the 360 x 270 image. A sheet
    // of 688 x 254 mm is halved to 344 x 127 pixels.
    QSizeF fitted = size.sizeMm;
    fitted.scale(QSizeF(shown.size()) - QSizeF(16, 16), Qt::KeepAspectRatio);
    QRectF area(QPointF(), fitted);
    area.moveCenter(QRectF(shown.rect()).center());
    if (current.sheetParts.isEmpty()) {
        painter.drawImage(area, m_thumbnail);
    } else {
        painter.fillRect(area, Qt::white);
        drawSheetParts(painter, sheetPlacement(m_document->map(), current), area);
    }
    QString summary;
    const QLocale locale;
    summary = tr("%1 x %2 mm").arg(locale.toString(size.sizeMm.width(), 'f', 1),
                                   locale.toString(size.sizeMm.height(), 'f', 1));
    if (current.format == ExportFormat::Png || current.format == ExportFormat::Bmp)
        summary += tr(", %1 x %2 pixels").arg(size.pixels.width()).arg(size.pixels.height());
    if (current.format == ExportFormat::Pdf && !current.pageSizeMm.isEmpty()) {
        // Where the pages cut the map.
        const QSizeF page = size.landscape ? current.pageSizeMm.transposed() : current.pageSizeMm;
        // Pixels per millimetre. The width alone is enough for both directions, because the fit
        // kept the proportions.
        const qreal scale = area.width() / size.sizeMm.width();
        // The distance from one page's start to the next: the printable width less the strip that
        // both pages print. A4 portrait with 10 mm margins and a 5 mm overlap gives 210 - 20 - 5 =
        // 185 mm across and 297 - 20 - 5 = 272 mm down.
        const qreal stepX = page.width() - 2 * current.marginMm - current.overlapMm;
        const qreal stepY = page.height() - 2 * current.marginMm - current.overlapMm;
        painter.setPen(QPen(QColor(0xd0, 0x20, 0x20), 1, Qt::DashLine));
        // The first page starts at the sheet's edge and needs no line, so three columns give two
        // lines, at 185 and 370 mm with the A4 figures above.
        for (int c = 1; c < size.pageColumns; ++c) {
            const qreal x = area.left() + c * stepX * scale;
            painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        }
        for (int r = 1; r < size.pageRows; ++r) {
            const qreal y = area.top() + r * stepY * scale;
            painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        }
        summary += (size.pageColumns * size.pageRows == 1 ? tr(" on one page")
                                                         : tr(" on %1 pages").arg(size.pageColumns * size.pageRows))
            + tr(" (%1 x %2, %3)")
                  .arg(size.pageColumns)
                  .arg(size.pageRows)
                  .arg(size.landscape ? tr("landscape") : tr("portrait"));
    }
    painter.end();
    m_preview->setPixmap(QPixmap::fromImage(shown));
    m_summary->setText(summary);
}

// The sheet in area: the map's thumbnail where the map goes, and a
// labelled box for each part shown.
void ExportDialog::drawSheetParts(QPainter &painter, const SheetPlacement &placement,
                                  const QRectF &sheet) const
{
    // The scale below divides by the sheet's width.
    if (placement.sizeMm.isEmpty())
        return;
    const qreal scale = sheet.width() / placement.sizeMm.width();
    // Turns millimetres on the sheet into pixels in the preview: at 0.5 pixels per millimetre, a
    // box 40 mm wide and 20 mm from the left becomes 20 pixels wide, 10 pixels in.
    const auto onSheet = [&](const QRectF &mm) {
        return QRectF(sheet.topLeft() + mm.topLeft() * scale, mm.size() * scale);
    };
    painter.drawImage(onSheet(placement.mapMm), m_thumbnail);
    const QPair<QRectF, QString> parts[] = {{placement.titleMm, tr("Title")},
                                            {placement.legendMm, tr("Legend")},
                                            {placement.scaleBarMm, tr("Scale")},
                                            {placement.compassMm, tr("N")}};
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (const auto &[mm, name] : parts) {
        // A null rectangle marks a part that is not on the sheet.
        if (mm.isNull())
            continue;
        const QRectF box = onSheet(mm);
        painter.setPen(QColor(0x60, 0x60, 0x60));
        painter.setBrush(QColor(0xe8, 0xe8, 0xe8));
        painter.drawRect(box);
        // Named where the name fits; a poster's parts are specks.
        if (painter.fontMetrics().horizontalAdvance(name) + 2 <= box.width()
            && painter.fontMetrics().height() <= box.height())
            painter.drawText(box, Qt::AlignCenter, name);
    }
    // The painter is the caller's and is used again after this, so the grey fill is not left set.
    painter.setBrush(Qt::NoBrush);
}

// The filter offers the current format, but if the name comes back with another known extension,
// setFileName() changes the format to match.
void ExportDialog::browse()
{
    const QString extension = m_format->currentData().toString();
    const QString name = QFileDialog::getSaveFileName(
        this, tr("Export Map"), m_fileName->text(),
        tr("%1 files (*.%2)").arg(extension.toUpper(), extension));
    if (!name.isEmpty())
        setFileName(name);
}

// Runs the export on the calling thread and returns true only if exportMap() reports success; the
// result's error text is kept in m_error. The choices are saved before the work starts, so they
// are remembered even if it fails.
bool ExportDialog::exportNow()
{
    // The progress callback handles events during the export, so a second call can arrive inside
    // the first; it is turned away.
    if (m_running)
        return false;
    QSettings settings;
    settings.beginGroup(QStringLiteral("export"));
    settings.setValue(QStringLiteral("format"), m_format->currentData());
    settings.setValue(QStringLiteral("hexSizeMm"), m_hexSize->value());
    settings.setValue(QStringLiteral("dpi"), m_dpi->value());
    settings.setValue(QStringLiteral("page"), m_page->currentData());
    settings.setValue(QStringLiteral("marginMm"), m_margin->value());
    settings.setValue(QStringLiteral("overlapMm"), m_overlap->value());
    settings.endGroup();
    SheetPartsBox::remember(m_sheetParts->parts());

    ExportOptions current = options();
    // Set before the work begins, since the Cancel button looks at it. The flag below is cleared
    // so that an earlier cancel doesn't stop this export at its first progress report.
    m_running = true;
    m_cancelled = false;
    m_progress->setValue(0);
    m_progress->setVisible(true);
    m_export->setEnabled(false);
    m_cancel->setText(tr("&Cancel"));
    current.progress = [this](qint64 done, qint64 total) {
        // With a total of zero the bar stays put, which avoids dividing by zero. Otherwise 150 of
        // 400 gives 37, the fraction being dropped.
        if (total > 0)
            m_progress->setValue(int(done * 100 / total));
        // The export runs on this thread: let the window breathe and the
        // cancel button be pressed.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The call above holds back clicks and keys while repaints and other events go first. This
        // one delivers them, so a click on Cancel is already in m_cancelled when the next line
        // reads it.
        QApplication::processEvents();
        return !m_cancelled;
    };
    const ExportResult result = exportMap(m_document->map(), current, m_fileName->text());
    // The buttons are put back before the result is examined, so success, failure and cancel all
    // leave them usable.
    m_running = false;
    m_export->setEnabled(true);
    m_cancel->setText(tr("Close"));
    m_progress->setValue(100);
    m_error = result.errorString;
    if (!result.ok()) {
        m_progress->setVisible(false);
        // A cancel needs no message, since the user asked for it.
        if (!m_cancelled)
            QMessageBox::warning(this, tr("Export Failed"),
                                 tr("The map could not be exported to %1:\n%2")
                                     .arg(QDir::toNativeSeparators(m_fileName->text()),
                                          result.errorString));
        return false;
    }
    return true;
}

} // namespace HexMap::Editor
