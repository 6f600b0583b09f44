// SPDX-License-Identifier: MIT
#pragma once

// The heap as the allocator itself counts it (glibc's, or AddressSanitizer's
// when the test runs under it), so it holds every allocation of the process:
// Qt's containers allocate through malloc, which replacing operator new alone
// would not see.

#include <QtGlobal>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEXMAP_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HEXMAP_TEST_ASAN 1
#endif

#ifdef HEXMAP_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace HexMapTest {

/// Bytes of heap in use now, blocks the allocator mapped on their own
/// (large images) included.
inline qint64 liveHeapBytes()
{
#ifdef HEXMAP_TEST_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

} // namespace HexMapTest
