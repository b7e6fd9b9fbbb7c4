// The turn cycle: regeneration, what the character's step does, the monsters' moods and
// steps, and the wanderers that arrive after a turn.
#include <gtest/gtest.h>

#include <fstream>

#include "play/monster_moves.h"
#include "game/turn.h"
#include "persist/saved_game.h"
#include "play_fixture.h"
#include "populate/world_fixture.h"
#include "world/level_monsters.h"

namespace {

// The spawn check of a turn that brings nobody: Random(3) = 0, then Random(101) = 99.
constexpr int NoArrivalRoll = 0, NoArrivalChance = 99;

TEST(DoTurn, HitPointsRegenerateOnTheThirtyFourthTurnAndTheAccumulatorStartsAgain)
{
    TPlayGame g;
    // At 0.03 a turn the accumulator holds about 0.99 after 33 turns and passes 1 on the 34th. The
    // check below expects exactly 0 afterwards, so the leftover of about 0.02 is not carried over.
    g.PC().hpRegenRate = 0.03;
    g.PC().SetQuality(qlHitPoints, 40);
    for (int turn = 1; turn <= 33; ++turn) {
        // Each turn on a level without monsters draws twice for the spawn check.
        g.Script({NoArrivalRoll, NoArrivalChance});
        DoTurn(*g, 0, 0);
    }
    EXPECT_EQ(g.PC().HitPoints(), 40);
    g.Script({NoArrivalRoll, NoArrivalChance});
    DoTurn(*g, 0, 0);
    EXPECT_EQ(g.PC().HitPoints(), 41);
    EXPECT_EQ(g.PC().hpAccumulator, 0.0);
    // After the turn the character's energy is reloaded to its full action delay.
    EXPECT_EQ(g.PC().energy, g.PC().ActionDelay());
}

TEST(DoTurn, RegenerationRoundsHalvesToEvenAndStopsAtTheMaximum)
{
    struct TCase {
        double rate;
        int hp, max, expected;
    } cases[] = {
        {2.5, 10, 50, 12},  // 2.5 rounds to 2
        {3.5, 10, 50, 14},  // 3.5 rounds to 4
        {1.6, 49, 50, 50},  // capped
    };
    for (const TCase& c : cases) {
        TPlayGame g;
        g.PC().mpRegenRate = c.rate;
        g.PC().SetQuality(qlMindPoints, c.hp);
        g.PC().SetQuality(qlMaxMindPoints, c.max);
        g.Script({NoArrivalRoll, NoArrivalChance});
        DoTurn(*g, 0, 0);
        EXPECT_EQ(g.PC().Quality(qlMindPoints), c.expected) << "rate " << c.rate;
    }
}

TEST(DoTurn, AClosedDoorBumpedOpenCostsTheWholeTurn)
{
    TPlayGame g;
    g.Level().Tile(41, 12).Glyph = GlyphClosedDoor;
    // Counter 10 makes the friendly monster act in the turn's first tick. Delay 1000 sets what it
    // reloads to.
    TMonster& m = g.AddMonster(20, 5, atFriendly, mmStay, 10);
    m.actionDelay = 1000;
    g.Script({NoArrivalRoll});  // one living monster: Random(3) = 0 < 1 brings nobody
    DoTurn(*g, 1, 0);
    EXPECT_EQ(g.Level().Tile(41, 12).Glyph, GlyphOpenDoor);
    // Opening the door uses the move, so the character stays on column 40.
    EXPECT_EQ(g.PC().column, 40);
    EXPECT_EQ(g->currentMessage, "You open the door.");
    // It acted in the first tick and counted down the 99 ticks after.
    EXPECT_EQ(g.Level().Monsters[0].actionCounter, 1000 - 99 * 10);
    EXPECT_TRUE(g.ScriptUsed());
}

TEST(DoTurn, TheCharacterWalksAndIsStoppedByWallsWaterTreesAndMountainsOfAFixedMap)
{
    TPlayGame g;
    g.Script({NoArrivalRoll, NoArrivalChance});
    DoTurn(*g, 1, 1);
    EXPECT_EQ(g.PC().column, 41);
    EXPECT_EQ(g.PC().row, 13);
    // From here on the level is a fixed map, and each of the four glyphs placed east of the
    // character stops the step.
    g.Level().FixedMap = 1;
    for (char glyph : {GlyphWall, GlyphWater, GlyphTree, GlyphMountain}) {
        g.Level().Tile(42, 13).Glyph = glyph;
        g.Script({NoArrivalRoll, NoArrivalChance});
        DoTurn(*g, 1, 0);
        EXPECT_EQ(g.PC().column, 41) << glyph;
    }
}

TEST(MoveTargets, CellsOutsideTheMapRowsAreBlocked)
{
    TPlayGame g;
    // A hostile monster near the top-left corner, used only to ask for targets.
    TMonster& m = g.AddMonster(1, 3);
    // Off the grid, and on the rows of the messages and the status lines, where only the
    // editor's teleport could bring anybody next to.
    for (auto [x, y] : {std::pair{-1, 5}, {80, 5}, {5, -1}, {5, 25}, {5, 1}, {5, 23}}) {
        EXPECT_EQ(CharacterMoveTarget(g->world, x, y), ctBlocked) << x << "," << y;
        EXPECT_EQ(MonsterMoveTarget(g->world, m, x, y), mtBlocked) << x << "," << y;
    }
}

TEST(MoveTargets, MonsterSeesWallsDoorsTheCharacterAndOtherMonsters)
{
    TPlayGame g;
    TMonster& neutral = g.AddMonster(39, 12, atNeutral);
    g.AddMonster(20, 10);
    // A copy that is not on the level, standing on the neutral monster's cell with a hostile
    // attitude.
    TMonster hostile = neutral;
    hostile.attitude = atHostile;
    g.Level().Tile(30, 10).Glyph = GlyphClosedDoor;
    g.Level().Tile(31, 10).Glyph = GlyphTree;
    // The character's cell is a target only for a hostile monster. For the neutral one it is
    // blocked.
    EXPECT_EQ(MonsterMoveTarget(g->world, hostile, 40, 12), mtCharacter);
    EXPECT_EQ(MonsterMoveTarget(g->world, neutral, 40, 12), mtBlocked);
    EXPECT_EQ(MonsterMoveTarget(g->world, neutral, 30, 10), mtDoor);
    EXPECT_EQ(MonsterMoveTarget(g->world, neutral, 31, 10), mtBlocked);
    EXPECT_EQ(MonsterMoveTarget(g->world, neutral, 20, 10), mtBlocked);
    // The neutral monster is in the level's list, so its own cell counts as occupied.
    EXPECT_EQ(MonsterMoveTarget(g->world, neutral, 39, 12), mtBlocked) << "its own cell";
    EXPECT_EQ(MonsterMoveTarget(g->world, neutral, 38, 12), mtFree);
}

TEST(MonsterMoods, NeutralTurnsHostileByChanceOnlyOffFixedMaps)
{
    {
        TPlayGame g;
        g.AddMonster(10, 5, atNeutral, mmStay, 10);
        // 33 is the Random(100) draw that turns the neutral monster hostile. With one living
        // monster, only the first spawn draw follows.
        g.Script({33, NoArrivalRoll});
        DoTurn(*g, 0, 0);
        EXPECT_EQ(g.Level().Monsters[0].attitude, atHostile);
        // Being far from the character, it keeps its stay mode after turning hostile.
        EXPECT_EQ(g.Level().Monsters[0].movementMode, mmStay) << "far from the character";
    }
    {
        TPlayGame g;
        g.Level().FixedMap = 1;
        g.AddMonster(10, 5, atNeutral, mmStay, 10);
        g.Script({NoArrivalRoll});  // no Random(100) is drawn
        DoTurn(*g, 0, 0);
        EXPECT_EQ(g.Level().Monsters[0].attitude, atNeutral);
        EXPECT_TRUE(g.ScriptUsed());
    }
}

TEST(MonsterMoods, OnAFixedMapHostilitySpreadsToANeighbourAtItsNextAction)
{
    TPlayGame g;
    g.Level().FixedMap = 1;
    g.AddMonster(10, 5, atNeutral, mmStay, 10);
    // A hostile neighbour within 10 columns and 4 rows is close enough to spread hostility. Its
    // counter of 100000 keeps it from acting in this turn.
    g.AddMonster(20, 9, atHostile, mmStay);  // 10 columns and 4 rows away; it does not act
    g.Script({NoArrivalRoll});
    DoTurn(*g, 0, 0);
    const TMonster& m = g.Level().Monsters[0];
    EXPECT_EQ(m.attitude, atHostile);
    EXPECT_EQ(m.movementMode, mmApproach);
    // Turned hostile and approaching, it steps diagonally from (10,5) towards the character at
    // (40,12).
    EXPECT_EQ(m.column, 11) << "and it already steps towards the character";
    EXPECT_EQ(m.row, 6);
}

TEST(MonsterMoods, AHostileMonsterNearTheCharacterStartsApproaching)
{
    TPlayGame g;
    // At 10 columns and 4 rows from the character it switches from random to approach, and it
    // steps without drawing.
    g.AddMonster(30, 8, atHostile, mmRandom, 10);  // 10 columns, 4 rows
    g.Script({NoArrivalRoll});
    DoTurn(*g, 0, 0);
    EXPECT_EQ(g.Level().Monsters[0].movementMode, mmApproach);
    EXPECT_EQ(g.Level().Monsters[0].column, 31);
    EXPECT_EQ(g.Level().Monsters[0].row, 9);
}

TEST(MonsterSteps, ApproachAndFleeFallBackAxisByAxisThenToARandomStep)
{
    struct TCase {
        std::uint8_t mode;
        std::vector<std::pair<int, int>> walls;
        std::initializer_list<int> draws;
        int sx, sy;
    } cases[] = {
        {mmApproach, {}, {}, 1, 1},
        {mmApproach, {{21, 11}}, {}, 1, 0},
        {mmApproach, {{21, 11}, {21, 10}}, {}, 0, 1},
        {mmApproach, {{21, 11}, {21, 10}, {20, 11}}, {0, 2}, 0, -1},
        {mmFlee, {}, {}, -1, -1},
        {mmFlee, {{19, 9}}, {}, -1, 0},
        {mmFlee, {{19, 9}, {19, 10}}, {}, 0, -1},
        {mmRandom, {}, {2, 1}, -1, 1},
        {mmStay, {}, {}, 0, 0},
        {7, {}, {}, 0, 0},
    };
    for (const TCase& c : cases) {
        TPlayGame g;
        // With the character at (25,12) and the monster at (20,10), approach means (1,1) and flee
        // means (-1,-1).
        g.PC().SetPosition(25, 12);
        TMonster& m = g.AddMonster(20, 10, atHostile, c.mode);
        // Blocking the diagonal leaves the x step, then blocking that leaves the y step. With all
        // three blocked, approach falls back to a random step that takes the two scripted draws.
        for (auto [x, y] : c.walls)
            g.Level().Tile(x, y).Glyph = GlyphWall;
        g.Script(c.draws);
        // The 9s show that every mode writes both outputs, including stay and the unknown mode 7,
        // which both give (0,0).
        int sx = 9, sy = 9;
        ChooseMonsterStep(g->world, *g.random, m, sx, sy);
        EXPECT_EQ(sx, c.sx) << "mode " << int(c.mode) << ", " << c.walls.size() << " walls";
        EXPECT_EQ(sy, c.sy) << "mode " << int(c.mode) << ", " << c.walls.size() << " walls";
        // Each case uses exactly its own draws: none when a deterministic step succeeds.
        EXPECT_TRUE(g.ScriptUsed());
    }
}

TEST(MonsterSteps, WanderingTakesOnlyFloorAndStandsStillWhenThereIsNone)
{
    TPlayGame g;
    TMonster& m = g.AddMonster(20, 10, atHostile, mmWander);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            g.Level().Tile(20 + dx, 10 + dy).Glyph = GlyphWall;
    // The monster's own cell is an open door, not floor, so with every neighbour a wall nothing is
    // accepted and no draw is made.
    g.Level().Tile(20, 10).Glyph = GlyphOpenDoor;
    int sx = 9, sy = 9;
    ChooseMonsterStep(g->world, *g.random, m, sx, sy);  // no draw at all
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);

