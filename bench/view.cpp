// The field of view and the playing screen on the most crowded level: the great hall (level 12)
// with its hundred dancing creatures, for a character that sees 10 cells far. The hall is one
// open floor, so no line of sight stops early: the worst case of the view update.
#include <benchmark/benchmark.h>

#include "game/view.h"
#include "hall_game.h"
#include "world/sight.h"

namespace {

// The hall seen by a character whose sight radius is 10.
struct TViewHall : THallGame {
    TViewHall()
    {
        // A human fighter on a fixed map: intelligence div 5 + 3.
        game.world.pc.SetQuality(qlIntelligence, 35);
        Expect(SightRadius(game.world) == 10);
    }
};

void BM_UpdateView(benchmark::State& state)
{
    TViewHall hall;
    for (auto _ : state) {
        UpdateView(hall.game);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateView)->Unit(benchmark::kMicrosecond);

void BM_DrawPlayScreen(benchmark::State& state)
{
    TViewHall hall;
    for (auto _ : state) {
        hall.game.screen.Clear();
        DrawPlayScreen(hall.game);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawPlayScreen)->Unit(benchmark::kMicrosecond);

void BM_VisibleMonsterList(benchmark::State& state)
{
    TViewHall hall;
    for (auto _ : state)
        benchmark::DoNotOptimize(VisibleMonsterList(hall.game));
}
BENCHMARK(BM_VisibleMonsterList)->Unit(benchmark::kMicrosecond);

} // namespace
