// SPDX-License-Identifier: MIT
#include "svgoutput.h"

#include <QFileDevice>
#include <QImageWriter>

#include <charconv>
#include <cmath>
#include <cstring>

namespace HexMap {

namespace {

// Bytes held before they go to the device in one write.
constexpr qsizetype kBlock = 64 * 1024;

// Writes the bytes given to it in base64 to an SvgOutput, three at a time,
// so that a picture's PNG is never held whole.
class Base64Device : public QIODevice
{
public:
    explicit Base64Device(SvgOutput &out)
        : m_out(out)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    void finish()
    {
        if (!m_rest.isEmpty())
            m_out << m_rest.toBase64();
        m_rest.clear();
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        if (m_out.failed())
            return -1;
        m_rest.append(data, qsizetype(length));
        const qsizetype whole = m_rest.size() / 3 * 3;
        if (whole > 0) {
            m_out << m_rest.left(whole).toBase64();
            m_rest.remove(0, whole);
        }
        return length;
    }

private:
    SvgOutput &m_out;
    QByteArray m_rest;
};

} // namespace

QByteArray svgNumber(double value)
{
    if (!std::isfinite(value))
        value = 0;
    // A thousandth of a layout unit is far below any printer's dot.
    const double rounded = std::round(value * 1000) / 1000;
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, rounded == 0 ? 0.0 : rounded,
                                            std::chars_format::fixed, 3);
    if (error != std::errc())
        return QByteArrayLiteral("0");
    char *last = end;
    while (last > text && last[-1] == '0')
        --last;
    if (last > text && last[-1] == '.')
        --last;
    return QByteArray(text, qsizetype(last - text));
}

SvgOutput::SvgOutput(QIODevice &device)
    : m_device(device)
{
    m_held.reserve(kBlock + 1024);
}

void SvgOutput::append(const char *data, qsizetype length)
{
    if (m_failed)
        return;
    m_held.append(data, length);
    if (m_held.size() >= kBlock)
        writeHeld();
}

void SvgOutput::writeHeld()
{
    if (m_failed || m_held.isEmpty())
        return;
    const qint64 written = m_device.write(m_held);
    if (written != m_held.size()) {
        fail(m_device.errorString(), true);
        return;
    }
    m_held.clear();
}

SvgOutput &SvgOutput::operator<<(const char *text)
{
    append(text, qsizetype(std::strlen(text)));
    return *this;
}

SvgOutput &SvgOutput::operator<<(const QByteArray &text)
{
    append(text.constData(), text.size());
    return *this;
}

SvgOutput &SvgOutput::operator<<(char c)
{
    append(&c, 1);
    return *this;
}

SvgOutput &SvgOutput::operator<<(double value)
{
    return *this << svgNumber(value);
}

SvgOutput &SvgOutput::operator<<(int value)
{
    char text[16];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    append(text, error == std::errc() ? qsizetype(end - text) : 0);
    return *this;
}

void SvgOutput::writeEscaped(const QString &text)
{
    // Escaped as text, encoded once: a character beyond the first plane is
    // two UTF-16 units that only together make its UTF-8 bytes.
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // XML 1.0 allows no control characters but tab, newline and return.
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
            continue;
        if (u == '&')
            escaped += QLatin1String("&amp;");
        else if (u == '<')
            escaped += QLatin1String("&lt;");
        else if (u == '>')
            escaped += QLatin1String("&gt;");
        else if (u == '"')
            escaped += QLatin1String("&quot;");
        else
            escaped += c;
    }
    *this << escaped.toUtf8();
}

void SvgOutput::writeBase64Png(const QImage &image)
{
    if (m_failed)
        return;
    Base64Device base64(*this);
    QImageWriter writer(&base64, "png");
    if (!writer.write(image) && !m_failed) {
        fail(QStringLiteral("cannot encode a picture: %1").arg(writer.errorString()));
        return;
    }
    base64.finish();
}

bool SvgOutput::flush()
{
    writeHeld();
    if (!m_failed) {
        // A file's own buffer goes to the system now, so that its error is ours.
        if (auto *file = qobject_cast<QFileDevice *>(&m_device); file && !file->flush())
            fail(file->errorString(), true);
    }
    return !m_failed;
}

void SvgOutput::fail(const QString &message, bool byDevice)
{
    if (m_failed)
        return;
    m_failed = true;
    m_failedOnDevice = byDevice;
    m_error = message.isEmpty() ? QStringLiteral("the output refused a write") : message;
    m_held.clear();
}

} // namespace HexMap
