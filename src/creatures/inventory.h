// The character's own use of its backpack: wielding and unwielding weapons, wearing and taking
// off armour, drinking potions, and finding room for one more item. Nothing here takes a turn
// or writes a message; the Inventory window shows the result.
#pragma once

#include <cstdint>

class TPC;

// Where an armour type is worn: boots on the feet, a helmet on the head, plate on the body;
// -1 for any other type.
int ArmourEntry(int armourType);

// Uses backpack slot `slot` (0..19): a weapon is wielded, or unwielded when it is in hand; an
// armour is worn in its place (taking off the one worn there), or taken off when worn; a potion
// is drunk once. Wands, special items and unknown types or sorts stay as they are. Returns
// false when the slot holds no item (nothing happened at all).
bool UseItem(TPC& pc, int slot);

// The first backpack slot without an item, or -1 when the backpack is full.
int FirstFreeSlot(const TPC& pc);
