// Mindcraft: what the character senses by skill and class, each power's effect and message with
// scripted draws, the turns a cast spends, and a cast cut short by a death.
#include <gtest/gtest.h>

#include <deque>

#include "fake_play.h"
#include "mind/powers.h"
#include "world/level_monsters.h"

namespace {

// Scripted values first, then a seeded source: the rules that finish a kill may draw more
// than the cast itself.
class TScriptThenSeeded : public TRandom {
public:
    int Random(int n) override
    {
        if (values.empty())
            return zeros ? 0 : seeded.Random(n);
        int v = values.front();
        values.pop_front();
        EXPECT_TRUE(v >= 0 && v < n) << v << " drawn from Random(" << n << ")";
        return v;
    }
    std::deque<int> values;
    TSeededRandom seeded{99};
    bool zeros = false;  // every draw past the script is 0
};

// Records each turn in the same list as the messages, so the order shows; may kill the
// character at a chosen turn.
class TRecordingTurns : public TCastTurns {
public:
    explicit TRecordingTurns(std::vector<std::string>& log) : m_log(log) {}
    bool CharacterDead() override { return dead; }
    void PassTurn() override
    {
        m_log.push_back("<turn>");
        if (++turns == dieAtTurn)
            dead = true;
    }
    int turns = 0;
    int dieAtTurn = -1;
    bool dead = false;

private:
    std::vector<std::string>& m_log;
};

class Mind : public testing::Test {
protected:
    TWorld world;
    TScriptThenSeeded random;
    TRecordingSinks sinks;
    TPlay play{world, random, sinks, sinks, sinks, sinks};
    TRecordingTurns turns{sinks.messages};

    void SetUp() override
    {
        TPC& pc = world.pc;
        pc.pcClass = clMindcrafter;
        pc.SetQuality(qlIntelligence, 10);
        pc.SetQuality(qlWill, 12);
        pc.SetQuality(qlMindcraft, 50);
        pc.SetPosition(40, 12);
    }

