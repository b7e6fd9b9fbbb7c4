// The story walker: a goal-driven player that works through the game's story as a careful
// person would. It makes a sturdy character in the creation window, takes the elder's and
// Paulina's quests, takes the equipment in the husband's chamber, buys healing from Lyra, goes
// down to the wizard's level, gives Erik his sword, speaks to Torumak, returns to the elder for
// the open stair and goes down as deep as it survives.
//
// It acts only through keys (HandleKey) and the window models, as a player does, and it decides
// from a const game. It reads more than a player sees: the whole map of the level, explored or
// not, every creature with its hit points and attitude, the piles' contents and the stairs
// wherever they lie; its own record as the inventory window shows it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "base/random.h"
#include "game/frontend.h"

class TGame;
struct TItem;

// What the walker wants done the next time a window opens; set just before the key that opens
// it is pressed.
struct TStoryPlan {
    // Chat: the addressee whose display text contains `who`, then either `line` is sent or, when
    // `giveSlot` >= 0, that backpack slot is given.
    std::string who;
    std::string line;
    int giveSlot = -1;
    // Inventory: the backpack slots to Use, in order (equipping, drinking), then the ticked
    // slots to Drop.
    std::vector<int> use;
    std::vector<int> drop;
    // Chat: gifts, these backpack slots in turn, to the monster in slot `peaceSlot` until it is
    // hostile no more.
    int peaceSlot = -1;
    std::vector<int> gifts;
    // "Are you sure to attack friendly?": yes for the creature it hunts, else it changes places.
    bool attack = false;
    // Mindcraft: the power and the monster slots to aim at.
    int power = -1;
    std::vector<int> targets;
};

class TStoryFrontend : public TFrontend {
public:
    explicit TStoryFrontend(const TGame*& game) : m_game(game) {}

    int ShowMsgBox(const std::string& text, const std::string& caption, int kind) override;
    void ReportError(const std::string& text) override { lastError = text; ++errors; }
    bool RunGenerateWindow(TGenerateModel& model) override;
    void RunInventoryWindow(TInventoryModel& model) override;
    void RunPickUpWindow(TPickUpModel& model) override;
    bool RunGiveWindow(TGiveModel& model) override;
    void RunChatWindow(TChatModel& model) override;
    void RunMindcraftWindow(TMindcraftModel& model) override;

    TStoryPlan plan;
    std::string lastError;
    int errors = 0;
    int questions = 0;
    int rolls = 0;  // creation rolls of the last game

private:
    int m_giveSlot = -1;  // what the Give Item window gives now
    const TGame*& m_game;
};

// One key press as the window would pass it on.
struct TStoryKey {
    int key = 0;
    std::uint8_t modifiers = 0;
    char ch = 0;
    std::string name;  // for the log of the last actions
};

class TStoryWalker {
public:
    TStoryWalker(TStoryFrontend& frontend, unsigned seed) : m_frontend(frontend), m_random(seed) {}

    // The next key for the game as it stands.
    TStoryKey Next(const TGame& game);
    // The goal it is working on, for the failure report.
    const std::string& Goal() const { return m_goal; }

private:
    TStoryKey Playing(const TGame& game);
    TStoryKey StepTo(const TGame& game, int tx, int ty, bool roundFoes);
    // The first step of a shortest walk to (tx, ty); with `bump` through creatures that are not
    // hostile (the walker changes places with them), without it round them; with `roundFoes`
    // also round every cell next to a hostile one.
    bool PathStep(const TGame& game, int tx, int ty, bool bump, bool roundFoes, TStoryKey& key) const;
    TStoryKey WalkToStair(const TGame& game, bool down);
    TStoryKey Talk(const TGame& game, int slot, const std::string& who, const std::string& line);
    TStoryKey OpenInventory(std::vector<int> use, std::vector<int> drop);
    bool WantsPile(const TGame& game, int x, int y) const;
    bool PlanEquipment(const TGame& game, std::vector<int>& use) const;
    int HealingSlot(const TGame& game) const;
    int HealingDrinks(const TGame& game) const;
    int FindMonster(const TGame& game, int kind, const char* name) const;
    bool Visible(const TGame& game, int slot) const;
    bool Stuck(const TGame& game);

    TStoryFrontend& m_frontend;
    TSeededRandom m_random;
    std::string m_goal;
    bool m_recovering = false;  // climbing to the village to heal
    bool m_shopped = false;     // bought potions on this visit to the village
    bool m_armoury = false;     // bought arms on this visit
    bool m_prepared = false;    // went to the village to get ready for the wizard's guard
    int m_lastLevel = -1;
    // Progress watch: the place and the action count when it last changed.
    int m_watchX = -1, m_watchY = -1, m_watchLevel = -1;
    long m_watchSince = 0, m_actions = 0;
    int m_wander = 0;  // random steps left to get unstuck
    // Piles it went for and could not reach, by level and cell.
    std::set<long> m_givenUp;
    int m_fetchActions = 0;  // actions spent fetching since it last picked something up
    std::int32_t m_lastExperience = -1;
    long m_experienceSince = 0;
    bool m_huntOver = false;
};
