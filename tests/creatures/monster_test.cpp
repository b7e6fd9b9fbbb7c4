// Monster records: stored layout, the damage roll, the array operations of a level and the
// description texts.
#include <gtest/gtest.h>

#include <vector>

#include "world/level_monsters.h"
#include "base/byte_io.h"
#include "creatures/monster.h"
#include "scripted_random.h"
#include "world/dungeon.h"

namespace {

// Builds a live male monster whose glyph and colour come from its kind; level defaults to 0.
TMonster Living(std::uint8_t kind, std::int32_t level = 0)
{
    TMonster m;
    m.alive = 1;
    m.kind = kind;
    m.level = level;
    m.glyph = static_cast<std::uint8_t>(MonsterKindGlyph(kind));
    m.colour = MonsterKindColour(kind);
    m.sex = MonsterMale;
    return m;
}

TMonster Dead(std::uint8_t kind)
{
    TMonster m = Living(kind);
    m.alive = 0;
    return m;
}

// Reads four bytes little-endian. The top byte is widened to unsigned before the shift, so a value
// of 0x80 or more does not shift into an int's sign bit.
std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

// In the stored layout, bytes 0 to 7 hold the alive flag, attitude, movement mode, the int32 level
// and the kind. The item record starts at 8, its present flag at 9 and its type at 33. Byte 52
// holds the named flag and 53 the name length, followed by 20 name bytes.
TEST(MonsterStored, FieldsSitAtTheirOffsets)
{
    TMonster m = Living(mkDarkElf, -2);
    m.attitude = atAfraid;
    m.movementMode = mmFlee;
    m.item = MakeItem("", isPotion, moNone, ptVigor, 0, 0, 0, 0, 2, 0);
    m.named = 1;
    m.name = "Vex";
    m.actionCounter = -10;
    m.actionDelay = 950;
    m.armourClass = 6;
    m.damageDice = 3;
    m.damageSides = 12;
    m.damageBonus = 0x01020304;
    m.hitPoints = 44;
    m.rolledDamage = 70;
    m.sex = MonsterFemale;
    m.column = 78;
    m.row = 22;

    std::vector<std::uint8_t> b;
    TByteWriter out(b);
    WriteMonster(out, m);
    ASSERT_EQ(b.size(), MonsterRecordSize);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], atAfraid);
    EXPECT_EQ(b[2], mmFlee);
    EXPECT_EQ(I32At(b, 3), -2);
    EXPECT_EQ(b[7], mkDarkElf);
    EXPECT_EQ(b[9], 1) << "the carried item's present flag";
    EXPECT_EQ(b[8 + 25], isPotion);
    EXPECT_EQ(b[52], 1);
    EXPECT_EQ(b[53], 3);
    EXPECT_EQ(std::string(b.begin() + 54, b.begin() + 57), "Vex");
    for (int i = 57; i < 74; ++i)
        EXPECT_EQ(b[i], 0) << "name tail at " << i;
    // From byte 74 the int32 fields follow one another with no padding. Action counter, delay,
    // armour class, dice and sides reach 93, so the damage bonus spans 94 to 97.
    EXPECT_EQ(I32At(b, 74), -10);
    EXPECT_EQ(I32At(b, 78), 950);
    EXPECT_EQ(I32At(b, 82), 6);
    EXPECT_EQ(I32At(b, 86), 3);
    EXPECT_EQ(I32At(b, 90), 12);
    EXPECT_EQ(b[94], 0x04) << "little-endian, off the four-byte grid";
    EXPECT_EQ(b[97], 0x01);
    EXPECT_EQ(I32At(b, 98), 44);
    EXPECT_EQ(I32At(b, 102), 70);
    // After the hit points and rolled damage come single bytes for sex, glyph and colour, two zero
    // bytes, then column and row. Row is the last byte, at 112.
    EXPECT_EQ(b[106], MonsterFemale);
    EXPECT_EQ(b[107], 'h');
    EXPECT_EQ(b[108], 5);
    EXPECT_EQ(b[109], 0);
    EXPECT_EQ(b[110], 0);
    EXPECT_EQ(b[111], 78);
    EXPECT_EQ(b[112], 22);

    TByteReader in(b);
    TMonster back = ReadMonster(in);
    EXPECT_FALSE(in.Failed());
    // Reading the bytes back must restore every field, the name included, so write and read agree
    // field for field.
    EXPECT_EQ(back, m);
}

