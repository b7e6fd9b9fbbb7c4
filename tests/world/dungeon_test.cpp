// The dungeon and its levels: cell layout, the reset for a new game, place names, and the
// stored level (6016-byte block, then monsters, then piles).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "world/level_piles.h"
#include "base/byte_io.h"
#include "game/game.h"
#include "scripted_frontend.h"
#include "scripted_random.h"
#include "world/dungeon.h"

namespace {

// A living goblin at the given cell, carrying an item, so its stored record has a non-empty item
// part. The column and row are narrowed to a byte, so callers pass map-sized values.
TMonster Goblin(int column, int row)
{
    TMonster monster;
    monster.alive = 1;
    monster.kind = mkGoblin;
    monster.glyph = 'g';
    monster.colour = 1;
    monster.hitPoints = 7;
    monster.column = static_cast<std::uint8_t>(column);
    monster.row = static_cast<std::uint8_t>(row);
    monster.item = MakeItem("", isWand, moIron, 0, 0, 0, 0, 0, 3, 0);
    return monster;
}

// A level with something in every part: tiles, flags, stairs, a living and a free monster
// slot, and two piles.
void Furnish(TLevel& level, int seed)
{
    // The three tile values vary with x, y and seed. Levels furnished with different seeds
    // therefore differ in most cells, which makes a wrongly copied level show up.
    for (int x = 0; x < MapColumns; ++x)
        for (int y = MapTopRow; y <= MapBottomRow; ++y)
            level.Tile(x, y) = TTile{(x + y + seed) % 3 ? GlyphFloor : GlyphWall,
                                     static_cast<std::uint8_t>((x * y + seed) % 16),
                                     static_cast<std::uint8_t>((x + seed) % 2)};
    level.NoSpawn = 1;
    level.Built = 1;
    level.FixedMap = 0;
    level.Diggable = 1;
    // The stairs also depend on the seed. Seed 3 gives UpStairX 13 and DownStairY 20 - 3 = 17.
    level.UpStairX = static_cast<std::uint8_t>(10 + seed);
    level.UpStairY = 5;
    level.DownStairX = 70;
    level.DownStairY = static_cast<std::uint8_t>(20 - seed % 10);
    level.Monsters.push_back(Goblin(11, 6));
    // An empty TMonster still occupies a slot, so the level holds two monsters.
    level.Monsters.push_back(TMonster{});
    // Two piles are placed at 12,7 and 13,7, and the record test finds those coordinates in their
    // stored records.
    AddItemAt(level, 12, 7, MakeItem("Ring", isSpecial, moNone, 3, 0, 0, 0, 0, 1, 0));
    AddItemAt(level, 13, 7, MakeItem("", isArmor, moMithril, atBoots, 0, 0, 0, 0, 0, -1));
}

// Writes the whole level record: the block, then the monster records, then the pile records.
// Comparing two results compares two levels byte for byte.
std::vector<std::uint8_t> Stored(const TLevel& level)
{
    std::vector<std::uint8_t> bytes;
    TByteWriter out(bytes);
    WriteLevel(out, level);
    return bytes;
}

// Reads a little-endian 32-bit integer. The top byte is widened to unsigned before the shift, so
// FF FF FF FF comes back through the final cast as -1.
std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                     static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Tiles are kept column-major with 25 rows per column. For example, (79,24) is index 79*25+24 =
// 1999 and (1,0) is index 25.
TEST(Level, CellsAreStoredColumnByColumn)
{
    auto level = std::make_unique<TLevel>();
    level->Tile(79, 24) = TTile{'>', 9, 1};
    level->Tile(1, 0) = TTile{'#', 8, 0};
    EXPECT_EQ(level->Tiles[79 * 25 + 24].Glyph, '>');
    EXPECT_EQ(level->Tiles[25].Glyph, '#');

    std::vector<std::uint8_t> b;
    TByteWriter out(b);
    // The block has 8 header bytes, then 80 columns of 25 cells at 3 bytes each (75 per column,
    // 6000 in all), then 8 bytes of flags and stairs: 6016 bytes.
    WriteLevelBlock(out, *level);
    ASSERT_EQ(b.size(), 6016u);
    // Cell (79,24) sits at 8 + 79*75 + 24*3 = 6005, with its three values in a row.
    EXPECT_EQ(b[8 + 79 * 75 + 24 * 3], '>');
    EXPECT_EQ(b[8 + 79 * 75 + 24 * 3 + 1], 9);
    EXPECT_EQ(b[8 + 79 * 75 + 24 * 3 + 2], 1);
    EXPECT_EQ(b[8 + 1 * 75], '#');
}

// Writes outside the 80x25 map go nowhere and reads there give an empty tile. This holds in the
// const overload too, and the final loop proves no real cell was touched.
TEST(Level, CellsOffTheMapReadAsZeroAndTakeNoWrites)
{
    auto level = std::make_unique<TLevel>();
    const int outside[][2] = {{-1, 5}, {80, 5}, {5, -1}, {5, 25}, {1000, 1000}};
    for (const auto& cell : outside) {
        level->Tile(cell[0], cell[1]) = TTile{'#', 8, 1};
        EXPECT_EQ(level->Tile(cell[0], cell[1]), TTile{});
        EXPECT_EQ(std::as_const(*level).Tile(cell[0], cell[1]), TTile{});
    }
    for (const TTile& tile : level->Tiles)
        ASSERT_EQ(tile, TTile{});
}

TEST(LevelRecord, BlockFieldsSitAtTheirStoredOffsets)
{
    auto level = std::make_unique<TLevel>();
    Furnish(*level, 3);
    level->FixedMap = 1;
    std::vector<std::uint8_t> b = Stored(*level);
    // Two 113-byte monster records and two 449-byte pile records follow the 6016-byte block, 7140
    // bytes in all.
    ASSERT_EQ(b.size(), 6016u + 2 * 113 + 2 * 449);
    // The block starts with the monster count and then the pile count, each a 32-bit integer.
    EXPECT_EQ(I32At(b, 0), 2);
    EXPECT_EQ(I32At(b, 4), 2);
    // Bytes 6008 to 6015 hold NoSpawn, Built, FixedMap, Diggable, UpStairX, UpStairY, DownStairX
    // and DownStairY. With seed 3 they are 1,1,1,1,13,5,70,17.
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin() + 6008, b.begin() + 6016)),
              (std::vector<std::uint8_t>{1, 1, 1, 1, 13, 5, 70, 17}));
    EXPECT_EQ(b[6016], 1) << "first monster's alive byte";
    EXPECT_EQ(b[6016 + 113], 0) << "the free slot is stored too";
    // Each pile record starts with one byte, then the column and the row as 32-bit integers. The
    // boots' AC lies 28 bytes into the item, after the pile's 9-byte head.
    const std::size_t piles = 6016 + 2 * 113;
    EXPECT_EQ(b[piles], 1);
    EXPECT_EQ(I32At(b, piles + 1), 12);
    EXPECT_EQ(I32At(b, piles + 5), 7);
    EXPECT_EQ(I32At(b, piles + 449 + 1), 13);
    EXPECT_EQ(I32At(b, piles + 449 + 9 + 28), -1) << "the boots' AC";
}

