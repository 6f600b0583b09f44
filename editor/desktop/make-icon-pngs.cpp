// SPDX-License-Identifier: MIT
// Writes the editor's icon as PNG files for the desktop, one a size, in the
// icon theme's layout: FOLDER/<size>x<size>/apps/<id>.png.
//
//   make-icon-pngs FOLDER

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include "applicationicon.h"

using namespace HexMap::Editor;

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: make-icon-pngs FOLDER\n";
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (int size : applicationIconSizes()) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = root.filePath(folder + QLatin1Char('/') + applicationId()
                                           + QStringLiteral(".png"));
        const QImage image = applicationIconImage(size);
        if (image.isNull() || !root.mkpath(folder) || !image.save(file, "PNG")) {
            err << "make-icon-pngs: cannot write " << file << '\n';
            return 1;
        }
    }
    return 0;
}
