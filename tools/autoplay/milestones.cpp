// Recording the milestones of a walk and the figures of a campaign.
#include "milestones.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <map>
#include <ostream>

#include "game/game.h"
#include "items/item.h"
#include "persist/hi_table.h"

namespace {

constexpr std::array<const char*, MilestoneCount> Names = {
    "quest 0 taken", "quest 1 taken", "sword in backpack", "level 7 reached", "sword given",
    "wizard event", "stair opened", "level 8", "level 12", "level 17", "level 21", "level 24",
    "done unasked"};

long Median(std::vector<long> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

const char* MilestoneName(int milestone)
{
    return milestone >= 0 && milestone < MilestoneCount ? Names[static_cast<std::size_t>(milestone)] : "";
}

void TWalkRecord::Observe(const TGame& game, long action)
{
    if (game.mode == gmTitle)
        return;
    const TWorld& world = game.world;
    const int depth = world.dungeon.CurrentLevel;
    deepest = std::max(deepest, depth);
    bool sword = false;
    for (const TItem& item : world.pc.backpack)
        sword = sword || (item.present == 1 && item.named == 1 && item.name == "Erik's Choice");
    // A quest is taken while it runs and once it is completed; status 3 is no quest taken but a
    // goal met without one (or met again), a row of its own.
    auto taken = [&](int quest) {
        const int status = world.quests[static_cast<std::size_t>(quest)].status;
        return status == qsRunning || status == qsCompleted;
    };
    // The wizard event and the gift of the sword, with or without the quest.
    auto done = [&](int quest) {
        const int status = world.quests[static_cast<std::size_t>(quest)].status;
        return status == qsCompleted || status == qsDoneUnasked;
    };
    const bool reached[MilestoneCount] = {
        taken(0),
        taken(1),
        sword,
        depth == 7,
        done(1),
        done(0),
        world.dungeon.Levels[7].DownStairX != 0,
        depth >= 8,
        depth >= 12,
        depth >= 17,
        depth >= 21,
        depth >= 24,
        world.quests[0].status == qsDoneUnasked || world.quests[1].status == qsDoneUnasked,
    };
    for (int m = 0; m < MilestoneCount; ++m)
        if (reached[m] && reachedAt[static_cast<std::size_t>(m)] < 0)
            reachedAt[static_cast<std::size_t>(m)] = action;
}

void TWalkRecord::Finish(const TGame& game, long action)
{
    const TWorld& world = game.world;
    actions = action;
    died = game.mode == gmDead;
    level = world.dungeon.CurrentLevel;
    if (died) {
        deathLevel = level;
        // The death screen's line: "He was killed by female chaos warlord on 7 level of chaos
        // dungeon." (the game's table of each walk holds only this death).
        const THiTable& table = game.hiTable;
        if (table.newIndex >= 0 && table.newIndex < HiTableSize) {
            const std::string& line = table.secondLines[static_cast<std::size_t>(table.newIndex)];
            const std::size_t at = line.find("killed by ");
            if (at != std::string::npos) {
                std::string who = line.substr(at + 10);
                for (const char* place : {" on ", " in "}) {
                    const std::size_t end = who.find(place);
                    if (end != std::string::npos)
                        who = who.substr(0, end);
                }
                if (who.rfind("female ", 0) == 0)
                    who = who.substr(7);
                killer = who;
            }
        }
        if (killer.empty())
            killer = "?";
    }
    TPC pc = world.pc;
    character = pc.RaceText() + " " + pc.ClassText();
    experienceLevel = pc.experienceLevel;
    maxHitPoints = pc.MaxHitPoints();
    armourClass = pc.ArmourClass();
    const TItem* hand = pc.Worn(1);
    weapon = hand != nullptr ? ItemText(*hand) : "nothing";
    quest0 = world.quests[0].status;
    quest1 = world.quests[1].status;
    stairOpen = world.dungeon.Levels[7].DownStairX != 0;
}

bool TWalkRecord::InOrder() const
{
    // What the story needs before each milestone: the sword is given to Erik on the wizard's
    // level once Paulina asked for him and the sword was taken (in either order); the wizard is
    // found after the elder asked; the stair opens after the wizard was found; the levels below
    // come one after the other. No two of them can come with one key, so "before" is strict: a
    // quest the wizard ends unasked (status 3) is never counted as taken in the same action.
    struct TNeed {
        TMilestone milestone, before;
    };
    static constexpr TNeed Needs[] = {
        {msSwordGiven, msQuest1Taken}, {msSwordGiven, msSwordInBackpack}, {msSwordGiven, msLevel7},
        {msWizardEvent, msQuest0Taken}, {msWizardEvent, msLevel7}, {msStairOpened, msWizardEvent},
        {msLevel8, msStairOpened}, {msLevel12, msLevel8}, {msLevel17, msLevel12},
        {msLevel21, msLevel17}, {msLevel24, msLevel21},
    };
    for (const TNeed& need : Needs) {
        const long at = reachedAt[static_cast<std::size_t>(need.milestone)];
        const long before = reachedAt[static_cast<std::size_t>(need.before)];
        if (at >= 0 && (before < 0 || before >= at))
            return false;
    }
    return true;
}

void PrintStoryTable(std::ostream& out, const std::vector<TWalkRecord>& walks)
{
    const std::size_t n = walks.size();
    out << std::left << std::setw(20) << "milestone" << std::right << std::setw(8) << "games" << std::setw(9)
        << "share" << std::setw(16) << "median actions" << "\n";
    auto row = [&](const std::string& name, std::size_t count, long median) {
        out << std::left << std::setw(20) << name << std::right << std::setw(8) << count << std::setw(8)
            << std::fixed << std::setprecision(1) << (n ? 100.0 * count / n : 0.0) << "%" << std::setw(16)
            << median << "\n";
    };
    for (int m = 0; m < MilestoneCount; ++m) {
        std::vector<long> at;
        for (const TWalkRecord& w : walks)
            if (w.reachedAt[static_cast<std::size_t>(m)] >= 0)
                at.push_back(w.reachedAt[static_cast<std::size_t>(m)]);
        row(MilestoneName(m), at.size(), Median(at));
    }
    std::vector<long> deepest, deaths;
    int maxDeepest = 0;
    for (const TWalkRecord& w : walks) {
        deepest.push_back(w.deepest);
        maxDeepest = std::max(maxDeepest, w.deepest);
        if (w.died)
            deaths.push_back(w.actions);
    }
    out << "deepest level: median " << Median(deepest) << ", most " << maxDeepest << "\n";
    row("died", deaths.size(), Median(deaths));
    // Who kills, and where.
    std::map<std::pair<std::string, int>, int> killers;
    for (const TWalkRecord& w : walks)
        if (w.died)
            ++killers[{w.killer, w.deathLevel}];
    std::vector<std::pair<int, std::pair<std::string, int>>> sorted;
    for (const auto& [key, count] : killers)
        sorted.push_back({count, key});
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (!sorted.empty())
        out << "deaths by killer and level (most first):\n";
    for (std::size_t i = 0; i < sorted.size() && i < 15; ++i)
        out << "  " << std::setw(4) << sorted[i].first << "  " << sorted[i].second.first << ", level "
            << sorted[i].second.second << "\n";
}

bool WriteSummaryCsv(const std::string& path, const std::vector<TWalkRecord>& walks)
{
    std::ofstream summary(path);
    summary << "milestone,games,of,median_actions\n";
    for (int m = 0; m < MilestoneCount; ++m) {
        std::vector<long> at;
        for (const TWalkRecord& w : walks)
            if (w.reachedAt[static_cast<std::size_t>(m)] >= 0)
                at.push_back(w.reachedAt[static_cast<std::size_t>(m)]);
        summary << MilestoneName(m) << "," << at.size() << "," << walks.size() << "," << Median(at) << "\n";
    }
    return static_cast<bool>(summary);
}

void WriteWalkHeader(std::ostream& out)
{
    out << "game,seed";
    for (int m = 0; m < MilestoneCount; ++m)
        out << "," << CsvField(MilestoneName(m));
    out << ",deepest,died,killer,death_level,actions,character,exp_level,max_hp,ac,weapon,quest0,quest1,"
           "stair_open,level\n";
}

void WriteWalkRow(std::ostream& out, long game, const TWalkRecord& w)
{
    out << game << "," << w.seed;
    for (long at : w.reachedAt)
        out << "," << at;
    out << "," << w.deepest << "," << (w.died ? 1 : 0) << "," << CsvField(w.killer) << "," << w.deathLevel << ","
        << w.actions << "," << CsvField(w.character) << "," << w.experienceLevel << "," << w.maxHitPoints << ","
        << w.armourClass << "," << CsvField(w.weapon) << "," << w.quest0 << "," << w.quest1 << ","
        << (w.stairOpen ? 1 : 0) << "," << w.level << "\n";
    out.flush();
}
