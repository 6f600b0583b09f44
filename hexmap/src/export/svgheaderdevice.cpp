/*
 * Holds back the start of an SVG until its outer tag is complete, rewrites width and height there,
 * and then hands every later write straight to the target. The tag may arrive split over several
 * writes, so held bytes are reported as written. After the last write flushHeader must be called,
 * or a document whose tag never closed would stay in m_head.
 */
#include "svgheaderdevice.h"

#include <QRegularExpression>

namespace HexMap {

SvgHeaderDevice::SvgHeaderDevice(QIODevice &target, const QByteArray &width, const QByteArray &height)
    : m_target(target)
    , m_width(width)
    , m_height(height)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SvgHeaderDevice::writeData(const char *data, qint64 length)
{
    if (m_passing)
        return m_target.write(data, length) == length ? length : -1;
    m_head.append(data, qsizetype(length));
    const qsizetype svg = m_head.indexOf("<svg");
    const qsizetype end = svg < 0 ? -1 : m_head.indexOf('>', svg);
    if (end < 0)
        return length;
    QString head = QString::fromUtf8(m_head.left(end));
    // The space demanded before the name keeps "stroke-width" from matching.
    static const QRegularExpression width(QStringLiteral("(<svg[^>]*\\swidth=\")[^\"]*\""));
    static const QRegularExpression height(QStringLiteral("(<svg[^>]*\\sheight=\")[^\"]*\""));
    head.replace(width, QStringLiteral("\\1") + QString::fromLatin1(m_width) + QLatin1Char('"'));
    head.replace(height, QStringLiteral("\\1") + QString::fromLatin1(m_height) + QLatin1Char('"'));
    const QByteArray out = head.toUtf8() + m_head.mid(end);
    m_head.clear();
    m_passing = true;
    return m_target.write(out) == out.size() ? length : -1;
}

bool SvgHeaderDevice::flushHeader()
{
    if (m_passing || m_head.isEmpty())
        return true;
    m_passing = true;
    return m_target.write(m_head) == m_head.size();
}

} // namespace HexMap
