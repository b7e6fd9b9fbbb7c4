// Counts that only grow, such as gold and experience, stop at the top of their 32-bit field
// instead of wrapping round to a negative number.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// total + gain, kept within the range of a signed 32-bit number. The sum is taken in 64 bits,
// so neither the addition nor a gain beyond 32 bits overflows.
inline std::int32_t SaturatingAdd(std::int32_t total, std::int64_t gain)
{
    constexpr std::int64_t Low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t High = std::numeric_limits<std::int32_t>::max();
    const std::int64_t sum = static_cast<std::int64_t>(total) + std::clamp(gain, 2 * Low, 2 * High);
    return static_cast<std::int32_t>(std::clamp(sum, Low, High));
}
