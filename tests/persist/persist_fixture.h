// Shared pieces of the saved-game and high-score tests: a fresh directory per test, a game
// state with something in every stored field, and field-by-field comparisons.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "world/level_piles.h"
#include "game/game.h"
#include "items/item.h"

// A directory of its own, removed afterwards.
class TTempDir {
public:
    // The process id and a per-process counter give each TTempDir its own name, so objects in one
    // run and tests in parallel runs do not share a directory; anything left under the same name
    // from an earlier run is removed first.
    TTempDir()
    {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("vestmoor-persist-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // Owner permissions are added back first so remove_all can enter directories a test made
    // unreadable; both calls take an error_code, so a failure is ignored rather than thrown from a
    // destructor.
    ~TTempDir()
    {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path File(const std::string& name) const { return path / name; }
    // A missing file gives an empty vector: the stream fails to open and the input iterator starts
    // at its end.
    std::vector<std::uint8_t> Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // trunc replaces any earlier content, so a damaged image can be written over a good file of
    // the same name.
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Names of the files in the directory.
    std::vector<std::string> Names() const
    {
        // A directory listing comes in no fixed order, so callers compare it only when it holds no
        // name or a single one.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path path;
};

// Weapon, Armour and Counted wrap MakeItem, filling only the fields their kind uses and zeroing
// the rest; Armour and Counted always leave the name empty.
inline TItem Weapon(const char* name, TMadeof material, int type, int mod1, int mod2, int dice1,
                    int dice2)
{
    return MakeItem(name, isWeapon, material, static_cast<std::uint8_t>(type), mod1, mod2, dice1,
                    dice2, 0, 0);
}
inline TItem Armour(TMadeof material, int type, int ac)
{
    return MakeItem("", isArmor, material, static_cast<std::uint8_t>(type), 0, 0, 0, 0, 0, ac);
}
// The count passes through a uint8_t, so it runs from 0 to 255, and counted items are always of
// iron.
inline TItem Counted(TItmSort sort, int type, int count)
{
    return MakeItem("", sort, moIron, static_cast<std::uint8_t>(type), 0, 0, 0, 0,
                    static_cast<std::uint8_t>(count), 0);
}

// Every stored field gets a value away from its default, negatives included, so a field dropped on
// save or load shows up in a round trip; `named` is 1 exactly when a name is given, and column and
// row are narrowed to a byte.
inline TMonster Creature(std::uint8_t kind, int x, int y, const char* name = "")
{
    TMonster m;
    m.alive = 1;
    m.attitude = atNeutral;
    m.movementMode = mmWander;
    m.level = 7;
    m.kind = kind;
    m.named = name[0] ? 1 : 0;
    m.name = name;
    m.actionCounter = -30;
    m.actionDelay = 1200;
    m.armourClass = 4;
    m.damageDice = 2;
    m.damageSides = 6;
    m.damageBonus = -1;
    m.hitPoints = 77;
    m.rolledDamage = 9;
    m.sex = MonsterMale;
    m.glyph = static_cast<std::uint8_t>(MonsterKindGlyph(kind));
    m.colour = MonsterKindColour(kind);
    m.column = static_cast<std::uint8_t>(x);
    m.row = static_cast<std::uint8_t>(y);
    return m;
}

// Draws a walled room of floor on rows 2..22 with a door and the two stairs, the way the fixed
// levels look; `seed` varies the colours and what the character has seen.
inline void DrawLevel(TLevel& level, int seed)
{
    // Only rows MapTopRow to MapBottomRow are drawn; rows outside them stay as the level holds
    // them.
    for (int x = 0; x < MapColumns; ++x) {
        for (int y = MapTopRow; y <= MapBottomRow; ++y) {
            bool edge = x == 0 || x == MapColumns - 1 || y == MapTopRow || y == MapBottomRow;
            TTile& tile = level.Tile(x, y);
            tile.Glyph = edge ? GlyphWall : GlyphFloor;
            // Walls take colour 8, and floor cycles from 6 to 9 with x + y + seed: for seed 5 at
            // (3, 4) that is 6 + 12 % 4 = 6.
            tile.Colour = static_cast<std::uint8_t>(edge ? 8 : 6 + (x + y + seed) % 4);
            // A cell is known when (x * y + seed) % 3 is 0: at (3, 4) with seed 5 that is 17 % 3 =
            // 2, so it stays unknown.
            tile.Known = static_cast<std::uint8_t>((x * y + seed) % 3 == 0);
        }
    }
    // The door takes the place of a wall cell on the top row; the stair glyphs then overwrite
    // floor cells.
    level.Tile(40, MapTopRow).Glyph = GlyphClosedDoor;
    level.Tile(40, MapTopRow).Colour = 2;
    // The stairs move with the seed, up at column 10 + seed and down at 70 - seed, so seed 24, the
    // largest used, puts them at 34 and 46, inside the walls.
    level.Tile(10 + seed, 5).Glyph = GlyphUpStair;
    level.Tile(70 - seed, 20).Glyph = GlyphDownStair;
    level.UpStairX = static_cast<std::uint8_t>(10 + seed);
    level.UpStairY = 5;
    level.DownStairX = static_cast<std::uint8_t>(70 - seed);
    level.DownStairY = 20;
    // Built is set so the drawn level counts as made, unlike the untouched levels around it.
    level.Built = 1;
}

// A game in play with every stored field set: a character with kit, quests under way, the
// cheater flag, fixed-level-like maps with inhabitants and goods, a generated level, and
// unbuilt levels that still hold the stair cells of an earlier game.
inline void BuildRichGame(TGame& game)
{
    TPC& pc = game.world.pc;
    pc.SetName("Morwen Ashgrove");
    pc.race = rcTroll;
    pc.pcClass = clMindcrafter;
    pc.sex = sxFemale;
    // 3 * i - 7 gives -7, -4, -1, 2 and upward, so both negative and positive qualities are
    // stored.
    for (int i = 0; i < QualityCount; ++i)
        pc.qualities[static_cast<std::size_t>(i)] = 3 * i - 7;
    pc.column = 41;
    pc.row = 13;
    pc.lastMeleeDamage = 17;
    pc.colour = 14;
    pc.energy = -250;
    pc.baseActionDelay = 900;
    pc.experienceLevel = 6;
    pc.experience = 123456;
    pc.gold = 98765;
    // 0.1 and 1/3 have no exact binary form and 1e-300 lies near the bottom of the double range,
    // so only a bit-exact save and load keeps them equal.
    pc.hpRegenRate = 0.1;
    pc.mpRegenRate = 1.0 / 3.0;
    pc.hpAccumulator = -2.75;
    pc.mpAccumulator = 1e-300;
    pc.glyph = '@';
    // Slots 0, 1, 2, 5, 6, 7 and 19 are filled; the gaps check empty slots between items and slot
    // 19 the far end of the backpack.
    pc.backpack[0] = Weapon("Dawnbreaker Of Vest", moMithril, 2, 3, 2, 1, 8);
    pc.backpack[0].equipped = 1;
    pc.backpack[1] = Armour(moAdamantium, atHelmet, 4);
    pc.backpack[1].equipped = 1;
    pc.backpack[2] = Counted(isPotion, ptExtraHealing, 3);
    pc.backpack[5] = Counted(isWand, 1, 12);
    pc.backpack[6] = Counted(isSpecial, 0, 1);
    pc.backpack[7] = Armour(moIron, atPlate, 6);
    pc.backpack[7].equipped = 1;
    pc.backpack[7].unpaid = 1;
    pc.backpack[19] = Weapon("", moEthernium, 0, -2, 5, 3, 4);
    pc.equipment = {2, 1, 8, 0};
    pc.ArmourClass();  // as the status rows work it out from the kit

    game.world.quests[0].status = qsRunning;
    game.world.quests[1].status = qsCompleted;
    game.world.quests[4].status = qsDoneUnasked;
    game.world.quests[9].status = 7;  // a status byte is kept whatever it holds

    game.world.dungeon.BuildMark = 9;
    game.world.dungeon.CurrentLevel = 3;
    game.world.cheater = 1;

    // The seven fixed levels are drawn; 12 is drawn but marked not fixed, and only 0 and 24 forbid
    // spawning.
    for (int index : {0, 3, 7, 12, 17, 21, 24}) {
        TLevel& level = game.world.dungeon.Levels[static_cast<std::size_t>(index)];
        DrawLevel(level, index);
        level.FixedMap = index != 12 ? 1 : 0;
        level.NoSpawn = index == 0 || index == 24 ? 1 : 0;
    }
    // The village's up-stair cell is zeroed after DrawLevel set it, while the stair glyph it drew
    // at (10, 5) stays on the map.
    game.world.dungeon.Levels[0].UpStairX = game.world.dungeon.Levels[0].UpStairY = 0;  // the village has none

    TLevel& village = game.world.dungeon.Levels[0];
    TMonster elder = Creature(mkVillageElder, 30, 10, "Hollin");
    elder.attitude = atFriendly;
    village.Monsters.push_back(elder);
    TMonster keeper = Creature(mkShopkeeper, 50, 8);
    keeper.item = Counted(isPotion, ptHealing, 2);
    village.Monsters.push_back(keeper);
    TMonster goblin = Creature(mkGoblin, 50, 8);  // creation may put two on one cell
    goblin.attitude = atHostile;
    goblin.item = Weapon("", moIron, 1, 1, 0, 1, 6);
    village.Monsters.push_back(goblin);
    // The village has no pile before this call, so the pile made here is Piles[0], the one marked
    // unpaid next.
    AddItemAt(village, 51, 9, Weapon("", moIron, 0, 0, 0, 1, 4));
    village.Piles[0].slots[0].unpaid = 1;
    // PileSlotCount items go to (52, 9), with types cycling 0 to 8 and counts from 1 upward;
    // together with the piles before and after, the village ends with three piles, as the
    // saved-game test expects.
    for (int i = 0; i < PileSlotCount; ++i)
        AddItemAt(village, 52, 9, Counted(isPotion, i % 9, i + 1));
    TItemPile second;  // several piles may lie on one cell
    second.alive = 1;
    second.column = 52;
    second.row = 9;
    second.slots[3] = Armour(moMithril, atBoots, 2);
    village.Piles.push_back(second);

    TLevel& ruins = game.world.dungeon.Levels[3];
    // The warlord's name has 20 characters, the most a stored name field holds.
    ruins.Monsters.push_back(Creature(mkChaosWarlord, 12, 12, "Abcdefghijklmnopqrst"));
    ruins.Monsters.push_back(Creature(mkSkeleton, 13, 12));
    AddItemAt(ruins, 20, 15, Weapon("Frostreaver", moEthernium, 3, 7, 4, 2, 10));

    TLevel& spiral = game.world.dungeon.Levels[21];
    spiral.Monsters.push_back(Creature(mkGreatWizard, 40, 12, "Torumak"));
    // A count of 255 is the largest a byte holds.
    AddItemAt(spiral, 39, 12, Counted(isSpecial, 0, 255));

    TLevel& generated = game.world.dungeon.Levels[5];  // a random level the character has visited
    DrawLevel(generated, 5);
    generated.Diggable = 1;
    generated.Monsters.push_back(Creature(mkOgre, 33, 7));
    AddItemAt(generated, 34, 7, Counted(isWand, 2, 5));

    // Index 99 is the last level, so its monster and pile end the saved file.
    TLevel& deepest = game.world.dungeon.Levels[99];
    DrawLevel(deepest, 9);
    deepest.Monsters.push_back(Creature(mkDarkElf, 60, 18));
    AddItemAt(deepest, 61, 18, Armour(moIron, atPlate, 9));

    // Unbuilt levels keep the stair cells of the previous game until a builder writes them.
    game.world.dungeon.Levels[42].UpStairX = 17;
    game.world.dungeon.Levels[42].UpStairY = 4;
    game.world.dungeon.Levels[42].DownStairX = 66;
    game.world.dungeon.Levels[42].DownStairY = 21;
}

// MonsterTotal and PileTotal sum over every level, giving the record counts that fix the saved
// file's size.
inline std::size_t MonsterTotal(const TGame& game)
{
    std::size_t n = 0;
    for (const TLevel& level : game.world.dungeon.Levels)
        n += level.Monsters.size();
    return n;
}
inline std::size_t PileTotal(const TGame& game)
{
    std::size_t n = 0;
    for (const TLevel& level : game.world.dungeon.Levels)
        n += level.Piles.size();
    return n;
}

// Compares every field the saved header holds for the character, armourClass included, which
// BuildRichGame works out through ArmourClass().
inline void ExpectSamePC(const TPC& a, const TPC& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.race, b.race);
    EXPECT_EQ(a.pcClass, b.pcClass);
    EXPECT_EQ(a.sex, b.sex);
    EXPECT_EQ(a.qualities, b.qualities);
    EXPECT_EQ(a.column, b.column);
    EXPECT_EQ(a.row, b.row);
    EXPECT_EQ(a.lastMeleeDamage, b.lastMeleeDamage);
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.energy, b.energy);
    EXPECT_EQ(a.baseActionDelay, b.baseActionDelay);
    EXPECT_EQ(a.armourClass, b.armourClass);
    EXPECT_EQ(a.experienceLevel, b.experienceLevel);
    EXPECT_EQ(a.experience, b.experience);
    EXPECT_EQ(a.gold, b.gold);
    // The rates and accumulators come back bit for bit.
    EXPECT_EQ(std::memcmp(&a.hpRegenRate, &b.hpRegenRate, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&a.mpRegenRate, &b.mpRegenRate, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&a.hpAccumulator, &b.hpAccumulator, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&a.mpAccumulator, &b.mpAccumulator, sizeof(double)), 0);
    EXPECT_EQ(a.glyph, b.glyph);
    EXPECT_EQ(a.backpack, b.backpack);
    EXPECT_EQ(a.equipment, b.equipment);
}

// SCOPED_TRACE adds the level's index to every failure reported inside.
inline void ExpectSameLevel(const TLevel& a, const TLevel& b, int index)
{
    SCOPED_TRACE("level " + std::to_string(index));
    EXPECT_TRUE(a.Tiles == b.Tiles);
    EXPECT_EQ(a.Monsters, b.Monsters);
    EXPECT_EQ(a.Piles, b.Piles);
    EXPECT_EQ(a.NoSpawn, b.NoSpawn);
    EXPECT_EQ(a.Built, b.Built);
    EXPECT_EQ(a.FixedMap, b.FixedMap);
    EXPECT_EQ(a.Diggable, b.Diggable);
    EXPECT_EQ(a.UpStairX, b.UpStairX);
    EXPECT_EQ(a.UpStairY, b.UpStairY);
    EXPECT_EQ(a.DownStairX, b.DownStairX);
    EXPECT_EQ(a.DownStairY, b.DownStairY);
}

// Everything a saved game holds, compared field by field.
inline void ExpectSameStoredGame(const TGame& ga, const TGame& gb)
{
    // Only the stored parts of the world are compared: quest statuses but not titles, and no mode,
    // menu or message.
    const TWorld& a = ga.world;
    const TWorld& b = gb.world;
    ExpectSamePC(a.pc, b.pc);
    for (int i = 0; i < QuestCount; ++i) {
        EXPECT_EQ(a.quests[static_cast<std::size_t>(i)].status,
                  b.quests[static_cast<std::size_t>(i)].status) << "quest " << i;
    }
    EXPECT_EQ(a.dungeon.BuildMark, b.dungeon.BuildMark);
    EXPECT_EQ(a.dungeon.CurrentLevel, b.dungeon.CurrentLevel);
    EXPECT_EQ(a.cheater, b.cheater);
    // Every level is compared, built or not, so the stair cells kept by unbuilt levels count too.
    for (int i = 0; i < LevelCount; ++i)
        ExpectSameLevel(a.dungeon.Levels[static_cast<std::size_t>(i)],
                        b.dungeon.Levels[static_cast<std::size_t>(i)], i);
}
