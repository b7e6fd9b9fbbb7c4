// The saved game: its exact layout read back by hand, the round trip of a game in play, the
// damaged files that must change nothing, and saves that fail half-way.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>

#include "base/byte_io.h"
#include "persist/file_store.h"
#include "persist/saved_game.h"
#include "persist_fixture.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

namespace {

using E = TMenuEntry;

// Little-endian numbers at a file offset, read without the game's own readers.
std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // Little-endian, with the byte at `at` lowest; the top byte is shifted as uint32_t so a value
    // of 0x80 or more is not shifted into an int's sign bit, and F4 FF FF FF reads as -12.
    return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                     static_cast<std::uint32_t>(b[at + 3]) << 24);
}
double F64At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // Bytes are taken from the highest offset down, so after eight shifts the byte at `at` is the
    // lowest of the 64 bits, which memcpy then reads as a double.
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | b[at + static_cast<std::size_t>(i)];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
std::string ShortStringAt(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // A length byte followed by that many characters; bytes after them in the field are not read.
    return std::string(reinterpret_cast<const char*>(&b[at + 1]), b[at]);
}
void PutI32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v)
{
    // Writes the four bytes lowest first: 10001 (0x2711) becomes 11 27 00 00, and -1 becomes FF FF
    // FF FF.
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Checks one stored item against the record, offset by offset.
void ExpectItemAt(const std::vector<std::uint8_t>& b, std::size_t at, const TItem& item)
{
    // An item record is 44 bytes: four flag bytes, the name as a length byte and up to 20
    // characters at 4 to 24, sort, type and material at 25 to 27, then four 32-bit numbers from
    // 28.
    EXPECT_EQ(b[at + 0], item.equipped);
    EXPECT_EQ(b[at + 1], item.present);
    EXPECT_EQ(b[at + 2], item.named);
    EXPECT_EQ(b[at + 3], item.unpaid);
    EXPECT_EQ(ShortStringAt(b, at + 4), item.name);
    EXPECT_EQ(b[at + 25], item.sort);
    EXPECT_EQ(b[at + 26], item.type);
    EXPECT_EQ(b[at + 27], item.material);
    EXPECT_EQ(I32At(b, at + 28), item.value);
    EXPECT_EQ(I32At(b, at + 32), item.Mod2);
    EXPECT_EQ(I32At(b, at + 36), item.Dice1);
    EXPECT_EQ(I32At(b, at + 40), item.Dice2);
}

class SavedGame : public testing::Test {
protected:
    TTempDir dir;
    TFileStore files{dir.path.string()};
    TScriptedFrontend frontend;
    TGame game{frontend, SeededRandom()};

    // The rich game is in play with the playing menu, so every test starts from a running game
    // with something in each stored field.
    void SetUp() override
    {
        game.ResetToTitle();
        BuildRichGame(game);
        game.mode = gmPlaying;
        game.menu.SetPlayingState(true);
    }
};

TEST_F(SavedGame, FileHasTheExactLayoutOfHeaderLevelsMonstersAndPiles)
{
    ASSERT_TRUE(SaveGame(game.world, game.frontend, files));
    const std::vector<std::uint8_t> b = dir.Read("savegame.dat");
    // 1050 header bytes, 100 level blocks of 6016 bytes, then 113 bytes for each monster and 449
    // for each pile across all levels.
    ASSERT_EQ(b.size(), 1050 + 100 * 6016 + 113 * MonsterTotal(game) + 449 * PileTotal(game));
    EXPECT_EQ(frontend.progress, (std::vector<int>{0, 100, -1}));
    EXPECT_TRUE(frontend.errors.empty());

    const TPC& pc = game.world.pc;
    // The two format bytes open the file; a load that finds others answers with UnknownFormatText,
    // as the damage cases show.
    EXPECT_EQ(b[0], 0x30);
    EXPECT_EQ(b[1], 0x34);
    EXPECT_EQ(ShortStringAt(b, 2), "Morwen Ashgrove");
    // The name takes bytes 2 to 22: its length byte, the 15 characters at 3 to 17, and zeros from
    // 18 to 22.
    for (std::size_t i = 2 + 1 + 15; i < 23; ++i)
        EXPECT_EQ(b[i], 0) << "name tail byte " << i;
    EXPECT_EQ(b[23], rcTroll);
    EXPECT_EQ(b[24], clMindcrafter);
    EXPECT_EQ(b[25], sxFemale);
    // Twelve qualities of four bytes each fill 26 to 73.
    for (std::size_t i = 0; i < QualityCount; ++i)
        EXPECT_EQ(I32At(b, 26 + 4 * i), pc.qualities[i]);
    // Ten 32-bit numbers fill 74 to 113: position, last melee damage, colour, energy, action
    // delay, armour class, experience level, experience and gold.
    EXPECT_EQ(I32At(b, 74), 41);
    EXPECT_EQ(I32At(b, 78), 13);
    EXPECT_EQ(I32At(b, 82), 17);
    EXPECT_EQ(I32At(b, 86), 14);
    EXPECT_EQ(I32At(b, 90), -250);
    EXPECT_EQ(I32At(b, 94), 900);
    EXPECT_EQ(I32At(b, 98), pc.armourClass);
    EXPECT_EQ(I32At(b, 102), 6);
    EXPECT_EQ(I32At(b, 106), 123456);
    EXPECT_EQ(I32At(b, 110), 98765);
    // Four doubles of eight bytes fill 114 to 145, stored as their raw bits.
    EXPECT_EQ(F64At(b, 114), 0.1);
    EXPECT_EQ(F64At(b, 122), 1.0 / 3.0);
    EXPECT_EQ(F64At(b, 130), -2.75);
    EXPECT_EQ(F64At(b, 138), 1e-300);
    EXPECT_EQ(b[146], '@');
    // The statuses BuildRichGame set: running, completed and done-unasked stored as 1, 2 and 3,
    // untouched quests as 0, and the 7 kept as it is.
    const std::uint8_t quests[10] = {1, 2, 0, 0, 3, 0, 0, 0, 0, 7};
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(b[147 + i], quests[i]) << "quest " << i;
    for (std::size_t i = 0; i < BackpackSize; ++i) {
        SCOPED_TRACE("backpack slot " + std::to_string(i));
        // Twenty slots of 44 bytes fill 157 to 1036, so the equipment bytes begin at 157 + 44 * 20
        // = 1037.
        ExpectItemAt(b, 157 + 44 * i, pc.backpack[i]);
    }
    EXPECT_EQ(b[157 + 4], 19);  // "Dawnbreaker Of Vest"
    EXPECT_EQ(I32At(b, 157 + 2 * 44 + 28), 3);  // the potion's count
    // The four equipment bytes come first, then BuildMark at 1041, CurrentLevel at 1045 and the
    // cheater flag in the last header byte, 1049.
    EXPECT_EQ(b[1037], 2);
    EXPECT_EQ(b[1038], 1);
    EXPECT_EQ(b[1039], 8);
    EXPECT_EQ(b[1040], 0);
    EXPECT_EQ(I32At(b, 1041), 9);
    EXPECT_EQ(I32At(b, 1045), 3);
    EXPECT_EQ(b[1049], 1);

    std::size_t at = 1050;
    for (std::size_t index = 0; index < LevelCount; ++index) {
        SCOPED_TRACE("level " + std::to_string(index));
        const TLevel& level = game.world.dungeon.Levels[index];
        ASSERT_EQ(I32At(b, at), static_cast<std::int32_t>(level.Monsters.size()));
        ASSERT_EQ(I32At(b, at + 4), static_cast<std::int32_t>(level.Piles.size()));
        for (int x = 0; x < MapColumns; ++x) {
            for (int y = 0; y < MapRows; ++y) {
                // Tiles are stored column by column, three bytes a cell: 25 rows make 75 bytes a
                // column, and 80 columns fill the 6000 bytes from 8 to 6007.
                const std::size_t cell = at + 8 + static_cast<std::size_t>(x * 75 + y * 3);
                const TTile& tile = level.Tile(x, y);
                ASSERT_EQ(b[cell], static_cast<std::uint8_t>(tile.Glyph)) << x << "," << y;
                ASSERT_EQ(b[cell + 1], tile.Colour) << x << "," << y;
                ASSERT_EQ(b[cell + 2], tile.Known) << x << "," << y;
            }
        }
        // Eight flag bytes from 6008 to 6015 close the block at 6016 bytes.
        EXPECT_EQ(b[at + 6008], level.NoSpawn);
        EXPECT_EQ(b[at + 6009], level.Built);
        EXPECT_EQ(b[at + 6010], level.FixedMap);
        EXPECT_EQ(b[at + 6011], level.Diggable);
        EXPECT_EQ(b[at + 6012], level.UpStairX);
        EXPECT_EQ(b[at + 6013], level.UpStairY);
        EXPECT_EQ(b[at + 6014], level.DownStairX);
        EXPECT_EQ(b[at + 6015], level.DownStairY);
        at += 6016;
        // A level's monster records follow its block, then its piles, before the next level's
        // block begins.
        for (const TMonster& m : level.Monsters) {
            EXPECT_EQ(b[at + 0], m.alive);
            EXPECT_EQ(b[at + 1], m.attitude);
            EXPECT_EQ(b[at + 2], m.movementMode);
            EXPECT_EQ(I32At(b, at + 3), m.level);
            EXPECT_EQ(b[at + 7], m.kind);
            ExpectItemAt(b, at + 8, m.item);
            EXPECT_EQ(b[at + 52], m.named);
            EXPECT_EQ(ShortStringAt(b, at + 53), m.name);
            EXPECT_EQ(I32At(b, at + 74), m.actionCounter);
            EXPECT_EQ(I32At(b, at + 78), m.actionDelay);
            EXPECT_EQ(I32At(b, at + 82), m.armourClass);
            EXPECT_EQ(I32At(b, at + 86), m.damageDice);
            EXPECT_EQ(I32At(b, at + 90), m.damageSides);
            EXPECT_EQ(I32At(b, at + 94), m.damageBonus);
            EXPECT_EQ(I32At(b, at + 98), m.hitPoints);
            EXPECT_EQ(I32At(b, at + 102), m.rolledDamage);
            EXPECT_EQ(b[at + 106], m.sex);
            EXPECT_EQ(b[at + 107], m.glyph);
            EXPECT_EQ(b[at + 108], m.colour);
            // Bytes 109 and 110 carry no field and must be zero.
            EXPECT_EQ(b[at + 109], 0);
            EXPECT_EQ(b[at + 110], 0);
            EXPECT_EQ(b[at + 111], m.column);
            EXPECT_EQ(b[at + 112], m.row);
            at += 113;
        }
        for (const TItemPile& pile : level.Piles) {
            // A pile is its alive byte, column and row as 32-bit numbers, then ten 44-byte slots:
            // 9 + 440 = 449.
            EXPECT_EQ(b[at], pile.alive);
            EXPECT_EQ(I32At(b, at + 1), pile.column);
            EXPECT_EQ(I32At(b, at + 5), pile.row);
            for (std::size_t j = 0; j < PileSlotCount; ++j)
                ExpectItemAt(b, at + 9 + 44 * j, pile.slots[j]);
            at += 449;
        }
    }
    EXPECT_EQ(at, b.size());  // nothing follows the last level
}

TEST_F(SavedGame, RoundTripRestoresEveryFieldAndTheSameBytes)
{
    ASSERT_TRUE(SaveGame(game.world, game.frontend, files));
    const std::vector<std::uint8_t> saved = dir.Read("savegame.dat");

    TScriptedFrontend otherFrontend;
    // A fresh game with another seed and frontend shows that everything compared comes from the
    // file.
    TGame loaded{otherFrontend, SeededRandom(7)};
    loaded.ResetToTitle();
    ASSERT_TRUE(LoadGame(loaded.world, loaded.frontend, files));
    EXPECT_TRUE(otherFrontend.boxes.empty());
    // A load reports 0, 5, 20, 100 and then -1, more steps than a save's 0, 100, -1.
    EXPECT_EQ(otherFrontend.progress, (std::vector<int>{0, 5, 20, 100, -1}));

    ExpectSameStoredGame(game, loaded);
    EXPECT_EQ(loaded.world.cheater, 1);
    // The titles are the game's own, not the file's.
    EXPECT_EQ(loaded.world.quests[0].title, InitialQuests()[0].title);
    EXPECT_EQ(loaded.world.quests[1].title, InitialQuests()[1].title);
    // An unbuilt level is all zero but its stair cells.
    const TLevel& unbuilt = loaded.world.dungeon.Levels[42];
    EXPECT_EQ(unbuilt.Built, 0);
    EXPECT_TRUE(unbuilt.Tiles == TLevel{}.Tiles);
    EXPECT_TRUE(unbuilt.Monsters.empty());
    EXPECT_EQ(unbuilt.DownStairX, 66);
    // The file is left for the next load, and saving the loaded game gives the same bytes.
    EXPECT_EQ(dir.Read("savegame.dat"), saved);
    // Saving the loaded world gives the same bytes, so nothing is lost or reshaped on the way
    // through.
    EXPECT_EQ(SavedGameBytes(loaded.world), saved);
}

// A game begun the way the title begins it: the seven fixed levels, the village's people and
// goods, a rolled character with the starting kit.
TEST_F(SavedGame, BegunGameComesBackFieldByField)
{
    // BeginGame(false) on a fresh seed starts a game the way the title does.
    TScriptedFrontend beginFrontend;
    TGame begun{beginFrontend, SeededRandom(4242)};
    begun.ResetToTitle();
    begun.BeginGame(false);
    ASSERT_GT(begun.world.dungeon.Levels[0].Monsters.size(), 0u);
    ASSERT_TRUE(SaveGame(begun.world, begun.frontend, files));
    const std::vector<std::uint8_t> saved = dir.Read("savegame.dat");
    EXPECT_EQ(saved.size(), 1050 + 100 * 6016 + 113 * MonsterTotal(begun) + 449 * PileTotal(begun));

    TScriptedFrontend otherFrontend;
    TGame loaded{otherFrontend, SeededRandom(1)};
    loaded.ResetToTitle();
    ASSERT_TRUE(LoadGame(loaded.world, loaded.frontend, files));
    ExpectSameStoredGame(begun, loaded);
    // Exactly the seven fixed levels are built; level 1, never visited, is not.
    for (int index : {0, 3, 7, 12, 17, 21, 24})
        EXPECT_EQ(loaded.world.dungeon.Levels[static_cast<std::size_t>(index)].Built, 1) << index;
    EXPECT_EQ(loaded.world.dungeon.Levels[1].Built, 0);
    EXPECT_EQ(SavedGameBytes(loaded.world), saved);
}

TEST_F(SavedGame, BytesWithoutValueAreWrittenAsZero)
{
    TPC& pc = game.world.pc;
    // Slot 3 holds a complete weapon but is marked not present, so its whole 44 bytes must be
    // written as zero.
    pc.backpack[3] = Weapon("Old Name", moMithril, 1, 5, 5, 5, 5);
    pc.backpack[3].present = 0;  // an empty slot still holding a former item
    pc.backpack[2].Mod2 = 99;    // a potion has no damage bonus ...
    pc.backpack[2].value = 0x1203;  // ... and only the low byte of its value counts
    pc.backpack[1].Dice1 = 4;    // an armour has no dice
    pc.backpack[7].name = "ghost";  // a name without the named flag
    TLevel& village = game.world.dungeon.Levels[0];
    village.Monsters[1].name = "Nobody";  // not named
    TMonster freeSlot = Creature(mkOgre, 5, 5, "Gone");
    freeSlot.alive = 0;
    village.Monsters.push_back(freeSlot);
    TItemPile freePile = village.Piles[0];
    freePile.alive = 0;
    village.Piles.push_back(freePile);

    const std::vector<std::uint8_t> b = SavedGameBytes(game.world);
    const std::vector<std::uint8_t> zeros44(44, 0);
    EXPECT_TRUE(std::equal(zeros44.begin(), zeros44.end(), b.begin() + 157 + 3 * 44));
    // The count stays 3, the low byte of 0x1203; the potion's Mod2 of 99 is written as 0.
    EXPECT_EQ(I32At(b, 157 + 2 * 44 + 28), 3);
    EXPECT_EQ(I32At(b, 157 + 2 * 44 + 32), 0);
    EXPECT_EQ(I32At(b, 157 + 1 * 44 + 36), 0);
    EXPECT_EQ(ShortStringAt(b, 157 + 7 * 44 + 4), "");
    EXPECT_EQ(I32At(b, 157 + 7 * 44 + 28), 6);  // what the record means stays

    // Level 0's monsters start right after its block, at 1050 + 6016 = 7066; the shopkeeper is
    // record 1 and the dead ogre record 3.
    std::size_t monsters = 1050 + 6016;
    EXPECT_EQ(ShortStringAt(b, monsters + 113 + 53), "");
    EXPECT_EQ(ShortStringAt(b, monsters + 53), "Hollin");
    for (std::size_t i = 0; i < 113; ++i)
        ASSERT_EQ(b[monsters + 3 * 113 + i], 0) << "free monster slot byte " << i;
    // The piles follow the four monster records; the dead pile is record 3, after the three live
    // ones.
    const std::size_t piles = monsters + 4 * 113;
    for (std::size_t i = 0; i < 449; ++i)
        ASSERT_EQ(b[piles + 3 * 449 + i], 0) << "free pile slot byte " << i;
    // Dead slots are still written, as zeros, so the size formula counts them too.
    EXPECT_EQ(b.size(), 1050 + 100 * 6016 + 113 * MonsterTotal(game) + 449 * PileTotal(game));
}

// ---- Damaged files: refused with their message, and the running game stays as it was ----

struct TDamage {
    const char* name;
    // Changes a copy of a good file in place.
    std::function<void(std::vector<std::uint8_t>&)> damage;
    // The text the load's box must show for this damage.
    const char* message;
};

// Offsets in the file of the rich game: level 0 holds 3 monsters and 3 piles.
constexpr std::size_t Level0 = 1050;
// 1050 + 6016 = 7066, where level 0's monster records start.
constexpr std::size_t Level0Monsters = Level0 + 6016;
// 7066 + 3 * 113 = 7405, where level 0's pile records start.
constexpr std::size_t Level0Piles = Level0Monsters + 3 * 113;

// Taking the last pile, the last monster and one 6016-byte block off the end gives the start of
// level 99's block.
std::size_t LastLevelBlock(const std::vector<std::uint8_t>& b)
{
    // Level 99 holds one monster and one pile and ends the file.
    return b.size() - 449 - 113 - 6016;
}

// Each case damages one part: the length, a format byte, a cut inside each kind of record, a count
// that is negative, too large or runs past the data, or a current level outside 0 to 99. Only the
// wrong format bytes give UnknownFormatText; every other case gives CantLoadText.
const TDamage Damages[] = {
    {"empty", [](auto& b) { b.clear(); }, CantLoadText},
    {"two format bytes only", [](auto& b) { b.resize(2); }, CantLoadText},
    {"wrong second format byte", [](auto& b) { b[1] = 0x33; }, UnknownFormatText},
    {"wrong first format byte", [](auto& b) { b[0] = 0x31; }, UnknownFormatText},
    {"header cut short", [](auto& b) { b.resize(1049); }, CantLoadText},
    {"header without levels", [](auto& b) { b.resize(1050); }, CantLoadText},
    {"cut inside a level block", [](auto& b) { b.resize(Level0 + 3000); }, CantLoadText},
    {"cut inside a monster record", [](auto& b) { b.resize(Level0Monsters + 113 + 60); }, CantLoadText},
    {"cut inside a pile record", [](auto& b) { b.resize(Level0Piles + 449 + 200); }, CantLoadText},
    {"last byte missing", [](auto& b) { b.pop_back(); }, CantLoadText},
    {"negative monster count", [](auto& b) { PutI32(b, Level0, -1); }, CantLoadText},
    {"negative pile count", [](auto& b) { PutI32(b, Level0 + 4, -5); }, CantLoadText},
    {"huge monster count", [](auto& b) { PutI32(b, Level0, 0x7FFFFFFF); }, CantLoadText},
    {"count above the bound", [](auto& b) { PutI32(b, Level0 + 4, 10001); }, CantLoadText},
    {"count larger than the data", [](auto& b) { PutI32(b, LastLevelBlock(b) + 4, 2); }, CantLoadText},
    {"current level outside the dungeon", [](auto& b) { PutI32(b, 1045, 100); }, CantLoadText},
    {"negative current level", [](auto& b) { PutI32(b, 1045, -1); }, CantLoadText},
};

TEST_F(SavedGame, DamagedFilesAreRefusedAndChangeNothing)
{
    ASSERT_TRUE(SaveGame(game.world, game.frontend, files));
    const std::vector<std::uint8_t> good = dir.Read("savegame.dat");
    // These confirm the offsets the damage cases rely on: three monsters and three piles on level
    // 0, and one monster on level 99.
    ASSERT_EQ(I32At(good, Level0), 3);
    ASSERT_EQ(I32At(good, Level0 + 4), 3);
    ASSERT_EQ(I32At(good, LastLevelBlock(good)), 1);

    // The running game differs from the file in every part a load would replace.
    game.world.pc.SetName("Someone Else");
    game.world.pc.experience = 5;
    game.world.quests[0].status = qsNotTaken;
    game.world.dungeon.CurrentLevel = 5;
    game.world.dungeon.BuildMark = 0;
    game.world.dungeon.Levels[0].Monsters.pop_back();
    game.world.dungeon.Levels[99] = TLevel{};
    game.world.cheater = 0;
    // The mode and the current message lie outside the saved bytes, so they are checked on their
    // own below.
    game.currentMessage = "You see a goblin.";
    const std::vector<std::uint8_t> before = SavedGameBytes(game.world);

    for (const TDamage& damage : Damages) {
        SCOPED_TRACE(damage.name);
        std::vector<std::uint8_t> bytes = good;
        damage.damage(bytes);
        dir.Write("savegame.dat", bytes);
        frontend.boxes.clear();
        frontend.progress.clear();
        frontend.answers = {mrOk};
        // The menu is copied before each attempt and compared entry by entry afterwards.
        const TMenuModel menu = game.menu;

        EXPECT_FALSE(LoadGame(game.world, game.frontend, files));
        ASSERT_EQ(frontend.boxes.size(), 1u);
        EXPECT_EQ(frontend.boxes[0].text, damage.message);
        EXPECT_EQ(frontend.boxes[0].caption, "Load error");
        EXPECT_EQ(frontend.boxes[0].kind, mbOk);
        // However far the load got, the bar ends hidden.
        EXPECT_EQ(frontend.progress.back(), -1);
        // The world still gives the changed game's bytes, so no part was replaced before the
        // refusal.
        EXPECT_TRUE(SavedGameBytes(game.world) == before);
        EXPECT_EQ(game.world.pc.Name(), "Someone Else");
        EXPECT_EQ(game.mode, gmPlaying);
        EXPECT_EQ(game.currentMessage, "You see a goblin.");
        for (int e = 0; e < MenuEntryCount; ++e)
            EXPECT_EQ(game.menu.Enabled(static_cast<E>(e)), menu.Enabled(static_cast<E>(e)));
    }
}

TEST_F(SavedGame, MissingFileSaysThereIsNoSavedGame)
{
    frontend.answers = {mrOk};
    EXPECT_FALSE(LoadGame(game.world, game.frontend, files));
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_EQ(frontend.boxes[0].text, "There are no saved game available.");
    EXPECT_EQ(frontend.boxes[0].caption, "Load error");
    EXPECT_EQ(frontend.boxes[0].kind, mbOk);
    // 0 and then -1: the bar appears and is hidden with no step between.
    EXPECT_EQ(frontend.progress, (std::vector<int>{0, -1}));
}

TEST_F(SavedGame, BytesAfterTheLastLevelAreIgnored)
{
    std::vector<std::uint8_t> bytes = SavedGameBytes(game.world);
    // Five bytes after level 99 are never read, so the load succeeds.
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
    dir.Write("savegame.dat", bytes);
    TScriptedFrontend otherFrontend;
    TGame loaded{otherFrontend, SeededRandom(3)};
    loaded.ResetToTitle();
    ASSERT_TRUE(LoadGame(loaded.world, loaded.frontend, files));
    ExpectSameStoredGame(game, loaded);
}

// ---- Saves that fail: the previous saved game stays loadable ----

// The disk of a test: one step of the replacement fails with the given error.
class TFailingStore : public TFileStore {
public:
    // The step at which this store fails, one per test case.
    enum TStep { fsCreate, fsWrite, fsSync, fsClose, fsRename };
    TFailingStore(std::string directory, TStep step, int error)
        : TFileStore(std::move(directory)), m_step(step), m_error(error)
    {
    }

protected:
    int CreateNew(const std::string& path) override
    {
        // A negative errno takes the place of a descriptor; the expected message is built from
        // strerror of the same number.
        return m_step == fsCreate ? -m_error : TFileStore::CreateNew(path);
    }
    long WriteSome(int fd, const std::uint8_t* data, std::size_t size) override
    {
        // The disk fills up after the first 100,000 bytes.
        if (m_step != fsWrite)
            return TFileStore::WriteSome(fd, data, size);
        // Each write is capped so the total reaches exactly 100,000 bytes, after which every call
        // fails; a save larger than that thus sees short writes first and then the error.
        if (m_written >= 100000)
            return -m_error;
        long wrote = TFileStore::WriteSome(fd, data, std::min<std::size_t>(size, 100000 - m_written));
        m_written += static_cast<std::size_t>(wrote);
        return wrote;
    }
    int SyncFile(int fd) override { return m_step == fsSync ? -m_error : TFileStore::SyncFile(fd); }
    int CloseFile(int fd) override
    {
        // The real descriptor is closed before the error is reported, so no file stays open.
        int result = TFileStore::CloseFile(fd);
        return m_step == fsClose ? -m_error : result;
    }
    int RenameFile(const std::string& from, const std::string& to) override
    {
        return m_step == fsRename ? -m_error : TFileStore::RenameFile(from, to);
    }

private:
    TStep m_step;
    int m_error;
    // Bytes passed through so far, counted across calls.
    std::size_t m_written = 0;
};

TEST_F(SavedGame, FailedSaveLeavesThePreviousSaveIntactAndLoadable)
{
    ASSERT_TRUE(SaveGame(game.world, game.frontend, files));
    const std::vector<std::uint8_t> previous = dir.Read("savegame.dat");

    struct TCase {
        const char* name;
        TFailingStore::TStep step;
        int error;
    };
    const TCase cases[] = {
        {"disk full while writing", TFailingStore::fsWrite, ENOSPC},
        {"no room for a new file", TFailingStore::fsCreate, ENOSPC},
        {"flush fails", TFailingStore::fsSync, EIO},
        {"close reports the lost write", TFailingStore::fsClose, EDQUOT},
        {"rename refused", TFailingStore::fsRename, EACCES},
    };
    // The running game now differs from the saved one, so a surviving old file is told apart from
    // a new one.
    game.world.pc.SetName("Second Life");
    game.world.dungeon.Levels[0].Monsters.clear();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TFailingStore failing(dir.path.string(), c.step, c.error);
        frontend.errors.clear();
        frontend.progress.clear();
        // In each case the message is the file name with strerror of the error, the bar appears
        // and is hidden, the old file stays byte for byte and no temporary file is left.
        EXPECT_FALSE(SaveGame(game.world, game.frontend, failing));
        ASSERT_EQ(frontend.errors.size(), 1u);
        EXPECT_EQ(frontend.errors[0], std::string("savegame.dat: ") + std::strerror(c.error));
        EXPECT_EQ(frontend.progress, (std::vector<int>{0, -1}));
        EXPECT_TRUE(dir.Read("savegame.dat") == previous);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"savegame.dat"});  // no leftovers
    }

    TScriptedFrontend otherFrontend;
    TGame loaded{otherFrontend, SeededRandom(5)};
    loaded.ResetToTitle();
    // After all five failures, the first save still loads.
    ASSERT_TRUE(LoadGame(loaded.world, loaded.frontend, files));
    EXPECT_EQ(loaded.world.pc.Name(), "Morwen Ashgrove");
    EXPECT_EQ(loaded.world.dungeon.Levels[0].Monsters.size(), 3u);
}

