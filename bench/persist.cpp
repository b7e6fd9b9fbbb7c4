// The saved game of a freshly begun game: building its bytes, saving it (with the flush to the
// disk that keeps the previous save safe) and loading it back with every check.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "game/game.h"
#include "game/headless_frontend.h"
#include "persist/file_store.h"
#include "persist/saved_game.h"

namespace {

struct TBegunGame {
    THeadlessFrontend frontend;
    TGame game{frontend, std::make_unique<TSeededRandom>(4242)};
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("vestmoor-bench-persist-" + std::to_string(::getpid()));
    TFileStore files{dir.string()};

    TBegunGame()
    {
        std::filesystem::create_directories(dir);
        game.ResetToTitle();
        game.BeginGame(false);
    }
    ~TBegunGame() { std::filesystem::remove_all(dir); }
};

void BM_SavedGameBytes(benchmark::State& state)
{
    TBegunGame begun;
    for (auto _ : state)
        benchmark::DoNotOptimize(SavedGameBytes(begun.game.world));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(SavedGameBytes(begun.game.world).size()));
}
BENCHMARK(BM_SavedGameBytes)->Unit(benchmark::kMicrosecond);

void BM_SaveGame(benchmark::State& state)
{
    TBegunGame begun;
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveGame(begun.game.world, begun.game.frontend, begun.files));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state)
{
    TBegunGame begun;
    SaveGame(begun.game.world, begun.game.frontend, begun.files);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadGame(begun.game.world, begun.game.frontend, begun.files));
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

} // namespace
