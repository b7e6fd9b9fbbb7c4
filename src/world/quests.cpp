// Quest titles of a new game and the end of a quest.
#include "world/quests.h"

#include "base/sinks.h"
#include "world/fixed_levels.h"
#include "world/world.h"

TQuests InitialQuests()
{
    TQuests quests;
    // Only the two titled quests get text; the other eight keep empty titles, and every status
    // stays qsNotTaken.
    quests[TorumakQuest].title = QuestTitles[TorumakQuest];
    quests[ErikQuest].title = QuestTitles[ErikQuest];
    return quests;
}

void FinishQuest(TQuests& quests, int quest, TMessageSink& messages)
{
    if (quest < 0 || quest >= QuestCount)
        return;
    TQuest& q = quests[static_cast<std::size_t>(quest)];
    // Only a running quest produces the message; the other states are all overwritten with
    // qsDoneUnasked.
    if (q.status == qsRunning) {
        q.status = qsCompleted;
        messages.AddMessage(QuestCompletedText);
    } else {
        q.status = qsDoneUnasked;
    }
}

void WizardEvent(TWorld& world, TMessageSink& messages)
{
    // The status must be set first, because KeepWayDownOpen reads it.
    FinishQuest(world.quests, TorumakQuest, messages);
    KeepWayDownOpen(world);
}

void KeepWayDownOpen(TWorld& world)
{
    const std::uint8_t status = world.quests[TorumakQuest].status;
    if (status != qsCompleted && status != qsDoneUnasked)
        return;
    // Any living elder in the village keeps the stairs closed, whatever the quest's state.
    for (const TMonster& m : world.dungeon.Levels[VillageLevel].Monsters)
        if (m.alive != 0 && m.kind == mkVillageElder)
            return;  // he is there to be asked
    OpenWizardStairs(world.dungeon);
}
