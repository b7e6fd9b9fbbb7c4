// The Mindcraft window's model on the running game.
#include "game/windows/mindcraft.h"

#include "game/game.h"
#include "game/turn.h"
#include "world/level_monsters.h"

namespace {

// A cast's turns are the game's turn cycle.
class TGameTurns : public TCastTurns {
public:
    // This adapts CastPower's turn requests to the running game. Each PassTurn plays one full game
    // turn, and CharacterDead lets the cast stop once the game is in gmDead.
    explicit TGameTurns(TGame& game) : m_game(game) {}
    bool CharacterDead() override { return m_game.mode == gmDead; }
    void PassTurn() override
    {
        DoTurn(m_game, 0, 0);
    }

private:
    TGame& m_game;
};

} // namespace

TMindcraftModel::TMindcraftModel(TGame& game) : m_game(game)
{
    const TPC& pc = game.world.pc;
    // The sense level is computed once, from the class and the Mindcraft quality. It fixes the
    // heading, the list and the offered powers for the whole life of this model.
    m_senseLevel = SenseLevel(pc.pcClass, pc.Quality(qlMindcraft));
    m_heading = SenseHeading(m_senseLevel, LiveMonsterCount(game.world.CurrentLevel()));
    m_entries = SensedMonsters(game.world, m_senseLevel);
    // Each sensed monster gets one tick, and all of them start clear.
    m_ticked.assign(m_entries.size(), false);
}

std::string TMindcraftModel::CastTime() const
{
    // The label stays empty until a real tick change. For example, ticking 3 entries then shows
    // CastTime(3).
    return m_ticksChanged ? CastTime(static_cast<int>(TickedEntries().size())) : std::string();
}

void TMindcraftModel::Tick(int entry, bool ticked)
{
    // An out-of-range entry, or one already in the requested state, returns early. This way only
    // an actual change sets m_ticksChanged.
    if (entry < 0 || static_cast<std::size_t>(entry) >= m_ticked.size() ||
        m_ticked[static_cast<std::size_t>(entry)] == ticked)
        return;
    m_ticked[static_cast<std::size_t>(entry)] = ticked;
    m_ticksChanged = true;
}

void TMindcraftModel::CheckAll(bool ticked)
{
    m_checkAll = ticked;
    m_ticked.assign(m_entries.size(), ticked);
    m_ticksChanged = true;
}

bool TMindcraftModel::Ticked(int entry) const
{
    return entry >= 0 && static_cast<std::size_t>(entry) < m_ticked.size() &&
           m_ticked[static_cast<std::size_t>(entry)];
}

std::vector<int> TMindcraftModel::TickedEntries() const
{
    std::vector<int> entries;
    for (std::size_t i = 0; i < m_ticked.size(); ++i)
        if (m_ticked[i])
            entries.push_back(static_cast<int>(i));
    return entries;
}

std::string TMindcraftModel::CastTime(int checked) const
{
    return CastTimeText(m_game.world.pc, checked);
}

void TMindcraftModel::Cast(TPower power, const std::vector<int>& checkedEntries)
{
    // The cast is recorded before the Offered check, so a refused power is still logged.
    TRecordedOp op(m_game.recording.Log(), rt::MindcraftCast, static_cast<int>(power), checkedEntries);
    if (!Offered(power))
        return;
    std::vector<int> slots;
    // List indices are turned into the monsters' slots, and indices outside the list are dropped.
    // For example, with 3 entries, [0, 5] casts on entry 0's slot alone.
    for (int entry : checkedEntries)
        if (entry >= 0 && static_cast<std::size_t>(entry) < m_entries.size())
            slots.push_back(m_entries[static_cast<std::size_t>(entry)].slot);
    TPlay play = m_game.Play();
    TGameTurns turns(m_game);
    CastPower(play, turns, power, slots);
}

void OpenMindcraft(TGame& game)
{
    // Each open builds a fresh model, so the sense level and the list reflect the game as it is
    // now.
    TMindcraftModel model(game);
    game.frontend.RunMindcraftWindow(model);
}
