// The quests a game keeps: a title and a status each, the titles of a new game, and the one
// way a quest ends (its goal reached, while running or not).
#pragma once

#include <array>
#include <cstdint>
#include <string>

class TMessageSink;
struct TWorld;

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

// The two quests of the game: the village elder's search for the wizard, Paulina's for her
// husband.
constexpr int TorumakQuest = 0;
constexpr int ErikQuest = 1;
constexpr std::array<const char*, 2> QuestTitles = {
    "Village elder asked you to find Torumak, the great wizard.",
    "Paulina asked you to locate her beloved husband Erik Deerhorn."};
constexpr const char* QuestCompletedText = "You just have completed your current quest.";

// The ten quests as a new game has them: two titled quests, eight empty, all not taken.
TQuests InitialQuests();

// The quest's goal was reached: a running quest is completed, and the player is told so; a
// quest in any other state (not taken, already done, or a value the editor set) becomes done
// without being asked. An index outside 0..9 changes nothing.
void FinishQuest(TQuests& quests, int quest, TMessageSink& messages);

// The great wizard was found: addressed in the chat, or dead, however he died. Either way the
// elder's quest is over (FinishQuest), and the way down may open (KeepWayDownOpen).
void WizardEvent(TWorld& world, TMessageSink& messages);
// Only the village elder opens the way below the wizard's level, when asked after the wizard
// was found. Once the elder's quest is over and no living elder is left in the village to be
// asked, the way opens at once, so the depths never close for good.
void KeepWayDownOpen(TWorld& world);
