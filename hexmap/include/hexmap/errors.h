// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

#include "hexmap/hexmap_export.h"

namespace HexMap {

/// Base of every error the control raises. what() holds the message as UTF-8.
class HEXMAP_EXPORT EHexMapError : public std::runtime_error
{
public:
    explicit EHexMapError(const QString &message);
    QString Message() const { return QString::fromUtf8(what()); }
};

/// "Cannot open file %s": a file that is missing or cannot be read.
class HEXMAP_EXPORT EFOpenError : public EHexMapError
{
public:
    explicit EFOpenError(const QString &fileName);
};

/// "Cannot create file %s": a file that cannot be written.
class HEXMAP_EXPORT EFCreateError : public EHexMapError
{
public:
    explicit EFCreateError(const QString &fileName);
};

/// "Bitmap image is not valid": a file that holds no picture we can read.
class HEXMAP_EXPORT EInvalidGraphic : public EHexMapError
{
public:
    EInvalidGraphic();
};

/// "Unable to write to %s": a refused write of the settings file.
class HEXMAP_EXPORT EIniFileException : public EHexMapError
{
public:
    explicit EIniFileException(const QString &fileName);
};

/// A map whose bitmap would be larger than the control allows or than memory
/// holds.
class HEXMAP_EXPORT EMapTooLarge : public EHexMapError
{
public:
    EMapTooLarge(long long width, long long height);
};

/// Where errors go that arise while Qt is calling into the control (a font
/// change re-rendering the map, for instance) and so cannot be raised to a
/// caller. The default handler writes the message with qWarning(); an
/// application installs its own error report here.
using ErrorHandler = std::function<void(const std::exception &)>;
HEXMAP_EXPORT void SetErrorHandler(ErrorHandler handler);
HEXMAP_EXPORT void ReportError(const std::exception &error);

/// Runs action and hands any exception it throws to ReportError, so that it
/// never unwinds into Qt. Returns false when an exception was reported.
template <typename Action>
bool Guarded(Action &&action) noexcept
{
    try {
        action();
        return true;
    } catch (const std::exception &error) {
        ReportError(error);
    } catch (...) {
        ReportError(std::runtime_error("Unknown error"));
    }
    return false;
}

} // namespace HexMap