TEST(MonsterStored, OverlongNameIsCutAndAShortRecordFails)
{
    TMonster m = Living(mkOgre);
    m.named = 1;
    m.name = "Grumbleguts the Enormous";
    std::vector<std::uint8_t> b;
    TByteWriter out(b);
    WriteMonster(out, m);
    ASSERT_EQ(b.size(), MonsterRecordSize);
    // A 24-character name is cut on writing: the length byte says 20 and the read gives the first
    // 20 characters.
    EXPECT_EQ(b[53], 20);
    TByteReader in(b);
    EXPECT_EQ(ReadMonster(in).name, "Grumbleguts the Enor");

    // Dropping the final byte leaves the row field unreadable, which must mark the reader as
    // failed.
    b.resize(112);
    TByteReader shortIn(b);
    ReadMonster(shortIn);
    EXPECT_TRUE(shortIn.Failed());
}

// The roll's draws come in a fixed order: sides, the two bonus parts, then one die. Only one die
// is drawn whatever the dice count, and that face is multiplied by the dice. So a die draw of 0
// gives dice * 1 plus the bonus.
TEST(MonsterDamage, DiceByKindAndDrawsInOrder)
{
    struct Case {
        std::uint8_t kind;
        int dice;
    } cases[] = {{mkGoblin, 1},     {mkBerserker, 1}, {mkOgre, 2},       {mkDwarfRenegade, 2},
                 {mkTrollChief, 3}, {mkDarkElf, 3},   {mkGreatWizard, 3}};
    for (const Case& c : cases) {
        TMonster m = Living(c.kind, 1);
        // sides Random(kind) (none for a goblin), bonus Random(4), Random(2), the die.
        TScriptedRandom random;
        // A goblin has kind 0, takes no sides draw and keeps 4 sides. Any other kind draws
        // Random(kind), and kind - 1 gives kind + 3 sides.
        if (c.kind > 0)
            random.values.push_back(c.kind - 1);
        random.values.insert(random.values.end(), {3, 1, 0});
        // Bonus draws of 3 and 1 at level 1 give 4 + 3 + 1 = 8, stored in both damageBonus and
        // rolledDamage's sum.
        std::int32_t sides = c.kind > 0 ? c.kind + 3 : 4;
        EXPECT_EQ(RollMonsterDamage(m, random), c.dice * 1 + 8) << int(c.kind);
        EXPECT_TRUE(random.values.empty());
        EXPECT_EQ(m.damageDice, c.dice);
        EXPECT_EQ(m.damageSides, sides);
        EXPECT_EQ(m.damageBonus, 8);
        EXPECT_EQ(m.rolledDamage, c.dice + 8);
    }
}

TEST(MonsterDamage, ExactRollOfAnOgre)
{
    TMonster m = Living(mkOgre, 2);
    m.damageDice = 9;
    m.damageSides = 9;
    m.damageBonus = 99; // a creator's values are replaced
    // sides Random(5) = 3 -> 7; bonus Random(6) = 5, Random(3) = 2 -> 11; die Random(7) = 6.
    TScriptedRandom random{3, 5, 2, 6};
    // The die draw of 6 is face 7, times 2 dice, plus the bonus 4 + 5 + 2 = 11, gives 25.
    EXPECT_EQ(RollMonsterDamage(m, random), 7 * 2 + 11);
    EXPECT_EQ(m.damageSides, 7);
    EXPECT_EQ(m.damageBonus, 11);
}

// The bonus is 4 plus two draws whose ranges grow with level. At level 0 it spans 4 to 5, and at
// level 3 it spans 4 to 14.
TEST(MonsterDamage, BonusRangeByLevel)
{
    TSeededRandom random(99);
    for (int level : {0, 3}) {
        int low = 1000, high = -1;
        for (int i = 0; i < 2000; ++i) {
            TMonster m = Living(mkGoblin, level);
            RollMonsterDamage(m, random);
            EXPECT_EQ(m.damageSides, 4);
            low = std::min(low, m.damageBonus);
            high = std::max(high, m.damageBonus);
        }
        EXPECT_EQ(low, 4) << level;
        EXPECT_EQ(high, level == 0 ? 5 : 14) << level;
    }
}

