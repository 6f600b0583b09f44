// SPDX-License-Identifier: MIT
#include "applicationicon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace HexMap::Editor {

namespace {

// Below this size the details of the full drawing blur into its lines.
constexpr int largestSmallIcon = 24;

// The limit itself counts as small: 24 gives "org.hexmap.HexMapEditor-small.svg" and 32 gives
// "org.hexmap.HexMapEditor.svg".
QString iconFile(int size)
{
    const QString name = size <= largestSmallIcon ? applicationId() + QStringLiteral("-small")
                                                  : applicationId();
    return QStringLiteral(":/hexmap-editor/%1.svg").arg(name);
}

} // namespace

QString applicationId()
{
    // iconFile() builds the resource names from this text, so the SVG files must be renamed along
    // with it.
    return QStringLiteral("org.hexmap.HexMapEditor");
}

QList<int> applicationIconSizes()
{
    return {16, 22, 24, 32, 48, 64, 128, 256};
}

QImage applicationIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show wherever the drawing leaves gaps.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(iconFile(size));
    // A missing or broken SVG gives a null image, which callers can test with isNull().
    if (!renderer.isValid())
        return {};
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return image;
}

// Needs a running QGuiApplication, because it makes pixmaps.
QIcon applicationIcon()
{
    QIcon icon;
    for (int size : applicationIconSizes())
        icon.addPixmap(QPixmap::fromImage(applicationIconImage(size)));
    return icon;
}

} // namespace HexMap::Editor
