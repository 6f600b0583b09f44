// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

#include <hexmap/errors.h>

namespace HexMapTest {

/// The message of the error the action raises, or an empty text when it
/// raises none.
inline QString MessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const HexMap::EHexMapError &error) {
        return error.Message();
    }
    return {};
}

} // namespace HexMapTest
