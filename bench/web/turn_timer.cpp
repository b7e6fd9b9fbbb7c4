// A turn on the crowded great hall, timed without Google Benchmark so the same program runs as
// WebAssembly under node (built by the em++ build's web_bench_turn target; figures.sh runs it
// beside the native bench_turn). Prints the median of 21 batches, in microseconds per turn.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "game/turn.h"
#include "hall_game.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// The page waits for its events through an asynchronous import, and Asyncify then instruments
// every function that may reach one, virtual calls included. This never-called import gives
// the timed code the same instrumentation as the page's.
EM_ASYNC_JS(int, WebBenchNeverCalled, (), { return 0; });

// The page's store has a keeper (the browser's storage); this one keeps nothing, and no file
// is written while the turns are timed.
class TBenchKeeper final : public TFileKeeper {
public:
    bool Keep(const std::string&, const std::vector<std::uint8_t>&, std::string&) override { return true; }
    void Forget(const std::string&) override {}
};
#endif

int main(int argc, char**)
{
#ifdef __EMSCRIPTEN__
    if (argc > 1000)
        return WebBenchNeverCalled();
#else
    (void)argc;
#endif
    THallGame hall;
#ifdef __EMSCRIPTEN__
    TBenchKeeper keeper;
    hall.game.files.keeper = &keeper;
#endif
    TPC& pc = hall.game.world.pc;
    pc.baseActionDelay += 1000 - pc.ActionDelay();
    constexpr int Batches = 21, TurnsPerBatch = 200;
    std::vector<double> perTurn;
    for (int batch = 0; batch < Batches; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < TurnsPerBatch; ++i) {
            pc.SetQuality(qlMaxHitPoints, 1000000);
            pc.SetQuality(qlHitPoints, 1000000);
            DoTurn(hall.game, 0, 0);
        }
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        perTurn.push_back(spent.count() / TurnsPerBatch);
    }
    if (hall.game.mode != gmPlaying) {
        std::fprintf(stderr, "the game left play\n");
        return 1;
    }
    std::sort(perTurn.begin(), perTurn.end());
    std::printf("%.2f\n", perTurn[Batches / 2]);
    return 0;
}
