// SPDX-License-Identifier: MIT
#pragma once

// What each band leaves for the band below it, passed between worker
// threads: a band puts its part once it is drawn, and the band below waits
// for it. Bands start in order, so the band waited for is always drawing or
// done.

#include <QByteArray>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace HexMap {

class BandHandoff
{
public:
    explicit BandHandoff(int bands);

    void put(int band, QByteArray bytes);
    /// Waits for band's bytes and takes them; each is taken once.
    QByteArray take(int band);

private:
    std::mutex m_mutex;
    std::condition_variable m_put;
    std::vector<QByteArray> m_bytes;
    std::vector<bool> m_ready;
};

} // namespace HexMap
