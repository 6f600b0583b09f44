// SPDX-License-Identifier: MIT
#pragma once

// A map from hexes to small records for the searches (flood fill, A*): open
// addressing over a power-of-two table with linear probing. Searches touch
// each hex a few times and never remove one, which this serves with one
// probe sequence per lookup and no allocation per entry.

#include <cstdint>
#include <vector>

#include "hexmap/hex.h"

namespace HexMap {

template <typename Value>
class HexIndex
{
public:
    explicit HexIndex(std::size_t expected = 64)
    {
        std::size_t capacity = 64;
        m_shift = 64 - 6;
        while (capacity < expected * 2) {
            capacity *= 2;
            --m_shift;
        }
        m_slots.resize(capacity);
    }

    /// The record of hex, made with Value() on first use. The reference
    /// holds until the next call of at().
    Value &at(Hex hex)
    {
        if ((m_used + 1) * 4 > m_slots.size() * 3)
            grow();
        Slot &slot = find(m_slots, m_shift, hex);
        if (!slot.used) {
            slot.used = true;
            slot.hex = hex;
            slot.value = Value();
            ++m_used;
        }
        return slot.value;
    }

    /// The record of hex, or nullptr when it has none.
    const Value *find(Hex hex) const
    {
        const Slot &slot = find(m_slots, m_shift, hex);
        return slot.used ? &slot.value : nullptr;
    }

private:
    struct Slot
    {
        Hex hex;
        bool used = false;
        Value value;
    };

    // Fibonacci hashing: the top bits of the packed coordinates times 2^64
    // over the golden ratio, as many as the table has index bits.
    static std::size_t hash(Hex hex, int shift)
    {
        const std::uint64_t key = (std::uint64_t(std::uint32_t(hex.q)) << 32) | std::uint32_t(hex.r);
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> shift);
    }

    // Where hex is, or the free slot where it would go.
    static std::size_t slotOf(const std::vector<Slot> &table, int shift, Hex hex)
    {
        const std::size_t mask = table.size() - 1;
        std::size_t i = hash(hex, shift);
        while (table[i].used && table[i].hex != hex)
            i = (i + 1) & mask;
        return i;
    }
    static Slot &find(std::vector<Slot> &table, int shift, Hex hex)
    {
        return table[slotOf(table, shift, hex)];
    }
    static const Slot &find(const std::vector<Slot> &table, int shift, Hex hex)
    {
        return table[slotOf(table, shift, hex)];
    }

    void grow()
    {
        std::vector<Slot> bigger(m_slots.size() * 2);
        --m_shift;
        for (const Slot &slot : m_slots)
            if (slot.used)
                find(bigger, m_shift, slot.hex) = slot;
        m_slots.swap(bigger);
    }

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
    int m_shift = 58;
};

} // namespace HexMap
