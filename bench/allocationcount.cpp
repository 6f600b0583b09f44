// SPDX-License-Identifier: MIT
#include "allocationcount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Shared by the throwing and nothrow forms of operator new on any thread; it only grows, since the
// deletes leave it alone, so the cost of some work is the difference between two readings.
std::atomic<std::uint64_t> allocations{0};

void *Allocate(std::size_t size)
{
    // Counted before malloc runs, so a failed attempt counts too.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for a failure here, so a zero size asks for one
    // byte.
    if (void *block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

} // namespace

namespace HexMapBench {

std::uint64_t AllocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}

} // namespace HexMapBench

// Replacing the global forms replaces them for Qt and the map library too.
void *operator new(std::size_t size) { return Allocate(size); }
void *operator new[](std::size_t size) { return Allocate(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    // Counts for itself because a throw out of Allocate would end the program in a noexcept
    // function.
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void *block) noexcept { std::free(block); }
void operator delete[](void *block) noexcept { std::free(block); }
void operator delete(void *block, std::size_t) noexcept { std::free(block); }
void operator delete[](void *block, std::size_t) noexcept { std::free(block); }
