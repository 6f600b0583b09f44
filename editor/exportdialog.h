// SPDX-License-Identifier: MIT
#pragma once

// Exports the map through exportMap: format, hex size, dpi, pages, with a
// preview that follows the options (the map, its size and the pages it is
// cut into) and a progress bar with a cancel button while it runs.

#include <QDialog>

#include "hexmap/exportmap.h"

QT_BEGIN_NAMESPACE
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPainter;
class QProgressBar;
class QPushButton;
class QSpinBox;
QT_END_NAMESPACE

namespace HexMap {
class MapDocument;
}

namespace HexMap::Editor {

class SheetPartsBox;

class ExportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ExportDialog(MapDocument *document, QWidget *parent = nullptr);

    void setFileName(const QString &fileName);
    QString fileName() const;
    /// The options the fields describe.
    ExportOptions options() const;
    /// Runs the export with the progress bar; false and a message box when
    /// it fails (the message is errorString()).
    bool exportNow();
    QString errorString() const { return m_error; }
    QLabel *preview() const { return m_preview; }
    SheetPartsBox *sheetParts() const { return m_sheetParts; }

private:
    void setUpFields();
    void restoreSettings();
    QFormLayout *fieldsForm(QPushButton **browseButton);
    void setUpPreview();
    void arrangeParts(QFormLayout *form);
    void connectParts(QPushButton *browse);
    QString suggestedFileName() const;
    void updatePreview();
    void browse();
    void formatChanged();
    void drawSheetParts(QPainter &painter, const SheetPlacement &placement, const QRectF &sheet) const;

    MapDocument *m_document;
    QLineEdit *m_fileName;
    QComboBox *m_format;
    QDoubleSpinBox *m_hexSize;
    QSpinBox *m_dpi;
    QComboBox *m_page;
    QComboBox *m_orientation;
    QDoubleSpinBox *m_margin;
    QDoubleSpinBox *m_overlap;
    SheetPartsBox *m_sheetParts;
    QLabel *m_preview;
    QLabel *m_summary;
    QProgressBar *m_progress;
    QPushButton *m_export;
    QPushButton *m_cancel;
    QImage m_thumbnail;
    bool m_running = false;
    bool m_cancelled = false;
    QString m_error;
};

} // namespace HexMap::Editor
