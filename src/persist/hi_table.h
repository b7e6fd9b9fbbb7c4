// The high-score view: the ranked entries the death screen shows, filled from "hiscore.dat"
// when the character dies.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int HiTableSize = 10;

struct THiTable {
    std::array<std::int32_t, HiTableSize> scores{};
    std::array<std::string, HiTableSize> firstLines;
    std::array<std::string, HiTableSize> secondLines;
    std::int32_t count = 0;
    std::int32_t newIndex = -1;
};
