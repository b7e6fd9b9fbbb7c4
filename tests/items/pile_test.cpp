// Floor piles: putting items down, reading and writing slots, compaction and removal, and the
// 449-byte stored form.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "world/level_piles.h"
#include "base/byte_io.h"
#include "items/pile.h"
#include "world/dungeon.h"

namespace {

// A potion whose drink count tells the items apart.
TItem Numbered(int n)
{
    // n is cast to a byte, so numbers stay distinct only up to 255.
    return MakeItem("", isPotion, moNone, ptHealing, 0, 0, 0, 0, static_cast<std::uint8_t>(n), 0);
}

// Builds a live pile at a cell. The list fills the slots in order, and a 0 leaves that slot as a
// default empty item, so {1, 0, 3} leaves a gap in slot 1.
TItemPile PileOn(int x, int y, std::initializer_list<int> numbers)
{
    TItemPile pile;
    pile.alive = 1;
    pile.column = x;
    pile.row = y;
    std::size_t slot = 0;
    for (int n : numbers) {
        if (n > 0)
            pile.slots[slot] = Numbered(n);
        ++slot;
    }
    return pile;
}

// The drink counts of a pile's slots, 0 for an empty slot.
std::vector<int> Contents(const TItemPile& pile)
{
    std::vector<int> numbers;
    for (const TItem& item : pile.slots)
        numbers.push_back(item.present ? ItemCount(item) : 0);
    return numbers;
}

// Each test gets a fresh level whose pile list starts empty, as the count of 1 after a single add
// shows.
class Piles : public testing::Test {
protected:
    TLevel level;
};

// The new pile is appended, live, at column 10 and row 5. HasPileAt tells (10, 5) from (5, 10), so
// column and row are not swapped.
TEST_F(Piles, AddingToAnEmptyCellStartsAPile)
{
    AddItemAt(level, 10, 5, Numbered(1));
    ASSERT_EQ(level.PileCount(), 1);
    const TItemPile& pile = level.Piles[0];
    EXPECT_EQ(pile.alive, 1);
    EXPECT_EQ(pile.column, 10);
    EXPECT_EQ(pile.row, 5);
    EXPECT_EQ(pile.slots[0], Numbered(1));
    for (int i = 1; i < PileSlotCount; ++i)
        EXPECT_EQ(pile.slots[i], TItem{}) << "slot " << i;
    EXPECT_TRUE(HasPileAt(level, 10, 5));
    EXPECT_FALSE(HasPileAt(level, 5, 10));
}

// A new item goes into the first empty slot, here the gap at slot 1, not after the last item.
// Items 4 to 10 then fill the remaining seven slots; the eleventh is dropped and no second pile is
// made.
TEST_F(Piles, AddingFillsTheFirstEmptySlotAndAFullCellTakesNothing)
{
    level.Piles.push_back(PileOn(3, 4, {1, 0, 3}));
    AddItemAt(level, 3, 4, Numbered(2));
    EXPECT_EQ(Contents(level.Piles[0]), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));

    for (int n = 4; n <= 10; ++n)
        AddItemAt(level, 3, 4, Numbered(n));
    TItemPile full = level.Piles[0];
    AddItemAt(level, 3, 4, Numbered(11));
    EXPECT_EQ(level.PileCount(), 1) << "a full pile does not get a neighbour";
    EXPECT_EQ(level.Piles[0], full);
}

