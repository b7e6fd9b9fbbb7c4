// The way below the wizard's level: the written path (the elder, the wizard, the elder again)
// opens it exactly when the elder rewards the character, and no order of events in play —
// the wizard talked to or killed by any hand, the elder alive or dead — closes it for good.
#include <gtest/gtest.h>

#include <algorithm>

#include "chat_fixture.h"
#include "editor/game_editor.h"
#include "mind/powers.h"
#include "play/combat.h"
#include "play/travel.h"
#include "world/fixed_levels.h"
#include "world/level_monsters.h"

namespace {

enum TStep {
    stAskElder,       // the village elder is asked about quests
    stTalkToWizard,   // Torumak is asked about quests (the wizard event)
    stMeleeWizard,    // the character kills Torumak with a blow
    stMindWizard,     // ... with Will Bash
    stEditorKillAll,  // ... with the editor's Kill'em All on his level
    stKillElder,      // the character kills the elder with a blow
    stEditorStatus3,  // the editor sets the elder's quest to 3
    stEditorStatus5,  // the editor sets it to 5: the quest put aside
    stArrive,         // the character arrives on the wizard's level (the editor's jump)
};

struct TNoTurns : TCastTurns {
    bool CharacterDead() override { return false; }
    void PassTurn() override {}
};

struct TWayDown : TChatFixture {
    TWayDown()
    {
        random.strict = false;
        world.Reset();
        BuildFixedLevels(world, random);
        world.pc.SetName("Hero");
        world.pc.pcClass = clMindcrafter;
        world.pc.SetQuality(qlIntelligence, 50);
        world.pc.SetQuality(qlMindcraft, 200);  // every cast takes hold
    }

    bool StairOpen() const
    {
        const TLevel& level = world.dungeon.Levels[WizardLevel];
        return level.DownStairX == 2 && level.DownStairY == 20;
    }

    int SlotOf(int levelIndex, int kind)
    {
        const TLevel& level = world.dungeon.Levels[static_cast<std::size_t>(levelIndex)];
        for (std::size_t i = 0; i < level.Monsters.size(); ++i)
            if (level.Monsters[i].alive && level.Monsters[i].kind == kind)
                return static_cast<int>(i);
        return -1;
    }

    // Talks to the creature of that kind on its level.
    void AskAboutQuests(int levelIndex, int kind)
    {
        world.dungeon.CurrentLevel = levelIndex;
        const int slot = SlotOf(levelIndex, kind);
        ASSERT_GE(slot, 0);
        chat.Activate();
        const auto& slots = chat.Slots();
        const auto at = std::find(slots.begin(), slots.end(), std::to_string(slot));
        ASSERT_NE(at, slots.end());
        chat.Select(static_cast<int>(at - slots.begin()));
        chat.Send("any quest");
    }

    // A creature of that kind made easy to kill, on the current level.
    TMonster& Weakened(int levelIndex, int kind)
    {
        world.dungeon.CurrentLevel = levelIndex;
        const int slot = SlotOf(levelIndex, kind);
        EXPECT_GE(slot, 0);
        TMonster& m = world.CurrentLevel().Monsters[static_cast<std::size_t>(slot)];
        m.hitPoints = 1;
        m.armourClass = 0;
        return m;
    }

    void MeleeKill(int levelIndex, int kind)
    {
        TMonster& m = Weakened(levelIndex, kind);
        frontend.answers.push_back(mrYes);  // yes, attack the neutral one
        AttackAt(play, m.column, m.row);
        EXPECT_LT(SlotOf(levelIndex, kind), 0);
    }

