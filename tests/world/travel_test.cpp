// Stairs, the editor's jump, digging and the description of the character's cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "fake_play.h"
#include "items/item.h"
#include "world/level_piles.h"
#include "play/travel.h"

namespace {

// A small generated-looking level: floor in a box, walls around it, diggable.
void DigBox(TLevel& level)
{
    for (int x = 5; x <= 30; ++x)
        for (int y = 5; y <= 15; ++y)
            level.Tile(x, y) = {(x == 5 || x == 30 || y == 5 || y == 15) ? GlyphWall : GlyphFloor, 8, 1};
    level.Built = 1;
    level.Diggable = 1;
}

TItem Potion()
{
    TItem item;
    item.present = 1;
    item.sort = isPotion;
    return item;
}

struct Travel : testing::Test {
    TFakePlay f;
    TDungeon& dungeon = f.world.dungeon;
    TPC& pc = f.world.pc;

    void SetUp() override
    {
        dungeon.CurrentLevel = 5;
        TLevel& level = dungeon.Current();
        DigBox(level);
        level.DownStairX = 10;
        level.DownStairY = 10;
        level.Tile(10, 10).Glyph = GlyphDownStair;
        level.UpStairX = 20;
        level.UpStairY = 12;
        level.Tile(20, 12).Glyph = GlyphUpStair;
        pc.SetPosition(10, 10);
        pc.qualities[qlStrength] = 50;
    }
};

TEST_F(Travel, DownOntoAnUnbuiltLevelGeneratesItThenBackUpToTheSameCell)
{
    const TLevel before = dungeon.Levels[5];
    ASSERT_EQ(dungeon.Levels[6].Built, 0);
    TakeStairs(f.play, sdDown);
    EXPECT_EQ(dungeon.CurrentLevel, 6);
    const TLevel& arrival = dungeon.Levels[6];
    EXPECT_EQ(arrival.Built, 1);
    EXPECT_EQ(arrival.Diggable, 1);
    EXPECT_NE(arrival.UpStairX, 0);
    EXPECT_EQ(pc.column, arrival.UpStairX);
    EXPECT_EQ(pc.row, arrival.UpStairY);
    EXPECT_EQ(arrival.Tile(pc.column, pc.row).Glyph, GlyphUpStair);
    EXPECT_EQ(f.sinks.messages, (std::vector<std::string>{"You go down the stairs."}));
    EXPECT_EQ(f.sinks.songs, (std::vector<std::string>{"level"}));

    const TLevel generated = dungeon.Levels[6];
    TakeStairs(f.play, sdUp);
    EXPECT_EQ(dungeon.CurrentLevel, 5);
    EXPECT_EQ(pc.column, 10);
    EXPECT_EQ(pc.row, 10);
    EXPECT_EQ(f.sinks.messages.back(), "You go up the stairs.");
    EXPECT_TRUE(dungeon.Levels[5].Tiles == before.Tiles);

    // Down again: the level is entered as it was left, not generated anew.
    TakeStairs(f.play, sdDown);
    EXPECT_TRUE(dungeon.Levels[6].Tiles == generated.Tiles);
}

TEST_F(Travel, ACreatureOnTheArrivalCellStepsAside)
{
    // Level 6 as a level that was visited before: a goblin now stands on its up stair.
    TLevel& below = dungeon.Levels[6];
    DigBox(below);
    below.UpStairX = 12;
    below.UpStairY = 8;
    TMonster goblin;
    goblin.alive = 1;
    goblin.column = 12;
    goblin.row = 8;
    below.Monsters.push_back(goblin);
    below.Tile(13, 8).Glyph = GlyphWall;  // not every neighbour is free

    TakeStairs(f.play, sdDown);
    ASSERT_EQ(dungeon.CurrentLevel, 6);
    EXPECT_EQ(pc.column, 12);
    EXPECT_EQ(pc.row, 8);
    const TMonster& moved = below.Monsters[0];
    EXPECT_EQ(moved.alive, 1);
    EXPECT_LE(std::abs(moved.column - 12), 1);
    EXPECT_LE(std::abs(moved.row - 8), 1);
    EXPECT_FALSE(moved.column == 12 && moved.row == 8);
    EXPECT_EQ(below.Tile(moved.column, moved.row).Glyph, GlyphFloor);
}

// Creatures on the arrival cell step aside over open ground: never onto rock, never to a cell
// behind a wall, and every one of them. Level 6 is a corridor (41..43, 10) running east from the
// up stair at (40, 10), with one floor cell (38, 10) behind a wall to the west.
struct TStepAsideCase {
    const char* name;
    char around;                           // what fills the rest of the level
    int onStair;                           // creatures on the arrival cell
    bool blocker;                          // another creature stands on (41, 10)
    std::vector<std::pair<int, int>> to;   // where those of the stair go, in any order
};

class StepAsideTest : public Travel, public testing::WithParamInterface<TStepAsideCase> {};

TEST_P(StepAsideTest, ToTheNearestFreeCellOverOpenGround)
{
    const TStepAsideCase& c = GetParam();
    TLevel& level = dungeon.Levels[6];
    for (int x = 0; x < MapColumns; ++x)
        for (int y = MapTopRow; y <= MapBottomRow; ++y)
            level.Tile(x, y) = {c.around, 8, 1};
    level.Tile(40, 10).Glyph = GlyphUpStair;
    level.Tile(39, 10).Glyph = GlyphWall;
    for (int x : {38, 41, 42, 43})
        level.Tile(x, 10).Glyph = GlyphFloor;
    level.Built = 1;
    level.UpStairX = 40;
    level.UpStairY = 10;
    auto put = [&level](int x, int y) {
        TMonster m;
        m.alive = 1;
        m.column = static_cast<std::uint8_t>(x);
        m.row = static_cast<std::uint8_t>(y);
        level.Monsters.push_back(m);
    };
    for (int i = 0; i < c.onStair; ++i)
        put(40, 10);
    if (c.blocker)
        put(41, 10);

    JumpToLevel(f.play, 6);

    ASSERT_EQ(pc.column * 100 + pc.row, 4010);
    std::vector<std::pair<int, int>> at;
    for (int i = 0; i < c.onStair; ++i)
        at.emplace_back(level.Monsters[static_cast<std::size_t>(i)].column,
                        level.Monsters[static_cast<std::size_t>(i)].row);
    std::sort(at.begin(), at.end());
    EXPECT_EQ(at, c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Arrival, StepAsideTest,
    testing::Values(
        TStepAsideCase{"rock_is_no_ground", GlyphRock, 1, false, {{41, 10}}},
        TStepAsideCase{"never_through_a_wall", GlyphWall, 1, true, {{42, 10}}},
        TStepAsideCase{"every_creature_moves", GlyphWall, 3, false, {{41, 10}, {42, 10}, {43, 10}}},
        // With no room left the rest stay where they are.
        TStepAsideCase{"as_many_as_there_is_room_for", GlyphWall, 4, true,
                       {{40, 10}, {40, 10}, {42, 10}, {43, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Travel, StairsWorkOnlyFromTheirStoredCells)
{
    struct TCase {
        int x, y, direction;
        const char* why;
    } cases[] = {
        {11, 10, sdDown, "beside the down stair"},
        {10, 10, sdUp, "the down stair taken upwards"},
        {10, 10, 2, "no such direction"},
    };
    for (const TCase& c : cases) {
        pc.SetPosition(c.x, c.y);
        TakeStairs(f.play, c.direction);
        EXPECT_EQ(dungeon.CurrentLevel, 5) << c.why;
    }
    EXPECT_TRUE(f.sinks.messages.empty());

    // A '>' drawn elsewhere is no way down.
    dungeon.Current().Tile(12, 12).Glyph = GlyphDownStair;
    pc.SetPosition(12, 12);
    TakeStairs(f.play, sdDown);
    EXPECT_EQ(dungeon.CurrentLevel, 5);
}

TEST_F(Travel, AStairWhoseOtherEndIsClosedLeadsNowhere)
{
    // Level 4 as the wizard level is before its way down opens: built, no down stair.
    TLevel& above = dungeon.Levels[4];
    DigBox(above);
    pc.SetPosition(20, 12);  // on level 5's up stair
    TakeStairs(f.play, sdUp);
    EXPECT_EQ(dungeon.CurrentLevel, 5);
    EXPECT_EQ(pc.column, 20);
    EXPECT_TRUE(f.sinks.messages.empty());
    above.DownStairX = 7;
    above.DownStairY = 7;
    TakeStairs(f.play, sdUp);
    EXPECT_EQ(dungeon.CurrentLevel, 4);
    EXPECT_EQ(pc.column, 7);
}

TEST_F(Travel, TheLastLevelsWayDownLeadsNowhere)
{
    dungeon.Levels[99] = dungeon.Levels[5];
    dungeon.CurrentLevel = 99;
    TakeStairs(f.play, sdDown);
    EXPECT_EQ(dungeon.CurrentLevel, 99);
    EXPECT_TRUE(f.sinks.messages.empty());
}

TEST_F(Travel, JumpPutsTheCharacterOnTheUpStairOrByTheVillageGate)
{
    JumpToLevel(f.play, 40);
    EXPECT_EQ(dungeon.CurrentLevel, 40);
    EXPECT_EQ(dungeon.Levels[40].Built, 1);
    EXPECT_EQ(pc.column, dungeon.Levels[40].UpStairX);
    EXPECT_EQ(pc.row, dungeon.Levels[40].UpStairY);
    dungeon.Levels[0].Built = 1;
    JumpToLevel(f.play, 0);
    EXPECT_EQ(pc.column, 78);
    EXPECT_EQ(pc.row, 21);
    EXPECT_TRUE(f.sinks.messages.empty());
    EXPECT_EQ(f.sinks.songs.size(), 2u);
}

TEST_F(Travel, AHardLevelNeverDigsAndNeverWears)
{
    dungeon.Current().Diggable = 0;
    pc.SetPosition(6, 6);
    f.Script({});  // no draw at all
    DigWall(f.play, -1, 0);
    EXPECT_EQ(f.sinks.messages, (std::vector<std::string>{"You hit the wall. The stone is too hard."}));
}

TEST_F(Travel, TheOuterFrameIsTooHardButStillWearsTheWeapon)
{
    pc.SetPosition(1, 10);
    pc.experienceLevel = 12;
    // The wear draws: severity 12 div 5 + 1 = 3 gives a chance of 20 in 100; 19 lets it pass,
    // and without a weapon in hand it ends there.
    TScriptedRandom& script = f.Script({19});
    DigWall(f.play, -1, 0);
    EXPECT_EQ(f.sinks.messages, (std::vector<std::string>{"You hit the wall. The stone is too hard."}));
    EXPECT_TRUE(script.values.empty());
}

TEST_F(Travel, WithoutWeaponOrExperienceNoWallEverBreaks)
{
    pc.SetPosition(6, 6);
    for (int effort = 0; effort < 100; ++effort) {
        f.sinks.messages.clear();
        f.Script({effort, 99});  // the effort, then the wear's draw (no wear)
        DigWall(f.play, -1, 0);
        ASSERT_EQ(f.sinks.messages, (std::vector<std::string>{"You hit the wall, but can't destroy it."}))
            << "effort " << effort;
    }
    EXPECT_EQ(dungeon.Current().Tile(5, 6).Glyph, GlyphWall);
}

TEST_F(Travel, ASmashedWallSealsItsNeighboursAndACoveredStairStillWorks)
{
    // The character digs from (8, 10) into the wall at (9, 10), next to the down stair.
    TLevel& level = dungeon.Current();
    level.Tile(9, 10).Glyph = GlyphWall;
    level.Tile(9, 9).Glyph = GlyphRock;
    pc.SetPosition(8, 10);
    pc.experienceLevel = 50;
    // effort 0 < 50; strength 50 > 10; no treasure (5 != 77); the wear passes at 99.
    f.Script({0, 10, 5, 99});
    DigWall(f.play, 1, 0);
    EXPECT_EQ(f.sinks.messages,
              (std::vector<std::string>{"You hit the wall with full force and smash it into pieces!"}));
    EXPECT_EQ(level.Tile(9, 10).Glyph, GlyphFloor);
    EXPECT_EQ(level.Tile(9, 9).Glyph, GlyphWall);       // rock becomes wall
    EXPECT_EQ(level.Tile(10, 10).Glyph, GlyphWall);     // and so does the stair
    EXPECT_EQ(level.Tile(8, 10).Glyph, GlyphFloor);     // floor stays floor

    // The stair cell still takes the character down, and on it the breeze tells of it.
    level.Tile(10, 10).Glyph = GlyphFloor;
    pc.SetPosition(10, 10);
    f.sinks.messages.clear();
    DescribeHere(f.play);
    EXPECT_EQ(f.sinks.messages, (std::vector<std::string>{"A sudden breeze chill your bones."}));
    f.random.scripting = false;
    TakeStairs(f.play, sdDown);
    EXPECT_EQ(dungeon.CurrentLevel, 6);
}

TEST_F(Travel, HiddenTreasureIsOneToThreeItemsOnTheCell)
{
    TLevel& level = dungeon.Current();
    for (int count = 1; count <= 3; ++count) {
        level.Piles.clear();
        f.sinks.messages.clear();
        f.random.scripting = false;
        FindHiddenTreasure(f.play, 9, 9);
        int items = 0;
        for (int j = 0; j < PileSlotCount; ++j)
            items += level.Piles.empty() ? 0 : level.Piles[0].slots[static_cast<std::size_t>(j)].present;
        EXPECT_GE(items, 1);
        EXPECT_LE(items, 3);
        EXPECT_EQ(f.sinks.messages, (std::vector<std::string>{"Whoaa! You have found hidden treasure."}));
    }
}

TEST_F(Travel, DescribeHereJoinsTheStairAndItemTexts)
{
    TLevel& level = dungeon.Current();
    AddItemAt(level, 10, 10, Potion());
    DescribeHere(f.play);
    EXPECT_EQ(f.sinks.messages, (std::vector<std::string>{"A stair leading downwards.A potion is lying there."}));

    f.sinks.messages.clear();
    AddItemAt(level, 10, 10, Potion());
    pc.SetPosition(10, 10);
    DescribeHere(f.play);
    EXPECT_EQ(f.sinks.messages, (std::vector<std::string>{"A stair leading downwards.Several items are lying there."}));

    f.sinks.messages.clear();
    pc.SetPosition(12, 12);
    DescribeHere(f.play);
    EXPECT_TRUE(f.sinks.messages.empty());
}

} // namespace
