// One turn on the most crowded level: the great hall (level 12) with its hundred creatures, for
// a character whose action delay is 1000, so the turn runs 100 ticks over every monster slot.
// The character waits; hit points are topped up so that no blow ends the game.
#include <benchmark/benchmark.h>

#include "game/turn.h"
#include "hall_game.h"

namespace {

// The hall with a character whose action delay is exactly 1000.
struct TTurnHall : THallGame {
    TTurnHall()
    {
        TPC& pc = game.world.pc;
        pc.baseActionDelay += 1000 - pc.ActionDelay();
        Expect(pc.ActionDelay() == 1000);
    }
};

void BM_DoTurn(benchmark::State& state)
{
    TTurnHall hall;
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