TEST_F(SavedGame, SaveIntoADirectoryThatCannotTakeFilesIsReported)
{
    // The store's directory does not exist, so creating the file fails with ENOENT.
    TFileStore nowhere((dir.path / "no" / "such" / "dir").string());
    EXPECT_FALSE(SaveGame(game.world, game.frontend, nowhere));
    ASSERT_EQ(frontend.errors.size(), 1u);
    EXPECT_EQ(frontend.errors[0], std::string("savegame.dat: ") + std::strerror(ENOENT));
}

TEST_F(SavedGame, SavingAgainReplacesTheOldSave)
{
    // A second save over the first replaces it completely and leaves a single file.
    ASSERT_TRUE(SaveGame(game.world, game.frontend, files));
    game.world.pc.gold = 1;
    game.world.dungeon.Levels[3].Piles.clear();
    ASSERT_TRUE(SaveGame(game.world, game.frontend, files));
    EXPECT_TRUE(dir.Read("savegame.dat") == SavedGameBytes(game.world));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"savegame.dat"});
}

} // namespace

// ---- A saved game handed in from outside: the checks of Load Game before anything is replaced ----

TEST_F(SavedGame, HandedInFilesAreCheckedAsLoadChecksThemBeforeAnythingIsReplaced)
{
    ASSERT_TRUE(SaveGame(game.world, game.frontend, files));
    const std::vector<std::uint8_t> good = dir.Read("savegame.dat");
    game.world.pc.SetName("Second Life");
    // `other` differs from the stored file only by the character's name, so a successful hand-in
    // shows as a change of bytes.
    const std::vector<std::uint8_t> other = SavedGameBytes(game.world);

    for (const TDamage& damage : Damages) {
        SCOPED_TRACE(damage.name);
        std::vector<std::uint8_t> bytes = other;
        damage.damage(bytes);
        // CheckSavedGame gives the message a load would show for the same bytes; PutSavedGame
        // shows it in a Load error box and leaves the stored file as it was.
        EXPECT_EQ(CheckSavedGame(bytes), std::string(damage.message));
        frontend.boxes.clear();
        frontend.answers = {mrOk};
        // The size comes first and the bytes through a function, called only once the size passes.
        EXPECT_FALSE(PutSavedGame(bytes.size(), [&bytes] { return bytes; }, game.frontend, files));
        ASSERT_EQ(frontend.boxes.size(), 1u);
        EXPECT_EQ(frontend.boxes[0].text, damage.message);
        EXPECT_EQ(frontend.boxes[0].caption, "Load error");
        EXPECT_TRUE(dir.Read("savegame.dat") == good);
    }

    // A file bigger than the format holds is refused before it is read.
    frontend.boxes.clear();
    frontend.answers = {mrOk};
    bool read = false;
    // A size one past MaxSavedGameSize is refused without calling the reader, as `read` staying
    // false shows.
    EXPECT_FALSE(PutSavedGame(MaxSavedGameSize() + 1, [&read] { read = true; return std::vector<std::uint8_t>(); },
                              game.frontend, files));
    EXPECT_FALSE(read);
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_EQ(frontend.boxes[0].text, "Can't load a saved game.");
    EXPECT_TRUE(dir.Read("savegame.dat") == good);

    // nullptr means the bytes pass every check; they then replace the stored file, with nothing
    // left beside it.
    EXPECT_EQ(CheckSavedGame(other), nullptr);
    EXPECT_TRUE(PutSavedGame(other.size(), [&other] { return other; }, game.frontend, files));
    EXPECT_TRUE(dir.Read("savegame.dat") == other);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"savegame.dat"});
}