    g.Level().Tile(21, 10).Glyph = GlyphFloor;
    // Candidates are drawn in pairs, where a draw of 2 gives -1. Draws are made until a floor cell
    // is found.
    g.Script({2, 2, 0, 0, 1, 0});  // (-1,-1) wall, (0,0) the door, (1,0) floor
    ChooseMonsterStep(g->world, *g.random, m, sx, sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 0);
    EXPECT_TRUE(g.ScriptUsed());
}

TEST(Wanderers, AnEmptyLevelGetsOneOrTwoWithChanceFiftyInAHundredAndOne)
{
    struct TCase {
        int chance, howMany, expected;
    } cases[] = {{49, 1, 2}, {49, 0, 1}, {50, 0, 0}};
    for (const TCase& c : cases) {
        TPlayGame g;
        g.Level().NoSpawn = 0;
        // On an empty level the first draw of 2 passes the spawn check. A Random(101) draw below
        // 50 brings wanderers, and the third draw picks one (0) or two (1).
        auto random = std::make_unique<TPrefixRandom>(std::vector<int>{2, c.chance, c.howMany});
        g->SetRandom(std::move(random));
        // The fixture's pointer still refers to the replaced source, so it is cleared and not used
        // again.
        g.random = nullptr;
        DoTurn(*g, 0, 0);
        EXPECT_EQ(LiveMonsterCount(g.Level()), c.expected) << "Random(101) = " << c.chance;
    }
}

