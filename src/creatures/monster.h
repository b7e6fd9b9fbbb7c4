// Monsters: every creature other than the player character, from a goblin in the dungeon to
// the village elder, is one TMonster record in the monster array of the level it lives on.
// This file holds the record with its stored byte layout (113 bytes, little-endian, no gaps),
// the kinds with their names, glyphs and colours, the attitudes, the damage roll, the array
// operations of a level and the texts that describe a monster.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/byte_io.h"
#include "base/random.h"
#include "items/item.h"


enum TAttitude : std::uint8_t {
    atHostile = 0,
    atNeutral = 1,
    atFriendly = 2,
    atAfraid = 3,
};

// How a monster chooses its steps in the turn cycle.
enum TMoveMode : std::uint8_t {
    mmStay = 0,
    mmRandom = 1,
    mmApproach = 2,
    mmFlee = 3,
    mmWander = 4,
};

enum TMonsterKind : std::uint8_t {
    mkGoblin = 0,
    mkKobold = 1,
    mkSkeleton = 2,
    mkZombie = 3,
    mkBerserker = 4,
    mkOgre = 5,
    mkDeathKnight = 6,
    mkDwarfRenegade = 7,
    mkTrollChief = 8,
    mkDarkElf = 9,
    mkChaosWarlord = 10,
    mkFarmer = 11,
    mkShopkeeper = 12,
    mkWondergirl = 13,
    mkVillageElder = 14,
    mkHalfElvenHealer = 15,
    mkGoblinChief = 16,
    mkDancingHippie = 17,
    mkLeprechaun = 18,
    mkGreatWizard = 19,
};

constexpr int MonsterKindCount = 20;
// Kinds 0..9 are the ones random spawns create; the rest are placed by the fixed levels.
constexpr int SpawnKindCount = 10;

// A monster's sex byte is the reverse of the character's TSex.
constexpr std::uint8_t MonsterFemale = 0;
constexpr std::uint8_t MonsterMale = 1;

// What the attitude accessor answers for a free slot.
constexpr std::uint8_t NoAttitude = 255;

constexpr std::size_t MonsterRecordSize = 113;

struct TMonster {
    std::uint8_t alive = 0;             // offset 0: 1 = a living monster, 0 = free slot
    std::uint8_t attitude = atHostile;  // 1: TAttitude
    std::uint8_t movementMode = mmStay; // 2: TMoveMode
    std::int32_t level = 0;             // 3
    std::uint8_t kind = mkGoblin;       // 7: TMonsterKind
    TItem item{};                       // 8: carried item (44 bytes), dropped when killed
    std::uint8_t named = 0;             // 52: 1 = has a personal name
    std::string name;                   // 53: short string, at most 20 characters
    std::int32_t actionCounter = 0;     // 74: counted down by 10 per tick
    std::int32_t actionDelay = 0;       // 78: the counter's reset value; smaller is faster
    std::int32_t armourClass = 0;       // 82
    std::int32_t damageDice = 0;        // 86
    std::int32_t damageSides = 0;       // 90
    std::int32_t damageBonus = 0;       // 94
    std::int32_t hitPoints = 0;         // 98
    std::int32_t rolledDamage = 0;      // 102: the last RollMonsterDamage
    std::uint8_t sex = MonsterFemale;   // 106: 0 female, 1 male
    std::uint8_t glyph = 0;             // 107
    std::uint8_t colour = 0;            // 108
    std::uint8_t reserved1 = 0;         // 109
    std::uint8_t reserved2 = 0;         // 110
    std::uint8_t column = 0;            // 111
    std::uint8_t row = 0;               // 112

    bool operator==(const TMonster&) const = default;
};

// The kind tables; a kind outside 0..19 has the empty name, glyph 0 and colour 0.
const char* MonsterKindName(int kind);
char MonsterKindGlyph(int kind);
std::uint8_t MonsterKindColour(int kind);
// "hostile", "neutral", "friendly", "afraid"; empty for any other value.
const char* AttitudeWord(int attitude);
// The speed word of an action delay: "ultra fast" .. "very slow"; empty for a negative delay.
const char* SpeedWord(std::int32_t actionDelay);

// Stored form: exactly MonsterRecordSize bytes at the offsets noted in TMonster.
void WriteMonster(TByteWriter& out, const TMonster& monster);
TMonster ReadMonster(TByteReader& in);

// Draws new dice, sides and bonus for the monster and rolls its damage; stores the result in
// rolledDamage and returns it.
std::int32_t RollMonsterDamage(TMonster& monster, TRandom& random);

// Description texts of one record; empty for a free slot.
std::string MonsterNameText(const TMonster& monster);
std::string MonsterLookText(const TMonster& monster);
std::string MonsterSpeedText(const TMonster& monster);
std::string MonsterStatsText(const TMonster& monster);