    int AddMonster(int x, int y, TMonsterKind kind = mkGoblin, std::uint8_t mode = mmApproach)
    {
        TMonster m;
        m.alive = 1;
        m.kind = kind;
        m.column = static_cast<std::uint8_t>(x);
        m.row = static_cast<std::uint8_t>(y);
        m.movementMode = mode;
        m.attitude = atHostile;
        m.hitPoints = 30;
        m.actionDelay = 1000;
        m.sex = MonsterMale;
        world.CurrentLevel().Monsters.push_back(m);
        return world.CurrentLevel().MonsterCount() - 1;
    }
    TMonster& Monster(int slot) { return world.CurrentLevel().Monsters[static_cast<std::size_t>(slot)]; }
    void Script(std::initializer_list<int> values) { random.values = values; }
};

TEST(Sensing, LevelByClassAndSkill)
{
    struct TCase {
        int cls, skill, level;
    };
    const TCase cases[] = {
        {clMindcrafter, 0, 0}, {clMindcrafter, 1, 1},  {clMindcrafter, 5, 1},   {clMindcrafter, 6, 2},
        {clMindcrafter, 20, 3}, {clMindcrafter, 25, 4}, {clMindcrafter, 45, 5}, {clMindcrafter, 60, 6},
        {clMindcrafter, 61, 7}, {clFighter, 0, 0},      {clFighter, 10, 1},     {clFighter, 11, 2},
        {clMage, 30, 3},        {clBarbarian, 50, 4},   {clMage, 80, 5},        {clFighter, 99, 6},
        {clFighter, 100, 7},    {clFighter, -5, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SenseLevel(c.cls, c.skill), c.level) << "class " << c.cls << " skill " << c.skill;

    EXPECT_EQ(SenseHeading(0, 4), "You sense nothing. Nothing at all...");
    EXPECT_EQ(SenseHeading(1, 4), "You sense presense of 4 monsters.");
    EXPECT_EQ(SenseHeading(6, 4), "You sense presense of 4 monsters.");
    EXPECT_EQ(SenseHeading(7, 4), "You sense presense of 4 monsters. You feel the great power of mind!");

    const bool offered[8][PowerCount] = {
        // Calm Beast, Will Bash, Slow Fiend, Mind Blast
        {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
        {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 1, 1},
    };
    for (int level = 0; level < 8; ++level)
        for (int p = 0; p < PowerCount; ++p)
            EXPECT_EQ(PowerOffered(static_cast<TPower>(p), level), offered[level][p]) << level << " " << p;
}

TEST_F(Mind, SensedMonstersAreTheLivingOnesInTheRadiusEvenBehindWalls)
{
    // A Mindcrafter with intelligence 10 sees 2 + 2 + 2 = 6 cells far.
    const int dead = AddMonster(41, 12);
    Monster(dead).alive = 0;                         // a free slot left by a death
    const int near = AddMonster(43, 12);
    const int far = AddMonster(40, 2);
    const int walled = AddMonster(38, 12);
    world.CurrentLevel().Tile(39, 12).Glyph = '#';  // between it and the character
    (void)far;

    EXPECT_TRUE(SensedMonsters(world, 1).empty());
    auto shortList = SensedMonsters(world, 2);
    ASSERT_EQ(shortList.size(), 2u);
    EXPECT_EQ(shortList[0].slot, near);
    EXPECT_EQ(shortList[1].slot, walled);
    EXPECT_EQ(shortList[0].text, MonsterSpeedText(world.CurrentLevel(), near));
    auto fullList = SensedMonsters(world, 7);
    ASSERT_EQ(fullList.size(), 2u);
    EXPECT_EQ(fullList[1].text, MonsterStatsText(world.CurrentLevel(), walled));
}

TEST_F(Mind, CastTimeLabel)
{
    EXPECT_EQ(CastTimeText(world.pc, 0), "");
    EXPECT_EQ(CastTimeText(world.pc, 5), "Cast time = 2 turns");  // Mindcrafter, will 12: 3 a turn
    world.pc.SetQuality(qlWill, 3);
    EXPECT_EQ(CastTimeText(world.pc, 5), "Cast time = 5 turns");
    world.pc.pcClass = clFighter;
    EXPECT_EQ(CastTimeText(world.pc, 5), "Cast time = 5 turns");
}

TEST_F(Mind, CalmBeastCalmsOnlyAnApproachingMonster)
{
    const int approaching = AddMonster(41, 12);
    const int wandering = AddMonster(42, 12, mkGoblin, mmWander);
    Monster(wandering).attitude = atNeutral;
    // Bonus 30 + 5, then a roll of 85 = (35 + 50) div 1 for each target: both succeed.
    Script({5, 85, 85});
    CastPower(play, turns, pwCalmBeast, {approaching, wandering});
    EXPECT_EQ(Monster(approaching).attitude, atNeutral);
    EXPECT_EQ(Monster(approaching).movementMode, mmRandom);
    EXPECT_EQ(Monster(wandering).movementMode, mmWander);
    EXPECT_EQ(sinks.messages, (std::vector<std::string>{
                                  "<turn>",
                                  "You grasp at the mind of goblin. You calm goblin.",
                                  "<turn>",
                                  "You grasp at the mind of goblin, but nothing happens.",
                                  "<turn>",
                                  }));
}

TEST_F(Mind, ARollAboveTheChanceFailsAndUndeadStopTheCast)
{
    const int first = AddMonster(41, 12);
    const int skeleton = AddMonster(42, 12, mkSkeleton);
    const int last = AddMonster(43, 12);
    // Bonus 20 + 0: chance (20 + 50) div 1 = 70. 71 fails; 0 reaches the skeleton, which ends it.
    Script({0, 71, 0});
    CastPower(play, turns, pwWillBash, {first, skeleton, last});
    EXPECT_EQ(sinks.messages, (std::vector<std::string>{
                                  "<turn>", "Your mindpower fails you.", "<turn>",
                                  "Aaa-a-a-a-a-a-a-arrrggggghhhh, it hurts.", "<turn>"}));
    EXPECT_EQ(Monster(last).hitPoints, 30);
    EXPECT_TRUE(random.values.empty());
}

TEST_F(Mind, KillsInTheMiddleLeaveTheLaterTargetsInPlace)
{
    // Every draw 0: bonus 20, every roll succeeds, Will Bash deals 10 x 1 + 2 x 1 = 12.
    random.zeros = true;
    world.pc.experienceLevel = 2;
    const int tough = AddMonster(41, 12);
    const int weak = AddMonster(42, 12);
    const int other = AddMonster(43, 12);
    Monster(weak).hitPoints = 12;
    CastPower(play, turns, pwWillBash, {tough, weak, other});
    TLevel& level = world.CurrentLevel();
    // The array is compacted only after the cast: the third target was still the third monster.
    ASSERT_EQ(level.MonsterCount(), 2);
    EXPECT_EQ(LiveMonsterCount(level), 2);
    EXPECT_EQ(level.Monsters[0].hitPoints, 18);
    EXPECT_EQ(level.Monsters[1].hitPoints, 18);
    EXPECT_EQ(level.Monsters[1].column, 43);
    EXPECT_EQ(level.Monsters[0].attitude, atHostile);
    EXPECT_EQ(level.Monsters[0].movementMode, mmRandom);
    EXPECT_EQ(sinks.messages[1], "You grasp at the mind of goblin. You hurt the goblin.");
    EXPECT_EQ(turns.turns, 4);

    // Mind Blast on all three: each dies where it stood, and the array is compacted per kill.
    AddMonster(44, 12);
    CastPower(play, turns, pwMindBlast, {0, 1, 2});
    EXPECT_EQ(level.MonsterCount(), 0);
}

TEST_F(Mind, SlowFiendAndMindBlast)
{
    const int a = AddMonster(41, 12);
    const int b = AddMonster(42, 12);
    Script({0, 33, 0, 20, 1234});
    CastPower(play, turns, pwSlowFiend, {a, b});
    EXPECT_EQ(Monster(a).actionDelay, 90000);
    EXPECT_EQ(Monster(a).movementMode, mmStay);
    EXPECT_EQ(Monster(b).actionDelay, 6234);
    EXPECT_EQ(Monster(b).movementMode, mmApproach);
    EXPECT_EQ(sinks.messages[1], "You grasp at the mind of goblin. You drastically slow goblin.");
    EXPECT_EQ(sinks.messages[3], "You grasp at the mind of goblin. You slow goblin.");

    sinks.messages.clear();
    Script({0});
    CastPower(play, turns, pwMindBlast, {b});
    EXPECT_EQ(sinks.messages[1], "You grasp at the mind of goblin. You blast the mind of goblin.");
    EXPECT_EQ(LiveMonsterCount(world.CurrentLevel()), 1);
    EXPECT_EQ(world.CurrentLevel().MonsterCount(), 1) << "compacted once for the kill";
}

TEST_F(Mind, TurnsSpentPerTargetByClassAndWill)
{
    struct TCase {
        int cls, will, targets, turns;
        const char* pattern;  // T a turn, x a target
    };
    const TCase cases[] = {
        {clMindcrafter, 12, 3, 4, "TxTxTxT"},
        {clFighter, 12, 3, 2, "xxTxT"},
        {clFighter, 3, 3, 3, "TxTxTx"},
        {clMage, 8, 1, 1, "xT"},
        {clMage, 8, 2, 2, "xTxT"},
    };
    for (const TCase& c : cases) {
        world.pc.pcClass = static_cast<std::uint8_t>(c.cls);
        world.pc.SetQuality(qlWill, c.will);
        world.pc.SetQuality(qlMindcraft, 200);  // every roll succeeds
        world.CurrentLevel().Monsters.clear();
        std::vector<int> slots;
        for (int i = 0; i < c.targets; ++i)
            slots.push_back(AddMonster(41 + i, 12, mkGoblin, mmWander));
        sinks.messages.clear();
        turns.turns = 0;
        random.values.clear();
        CastPower(play, turns, pwSlowFiend, slots);
        std::string pattern;
        for (const std::string& line : sinks.messages)
            pattern += line == "<turn>" ? 'T' : 'x';
        EXPECT_EQ(pattern, c.pattern) << "class " << c.cls << " will " << c.will;
        EXPECT_EQ(turns.turns, c.turns);
    }
}

TEST_F(Mind, ADeathHalfWayStopsTheCast)
{
    const int a = AddMonster(41, 12);
    const int b = AddMonster(42, 12);
    const int c = AddMonster(43, 12);
    // The turn before the second target kills the character: its roll fails, the third target
    // is never tried and no turn follows.
    turns.dieAtTurn = 2;
    Script({0, 0, 0});
    CastPower(play, turns, pwCalmBeast, {a, b, c});
    EXPECT_EQ(turns.turns, 2);
    EXPECT_EQ(sinks.messages, (std::vector<std::string>{
                                  "<turn>", "You grasp at the mind of goblin. You calm goblin.",
                                  "<turn>", "Your mindpower fails you."}));
    EXPECT_EQ(Monster(b).movementMode, mmApproach);
    EXPECT_EQ(Monster(c).movementMode, mmApproach);
    EXPECT_TRUE(random.values.empty()) << "the second target drew its roll";
}

} // namespace