TEST(MonsterTexts, NamesAttitudesAndSex)
{
    TMonster ogre = Living(mkOgre, 7);
    ogre.attitude = atHostile;
    TMonster healer = Living(mkHalfElvenHealer, 3);
    healer.named = 1;
    healer.name = "Elanor";
    healer.sex = MonsterFemale;
    healer.attitude = atFriendly;
    healer.actionDelay = 1000;
    TMonster kobold = Living(mkKobold);
    kobold.sex = MonsterFemale;
    kobold.attitude = atNeutral;
    kobold.actionDelay = 499;

    EXPECT_EQ(MonsterNameText(ogre), "ogre");
    // A female gets a prefix; a named monster reads as the name followed by "the" and its kind.
    EXPECT_EQ(MonsterNameText(healer), "female Elanor, the half-elven healer");
    EXPECT_EQ(MonsterNameText(kobold), "female kobold");

    EXPECT_EQ(MonsterLookText(ogre), "A ogre (hostile)");
    EXPECT_EQ(MonsterLookText(healer), "Elanor, the half-elven healer (friendly)");
    EXPECT_EQ(MonsterLookText(kobold), "A kobold (neutral)");

    EXPECT_EQ(MonsterSpeedText(healer), "Elanor, half-elven healer (Spd=average) (friendly)");
    EXPECT_EQ(MonsterSpeedText(kobold), "kobold (Spd=ultra fast) (neutral)");

    ogre.hitPoints = 31;
    ogre.armourClass = -2;
    ogre.damageBonus = 9;
    ogre.damageDice = 2;
    ogre.damageSides = 6;
    ogre.actionDelay = 1300;
    // The stats text lists level, hit points, armour class, bonus plus dice, and the raw action
    // delay.
    EXPECT_EQ(MonsterStatsText(ogre), "ogre (Lev=7, HP=31, AC=-2, Hit=9+2d6, Spd=1300), (hostile)");
    EXPECT_EQ(MonsterStatsText(healer),
              "female Elanor, the half-elven healer (Lev=3, HP=0, AC=0, Hit=0+0d0, Spd=1000), "
              "(friendly)");

    // A dead monster gives an empty string from every text function.
    ogre.alive = 0;
    EXPECT_EQ(MonsterNameText(ogre), "");
    EXPECT_EQ(MonsterLookText(ogre), "");
    EXPECT_EQ(MonsterSpeedText(ogre), "");
    EXPECT_EQ(MonsterStatsText(ogre), "");
}

// Each band starts at its lower bound: 500, 800, 1000, 1200 and 1600. A negative delay has no
// word.
TEST(MonsterTexts, SpeedWordsAtTheirBorders)
{
    struct Case {
        std::int32_t delay;
        const char* word;
    } cases[] = {{-1, ""},
                 {0, "ultra fast"},
                 {499, "ultra fast"},
                 {500, "very fast"},
                 {799, "very fast"},
                 {800, "fast"},
                 {999, "fast"},
                 {1000, "average"},
                 {1199, "average"},
                 {1200, "slow"},
                 {1599, "slow"},
                 {1600, "very slow"},
                 {100000, "very slow"}};
    for (const Case& c : cases)
        EXPECT_STREQ(SpeedWord(c.delay), c.word) << c.delay;
}

// A level whose monsters are told apart by their hit points.
TLevel LevelOf(std::initializer_list<std::pair<bool, int>> slots)
{
    TLevel level;
    for (auto [alive, id] : slots) {
        TMonster m = alive ? Living(mkGoblin) : Dead(mkGoblin);
        m.hitPoints = id;
        level.Monsters.push_back(m);
    }
    return level;
}

std::vector<int> Ids(const TLevel& level)
{
    std::vector<int> ids;
    for (const TMonster& m : level.Monsters)
        ids.push_back(m.alive ? m.hitPoints : -m.hitPoints);
    return ids;
}

