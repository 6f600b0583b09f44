// SPDX-License-Identifier: MIT
#include "tapplication.h"

#include <QMessageBox>
#include <QWidget>

#include <hexmap/errors.h>

// Names the application and, for as long as the object lives, has the library's errors shown in a
// modal message box.
TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("hexmap-demo"));
    setApplicationDisplayName(Title());
    HexMap::SetErrorHandler(&TApplication::HandleException);
}

TApplication::~TApplication()
{
    // The handler opens a widget, which needs a living application object.
    HexMap::SetErrorHandler({});
}

QString TApplication::Title()
{
    return QStringLiteral("Tegmora Demo");
}

void TApplication::HandleException(const std::exception &error)
{
    QMessageBox box(QMessageBox::Critical, Title(), QString::fromUtf8(error.what()),
                    QMessageBox::Ok, activeWindow());
    box.exec();
}
