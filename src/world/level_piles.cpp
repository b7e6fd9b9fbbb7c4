// Pile operations on a level's pile array.
#include "world/level_piles.h"

#include "world/dungeon.h"

namespace {

// A pile counts for a cell only while its alive flag is nonzero; every lookup below goes through
// this test, so a dead pile left in the array is invisible to them.
bool LiesOn(const TItemPile& pile, int x, int y)
{
    return pile.alive != 0 && pile.column == x && pile.row == y;
}

// Slot indices run 0..PileSlotCount-1; PileSlot and SetPileSlot reject any other index instead of
// indexing out of range.
bool ValidSlot(int j)
{
    return j >= 0 && j < PileSlotCount;
}

// Appends a live pile on (x, y) whose slots are all zero; returns its index.
int AppendPile(TLevel& level, int x, int y)
{
    TItemPile pile;
    pile.alive = 1;
    pile.column = x;
    pile.row = y;
    // push_back may reallocate Piles, so references to piles taken before this call must not be
    // used after it; callers go back through the returned index.
    level.Piles.push_back(pile);
    return static_cast<int>(level.Piles.size()) - 1;
}

}  // namespace

int FindPile(const TLevel& level, int x, int y)
{
    for (std::size_t i = 0; i < level.Piles.size(); ++i)
        if (LiesOn(level.Piles[i], x, y))
            return static_cast<int>(i);
    return -1;
}

void AddItemAt(TLevel& level, int x, int y, const TItem& item)
{
    // A cell with no live pile gets a fresh one. Otherwise the item goes into the first free slot
    // of the cell's piles in array order, so a second pile on the cell fills only after the first
    // is full.
    if (!HasPileAt(level, x, y)) {
        level.Piles[static_cast<std::size_t>(AppendPile(level, x, y))].slots[0] = item;
        return;
    }
    for (TItemPile& pile : level.Piles) {
        if (!LiesOn(pile, x, y))
            continue;
        for (TItem& slot : pile.slots) {
            if (slot.present == 0) {
                slot = item;
                return;
            }
        }
    }
}

bool HasPileAt(const TLevel& level, int x, int y)
{
    return FindPile(level, x, y) >= 0;
}

TItem PileSlot(TLevel& level, int x, int y, int j)
{
    int index = FindPile(level, x, y);
    // A missing pile is appended even when j turns out invalid, so a mere read can grow Piles.
    if (index < 0)
        index = AppendPile(level, x, y);
    if (!ValidSlot(j))
        return TItem{};
    return level.Piles[static_cast<std::size_t>(index)].slots[static_cast<std::size_t>(j)];
}

void SetPileSlot(TLevel& level, int x, int y, int j, const TItem& item)
{
    int index = FindPile(level, x, y);
    if (index < 0 || !ValidSlot(j))
        return;
    level.Piles[static_cast<std::size_t>(index)].slots[static_cast<std::size_t>(j)] = item;
}

void CompactPile(TLevel& level, int x, int y)
{
    for (std::size_t i = 0; i < level.Piles.size(); ++i) {
        TItemPile& pile = level.Piles[i];
        if (!LiesOn(pile, x, y))
            continue;
        // Example: slots [A, -, B, -, C] become [A, B, C, -, -]. Slot 1 takes B from slot 2; then
        // slot 2, now empty, takes C from slot 4.
        for (std::size_t s = 0; s < pile.slots.size(); ++s) {
            if (pile.slots[s].present != 0)
                continue;
            for (std::size_t later = s + 1; later < pile.slots.size(); ++later) {
                if (pile.slots[later].present != 0) {
                    // The old slot keeps its other bytes; only its present flag marks it empty.
                    pile.slots[s] = pile.slots[later];
                    pile.slots[later].present = 0;
                    break;
                }
            }
        }
        // Removing shifts the later piles down, so the loop stops here rather than go on with an
        // index that now names another pile.
        if (pile.slots[0].present == 0) {
            RemovePile(level, static_cast<int>(i));
            return;
        }
    }
}

void RemovePile(TLevel& level, int index)
{
    if (index < 0 || index >= static_cast<int>(level.Piles.size()))
        return;
    level.Piles.erase(level.Piles.begin() + index);
}

void RemoveEmptyPiles(TLevel& level, int x, int y)
{
    // Walking from the end means RemovePile shifts only piles already visited, so no pile on the
    // cell is skipped.
    for (std::size_t i = level.Piles.size(); i-- > 0;) {
        const TItemPile& pile = level.Piles[i];
        if (!LiesOn(pile, x, y))
            continue;
        bool holdsItem = false;
        for (const TItem& slot : pile.slots)
            holdsItem = holdsItem || slot.present != 0;
        if (!holdsItem)
            RemovePile(level, static_cast<int>(i));
    }
}
