// The world's records: the dungeon of 100 levels, each level a grid of 80 x 25 cells with its
// own monsters and item piles, the glyphs the cells are made of, the place names of the levels
// and the level's stored form in the saved game (a 6016-byte block followed by the level's
// monster and pile records).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "creatures/monster.h"
#include "items/pile.h"

class TByteReader;
class TByteWriter;

constexpr int LevelCount = 100;
constexpr int MapColumns = 80;
constexpr int MapRows = 25;
// The builders draw only rows 2..22; the rows above and below belong to the message and
// status lines and their tiles stay all zero.
constexpr int MapTopRow = 2;
constexpr int MapBottomRow = 22;

// Levels built from fixed designs when a game begins.
constexpr int VillageLevel = 0;
constexpr int RuinsLevel = 3;
constexpr int WizardLevel = 7;
constexpr int HallLevel = 12;
constexpr int DwarfTownLevel = 17;
constexpr int SpiralLevel = 21;
constexpr int ChaosPlaneLevel = 24;

// The glyph vocabulary of cells.
constexpr char GlyphRock = ' ';
constexpr char GlyphWall = '#';
constexpr char GlyphFloor = '.';  // colour 6 road, 7 or 8 floor, 9 grass
constexpr char GlyphClosedDoor = '+';
constexpr char GlyphOpenDoor = '/';
constexpr char GlyphUpStair = '<';
constexpr char GlyphDownStair = '>';
constexpr char GlyphWater = '=';
constexpr char GlyphTree = 'T';
constexpr char GlyphMountain = '^';  // colour 7 mountains, 15 high mountains
constexpr char GlyphHill = '~';

// One cell: the glyph shown and tested by the game (0 where no builder wrote), its palette
// colour, and whether the character has seen it.
struct TTile {
    char Glyph = 0;
    std::uint8_t Colour = 0;
    std::uint8_t Known = 0;

    bool operator==(const TTile&) const = default;
};

struct TLevel {
    // Column by column, as the saved game stores them: cell (x, y) is Tiles[x * 25 + y].
    std::array<TTile, MapColumns * MapRows> Tiles{};
    // Slots whose alive byte is 0 are free; the arrays hold living and free slots alike, so
    // code looking for living monsters or live piles tests each slot.
    std::vector<TMonster> Monsters;
    std::vector<TItemPile> Piles;
    std::uint8_t NoSpawn = 0;   // 1: no wandering monsters arrive
    std::uint8_t Built = 0;     // 0: generated when the character first arrives
    std::uint8_t FixedMap = 0;  // 1: walls never dig, wider sight, no random population
    std::uint8_t Diggable = 0;  // 1: walls can be smashed by digging
    // Stair cells are mere coordinates: standing on the cell takes the stair, whatever glyph
    // lies there. (0, 0), a cell nobody stands on, means the level has no such stair.
    std::uint8_t UpStairX = 0;
    std::uint8_t UpStairY = 0;
    std::uint8_t DownStairX = 0;
    std::uint8_t DownStairY = 0;

    // The number of slots, living and free, as the saved game counts them.
    std::int32_t MonsterCount() const { return static_cast<std::int32_t>(Monsters.size()); }
    std::int32_t PileCount() const { return static_cast<std::int32_t>(Piles.size()); }

    static bool OnMap(int x, int y) { return x >= 0 && x < MapColumns && y >= 0 && y < MapRows; }
    // Rows 2..22, where creatures walk: the rows above and below belong to the messages and the
    // status lines.
    static bool InMapArea(int x, int y) { return x >= 0 && x < MapColumns && y >= MapTopRow && y <= MapBottomRow; }
    // The cell (x, y). A cell off the map reads as an all-zero tile and a write to it is lost,
    // so no caller can reach memory outside the grid.
    TTile& Tile(int x, int y);
    const TTile& Tile(int x, int y) const;

    // Empties the level for a new game: no monsters, no piles, flags 0, every tile byte 0.
    // The stair cells stay; every builder that uses a stair writes it again.
    void Reset();
};

class TDungeon {
public:
    std::int32_t BuildMark = 0;  // 9 once the fixed levels are built; only the saved game keeps it
    std::int32_t CurrentLevel = 0;
    std::array<TLevel, LevelCount> Levels;

    // The level the character is on; an index outside 0..99 is taken as the nearest level.
    TLevel& Current();
    const TLevel& Current() const;

    // The dungeon's part of the game's reset: BuildMark and CurrentLevel 0, every level empty.
    void Reset();
};

// The names of the special places, also heard in the chat: the village, the ruins, the great
// hall, the dwarf town and the chaos plane.
constexpr std::array<const char*, 5> PlaceNames = {
    "Helia village", "ruins of Vestmoor", "very strange place", "dwarftown", "chaos plane"};

// The place text of the death line and the high-score table, with its preposition:
// " in the Helia village", " on 31 level of chaos dungeon".
std::string PlaceName(int level);

// The stored level: a 6016-byte block (monster count, pile count, the tiles column by column,
// the four flags, the stair cells), then the monster records, then the pile records.
constexpr int TilesStoredSize = MapColumns * MapRows * 3;
constexpr int LevelBlockSize = 4 + 4 + TilesStoredSize + 4 + 4;

void WriteLevelBlock(TByteWriter& out, const TLevel& level);
// Reads a block into the level's tiles, flags and stair cells and returns the two counts as
// stored; the arrays are left for the caller (ReadLevelRecords) to size and fill. When fewer than
// 6016 bytes are left, the reader fails and the level is left as it was.
struct TLevelCounts {
    std::int32_t monsters = 0;
    std::int32_t piles = 0;
};
TLevelCounts ReadLevelBlock(TByteReader& in, TLevel& level);

// The whole level: block, monster records, pile records.
void WriteLevel(TByteWriter& out, const TLevel& level);
// The records after a block: sizes both arrays to the block's counts (a negative count reads
// no records) and reads them. False when the input ends early; what was read before stays in
// the level. A count larger than the rest of the input can hold fails without allocating for it.
bool ReadLevelRecords(TByteReader& in, TLevel& level, const TLevelCounts& counts);
// Reads a whole level: ReadLevelBlock, then ReadLevelRecords.
bool ReadLevel(TByteReader& in, TLevel& level);
