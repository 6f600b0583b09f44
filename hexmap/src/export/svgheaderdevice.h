#pragma once

// Passes an SVG through to another device with the outer element's width
// and height replaced. QSvgGenerator states them in whole pixels at its
// resolution; a print-true drawing needs them in millimetres to the
// hundredth, and the resolution also sets the size of label fonts.

#include <QByteArray>
#include <QIODevice>

namespace HexMap {

class SvgHeaderDevice : public QIODevice
{
public:
    SvgHeaderDevice(QIODevice &target, const QByteArray &width, const QByteArray &height);

    bool isSequential() const override { return true; }
    /// Writes what is held back when the header never closed.
    bool flushHeader();

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    QIODevice &m_target;
    QByteArray m_width;
    QByteArray m_height;
    QByteArray m_head;
    bool m_passing = false;
};

} // namespace HexMap