TEST(Wanderers, NeverComeToALevelWithThreeLivingMonsters)
{
    TPlayGame g;
    g.Level().NoSpawn = 0;
    for (int i = 0; i < 3; ++i)
        g.AddMonster(5 + i, 5);
    // Spawning goes on only when Random(3) is not below the count of living monsters. With three
    // living monsters, even the highest draw stops it.
    g.Script({2});  // the highest Random(3) is still below 3; nothing more is drawn
    DoTurn(*g, 0, 0);
    EXPECT_EQ(LiveMonsterCount(g.Level()), 3);
    EXPECT_TRUE(g.ScriptUsed());
}

// A hostile goblin next to the character that strikes in the turn's first tick. Its blow:
// bonus Random(2) = 1 and Random(1) = 0, die Random(4) = 3 (9 damage), no critical
// (Random(101) = 50), armour Random(2) = 0.
class Blows : public testing::Test {
protected:
    // Members are built in declaration order and destroyed in reverse, so the game runs inside the
    // scratch directory and is gone before that directory is removed.
    TScratchDirectory scratch;
    TPlayGame g;
    void SetUp() override
    {
        g.PC().pcClass = clMage;  // blocks with factor 1 and no draw
        g.AddMonster(41, 12, atHostile, mmApproach, 10);
        // A saved-game file whose presence after the blow tells whether it was deleted.
        std::ofstream(SavedGameFileName) << "saved";
    }
};