// ---- A store whose files are kept elsewhere (the page's browser storage) ----

class TRecordingKeeper : public TFileKeeper {
public:
    // Keeps a copy of each file under its name, or refuses with a message naming the file while
    // `refuse` is set.
    bool Keep(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string& error) override
    {
        if (refuse) {
            error = name + ": the storage is full";
            return false;
        }
        kept[name] = bytes;
        return true;
    }
    // Erasing a name not kept changes nothing, so forgetting twice does no harm.
    void Forget(const std::string& name) override { kept.erase(name); }
    bool refuse = false;
    std::map<std::string, std::vector<std::uint8_t>> kept;
};

class TCountingStore : public TFileStore {
public:
    using TFileStore::TFileStore;
    // Counts SyncFile calls; a store with a keeper is expected to make none.
    int syncs = 0;

protected:
    int SyncFile(int fd) override
    {
        ++syncs;
        return TFileStore::SyncFile(fd);
    }
};

TEST_F(SavedGame, KeptStoreWritesThroughItsKeeperWithoutFlushingAndARefusalKeepsTheOldSave)
{
    TRecordingKeeper keeper;
    TCountingStore store(dir.path.string());
    store.keeper = &keeper;
    // With a keeper set, the save is written to the directory and handed to the keeper with the
    // same bytes, without a sync.
    ASSERT_TRUE(SaveGame(game.world, game.frontend, store));
    const std::vector<std::uint8_t> first = dir.Read("savegame.dat");
    EXPECT_TRUE(keeper.kept["savegame.dat"] == first);
    EXPECT_EQ(store.syncs, 0);

    keeper.refuse = true;
    game.world.pc.SetName("Second Life");
    frontend.errors.clear();
    // When the keeper refuses, its message becomes the save's error and both copies keep the first
    // save.
    EXPECT_FALSE(SaveGame(game.world, game.frontend, store));
    ASSERT_EQ(frontend.errors.size(), 1u);
    EXPECT_EQ(frontend.errors[0], "savegame.dat: the storage is full");
    EXPECT_TRUE(dir.Read("savegame.dat") == first);
    EXPECT_TRUE(keeper.kept["savegame.dat"] == first);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"savegame.dat"});

    // Remove deletes the kept copy as well as the file on disk.
    store.Remove("savegame.dat");
    EXPECT_EQ(keeper.kept.count("savegame.dat"), 0u);
    EXPECT_TRUE(dir.Names().empty());

    // Every blow the character survives deletes the save again: a save written after a
    // deletion is deleted by the next one, kept and on the disk.
    keeper.refuse = false;
    // Removing when nothing is stored must not fail, since every blow survived removes the save
    // again.
    store.Remove("savegame.dat");
    ASSERT_TRUE(SaveGame(game.world, game.frontend, store));
    ASSERT_EQ(keeper.kept.count("savegame.dat"), 1u);
    store.Remove("savegame.dat");
    EXPECT_EQ(keeper.kept.count("savegame.dat"), 0u);
    EXPECT_TRUE(dir.Names().empty());
}
