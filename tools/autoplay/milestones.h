// The story's milestones: what one walk reached and after how many actions, and the figures of
// a campaign of walks (how many reached each milestone, the median actions to it, the deaths by
// killer and level), printed as a table and written as CSV.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class TGame;

// The story's milestones in the order a walk mostly reaches them (InOrder says which must come
// before which), then the rows that are not steps of the story: a quest done unasked (status 3,
// its goal reached while it was not running, or reached again).
enum TMilestone : int {
    msQuest0Taken,
    msQuest1Taken,
    msSwordInBackpack,
    msLevel7,
    msSwordGiven,
    msWizardEvent,
    msStairOpened,
    msLevel8,
    msLevel12,
    msLevel17,
    msLevel21,
    msLevel24,
    StoryMilestoneCount,
    msDoneUnasked = StoryMilestoneCount,
    MilestoneCount
};

const char* MilestoneName(int milestone);

// One walk.
struct TWalkRecord {
    unsigned seed = 0;
    std::array<long, MilestoneCount> reachedAt{};  // action count; -1 not reached
    int deepest = 0;
    bool died = false;
    long actions = 0;
    std::string killer;       // as the death message names it
    int deathLevel = -1;
    // The character and its gear at the end.
    std::string character;    // race and class
    int experienceLevel = 0;
    int maxHitPoints = 0;
    int armourClass = 0;
    std::string weapon;
    int quest0 = 0, quest1 = 0;
    bool stairOpen = false;
    int level = 0;            // where the walk ended

    TWalkRecord() { reachedAt.fill(-1); }
    // Marks what the world shows as reached at action `action` (each milestone once).
    void Observe(const TGame& game, long action);
    // Fills the end-of-walk fields from the world, and the killer from the last messages.
    void Finish(const TGame& game, long action);
    // Every milestone reached came after the ones the story needs before it, each in an earlier
    // action.
    bool InOrder() const;
};

// The campaign's table on `out`; the summary and the per-walk CSV files.
void PrintStoryTable(std::ostream& out, const std::vector<TWalkRecord>& walks);
bool WriteSummaryCsv(const std::string& path, const std::vector<TWalkRecord>& walks);
// The per-walk file, written as the walks end: its header, then one row per walk.
void WriteWalkHeader(std::ostream& out);
void WriteWalkRow(std::ostream& out, long game, const TWalkRecord& walk);
