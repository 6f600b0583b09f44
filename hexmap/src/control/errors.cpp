// SPDX-License-Identifier: MIT
#include "hexmap/errors.h"

#include <QtGlobal>

namespace HexMap {

// The derived exceptions word their message in the constructor and pass it to EHexMapError, which
// stores it as UTF-8 for what(). ReportError hands an error to the handler kept by
// SetErrorHandler, or logs it.
EHexMapError::EHexMapError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

EFOpenError::EFOpenError(const QString &fileName)
    : EHexMapError(QStringLiteral("Cannot open file %1").arg(fileName))
{
}

EFCreateError::EFCreateError(const QString &fileName)
    : EHexMapError(QStringLiteral("Cannot create file %1").arg(fileName))
{
}

EInvalidGraphic::EInvalidGraphic()
    : EHexMapError(QStringLiteral("Bitmap image is not valid"))
{
}

EIniFileException::EIniFileException(const QString &fileName)
    : EHexMapError(QStringLiteral("Unable to write to %1").arg(fileName))
{
}

EMapTooLarge::EMapTooLarge(long long width, long long height)
    : EHexMapError(QStringLiteral("Map of %1 x %2 pixels is too large").arg(width).arg(height))
{
}

namespace {

ErrorHandler &CurrentHandler()
{
    // Built on first use, so a handler can be set even during static initialisation elsewhere.
    static ErrorHandler handler;
    return handler;
}

} // namespace

void SetErrorHandler(ErrorHandler handler)
{
    CurrentHandler() = std::move(handler);
}

void ReportError(const std::exception &error)
{
    // An empty handler tests false, which selects the warning below.
    if (const ErrorHandler &handler = CurrentHandler()) {
        handler(error);
        return;
    }
    // The "%s" keeps a percent sign in a file name from being read as a format.
    qWarning("%s", error.what());
}

} // namespace HexMap
