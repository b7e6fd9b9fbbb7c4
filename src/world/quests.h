// The quests a game keeps: a title and a status each.
#pragma once

#include <array>
#include <cstdint>
#include <string>

enum TQuestStatus : std::uint8_t {
    qsNotTaken = 0,
    qsRunning = 1,
    qsCompleted = 2,
    qsDoneUnasked = 3,
};

struct TQuest {
    std::string title;
    std::uint8_t status = qsNotTaken;
};

constexpr int QuestCount = 10;
using TQuests = std::array<TQuest, QuestCount>;

// The ten quests as a new game has them: two titled quests, eight empty, all not taken.
TQuests InitialQuests();