    void Run(TStep step)
    {
        switch (step) {
        case stAskElder: AskAboutQuests(VillageLevel, mkVillageElder); break;
        case stTalkToWizard: AskAboutQuests(WizardLevel, mkGreatWizard); break;
        case stMeleeWizard: MeleeKill(WizardLevel, mkGreatWizard); break;
        case stMindWizard: {
            Weakened(WizardLevel, mkGreatWizard);
            TNoTurns turns;
            CastPower(play, turns, pwWillBash, {SlotOf(WizardLevel, mkGreatWizard)});
            EXPECT_LT(SlotOf(WizardLevel, mkGreatWizard), 0);
            break;
        }
        case stEditorKillAll:
            world.dungeon.CurrentLevel = WizardLevel;
            KillAllMonsters(play);
            break;
        case stKillElder: MeleeKill(VillageLevel, mkVillageElder); break;
        case stEditorStatus3: world.quests[TorumakQuest].status = qsDoneUnasked; break;
        case stEditorStatus5: world.quests[TorumakQuest].status = 5; break;
        case stArrive: JumpToLevel(play, WizardLevel); break;
        }
    }
};

struct TWayDownCase {
    const char* name;
    std::vector<TStep> steps;
    const char* statuses;  // quest 0's status after each step
    const char* open;      // whether the way down is open after each step
};

class WayDownTest : public ::testing::TestWithParam<TWayDownCase> {};

TEST_P(WayDownTest, OpensWhenTheElderRewardsOrCanNoLonger)
{
    const TWayDownCase& c = GetParam();
    TWayDown f;
    ASSERT_FALSE(f.StairOpen());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        f.Run(c.steps[i]);
        EXPECT_EQ(f.world.quests[TorumakQuest].status, c.statuses[i] - '0') << "after step " << i;
        EXPECT_EQ(f.StairOpen(), c.open[i] == '1') << "after step " << i;
    }
    // Told once, and only when a running quest was completed.
    const bool completed = std::string(c.statuses).find('2') != std::string::npos;
    EXPECT_EQ(std::count(f.sinks.messages.begin(), f.sinks.messages.end(),
                         "You just have completed your current quest."),
              completed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WayDownTest,
    ::testing::Values(
        // The elder alive: only his reward opens the way, whatever became of the wizard.
        TWayDownCase{"written_path", {stAskElder, stTalkToWizard, stAskElder}, "122", "001"},
        TWayDownCase{"wizard_met_before_the_elder", {stTalkToWizard, stAskElder}, "33", "01"},
        TWayDownCase{"wizard_killed_before_the_quest", {stMeleeWizard, stAskElder}, "33", "01"},
        TWayDownCase{"wizard_killed_in_melee", {stAskElder, stMeleeWizard, stAskElder}, "122", "001"},
        TWayDownCase{"wizard_killed_by_a_mind_power", {stAskElder, stMindWizard, stAskElder}, "122", "001"},
        TWayDownCase{"wizard_killed_by_the_editor", {stAskElder, stEditorKillAll, stAskElder}, "122", "001"},
        TWayDownCase{"elder_alive_waits_to_be_asked", {stMeleeWizard, stArrive}, "33", "00"},
        // The elder dead: the way opens as soon as the wizard is found.
        TWayDownCase{"elder_dead_wizard_talked", {stKillElder, stTalkToWizard}, "03", "01"},
        TWayDownCase{"elder_dead_wizard_killed", {stKillElder, stMeleeWizard}, "03", "01"},
        TWayDownCase{"elder_dead_while_running", {stAskElder, stKillElder, stMindWizard}, "112", "001"},
        TWayDownCase{"elder_killed_after_the_wizard", {stAskElder, stTalkToWizard, stKillElder}, "122", "001"},
        TWayDownCase{"elder_killed_after_the_editor_kill", {stEditorKillAll, stKillElder}, "33", "01"},
        // A status the editor set opens the way on the next arrival; one put aside never does.
        TWayDownCase{"editor_status_then_arrival", {stKillElder, stEditorStatus3, stArrive}, "033", "001"},
        TWayDownCase{"editor_put_the_quest_aside", {stKillElder, stEditorStatus5, stArrive}, "055", "000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WayDown, TheOpenedStairLeadsToTheLevelBelow)
{
    TWayDown f;
    for (TStep step : {stAskElder, stMeleeWizard, stAskElder})
        f.Run(step);
    f.world.dungeon.CurrentLevel = WizardLevel;
    f.world.pc.SetPosition(2, 20);
    TakeStairs(f.play, sdDown);
    EXPECT_EQ(f.world.dungeon.CurrentLevel, WizardLevel + 1);
}

} // namespace
