// SPDX-License-Identifier: MIT
#pragma once

// The bytes of an SVG on their way to a device: numbers written short and
// exact enough, text escaped, pictures as base64 PNG, and every write
// checked. The first failure is kept (what the device said) and everything
// after it is dropped, so a drawing on a full disk ends quickly and says why.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

namespace HexMap {

class SvgOutput
{
public:
    explicit SvgOutput(QIODevice &device);

    /// Adds bytes; they reach the device a block at a time.
    SvgOutput &operator<<(const char *text);
    SvgOutput &operator<<(const QByteArray &text);
    SvgOutput &operator<<(char c);
    /// A number to a thousandth, without trailing zeros.
    SvgOutput &operator<<(double value);
    SvgOutput &operator<<(int value);
    /// Text for an element's content or an attribute's value, escaped.
    void writeEscaped(const QString &text);
    /// An image as a PNG in base64, for a data URL.
    void writeBase64Png(const QImage &image);

    /// Writes what is held and flushes the device.
    bool flush();
    /// Stops with message unless an earlier failure is already kept;
    /// byDevice: the device refused a write (not memory, not a picture).
    void fail(const QString &message, bool byDevice = false);
    bool failed() const { return m_failed; }
    bool failedOnDevice() const { return m_failedOnDevice; }
    QString errorString() const { return m_error; }

private:
    void append(const char *data, qsizetype length);
    void writeHeld();

    QIODevice &m_device;
    QByteArray m_held;
    bool m_failed = false;
    bool m_failedOnDevice = false;
    QString m_error;
};

/// A number as SVG writes it: to a thousandth, without trailing zeros.
QByteArray svgNumber(double value);

} // namespace HexMap
