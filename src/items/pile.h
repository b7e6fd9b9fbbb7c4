// Piles of items on the floor: a TItemPile holds up to ten items on one cell of a level, and a
// level keeps a growable array of them (world/level_piles.h holds the operations on that
// array). This file holds the pile record and its 449-byte stored form.
#pragma once

#include <array>
#include <cstdint>

#include "items/item.h"

class TByteReader;
class TByteWriter;

constexpr int PileSlotCount = 10;
// Bytes of one pile in the saved game.
constexpr int PileRecordSize = 1 + 4 + 4 + PileSlotCount * ItemRecordSize;

struct TItemPile {
    std::uint8_t alive = 0;  // 1: the pile exists; 0: a free slot of the array
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::array<TItem, PileSlotCount> slots{};

    bool operator==(const TItemPile&) const = default;
};

// The 449-byte stored form: alive, column, row, then the ten items.
void WritePile(TByteWriter& out, const TItemPile& pile);
TItemPile ReadPile(TByteReader& in);
