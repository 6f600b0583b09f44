// SPDX-License-Identifier: MIT
#include "bandhandoff.h"

#include <algorithm>
#include <utility>

namespace HexMap {

// Passes byte arrays between threads by band number: put() stores them under the mutex, take()
// blocks until they are there.
BandHandoff::BandHandoff(int bands) : m_bytes(size_t(std::max(bands, 0))), m_ready(m_bytes.size(), false) {}

void BandHandoff::put(int band, QByteArray bytes)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_bytes[size_t(band)] = std::move(bytes);
        m_ready[size_t(band)] = true;
    }
    m_put.notify_all();
}

QByteArray BandHandoff::take(int band)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate is tested before sleeping, so bytes put earlier are not missed.
    m_put.wait(lock, [&] { return bool(m_ready[size_t(band)]); });
    return std::exchange(m_bytes[size_t(band)], QByteArray());
}

} // namespace HexMap
