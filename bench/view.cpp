// The field of view and the playing screen on the most crowded level: the great hall (level 12)
// with its hundred dancing creatures, for a character that sees 10 cells far. The hall is one
// open floor, so no line of sight stops early: the worst case of the view update.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "world/level_monsters.h"
#include "creatures/character_creation.h"
#include "game/game.h"
#include "game/view.h"
#include "world/sight.h"
#include "world/fixed_levels.h"

namespace {

class TQuietFrontend : public TFrontend {
public:
    int ShowMsgBox(const std::string&, const std::string&, int) override { return mrOk; }
};

// A game standing in the middle of the hall with sight radius 10.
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
        // A human fighter on a fixed map: intelligence div 5 + 3.
        game.world.pc.SetQuality(qlIntelligence, 35);
        game.world.pc.SetPosition(40, 12);
        if (SightRadius(game.world) != 10 || LiveMonsterCount(game.world.dungeon.Current()) < 100)
            throw std::runtime_error("the hall is not as the benchmark expects");
    }
};

void BM_UpdateView(benchmark::State& state)
{
    THallGame hall;
    for (auto _ : state) {
        UpdateView(hall.game);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateView)->Unit(benchmark::kMicrosecond);

void BM_DrawPlayScreen(benchmark::State& state)
{
    THallGame hall;
    for (auto _ : state) {
        hall.game.screen.Clear();
        DrawPlayScreen(hall.game);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawPlayScreen)->Unit(benchmark::kMicrosecond);

void BM_VisibleMonsterList(benchmark::State& state)
{
    THallGame hall;
    for (auto _ : state)
        benchmark::DoNotOptimize(VisibleMonsterList(hall.game));
}
BENCHMARK(BM_VisibleMonsterList)->Unit(benchmark::kMicrosecond);

} // namespace