// The target level is first furnished with another seed and given five monster slots. Reading must
// replace all of that rather than merge into it.
TEST(LevelRecord, ALevelComesBackByteForByte)
{
    auto level = std::make_unique<TLevel>();
    Furnish(*level, 1);
    std::vector<std::uint8_t> b = Stored(*level);
    // The reader has to stop at the end of its record, leaving this one trailing byte unread.
    b.push_back(0xAB);  // what follows belongs to the next level

    auto loaded = std::make_unique<TLevel>();
    Furnish(*loaded, 2);
    loaded->Monsters.resize(5);
    TByteReader in(b);
    ASSERT_TRUE(ReadLevel(in, *loaded));
    EXPECT_EQ(in.Remaining(), 1u);
    EXPECT_EQ(loaded->MonsterCount(), 2);
    EXPECT_EQ(loaded->PileCount(), 2);
    b.pop_back();
    EXPECT_EQ(Stored(*loaded), b);
}

// The counts are set to -1 (FF FF FF FF) and -2 (FE FF FF FF). The read succeeds with no records
// and clears the target's earlier monsters and piles.
TEST(LevelRecord, NegativeCountsReadNoRecords)
{
    auto level = std::make_unique<TLevel>();
    std::vector<std::uint8_t> b = Stored(*level);
    b[0] = b[1] = b[2] = b[3] = 0xFF;
    b[4] = 0xFE, b[5] = b[6] = b[7] = 0xFF;
    auto loaded = std::make_unique<TLevel>();
    Furnish(*loaded, 0);
    TByteReader in(b);
    EXPECT_TRUE(ReadLevel(in, *loaded));
    EXPECT_EQ(loaded->MonsterCount(), 0);
    EXPECT_EQ(loaded->PileCount(), 0);
}

