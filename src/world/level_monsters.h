// The operations on a level's monster array, by slot index: counts, attitudes, names, the
// description texts, compaction after a death and the shopkeeper search.
#pragma once

#include <cstdint>
#include <string>

#include "creatures/monster.h"

struct TLevel;

int LiveMonsterCount(const TLevel& level);
// The slot of the first living monster on (x, y), or -1.
int MonsterAt(const TLevel& level, int x, int y);
// True when the index names a slot of the level's array that holds a living monster.
bool IsLiveMonster(const TLevel& level, int slot);
// Attitude of the slot; NoAttitude for a free slot or an index outside the array.
std::uint8_t MonsterAttitude(const TLevel& level, int slot);
// Personal name, empty when not named or not a living slot.
std::string MonsterName(const TLevel& level, int slot);
void SetMonsterAttitude(TLevel& level, int slot, std::uint8_t attitude, std::uint8_t movementMode);
// Copies the item into the monster's carried-item field; nothing on a free slot.
void GiveMonsterItem(TLevel& level, int slot, const TItem& item);

// Closes the gap left by one monster that was just set dead: living monsters move forward in
// their order and the array shrinks by one slot. Slot numbers change, so callers must not keep
// them across a removal. With no free slot nothing changes.
void CompactMonsters(TLevel& level);

// The slot of the first living shopkeeper or healer at most 10 columns and 5 rows from the
// given cell; -1 when there is none.
int FindShopkeeper(const TLevel& level, int column, int row);

// The description texts by slot; empty for an index outside the array or a free slot.
std::string MonsterNameText(const TLevel& level, int slot);
std::string MonsterLookText(const TLevel& level, int slot);
std::string MonsterSpeedText(const TLevel& level, int slot);
std::string MonsterStatsText(const TLevel& level, int slot);

struct TPlay;
// Takes a living monster off the current level without a fight (it leaves the chat, dies of a
// gift): hides it, drops a copy of its item onto its cell when asked, redraws the map, closes
// the gap in the array and tells the player. Slot numbers change afterwards.
void RemoveMonster(TPlay& play, int slot, bool dropItem, const std::string& message);
