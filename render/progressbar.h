// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>

#include <cstdio>

namespace HexMapRender {

/// A progress bar on a terminal, drawn on one line of stderr. It stays
/// hidden for the first second, so quick work prints nothing, and is
/// redrawn at most ten times a second.
class ProgressBar
{
public:
    /// Shown only when enabled and stream is a terminal.
    ProgressBar(std::FILE *stream, bool enabled);
    ~ProgressBar();

    void update(qint64 done, qint64 total);
    /// Clears the line when the bar was shown.
    void finish();

private:
    std::FILE *m_stream;
    bool m_enabled;
    bool m_shown = false;
    QElapsedTimer m_started;
    qint64 m_lastDrawn = -1000;
};

} // namespace HexMapRender
