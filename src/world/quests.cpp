// Quest titles of a new game and the end of a quest.
#include "world/quests.h"

#include "base/sinks.h"

TQuests InitialQuests()
{
    TQuests quests;
    quests[TorumakQuest].title = QuestTitles[TorumakQuest];
    quests[ErikQuest].title = QuestTitles[ErikQuest];
    return quests;
}

void FinishQuest(TQuests& quests, int quest, TMessageSink& messages)
{
    if (quest < 0 || quest >= QuestCount)
        return;
    TQuest& q = quests[static_cast<std::size_t>(quest)];
    if (q.status == qsRunning) {
        q.status = qsCompleted;
        messages.AddMessage(QuestCompletedText);
    } else {
        q.status = qsDoneUnasked;
    }
}
