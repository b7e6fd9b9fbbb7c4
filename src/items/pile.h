// Piles of items on the floor: a TItemPile holds up to ten items on one cell of a level, and a
// level keeps a growable array of them. This file holds the pile record, its 449-byte stored
// form and the operations that put items down, read and write pile slots, and clear emptied
// piles away. Several piles may lie on one cell; the operations take the first live pile of a
// cell in array order.
#pragma once

#include <array>
#include <cstdint>

#include "items/item.h"

struct TLevel;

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

// Index of the first live pile on (x, y) in the level's array, or -1.
int FindPile(const TLevel& level, int x, int y);

// Puts the item into the first empty slot of the live piles on (x, y), in array order; when
// the cell has no live pile, appends a new pile there with the item in slot 0. When every pile
// of the cell is full, the item is placed nowhere.
void AddItemAt(TLevel& level, int x, int y, const TItem& item);
// Whether a live pile lies on (x, y).
bool HasPileAt(const TLevel& level, int x, int y);
// A copy of slot j (0..9) of the first live pile on (x, y). When the cell has no live pile,
// an empty pile is appended there and its (empty) slot 0 is returned. Callers test the copy's
// present flag. A j outside 0..9 gives an empty item.
TItem PileSlot(TLevel& level, int x, int y, int j);
// Stores the item into slot j of the first live pile on (x, y); nothing when there is none
// or j lies outside 0..9.
void SetPileSlot(TLevel& level, int x, int y, int j, const TItem& item);
// After items were taken: moves the present items of each live pile on (x, y) to its front,
// keeping their order; the first pile whose slot 0 is then empty is removed, and compaction
// stops there.
void CompactPile(TLevel& level, int x, int y);
// Removes pile `index` from the array; the later piles move one place down.
void RemovePile(TLevel& level, int index);

// The 449-byte stored form: alive, column, row, then the ten items.
void WritePile(TByteWriter& out, const TItemPile& pile);
TItemPile ReadPile(TByteReader& in);