// Compacting removes a free slot and shifts the living forward in their order, whether the gap is
// first, in the middle or last.
TEST(MonsterArray, CompactKeepsTheOrderOfTheLiving)
{
    TLevel level = LevelOf({{true, 1}, {false, 2}, {true, 3}, {true, 4}});
    CompactMonsters(level);
    EXPECT_EQ(Ids(level), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(level.MonsterCount(), 3);

    level = LevelOf({{false, 1}, {true, 2}});
    CompactMonsters(level);
    EXPECT_EQ(Ids(level), (std::vector<int>{2}));

    level = LevelOf({{true, 1}, {true, 2}, {false, 3}});
    CompactMonsters(level);
    EXPECT_EQ(Ids(level), (std::vector<int>{1, 2}));
}

// After the first compaction slots shift, so the second kill must be found by its new slot, 2, not
// its old one, 3.
TEST(MonsterArray, TwoKillsInOneTurnCompactTwice)
{
    TLevel level = LevelOf({{true, 1}, {true, 2}, {true, 3}, {true, 4}, {true, 5}});
    level.Monsters[1].alive = 0;
    CompactMonsters(level);
    level.Monsters[2].alive = 0; // monster 4 now sits in slot 2
    CompactMonsters(level);
    EXPECT_EQ(Ids(level), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(level.MonsterCount(), 3);
}

// One call drops only one free slot. With two gaps the living close up to slots 0 to 2, and the
// second dead monster is left at the end.
TEST(MonsterArray, SeveralFreeSlotsShrinkByOneAndNoFreeSlotChangesNothing)
{
    TLevel level = LevelOf({{true, 1}, {false, 2}, {true, 3}, {false, 4}, {true, 5}});
    CompactMonsters(level);
    // The living close up; one slot is dropped, the other free slot stays at the end.
    ASSERT_EQ(level.MonsterCount(), 4);
    EXPECT_EQ(Ids(level)[0], 1);
    EXPECT_EQ(Ids(level)[1], 3);
    EXPECT_EQ(Ids(level)[2], 5);
    EXPECT_EQ(level.Monsters[3].alive, 0);

    level = LevelOf({{true, 1}, {true, 2}});
    CompactMonsters(level);
    EXPECT_EQ(Ids(level), (std::vector<int>{1, 2}));

    TLevel empty;
    CompactMonsters(empty);
    EXPECT_EQ(empty.MonsterCount(), 0);
}

// A live shopkeeper or half-elven healer counts when within 10 columns and 5 rows, borders
// included; the farmer on the keeper's cell never counts. When both are in range, as at (50, 15),
// the lower slot wins.
TEST(MonsterArray, FindShopkeeperWithinTenColumnsAndFiveRows)
{
    struct Case {
        int column, row;
        int slot;
    } cases[] = {
        {40, 10, 1}, {50, 15, 1}, {30, 5, 1}, {51, 10, 3}, {40, 16, -1}, {29, 10, -1}, {60, 20, 3},
    };
    TLevel level;
    TMonster keeper = Living(mkShopkeeper);
    keeper.column = 40;
    keeper.row = 10;
    TMonster deadKeeper = keeper;
    deadKeeper.alive = 0;
    TMonster healer = Living(mkHalfElvenHealer);
    healer.column = 55;
    healer.row = 15;
    TMonster farmer = Living(mkFarmer);
    farmer.column = 40;
    farmer.row = 10;
    level.Monsters = {deadKeeper, keeper, farmer, healer};
    for (const Case& c : cases)
        EXPECT_EQ(FindShopkeeper(level, c.column, c.row), c.slot) << c.column << "," << c.row;
}

// Every accessor returns NoAttitude or an empty string for a free slot or an index outside the
// array, negative ones included.
TEST(MonsterArray, SlotAccessorsGuardFreeAndMissingSlots)
{
    TLevel level = LevelOf({{true, 1}, {false, 2}, {true, 3}});
    level.Monsters[0].attitude = atFriendly;
    level.Monsters[0].named = 1;
    level.Monsters[0].name = "Tom";
    EXPECT_EQ(LiveMonsterCount(level), 2);
    EXPECT_EQ(MonsterAttitude(level, 0), atFriendly);
    EXPECT_EQ(MonsterAttitude(level, 1), NoAttitude);
    EXPECT_EQ(MonsterAttitude(level, 3), NoAttitude);
    EXPECT_EQ(MonsterAttitude(level, -1), NoAttitude);
    EXPECT_EQ(MonsterName(level, 0), "Tom");
    EXPECT_EQ(MonsterName(level, 2), "");
    EXPECT_EQ(MonsterLookText(level, 0), "Tom, the goblin (friendly)");
    EXPECT_EQ(MonsterLookText(level, 1), "");
    EXPECT_EQ(MonsterStatsText(level, 3), "");
    EXPECT_EQ(MonsterNameText(level, -5), "");

    SetMonsterAttitude(level, 2, atAfraid, mmFlee);
    EXPECT_EQ(level.Monsters[2].attitude, atAfraid);
    EXPECT_EQ(level.Monsters[2].movementMode, mmFlee);

    TItem potion = MakeItem("", isPotion, moNone, ptHealing, 0, 0, 0, 0, 1, 0);
    // Giving an item to a free slot leaves it without one; only a live slot takes the item.
    GiveMonsterItem(level, 1, potion);
    EXPECT_EQ(level.Monsters[1].item.present, 0) << "a free slot takes no item";
    GiveMonsterItem(level, 2, potion);
    EXPECT_EQ(level.Monsters[2].item, potion);
}

} // namespace