TEST(LevelRecord, ShortInputFailsWithoutHarm)
{
    auto level = std::make_unique<TLevel>();
    Furnish(*level, 4);
    std::vector<std::uint8_t> whole = Stored(*level);

    // A short block leaves the level as it was.
    auto untouched = std::make_unique<TLevel>();
    Furnish(*untouched, 5);
    std::vector<std::uint8_t> before = Stored(*untouched);
    // A 6000-byte input is shorter than the 6016-byte block, so the read fails and the level stays
    // byte-identical to before.
    std::vector<std::uint8_t> shortBlock(whole.begin(), whole.begin() + 6000);
    TByteReader in(shortBlock);
    EXPECT_FALSE(ReadLevel(in, *untouched));
    EXPECT_EQ(Stored(*untouched), before);

    // Records cut off in the middle.
    std::vector<std::uint8_t> cut(whole.begin(), whole.end() - 100);
    TByteReader cutIn(cut);
    auto loaded = std::make_unique<TLevel>();
    EXPECT_FALSE(ReadLevel(cutIn, *loaded));

    // A count far beyond the input fails without trying to hold that many records.
    std::vector<std::uint8_t> huge = whole;
    // These bytes set the monster count to 0x7FFFFFFF, that is 2147483647, far more than the input
    // holds.
    huge[0] = huge[1] = huge[2] = 0xFF;
    huge[3] = 0x7F;
    TByteReader hugeIn(huge);
    EXPECT_FALSE(ReadLevel(hugeIn, *loaded));
    EXPECT_LE(loaded->MonsterCount(), 20);
}

// Reset empties all levels, including their flags and every tile's values, and sets BuildMark and
// CurrentLevel to zero, but keeps the stairs. Level 24, furnished with seed 24, keeps UpStairX 34
// and DownStairY 20 - 4 = 16.
TEST(Dungeon, ResetEmptiesEveryLevelButKeepsTheStairs)
{
    auto dungeon = std::make_unique<TDungeon>();
    dungeon->BuildMark = 9;
    dungeon->CurrentLevel = 42;
    for (int i : {0, 24, 99})
        Furnish(dungeon->Levels[static_cast<std::size_t>(i)], i);
    dungeon->Levels[24].FixedMap = 1;
    dungeon->Levels[50].Tile(0, 0).Known = 1;

    dungeon->Reset();
    EXPECT_EQ(dungeon->BuildMark, 0);
    EXPECT_EQ(dungeon->CurrentLevel, 0);
    for (const TLevel& level : dungeon->Levels) {
        EXPECT_EQ(level.MonsterCount(), 0);
        EXPECT_EQ(level.PileCount(), 0);
        EXPECT_EQ(level.NoSpawn | level.Built | level.FixedMap | level.Diggable, 0);
        for (const TTile& tile : level.Tiles)
            ASSERT_EQ(tile, TTile{});
    }
    EXPECT_EQ(dungeon->Levels[24].UpStairX, 34);
    EXPECT_EQ(dungeon->Levels[24].DownStairY, 16);
}

// Current() clamps the index to the levels 0 to 99, so 140 gives level 99 and -3 gives level 0.
TEST(Dungeon, CurrentLevelStaysInsideTheDungeon)
{
    auto dungeon = std::make_unique<TDungeon>();
    dungeon->CurrentLevel = 17;
    EXPECT_EQ(&dungeon->Current(), &dungeon->Levels[17]);
    dungeon->CurrentLevel = 140;
    EXPECT_EQ(&dungeon->Current(), &dungeon->Levels[99]);
    dungeon->CurrentLevel = -3;
    EXPECT_EQ(&dungeon->Current(), &dungeon->Levels[0]);
}

// ResetToTitle must leave the dungeon as TDungeon::Reset does, shown here on a furnished level 5.
TEST(Dungeon, GameResetEmptiesTheDungeon)
{
    TScriptedFrontend frontend;
    auto game = std::make_unique<TGame>(frontend, SeededRandom());
    game->world.dungeon.CurrentLevel = 5;
    game->world.dungeon.BuildMark = 9;
    Furnish(game->world.dungeon.Levels[5], 5);
    game->ResetToTitle();
    EXPECT_EQ(game->world.dungeon.CurrentLevel, 0);
    EXPECT_EQ(game->world.dungeon.BuildMark, 0);
    EXPECT_EQ(game->world.dungeon.Levels[5].MonsterCount(), 0);
    EXPECT_EQ(game->world.dungeon.Levels[5].PileCount(), 0);
    EXPECT_EQ(game->world.dungeon.Levels[5].Built, 0);
    EXPECT_EQ(game->world.dungeon.Levels[5].Tile(40, 10), TTile{});
}

TEST(PlaceName, NamesTheFixedPlacesAndNumbersTheRest)
{
    // Levels 0, 3, 12, 17 and 24 have their own names, and the others are numbered. Every name
    // begins with a space.
    const std::pair<int, const char*> cases[] = {
        {0, " in the Helia village"},
        {3, " on the ruins of Vestmoor"},
        {12, " in very strange place"},
        {17, " in the dwarftown"},
        {24, " on chaos plane"},
        {31, " on 31 level of chaos dungeon"},
        {7, " on 7 level of chaos dungeon"},
        {21, " on 21 level of chaos dungeon"},
        {99, " on 99 level of chaos dungeon"},
    };
    for (const auto& [level, text] : cases)
        EXPECT_EQ(PlaceName(level), text);
}

}  // namespace
