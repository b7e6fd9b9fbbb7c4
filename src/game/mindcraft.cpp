// The Mindcraft window's model on the running game.
#include "game/mindcraft.h"

#include "game/game.h"
#include "game/turn.h"
#include "world/level_monsters.h"

namespace {

// A cast's turns are the game's turn cycle.
class TGameTurns : public TCastTurns {
public:
    explicit TGameTurns(TGame& game) : m_game(game) {}
    bool CharacterDead() override { return m_game.mode == gmDead; }
    void PassTurn() override
    {
        // A turn with no movement, the same call the '.' key makes, so a cast's turns pass exactly
        // like waiting.
        DoTurn(m_game, 0, 0);
    }

private:
    TGame& m_game;
};

} // namespace

TMindcraftModel::TMindcraftModel(TGame& game) : m_game(game)
{
    const TPC& pc = game.world.pc;
    // The sense level, heading and entries are worked out once, when the model is built. A cast
    // made through this model does not refresh them; only a new model (OpenMindcraft) does.
    m_senseLevel = SenseLevel(pc.pcClass, pc.Quality(qlMindcraft));
    m_heading = SenseHeading(m_senseLevel, LiveMonsterCount(game.world.CurrentLevel()));
    m_entries = SensedMonsters(game.world, m_senseLevel);
}

std::string TMindcraftModel::CastTime(int checked) const
{
    return CastTimeText(m_game.world.pc, checked);
}

void TMindcraftModel::Cast(TPower power, const std::vector<int>& checkedEntries)
{
    // The op is set up before the Offered check. A refused power, or a list of out-of-range
    // indices, still passes through it with the raw power and indices.
    TRecordedOp op(m_game.recording.Log(), rt::MindcraftCast, static_cast<int>(power), checkedEntries);
    if (!Offered(power))
        return;
    // Entry indices become monster slots. Out-of-range indices are skipped, and duplicates are
    // kept. For example, entries with slots 4 and 9 and checked {1, 5} give slots {9}.
    std::vector<int> slots;
    for (int entry : checkedEntries)
        if (entry >= 0 && static_cast<std::size_t>(entry) < m_entries.size())
            slots.push_back(m_entries[static_cast<std::size_t>(entry)].slot);
    TPlay play = m_game.Play();
    TGameTurns turns(m_game);
    CastPower(play, turns, power, slots);
}

void OpenMindcraft(TGame& game)
{
    // Each opening gets a new model that lives only while the window runs.
    TMindcraftModel model(game);
    game.frontend.RunMindcraftWindow(model);
}
