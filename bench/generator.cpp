// The random level generator: one whole level (rooms, corridors, checks, stairs, rendering) per
// iteration, each from the next seed, so rejected layouts and crowded levels count as often as
// they occur. Run with --benchmark_repetitions to see the spread; levelview --stats times single
// levels for the 99th percentile.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/random.h"
#include "world/dungeon.h"
#include "world/generator.h"
#include "world/populate.h"
#include "world/world.h"

namespace {

void BM_GenerateLevel(benchmark::State& state)
{
    std::uint32_t seed = 1;
    TSeededRandom random(seed);
    TLevel level;
    long attempts = 0;
    for (auto _ : state) {
        random.Reseed(seed++);
        attempts += GenerateLevel(level, random).attempts;
        benchmark::DoNotOptimize(level.Tiles.data());
        benchmark::ClobberMemory();
    }
    state.counters["attempts"] =
        benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GenerateLevel)->Unit(benchmark::kMicrosecond);

// One fixed seed: the same level every time, for comparing builds.
void BM_GenerateLevelOneSeed(benchmark::State& state)
{
    TSeededRandom random(1);
    TLevel level;
    for (auto _ : state) {
        random.Reseed(12345);
        GenerateLevel(level, random);
        benchmark::DoNotOptimize(level.Tiles.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GenerateLevelOneSeed)->Unit(benchmark::kMicrosecond);

// A level as the stairs make it on first arrival: the layout, then its hidden treasure and
// guards, in a world whose character stands far off.
void BM_CreateRandomLevel(benchmark::State& state)
{
    std::uint32_t seed = 1;
    TSeededRandom random(seed);
    TWorld world;
    TNoMapDrawing map;
    world.pc.SetPosition(0, 0);
    world.dungeon.CurrentLevel = 5;
    TLevel& level = world.dungeon.Levels[5];
    for (auto _ : state) {
        random.Reseed(seed++);
        GenerateLevel(level, random);
        ScatterTreasure(world, random, map, 5);
        benchmark::DoNotOptimize(level.Monsters.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CreateRandomLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
