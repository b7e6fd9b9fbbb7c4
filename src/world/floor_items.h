// Items between the backpack and the floor: dropping items onto the character's cell, selling
// them where a shop's owner stands near, picking items up from the pile on the cell, and buying
// shop goods. Questions go to the player through the message box; no message is written and
// no turn passes.
#pragma once

#include <array>
#include <cstdint>

#include "creatures/pc.h"
#include "items/pile.h"

class TNotices;
struct TLevel;
struct TWorld;

// The shop floor's tile: a "." in colour 7.
constexpr std::uint8_t ShopFloorColour = 7;

// What a shop pays for an item it buys: the price divided by 5 where a shopkeeper owns the
// shop, by 10 where the healer does.
std::int32_t SaleOffer(const TItem& item, int depth, int ownerKind);

// Drops every ticked backpack slot that holds an unequipped item, in slot order, into the first
// free slot of the first pile on the character's cell (a pile is started when none lies
// there). On a shop floor with an owner near, each item is offered for sale instead: on Yes
// it goes into the pile as unpaid goods and the gold is paid; on No it stays. When the pile
// has no free slot the item stays in the backpack. No pile without items is left on the cell.
void DropItems(TWorld& world, TNotices& notices, const std::array<bool, BackpackSize>& ticked);

// Takes the ticked slots of the pile on the character's cell into the first free backpack
// slots, in slot order, then closes up the pile (an emptied pile is removed). Unpaid goods are
// bought when a shopkeeper or the healer is near: the player is asked, and the gold must
// suffice; with nobody near they are taken as they are, unpaid mark and all. With a full
// backpack an item stays in the pile.
void PickUpItems(TWorld& world, TNotices& notices, const std::array<bool, PileSlotCount>& ticked);
