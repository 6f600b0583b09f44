// SPDX-License-Identifier: MIT
#include "progressbar.h"

#include <QByteArray>

#include "hexmap/programsupport.h"

namespace HexMapRender {

ProgressBar::ProgressBar(std::FILE *stream, bool enabled)
    : m_stream(stream)
    , m_enabled(enabled && HexMap::isTerminal(stream))
{
    // The quiet first second is counted from construction, not from the first update.
    m_started.start();
}

ProgressBar::~ProgressBar()
{
    // Clears the bar even when an exception ends the work early.
    finish();
}

void ProgressBar::update(qint64 done, qint64 total)
{
    if (!m_enabled || total <= 0)
        return;
    const qint64 now = m_started.elapsed();
    if (now < 1000 || now - m_lastDrawn < 100)
        return;
    m_lastDrawn = now;
    constexpr int width = 30;
    // Integer division rounds down: done 1 of 4 gives 30 * 1 / 4 = 7 marks, 23 dots and 25%.
    const int filled = int(width * done / total);
    const QByteArray bar = QByteArray(filled, '#') + QByteArray(width - filled, '.');
    std::fprintf(m_stream, "\rhexmap-render: [%s] %3d%%", bar.constData(), int(100 * done / total));
    std::fflush(m_stream);
    m_shown = true;
}

void ProgressBar::finish()
{
    // Makes a second call harmless, such as the destructor's after an explicit finish.
    if (!m_shown)
        return;
    // Back to the line's start and clear it: the bar leaves nothing behind.
    std::fprintf(m_stream, "\r\033[K");
    std::fflush(m_stream);
    m_shown = false;
}

} // namespace HexMapRender
