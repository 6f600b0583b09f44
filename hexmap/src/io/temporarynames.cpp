// SPDX-License-Identifier: MIT
#include "io/temporarynames.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstring>

#include "io/platform.h"

namespace HexMap {

namespace {

// Enough for every save a program runs at once, and then some.
constexpr int kSlots = 64;
constexpr int kLongestName = 4096;

// keep() takes a slot from Free through Filling to Kept, and forget() frees it. Removing is
// entered by removeTemporaryNamesNow() and never left.
enum SlotState : int { Free, Filling, Kept, Removing };

struct Slot
{
    std::atomic<int> state{Free};
    char name[kLongestName];
};

Slot g_slots[kSlots];

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the states");

} // namespace

void TemporaryName::keep(const QString &fileName)
{
    // Gives up the old slot first; overwriting m_slot would leave the old name in the table for
    // good.
    forget();
    const QByteArray name = QFile::encodeName(QFileInfo(fileName).absoluteFilePath());
    // The terminating zero needs a byte too, so the longest name that fits has 4095 bytes.
    if (name.size() >= kLongestName)
        return;
    for (int slot = 0; slot < kSlots; ++slot) {
        int expected = Free;
        if (!g_slots[slot].state.compare_exchange_strong(expected, Filling))
            continue;
        std::memcpy(g_slots[slot].name, name.constData(), std::size_t(name.size()) + 1);
        // Release pairs with the acquire in removeTemporaryNamesNow(): whoever sees Kept there
        // also sees the full name. A slot still Filling is passed over.
        g_slots[slot].state.store(Kept, std::memory_order_release);
        m_slot = slot;
        return;
    }
}

void TemporaryName::forget()
{
    if (m_slot < 0)
        return;
    // A handler already removing the name owns the slot: the process ends.
    int expected = Kept;
    g_slots[m_slot].state.compare_exchange_strong(expected, Free);
    m_slot = -1;
}

void removeTemporaryNamesNow()
{
    for (Slot &slot : g_slots) {
        int expected = Kept;
        if (slot.state.compare_exchange_strong(expected, Removing, std::memory_order_acquire))
            Platform::removeNameFromSignalHandler(slot.name);
    }
}

} // namespace HexMap
