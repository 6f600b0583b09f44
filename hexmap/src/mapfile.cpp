#include "mapfile.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "hexmap/errors.h"
#include "hexmap/tinifile.h"
#include "readonlyfile.h"

namespace HexMap {

namespace {

const QString kSettingsFile = QStringLiteral("HexMap.Ini");
const QString kSection = QStringLiteral("Options");

// A bitmap written in full under a temporary name beside FileName; Commit
// puts it in place, and without that it is removed again.
class StagedBitmap
{
public:
    StagedBitmap(const QImage &picture, const QString &fileName)
        : m_file(fileName)
        , m_fileName(fileName)
    {
        if (IsReadOnlyFile(QFileInfo(fileName)) || !m_file.open(QIODevice::WriteOnly))
            throw EFCreateError(fileName);
        // Qt writes pictures without an alpha channel as 24-bit bitmaps.
        QImageWriter writer(&m_file, "bmp");
        // Flushed now, so that a full disk shows before the settings change
        // (commit() alone would not notice a failed flush of the buffer).
        if (!writer.write(picture.convertToFormat(QImage::Format_RGB32)) || !m_file.flush()
            || m_file.error() != QFileDevice::NoError)
            throw EFCreateError(fileName);
    }

    void Commit()
    {
        if (!m_file.commit())
            throw EFCreateError(m_fileName);
    }

private:
    QSaveFile m_file;
    QString m_fileName;
};

} // namespace

void SaveMapFiles(const QImage &Picture, const QString &FileName, Integer Columns, Integer Rows,
                  Integer Radius)
{
    StagedBitmap bitmap(Picture, FileName);
    TIniFile settings(kSettingsFile);
    settings.WriteStrings(kSection, {{QStringLiteral("ImageName"), FileName},
                                     {QStringLiteral("HexColumns"), QString::number(Columns)},
                                     {QStringLiteral("HexRows"), QString::number(Rows)},
                                     {QStringLiteral("HexRadius"), QString::number(Radius)}});
    // Only a failed rename of the finished file, in its own folder, can still
    // stop the save here; the settings then already name the new map.
    bitmap.Commit();
}

bool MapFileExists(const QString &FileName)
{
    return QFileInfo(FileName).isFile();
}

} // namespace HexMap
