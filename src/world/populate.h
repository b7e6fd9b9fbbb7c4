// Populating the world: every creature is made here, and random items (items/random_items.h)
// are put on the levels. Random monsters follow the
// character's experience level, not the depth. Creatures are put on a level by the placement
// test (out of the character's sight and off its row and column), wanderers arrive during play,
// a new game's first level gets its monsters, and generated levels get hidden treasure with
// guards. Every chance is one Random(n) of the game's source, drawn in the order of the code.
#pragma once

#include <cstdint>
#include <string>

#include "creatures/monster.h"
#include "items/item.h"
#include "items/random_items.h"

class TMapSink;
class TRandom;
struct TLevel;
struct TWorld;

// MakeRandomItem, then puts it on (x, y) of the level; when every pile there is full the item is
// lost.
void AddRandomItem(TRandom& random, TLevel& level, int x, int y, int sort, int band, bool unpaid);

// The glyphs that no creature is placed on: rock, wall, closed door, water, tree, mountain.
bool BlocksPlacement(char glyph);
// Whether a creature may be put on (x, y) of the level: out of the character's sight circle,
// not on a blocking glyph, and in neither the character's column nor its row. The character's
// cell and sight are those of the moment, also while another level is being built. Creatures
// already on the cell do not count: a new creature may share a cell with another, and the
// first to walk off frees it (nothing ever walks onto an occupied cell).
bool CanPlaceCreature(const TWorld& world, const TLevel& level, int x, int y);

// Grows the level's monster array by one empty slot and returns the first free slot (an older
// free one when there is any, else the new one).
int NewMonsterSlot(TLevel& level);

// Makes one random ordinary monster (kinds 0..9) on (x, y) of the current level and shows it at
// once when the character sees that cell. The cell is not tested. Returns the slot.
int SpawnRandomMonster(TWorld& world, TRandom& random, TMapSink& map, int x, int y);

// A fully specified creature, as the fixed levels place them.
struct TMonsterPlacement {
    std::uint8_t kind = mkGoblin;
    TItem item{};          // present 0: carries nothing
    std::string name{};    // empty: no personal name
    int x = 0, y = 0;
    std::uint8_t sex = MonsterMale;  // 0 female, 1 male
    std::uint8_t colour = 0;
    char glyph = 0;
    std::int32_t armourClass = 0;
    std::int32_t hitPoints = 0;
    std::int32_t level = 0;
    std::int32_t actionDelay = 0;    // the action counter starts equal to it
    std::uint8_t movementMode = mmStay;
    std::uint8_t attitude = atHostile;
};
// Places the creature on the level (its damage numbers are rolled from kind and level); every
// field not given is 0. Returns the slot.
int CreateMonster(TLevel& level, TRandom& random, const TMonsterPlacement& placement);

// Fills the level a new game begins on with 1 + Random(L + 3) + H div 50 random monsters (L the
// character's experience level, H its hit points) on cells that do not block placement (no other
// test); nothing when the current level has a fixed map.
void PopulateStartLevel(TWorld& world, TRandom& random, TMapSink& map, int levelIndex);

// The most cells a wanderer tries before it stays away.
constexpr int WandererTries = 200;
// Brings one wandering monster onto the current level, on the first of up to 200 random cells
// that pass the placement test; nothing on a level where none may arrive. Returns the slot, or
// -1 when no monster came.
int SpawnWanderer(TWorld& world, TRandom& random, TMapSink& map);

// Hides treasure in a just generated level (the current one): on each floor cell a chance of
// 1/100 x 5/100 for a random weapon, armour, potion or wand, guarded by random monsters on the
// floor cells of a small block that starts at the treasure; the guards are placed without the
// placement test, and those of two treasures may share cells.
void ScatterTreasure(TWorld& world, TRandom& random, TMapSink& map, int levelIndex);
