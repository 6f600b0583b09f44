// SPDX-License-Identifier: MIT
#include "symbolpicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include "hexmap/map.h"
#include "hexmap/symbolset.h"

namespace HexMap {

namespace {

const QString kBuiltInSet = QStringLiteral("hexmap");

QString builtInSymbolFile(const QString &id)
{
    static const SymbolSet builtIn = SymbolSet::builtIn();
    return builtIn.fileName(id);
}

// A set's folder as the set reader reads it (ids made from file names), read
// once a folder for the process.
QString fileInSet(const QString &folder, const QString &set, const QString &id)
{
    static QMutex mutex;
    static QHash<QString, SymbolSet> sets;
    const QString key = set + QLatin1Char('\n') + folder;
    QMutexLocker lock(&mutex);
    auto found = sets.constFind(key);
    if (found == sets.cend())
        found = sets.insert(key, loadSymbolSet(folder, set).set);
    return found->fileName(id);
}

QString fileInFolder(const QString &folder, const QString &set, const QString &name)
{
    // The file named as the id first: no need to read the whole folder.
    for (const char *suffix : {".svg", ".png"}) {
        const QString file = QDir(folder).filePath(name + QLatin1String(suffix));
        if (QFileInfo::exists(file))
            return file;
    }
    return fileInSet(folder, set, set + QLatin1Char(':') + name);
}

bool isSvg(const QString &file)
{
    return file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)
        || file.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive);
}

// The SVG with every paint (fills, strokes, stops) but "none" and
// references turned to colour: a one-colour symbol in another colour, still
// as shapes.
QByteArray recolouredSvg(const QString &file, const QColor &colour)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QByteArray();
    QString text = QString::fromUtf8(in.readAll());
    if (!colour.isValid())
        return text.toUtf8();
    static const QRegularExpression paint(QStringLiteral(
        R"(((?:fill|stroke|stop-color|color)\s*(?:=\s*["']|:\s*))(?!none|url|inherit)([^"';\s>]+))"));
    text.replace(paint, QStringLiteral("\\1") + colour.name(QColor::HexRgb));
    if (colour.alpha() < 255) {
        static const QRegularExpression root(QStringLiteral("<svg\\b"));
        text.replace(root, QStringLiteral("<svg opacity=\"%1\"").arg(colour.alphaF()));
    }
    return text.toUtf8();
}

QRectF fitted(QSizeF natural, const QRectF &target)
{
    if (natural.isEmpty())
        return target;
    const QSizeF size = natural.scaled(target.size(), Qt::KeepAspectRatio);
    return QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

} // namespace

QString symbolFile(const Map &map, const QString &folder, const QString &symbolId)
{
    const qsizetype colon = symbolId.indexOf(QLatin1Char(':'));
    const QString set = colon < 0 ? kBuiltInSet : symbolId.left(colon);
    const QString name = colon < 0 ? symbolId : symbolId.mid(colon + 1);
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QString();
    for (const SymbolSetSource &source : map.symbolSets()) {
        if (source.name != set)
            continue;
        const QString setFolder = QDir::isAbsolutePath(source.folder)
            ? source.folder
            : QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(source.folder);
        return fileInFolder(setFolder, set, name);
    }
    return set == kBuiltInSet ? builtInSymbolFile(set + QLatin1Char(':') + name) : QString();
}

QImage renderSymbolFile(const QString &file, QSize size, const QColor &colour)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return picture;
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!drawSymbolShapes(painter, file, QRectF(QPointF(0, 0), QSizeF(size)), colour))
        return QImage();
    return picture;
}

bool drawSymbolShapes(QPainter &painter, const QString &file, const QRectF &target,
                      const QColor &colour)
{
    if (isSvg(file)) {
        QSvgRenderer svg(recolouredSvg(file, colour));
        if (!svg.isValid())
            return false;
        svg.setAspectRatioMode(Qt::KeepAspectRatio);
        svg.render(&painter, target);
        return true;
    }
    QImageReader reader(file);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (colour.isValid()) {
        // A one-colour picture: its shape (alpha) in colour.
        QPainter tint(&image);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), colour);
    }
    painter.drawImage(fitted(image.size(), target), image);
    return true;
}

void drawMissingSymbol(QPainter &painter, const QRectF &target, const QColor &colour)
{
    const qreal side = std::min(target.width(), target.height());
    const QPointF centre = target.center();
    painter.save();
    painter.setPen(QPen(QColor(255, 255, 255), side * 0.08));
    painter.setBrush(colour.isValid() ? colour : QColor(0xd0, 0x30, 0x60));
    painter.drawEllipse(centre, side * 0.18, side * 0.18);
    painter.restore();
}

} // namespace HexMap
