// One turn on the most crowded level: the great hall (level 12) with its hundred creatures, for
// a character whose action delay is 1000, so the turn runs 100 ticks over every monster slot.
// The character waits; hit points are topped up so that no blow ends the game.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "creatures/character_creation.h"
#include "game/game.h"
#include "game/turn.h"
#include "world/fixed_levels.h"
#include "world/level_monsters.h"

namespace {

class TQuietFrontend : public TFrontend {
public:
    int ShowMsgBox(const std::string&, const std::string&, int) override { return mrOk; }
};

struct THallGame {
    TQuietFrontend frontend;
    TGame game{frontend, std::make_unique<TSeededRandom>(12)};

    THallGame()
    {
        game.ResetToTitle();
        RollCharacter(game.world.pc, game.RandomSource(), rcHuman, clFighter, sxMale, true);
        BuildFixedLevels(game.world, game.RandomSource());
        game.world.dungeon.CurrentLevel = HallLevel;
        game.mode = gmPlaying;
        TPC& pc = game.world.pc;
        pc.SetPosition(40, 12);
        pc.baseActionDelay += 1000 - pc.ActionDelay();
        if (pc.ActionDelay() != 1000 || LiveMonsterCount(game.world.dungeon.Current()) < 100)
            throw std::runtime_error("the hall is not as the benchmark expects");
    }
};

void BM_DoTurn(benchmark::State& state)
{
    THallGame hall;
    TPC& pc = hall.game.world.pc;
    for (auto _ : state) {
        pc.SetQuality(qlMaxHitPoints, 1000000);
        pc.SetQuality(qlHitPoints, 1000000);
        DoTurn(hall.game, 0, 0);
        benchmark::ClobberMemory();
    }
    if (hall.game.mode != gmPlaying)
        state.SkipWithError(("the game left play: mode " + std::to_string(hall.game.mode) + ", hit points " + std::to_string(pc.HitPoints())).c_str());
}
BENCHMARK(BM_DoTurn)->Unit(benchmark::kMicrosecond);

} // namespace
