// Melee: the character's damage and attack, the reward for a kill with its loot, a monster's
// blow with its escape, critical hits and armour, and the wear of the wielded weapon.
#include <gtest/gtest.h>

#include <limits>

#include "play/combat.h"
#include "play/monster_defeat.h"
#include "play/monster_moves.h"
#include "play/weapon_wear.h"
#include "items/pile.h"
#include "play_fixture.h"
#include "populate/world_fixture.h"
#include "world/level_piles.h"
#include "world/populate.h"

namespace {

// Sinks that record what the rules tell the player, and the character's experience at the
// moment of each message.
struct TRecorder : TMessageSink, TMusicSink, TNotices {
    // AddMessage reads the experience through this pointer, so it must be set before any rule can
    // post a message; the TCombat constructor does that.
    const TPC* pc = nullptr;
    std::vector<std::string> messages;
    // One entry per message, kept in step with messages, so a test can tell whether experience was
    // credited before or after a given message.
    std::vector<std::int32_t> experienceAtMessage;
    std::vector<std::string> songs;
    // Scripted replies to message boxes: each ShowMsgBox takes the front reply, so a test must
    // queue one answer for every box the code under test shows, in order.
    std::deque<int> answers;
    // Counts the boxes shown, so a test can check that exactly one question was asked.
    int boxes = 0;
    void AddMessage(const std::string& text) override
    {
        messages.push_back(text);
        experienceAtMessage.push_back(pc->experience);
    }
    void PlayMusic(std::string_view name, bool) override { songs.emplace_back(name); }
    void PlayLevelMusic() override {}
    int ShowMsgBox(const std::string&, const std::string&, int) override
    {
        ++boxes;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Fixture for every test here: recorder and map are declared before play, so they are constructed
// first and play can hold references to them, while game and random come from the TPlayGame base.
struct TCombat : TPlayGame {
    TRecorder recorder;
    TNoMapDrawing map;
    // The one recorder is passed for each of the three sink roles, so every message, song and box
    // lands in the same object.
    TPlay play{game->world, *random, recorder, map, recorder, recorder};
    TCombat() { recorder.pc = &game->world.pc; }
};

TEST(RollMeleeDamage, AFighterOfLevelZeroWithoutAWeaponDeals17Or18)
{
    TCombat c;
    // Two scripted draws: draw 0 gives 17 and draw 1 gives 18, so the die adds its draw plus a
    // fixed base for an unarmed level-0 fighter.
    c.Script({0, 1});
    EXPECT_EQ(RollMeleeDamage(c.PC(), *c.random), 17);
    EXPECT_EQ(RollMeleeDamage(c.PC(), *c.random), 18);
    // lastMeleeDamage keeps only the latest roll, 18, not the first.
    EXPECT_EQ(c.PC().lastMeleeDamage, 18);
}

TEST(RollMeleeDamage, AWeaponRollsOneDieTimesItsDiceAndAddsBothModifiers)
{
    TCombat c;
    c.PC().backpack[3] = MakeItem("", isWeapon, moIron, 3, 2, 1, 3, 6, 1, 0);
    // Equipment slots hold the backpack index plus one, so slot 3 is entered as 4 and 0 means an
    // empty hand.
    c.PC().equipment[eqHand] = 4;
    c.Script({4});  // die shows 5
    // 2 * 4 + 4 + 5 * 3 + 2 + 1 + 2 * 2
    EXPECT_EQ(RollMeleeDamage(c.PC(), *c.random), 34);
}

TEST(AttackAt, AMissChangesOnlyTheMonstersMood)
{
    TCombat c;
    // The character stands at 40,12, so a monster at 41,12 is next to him on the east.
    TMonster& m = c.AddMonster(41, 12, atNeutral, mmWander);
    m.armourClass = 30;
    m.hitPoints = 100;
    // mrYes is queued so that any confirmation box raised for a neutral target is answered yes.
    c.recorder.answers = {mrYes};
    c.Script({0, 0});  // damage 17; the fright needs 15 + Random(10) >= 100 and draws no more
    AttackAt(c.play, 41, 12);
    EXPECT_EQ(m.hitPoints, 100);
    EXPECT_EQ(m.attitude, atHostile);
    EXPECT_EQ(m.movementMode, mmApproach);
    EXPECT_EQ(c.recorder.messages, std::vector<std::string>{"You miss the goblin."});
    // A miss gives no experience.
    EXPECT_EQ(c.PC().experience, 0);
}

TEST(AttackAt, NoSparesAFriendAndSwapMovesOnlyAMonsterThatWalks)
{
    // Each case pairs the box reply with the monster's movement mode and whether the two should
    // trade places.
    struct TCase {
        int answer;
        std::uint8_t mode;
        bool swapped;
    } cases[] = {{mrNo, mmRandom, false}, {mrSwap, mmStay, false}, {mrSwap, mmWander, false},
                 {mrSwap, mmRandom, true}, {mrSwap, mmFlee, true}};
    for (const TCase& tc : cases) {
        TCombat c;
        TMonster& m = c.AddMonster(41, 13, atFriendly, tc.mode);
        c.recorder.answers = {tc.answer};
        AttackAt(c.play, 41, 13);  // no draw in any case
        EXPECT_EQ(c.recorder.boxes, 1);
        EXPECT_EQ(m.attitude, atFriendly);
        // 20 is the fixture's starting hit points, so no blow landed in any case.
        EXPECT_EQ(m.hitPoints, 20);
        // Positions are packed as column * 100 + row so one comparison checks both; the character
        // starts at 40,12 and the friend at 41,13, and a swap exchanges them.
        const int pcAt = tc.swapped ? 41 * 100 + 13 : 40 * 100 + 12;
        const int monsterAt = tc.swapped ? 40 * 100 + 12 : 41 * 100 + 13;
        EXPECT_EQ(c.PC().column * 100 + c.PC().row, pcAt) << tc.answer << " mode " << int(tc.mode);
        EXPECT_EQ(m.column * 100 + m.row, monsterAt) << tc.answer << " mode " << int(tc.mode);
    }
}

TEST(AttackAt, AKillCreditsExperienceBeforeTheKillMessageAndCompactsTheArray)
{
    TCombat c;
    // Monsters on both sides of the target show that the kill removes index 1 and the kobold moves
    // down from index 2 to 1.
    c.AddMonster(10, 5);
    TMonster& m = c.AddMonster(41, 12, atHostile);
    m.hitPoints = 10;
    m.sex = MonsterFemale;
    m.named = 1;
    m.name = "Grum";
    c.AddMonster(11, 5).kind = mkKobold;
    // Damage 17, fright 0 + 15 >= -7 then Random(100) = 0; the reward: bonus 1 + 0, die 0,
    // 1 + 1 + 1 by level, kind and depth, gold 7; loot Random(100) = 50 gives none.
    c.Script({0, 0, 0, 1, 0, 0, 0, 0, 0, 7, 50});
    AttackAt(c.play, 41, 12);
    ASSERT_EQ(c.recorder.messages.size(), 1u);
    EXPECT_EQ(c.recorder.messages[0], "You hit Grum, the female goblin and kill her.");
    // 1 * 1 + 10 * 6 + 1 * 1 + 1 * 25 + 20 * 0
    EXPECT_EQ(c.recorder.experienceAtMessage[0], 87);
    EXPECT_EQ(c.PC().gold, 7);
    ASSERT_EQ(c.Level().Monsters.size(), 2u);
    EXPECT_EQ(c.Level().Monsters[1].kind, mkKobold);
    // Every scripted draw must be consumed, so an extra or missing draw in the kill path fails the
    // test.
    EXPECT_TRUE(c.ScriptUsed());
}

TEST(GainExperience, ExperienceAndGoldStopAtTheTopOfTheirRange)
{
    constexpr std::int32_t Top = std::numeric_limits<std::int32_t>::max();
    struct TCase {
        std::int32_t experience, gold, experienceAfter, goldAfter;
    } cases[] = {{0, 0, 707, 7}, {Top - 700, Top - 5, Top, Top}, {Top, Top, Top, Top}};
    for (const TCase& tc : cases) {
        TCombat c;
        TMonster& m = c.AddMonster(41, 12);
        // At the last experience level no level-up draws; the reward: bonus 1 + 0, die 0,
        // 1 + 1 + 1 by level, kind and depth, gold 7.
        c.PC().experienceLevel = ExperienceLevels;
        c.PC().experience = tc.experience;
        c.PC().gold = tc.gold;
        // Unlike the melee test, no damage or fright draws come first: GainExperience starts with
        // the reward draws.
        c.Script({1, 0, 0, 0, 0, 0, 7});
        GainExperience(c.play, m);
        // 1 * 1 + 10 * 6 + 1 * 1 + 1 * 25 + 20 * 31
        EXPECT_EQ(c.PC().experience, tc.experienceAfter) << tc.experience;
        EXPECT_EQ(c.PC().gold, tc.goldAfter) << tc.gold;
        EXPECT_TRUE(c.ScriptUsed());
    }
}

// The mind powers and the editor report a defeat with the melee words; a creature whose sex
// byte is neither female nor male gets no message at all, as in melee.
TEST(DefeatMonster, ReportsWithTheMeleeWordsAndNothingForAnUnknownSex)
{
    // Cases cover both message forms, dmNone, and sex bytes 2 and 255 that match neither female
    // nor male.
    struct TCase {
        std::uint8_t sex;
        TDefeatMessage message;
        std::vector<std::string> messages;
    } cases[] = {
        {MonsterMale, TDefeatMessage::dmKill, {"You kill the goblin."}},
        {MonsterFemale, TDefeatMessage::dmHitAndKill, {"You hit the female goblin and kill her."}},
        {MonsterMale, TDefeatMessage::dmNone, {}},
        {2, TDefeatMessage::dmKill, {}},
        {2, TDefeatMessage::dmHitAndKill, {}},
        {255, TDefeatMessage::dmKill, {}},
    };
    for (const TCase& tc : cases) {
        TCombat c;
        c.AddMonster(41, 12).sex = tc.sex;
        c.PC().experienceLevel = ExperienceLevels;  // no level-up to draw for
        c.Script({1, 0, 0, 0, 0, 0, 7, 50});     // the reward as above; no loot
        DefeatMonster(c.play, 0, tc.message);
        EXPECT_EQ(c.recorder.messages, tc.messages) << int(tc.sex);
        // The monster dies whatever message is chosen, including none.
        EXPECT_EQ(c.Level().Monsters[0].alive, 0);
        EXPECT_TRUE(c.ScriptUsed());
    }
}

TEST(AttackAt, AWoundCreditsExperienceOnlyOnSeventySeven)
{
    for (int draw : {76, 77}) {
        TCombat c;
        TMonster& m = c.AddMonster(41, 12, atHostile);
        m.hitPoints = 100;
        // Draw 1 gives damage 18; only draw 77 credits a reward, so only then are the reward draws
        // queued, and with 76 the script stops after three draws.
        if (draw == 77)
            c.Script({1, 0, draw, 1, 0, 0, 0, 0, 0, 0});
        else
            c.Script({1, 0, draw});
        AttackAt(c.play, 41, 12);
        // 100 - 18 = 82 in both cases: the third draw decides only the experience, not the damage.
        EXPECT_EQ(m.hitPoints, 82);
        EXPECT_EQ(c.recorder.messages.back(), "You hit the goblin and wound him.");
        EXPECT_EQ(c.PC().experience > 0, draw == 77);
        EXPECT_TRUE(c.ScriptUsed());
    }
}

TEST(MeleeMessage, NamedUnnamedMaleFemaleAndNoMessageForAnotherSex)
{
    TMonster m;
    m.alive = 1;
    m.kind = mkOgre;
    m.sex = MonsterMale;
    EXPECT_EQ(MeleeMessage(m, meMiss), "You miss the ogre.");
    EXPECT_EQ(MeleeMessage(m, meKill), "You kill the ogre.");
    m.sex = MonsterFemale;
    EXPECT_EQ(MeleeMessage(m, meWound), "You hit the female ogre and wound her.");
    m.named = 1;
    m.name = "Ula";
    EXPECT_EQ(MeleeMessage(m, meKill), "You kill Ula, the female ogre.");
    m.sex = MonsterMale;
    EXPECT_EQ(MeleeMessage(m, meHitAndKill), "You hit Ula, the ogre and kill him.");
    m.sex = 2;
    // A sex byte that is neither female nor male gives an empty message for any outcome.
    EXPECT_EQ(MeleeMessage(m, meMiss), "");
}

TEST(KillMonster, LootQualityIsTheLevelDivSixUpToEightAndASecondItemOnlyForLowQualities)
{
    struct TCase {
        // level is the monster's level, quality the band the test name derives from it (level div
        // 6, at most 8), r the first loot draw and items the count expected on the floor.
        int level, quality, r;
        std::size_t items;
    } cases[] = {
        {0, 0, 97, 2},  {5, 0, 99, 2},  {6, 1, 97, 2},  {12, 2, 97, 1}, {17, 2, 97, 1},
        {48, 8, 97, 1}, {90, 8, 97, 1}, {12, 2, 95, 2}, {18, 3, 96, 1}, {30, 5, 9, 1},
        {30, 5, 10, 0}, {30, 5, 94, 0},
    };
    for (const TCase& tc : cases) {
        TCombat c;
        TMonster& m = c.AddMonster(30, 7);
        m.level = tc.level;
        // r above 96 selects general loot, which takes one more draw to pick the sort; otherwise
        // the item is a potion.
        const bool general = tc.r > 96;
        // Loot decides r and, for general loot, the sort; the seeded rest makes the items.
        std::vector<int> prefix{tc.r};
        if (general)
            prefix.push_back(1);
        // The prefix covers only the loot decisions; after it the source runs seeded with 99, so
        // item creation draws the same numbers as a fresh TSeededRandom(99).
        TPrefixRandom random(prefix, 99);
        TPlay play{c->world, random, c.recorder, c.map, c.recorder, c.recorder};
        KillMonster(play, m);
        EXPECT_EQ(m.alive, 0);
        std::size_t items = 0;
        for (const TItemPile& pile : c.Level().Piles)
            for (const TItem& item : pile.slots)
                items += item.present;
        EXPECT_EQ(items, tc.items) << "level " << tc.level << ", r " << tc.r;
        if (tc.items == 0)
            continue;
        TSeededRandom same(99);
        // An r below 10 forces band 0 whatever the level, as in the case at level 30 with r 9.
        const int band = tc.r < 10 ? 0 : tc.quality;
        TItem expected = MakeRandomItem(same, general ? 1 : isPotion, band, false);
        // Only the first slot of the first pile is compared, since the replayed source reproduces
        // just the first item's draws.
        EXPECT_EQ(c.Level().Piles[0].slots[0], expected) << "level " << tc.level << ", r " << tc.r;
    }
}

// A level-0 goblin's blow of 9 is drawn as bonus Random(2) = 1, Random(1) = 0, die
// Random(4) = 3; a Mage blocks once and wears no armour.
TEST(MonsterAttack, ALuckyEscapeSparesAFatalBlowWithChanceTwentyInAHundredAndOne)
{
    struct TCase {
        int hp;
        std::vector<int> draws;
        int hpAfter;
        TBlowOutcome outcome;
        const char* message;
    } cases[] = {
        {5, {1, 0, 3, 50, 0, 81, 2}, 5, boSurvived, "The goblin hits you, but can't penetrate your armor."},
        {5, {1, 0, 3, 50, 0, 80}, -4, boDied, "The goblin kills you. You die..."},
        {5, {0, 0, 0, 50, 0}, 0, boDied, "The goblin kills you. You die..."},  // exactly 5: no escape
        {9, {1, 0, 3, 50, 0}, 0, boDied, "The goblin kills you. You die..."},
    };
    for (const TCase& tc : cases) {
        TCombat c;
        c.PC().pcClass = clMage;
        c.PC().SetQuality(qlHitPoints, tc.hp);
        TMonster& m = c.AddMonster(41, 12);
        for (int v : tc.draws)
            c.random->values.push_back(v);
        TBlow blow = MonsterAttack(c.play, m);
        EXPECT_EQ(c.PC().HitPoints(), tc.hpAfter) << "hp " << tc.hp;
        EXPECT_EQ(blow.outcome, tc.outcome) << "hp " << tc.hp;
        EXPECT_EQ(c.recorder.messages.back(), tc.message);
        EXPECT_TRUE(c.ScriptUsed()) << "hp " << tc.hp;
        if (tc.outcome == boDied) {
            // The same death line is expected for every fatal case, since the fixture's goblin,
            // sex and dungeon depth are fixed.
            EXPECT_EQ(blow.deathLine, "He was killed by goblin on 5 level of chaos dungeon.");
        }
    }
}

TEST(MonsterAttack, CriticalHitsNeedNoHelmetAndADexterityOfFortyOrLess)
{
    struct TCase {
        int dexterity;
        bool helmet;
        std::vector<int> draws;
        int hpAfter;
        const char* word;
    } cases[] = {
        {40, false, {1, 0, 3, 5, 1, 0, 0}, 82, "The goblin critically hits you."},
        {40, false, {1, 0, 3, 5, 1, 0, 2}, 82, "The goblin hits your head and letally wounds you."},
        {41, false, {1, 0, 3, 5, 1, 0}, 91, "The goblin hits you."},
        {40, false, {1, 0, 3, 5, 0, 0}, 91, "The goblin hits you."},
        {40, true, {1, 0, 3, 1}, 96, "The goblin hits you."},  // AC 10, halved; no critical draw
    };
    for (const TCase& tc : cases) {
        TCombat c;
        c.PC().pcClass = clMage;
        c.PC().SetQuality(qlHitPoints, 100);
        c.PC().SetQuality(qlDexterity, tc.dexterity);
        if (tc.helmet) {
            c.PC().backpack[0] = MakeItem("", isArmor, moIron, atHelmet, 0, 0, 0, 0, 1, 10);
            // With a helmet worn the critical check is skipped, and 9 - 5 = 4 leaves 96.
            c.PC().backpack[0].equipped = 1;
            c.PC().equipment[eqHead] = 1;
        }
        TMonster& m = c.AddMonster(41, 12);
        for (int v : tc.draws)
            c.random->values.push_back(v);
        MonsterAttack(c.play, m);
        EXPECT_EQ(c.PC().HitPoints(), tc.hpAfter) << tc.word;
        EXPECT_EQ(c.recorder.messages.back(), tc.word);
        EXPECT_TRUE(c.ScriptUsed()) << tc.word;
    }
}

TEST(MonsterAttack, AFighterBlocksWithBodyAndHeadArmour)
{
    // No class is set, so the fixture's default fighter is used.
    TCombat c;  // a fighter: AC 3 of his own
    c.PC().SetQuality(qlHitPoints, 100);
    c.PC().SetQuality(qlDexterity, 20);  // block factor Random(2)
    c.PC().backpack[0] = MakeItem("", isArmor, moIron, atPlate, 0, 0, 0, 0, 1, 2);
    c.PC().equipment[eqBody] = 1;
    c.PC().backpack[1] = MakeItem("", isArmor, moIron, atHelmet, 0, 0, 0, 0, 1, 1);
    c.PC().equipment[eqHead] = 2;
    TMonster& m = c.AddMonster(41, 12);
    // 9 x 1 - 6 div 2 - 1 x 2 - 1 x 2 = 2
    c.Script({1, 0, 3, 1, 50, 1});
    MonsterAttack(c.play, m);
    EXPECT_EQ(c.PC().HitPoints(), 98);
}

TEST(Resurrect, FullHitPointsTheMessageAndItsSong)
{
    TCombat c;
    c.PC().SetQuality(qlHitPoints, -3);
    Resurrect(c.play);
    // 50 is the fixture's full hit points, the same value an untouched character keeps in the shop
    // test.
    EXPECT_EQ(c.PC().HitPoints(), 50);
    EXPECT_EQ(c.recorder.messages.back(), "You have been resurrected!");
    EXPECT_EQ(c.recorder.songs, std::vector<std::string>{"RESUR.YM"});
}

TEST(WearWeapon, AWeaponAtMinusOneMinusOneTurnsToDustWithChanceFortyNineInAHundred)
{
    struct TCase {
        int mod1, mod2;
        std::vector<int> draws;
        bool dust;
        int mod1After, mod2After;
    } cases[] = {
        {0, -1, {0, 0, 0, 51}, true, -1, -1},
        {0, -1, {0, 0, 0, 50}, false, -1, -1},
        {0, 0, {0, 0, 0}, false, -1, 0},   // still 0 on one side: only damaged
        {-1, 0, {0, 0, 1, 99}, true, -1, -1},
    };
    for (const TCase& tc : cases) {
        TCombat c;
        c.PC().backpack[2] = MakeItem("", isWeapon, moIron, 3, tc.mod1, tc.mod2, 1, 6, 1, 0);
        c.PC().backpack[2].equipped = 1;
        c.PC().equipment[eqHand] = 3;
        for (int v : tc.draws)
            c.random->values.push_back(v);
        WearWeapon(c.play, 1);
        const TItem& w = c.PC().backpack[2];
        EXPECT_EQ(c.recorder.messages.back(), tc.dust ? "Your weapon transforms into dust!" : "Your weapon is damaged.");
        EXPECT_EQ(w.present, tc.dust ? 0 : 1);
        // Dust clears the hand slot to 0 as well as the item's present flag.
        EXPECT_EQ(c.PC().equipment[eqHand], tc.dust ? 0 : 3);
        EXPECT_EQ(w.value, tc.mod1After);
        EXPECT_EQ(w.Mod2, tc.mod2After);
        EXPECT_TRUE(c.ScriptUsed());
    }
}

TEST(WearWeapon, ANamedWeaponNeverWearsAndLightBladesWearTwiceAsOften)
{
    TCombat c;
    // A named weapon consumes one draw and posts nothing, whatever that draw is.
    c.PC().backpack[0] = MakeItem("Sting", isWeapon, moIron, 3, 1, 1, 1, 6, 1, 0);
    c.PC().equipment[eqHand] = 1;
    c.Script({0});
    WearWeapon(c.play, 0);
    EXPECT_TRUE(c.recorder.messages.empty());
    EXPECT_TRUE(c.ScriptUsed());

    // Type 0 wears on a second draw below 40 and type 3 only below 20; a weapon that wears takes
    // one further draw to pick the modifier.
    for (auto [type, draw, wears] : {std::tuple{0, 39, true}, {0, 40, false}, {3, 19, true}, {3, 20, false}}) {
        TCombat d;
        d.PC().backpack[0] = MakeItem("", isWeapon, moIron, static_cast<std::uint8_t>(type), 1, 1, 1, 6, 1, 0);
        d.PC().equipment[eqHand] = 1;
        d.Script({0, draw});
        if (wears)
            d.Script({0});
        WearWeapon(d.play, 0);
        EXPECT_EQ(!d.recorder.messages.empty(), wears) << "type " << type << ", draw " << draw;
        EXPECT_TRUE(d.ScriptUsed());
    }
}

TEST(MonsterStep, AShopkeeperRestocksOnlyAnEmptyShopFloorAndANeutralMonsterDoesNotAttack)
{
    TCombat c;
    TMonster& keeper = c.AddMonster(20, 10, atNeutral);
    keeper.kind = mkShopkeeper;
    // Colour 7 marks shop floor: an empty shop tile on the east and a stocked one on the west.
    c.Level().Tile(21, 10).Colour = 7;
    c.Level().Tile(19, 10).Colour = 7;
    AddItemAt(c.Level(), 19, 10, MakeItem("", isPotion, moNone, 0, 0, 0, 0, 0, 1, 0));
    auto itemsOn = [&](int x, int y) {
        int n = 0;
        for (const TItemPile& pile : c.Level().Piles)
            if (pile.alive && pile.column == x && pile.row == y)
                for (const TItem& item : pile.slots)
                    n += item.present;
        return n;
    };
    TPrefixRandom random({1, 0, 3}, 5);  // two items, the first of band 0 and sort 3 (a wand)
    TPlay play{c->world, random, c.recorder, c.map, c.recorder, c.recorder};
    // Stepping onto the empty shop tile at 21,10 lays out two new unpaid items there.
    MonsterStep(play, 0, 1, 0);
    EXPECT_EQ(keeper.column, 21);
    EXPECT_EQ(itemsOn(21, 10), 2);
    // The restock pile is the newest pile, so it is the last in the array.
    EXPECT_EQ(c.Level().Piles.back().slots[0].unpaid, 1);
    EXPECT_EQ(c.Level().Piles.back().slots[0].sort, isWand);

    // Back onto 20,10, which is not colour 7, so nothing is added.
    MonsterStep(play, 0, -1, 0);  // colour 8: no restock
    MonsterStep(play, 0, -1, 0);  // a pile already lies on the shop floor
    EXPECT_EQ(keeper.column, 19);
    EXPECT_EQ(itemsOn(20, 10), 0);
    EXPECT_EQ(itemsOn(19, 10), 1);

    // The character now blocks the keeper's next step west.
    c.PC().SetPosition(18, 10);
    TBlow blow = MonsterStep(play, 0, -1, 0);
    // A neutral keeper neither moves into the character nor strikes: no blow, no move, and full
    // hit points remain.
    EXPECT_EQ(blow.outcome, boNone);
    EXPECT_EQ(keeper.column, 19);
    EXPECT_EQ(c.PC().HitPoints(), 50);
}

TEST(MonsterStep, AMonsterOpensADoorSilentlyAndStays)
{
    TCombat c;
    c.AddMonster(20, 10);
    c.Level().Tile(21, 10).Glyph = GlyphClosedDoor;
    // The step east meets a closed door, which opens while the monster stays at 20,10 and no
    // message is posted.
    MonsterStep(c.play, 0, 1, 0);
    EXPECT_EQ(c.Level().Tile(21, 10).Glyph, GlyphOpenDoor);
    EXPECT_EQ(c.Level().Monsters[0].column, 20);
    EXPECT_TRUE(c.recorder.messages.empty());
}

} // namespace