// When the first pile of a cell is full, the item goes into a later live pile of the same cell,
// here index 2, passing over the pile at (9, 9).
TEST_F(Piles, AddingSpillsIntoALaterPileOfTheSameCellButNotIntoDeadOnes)
{
    level.Piles.push_back(PileOn(3, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    level.Piles.push_back(PileOn(9, 9, {20}));
    level.Piles.push_back(PileOn(3, 4, {30}));
    AddItemAt(level, 3, 4, Numbered(31));
    EXPECT_EQ(Contents(level.Piles[2]), (std::vector<int>{30, 31, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Contents(level.Piles[1]), (std::vector<int>{20, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A dead pile does not count as being on its cell: adding there appends a new pile at index 4
    // and leaves the dead one unchanged.
    TItemPile dead = PileOn(7, 7, {});
    dead.alive = 0;
    level.Piles.push_back(dead);
    EXPECT_FALSE(HasPileAt(level, 7, 7));
    AddItemAt(level, 7, 7, Numbered(40));
    ASSERT_EQ(level.PileCount(), 5);
    EXPECT_EQ(level.Piles[3], dead);
    EXPECT_EQ(Contents(level.Piles[4])[0], 40);
}

// Reading a slot of a cell without a pile returns an empty item and, as a side effect, appends an
// empty live pile there.
TEST_F(Piles, PileSlotOnAnEmptyCellLeavesAnEmptyPileBehind)
{
    TItem item = PileSlot(level, 12, 8, 4);
    EXPECT_EQ(item.present, 0);
    ASSERT_EQ(level.PileCount(), 1);
    EXPECT_TRUE(HasPileAt(level, 12, 8));
    EXPECT_EQ(Contents(level.Piles[0]), std::vector<int>(10, 0));

    // The cell now has a pile, so a second look adds none.
    PileSlot(level, 12, 8, 0);
    EXPECT_EQ(level.PileCount(), 1);
}

// PileSlot returns a copy, so clearing present on it leaves the stored slot set. SetPileSlot
// writes to the first live pile of the cell, index 0, and leaves the second pile alone.
TEST_F(Piles, PileSlotGivesACopyAndSetPileSlotWritesTheFirstLivePile)
{
    level.Piles.push_back(PileOn(1, 2, {5, 6}));
    level.Piles.push_back(PileOn(1, 2, {7}));
    TItem copy = PileSlot(level, 1, 2, 1);
    EXPECT_EQ(ItemCount(copy), 6);
    copy.present = 0;
    EXPECT_EQ(level.Piles[0].slots[1].present, 1);

    SetPileSlot(level, 1, 2, 1, copy);
    EXPECT_EQ(level.Piles[0].slots[1].present, 0);
    EXPECT_EQ(Contents(level.Piles[1])[0], 7);

    // Unlike PileSlot, SetPileSlot creates no pile on an empty cell.
    SetPileSlot(level, 30, 3, 0, Numbered(9));
    EXPECT_EQ(level.PileCount(), 2) << "no pile on the cell: nothing is stored";
    // Slot numbers 10 and -1 lie outside the ten slots; reading slot 10 gives a default empty
    // item.
    SetPileSlot(level, 1, 2, 10, Numbered(9));
    SetPileSlot(level, 1, 2, -1, Numbered(9));
    EXPECT_EQ(PileSlot(level, 1, 2, 10), TItem{});
}

// Compaction closes the gaps and keeps the items' order: 1, 2, 3 and 4 move to slots 0 to 3.
TEST_F(Piles, CompactionMovesItemsForwardInTheirOrder)
{
    level.Piles.push_back(PileOn(4, 4, {0, 1, 0, 0, 2, 3, 0, 0, 0, 4}));
    CompactPile(level, 4, 4);
    ASSERT_EQ(level.PileCount(), 1);
    EXPECT_EQ(Contents(level.Piles[0]), (std::vector<int>{1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));
}

// The empty pile at index 1 is removed and the piles after it move down. The call then ends
// without compacting the second pile of the same cell.
TEST_F(Piles, CompactionRemovesTheFirstEmptiedPileAndStops)
{
    level.Piles.push_back(PileOn(8, 3, {1}));
    level.Piles.push_back(PileOn(4, 4, {}));
    level.Piles.push_back(PileOn(6, 6, {2}));
    level.Piles.push_back(PileOn(4, 4, {0, 3}));
    CompactPile(level, 4, 4);
    ASSERT_EQ(level.PileCount(), 3);
    EXPECT_EQ(level.Piles[0].column, 8);
    EXPECT_EQ(level.Piles[1].column, 6);
    // The later pile of the cell is left as it was, gap and all.
    EXPECT_EQ(Contents(level.Piles[2]), (std::vector<int>{0, 3, 0, 0, 0, 0, 0, 0, 0, 0}));

    // On this second call that pile is the first of its cell, so its gap is closed.
    CompactPile(level, 4, 4);
    EXPECT_EQ(Contents(level.Piles[2]), (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Removal keeps the order of the remaining piles. Afterwards only three piles are left, so index 3
// is past the end, like -1.
TEST_F(Piles, RemovingAPileMovesTheLaterOnesDown)
{
    for (int i = 0; i < 4; ++i)
        level.Piles.push_back(PileOn(i, 10, {i + 1}));
    RemovePile(level, 1);
    ASSERT_EQ(level.PileCount(), 3);
    EXPECT_EQ(level.Piles[0].column, 0);
    EXPECT_EQ(level.Piles[1].column, 2);
    EXPECT_EQ(level.Piles[2].column, 3);
    RemovePile(level, 3);
    RemovePile(level, -1);
    EXPECT_EQ(level.PileCount(), 3) << "an index outside the array removes nothing";
}

// The stored pile is an alive byte, then column and row as little-endian 32-bit numbers, then ten
// 44-byte item records from offset 9: 9 + 440 = 449.
TEST(PileRecord, FieldsSitAtTheirStoredOffsetsAndRoundTrip)
{
    // Column -2 checks the sign bytes FE FF FF FF, and row 300, which is 0x012C, checks two
    // significant bytes.
    TItemPile pile = PileOn(-2, 300, {0, 0, 0, 7});
    pile.slots[9] = MakeItem("Last", isWeapon, moMithril, 2, 1, 2, 3, 4, 0, 0);
    std::vector<std::uint8_t> b;
    TByteWriter out(b);
    WritePile(out, pile);
    ASSERT_EQ(b.size(), std::size_t(PileRecordSize));
    ASSERT_EQ(PileRecordSize, 449);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin() + 1, b.begin() + 9)),
              (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0}));
    // Slot n starts at 9 + 44 * n. Within a slot, byte 1 is the present flag, byte 4 the name
    // length, byte 25 the sort and byte 28 the count.
    EXPECT_EQ(b[9 + 44 * 3 + 1], 1) << "present flag of slot 3";
    EXPECT_EQ(b[9 + 44 * 3 + 28], 7) << "count of slot 3";
    EXPECT_EQ(b[9 + 44 * 2 + 1], 0) << "present flag of slot 2";
    EXPECT_EQ(b[9 + 44 * 9 + 4], 4) << "name length of slot 9";
    EXPECT_EQ(b[9 + 44 * 9 + 25], isWeapon);

    TByteReader in(b);
    EXPECT_EQ(ReadPile(in), pile);
    EXPECT_FALSE(in.Failed());
}

}  // namespace