TEST_F(Blows, ASurvivedBlowDeletesTheSavedGame)
{
    // The blow's five draws, then a single spawn draw because one monster lives. The 9 damage
    // leaves 50 - 9 = 41.
    g.Script({1, 0, 3, 50, 0, NoArrivalRoll});
    DoTurn(*g, 0, 0);
    EXPECT_EQ(g.PC().HitPoints(), 41);
    EXPECT_EQ(g->currentMessage, "The goblin hits you.");
    EXPECT_FALSE(std::filesystem::exists(SavedGameFileName));
    EXPECT_EQ(g->mode, gmPlaying);
}

TEST_F(Blows, AFatalBlowKeepsTheSavedGameWritesTheHighScoreAndShowsTheDeathScreen)
{
    // 5 hit points cannot take the 9 damage of the scripted blow.
    g.PC().SetQuality(qlHitPoints, 5);
    g.PC().experience = 1234;
    g.Script({1, 0, 3, 50, 0, 80, NoArrivalRoll});  // 80: no lucky escape
    DoTurn(*g, 0, 0);
    EXPECT_EQ(g->mode, gmDead);
    EXPECT_TRUE(std::filesystem::exists(SavedGameFileName));
    EXPECT_TRUE(std::filesystem::exists("hiscore.dat"));
    ASSERT_EQ(g->hiTable.count, 1);
    EXPECT_EQ(g->hiTable.scores[0], 1234);
    // The first line begins with a fixed text, and only that prefix is compared.
    EXPECT_EQ(g->hiTable.firstLines[0].rfind("Hero, the Human Mage. Died on ", 0), 0u) << g->hiTable.firstLines[0];
    EXPECT_EQ(g->hiTable.secondLines[0], "He was killed by goblin on 5 level of chaos dungeon.");
    g->Paint();
    EXPECT_NE(g->screen.RowText(0).find("Hero, the Human Mage."), std::string::npos);
    EXPECT_NE(g->screen.RowText(23).find("Press \"ENTER\" to continue"), std::string::npos);
    // After death the save entry of the menu is disabled.
    EXPECT_FALSE(g->menu.Enabled(TMenuEntry::SaveGame1));
}

TEST_F(Blows, ACheaterIsResurrectedAndPlaysOn)
{
    g->world.cheater = 1;
    g.PC().SetQuality(qlHitPoints, 5);
    g.Script({1, 0, 3, 50, 0, 80, NoArrivalRoll});
    DoTurn(*g, 0, 0);
    EXPECT_EQ(g->mode, gmPlaying);
    // Resurrection restores the full 50 hit points, and no high score is written.
    EXPECT_EQ(g.PC().HitPoints(), 50);
    EXPECT_EQ(g->currentMessage, "The goblin kills you. You die... You have been resurrected!");
    EXPECT_FALSE(std::filesystem::exists("hiscore.dat"));
}

} // namespace
