// What a story walk counts as reached: a quest is taken only while it runs or once completed,
// a goal met without the quest (status 3) is a row of its own, and the story's order is strict.
#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "milestones.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

namespace {

// The world after one action: the two quest statuses and the level the character is on.
struct TStep {
    int quest0, quest1, depth;
};

struct TCase {
    const char* what;
    std::vector<TStep> steps;
    long quest0Taken, wizardEvent, quest1Taken, swordGiven, doneUnasked;
    bool inOrder;
};

TEST(Milestones, QuestStatusesAndTheStrictOrder)
{
    const TCase cases[] = {
        {"asked, then the wizard found", {{1, 0, 0}, {1, 0, 7}, {2, 0, 7}}, 1, 3, -1, -1, -1, true},
        {"the wizard found unasked", {{0, 0, 7}, {3, 0, 7}}, -1, 2, -1, -1, 2, false},
        {"the wizard found again after the quest", {{1, 0, 7}, {2, 0, 7}, {3, 0, 7}}, 1, 2, -1, -1, 3, true},
        {"Erik given his sword unasked", {{0, 0, 7}, {0, 3, 7}}, -1, -1, -1, 2, 2, false},
        {"taken and ended with one key", {{2, 0, 7}}, 1, 1, -1, -1, -1, false},
        {"a status only the editor sets", {{4, 5, 0}}, -1, -1, -1, -1, -1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TScriptedFrontend frontend;
        TGame game{frontend, SeededRandom()};
        game.ResetToTitle();
        game.mode = gmPlaying;
        TWalkRecord walk;
        long action = 0;
        for (const TStep& step : c.steps) {
            game.world.quests[0].status = static_cast<std::uint8_t>(step.quest0);
            game.world.quests[1].status = static_cast<std::uint8_t>(step.quest1);
            game.world.dungeon.CurrentLevel = step.depth;
            walk.Observe(game, ++action);
        }
        EXPECT_EQ(walk.reachedAt[msQuest0Taken], c.quest0Taken);
        EXPECT_EQ(walk.reachedAt[msWizardEvent], c.wizardEvent);
        EXPECT_EQ(walk.reachedAt[msQuest1Taken], c.quest1Taken);
        EXPECT_EQ(walk.reachedAt[msSwordGiven], c.swordGiven);
        EXPECT_EQ(walk.reachedAt[msDoneUnasked], c.doneUnasked);
        EXPECT_EQ(walk.InOrder(), c.inOrder);
    }
}

} // namespace
