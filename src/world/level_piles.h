// The operations on a level's pile array: putting items down, reading and writing pile slots,
// and clearing emptied piles away. Several piles may lie on one cell; the operations take the
// first live pile of a cell in array order.
#pragma once

#include "items/pile.h"

struct TLevel;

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
// Removes every live pile on (x, y) that holds no item at all; piles that hold items keep
// their slots exactly as they are.
void RemoveEmptyPiles(TLevel& level, int x, int y);
