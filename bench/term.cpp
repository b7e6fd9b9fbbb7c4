// The terminal front end's figures, on a terminal that counts what is written to it:
//   BM_TermStep/hall, /village: one step of the character (a key handed to the core and its
//     frame written) on the great hall with its hundred creatures and in the village. Counters:
//     bytes written per step (median, p99), the bytes of a full redraw of the same screen, and
//     the changed cells' own cost: each changed cell written alone (cursor move, colours,
//     character), summed. The time per iteration is one key handled and its frame written.
//     Steps that opened a window (a creature in the way asks first) are counted apart.
//   BM_TermStartToTitle: vestmoor-term started on a pseudo-terminal until the title is on it.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <curses.h>
#include <memory>
#include <string>
#include <vector>

#include "creatures/character_creation.h"
#include "game/commands.h"
#include "game/game.h"
#include "term/term_frontend.h"
#include "term/term_terminal.h"
#include "world/fixed_levels.h"
#include "world/populate.h"

namespace {

volatile std::sig_atomic_t g_never = 0;

struct TTermGame {
    TTerminal terminal;
    TTermFrontend frontend{terminal, g_never};
    std::unique_ptr<TGame> game;

    explicit TTermGame(bool hall)
    {
        terminal.Offline(80, 26, TColourMode::Direct, true);
        game = std::make_unique<TGame>(frontend, std::make_unique<TSeededRandom>(12));
        frontend.Attach(*game);
        game->gamma = 64;
        game->ResetToTitle();
        if (hall) {
            RollCharacter(game->world.pc, game->RandomSource(), rcHuman, clFighter, sxMale, true);
            BuildFixedLevels(game->world, game->RandomSource());
            game->world.dungeon.CurrentLevel = HallLevel;
            game->mode = gmPlaying;
            game->world.pc.SetPosition(40, 12);
        } else {
            // In the middle of the village, between three free cells on either side, where
            // the villagers walk by.
            StartPlay(*game, false);
            const TLevel& village = game->world.CurrentLevel();
            auto free = [&](int x, int y) {
                for (int dx = -3; dx <= 3; ++dx)
                    if (BlocksPlacement(village.Tile(x + dx, y).Glyph))
                        return false;
                return true;
            };
            bool placed = false;
            for (int d = 0; d < 30 && !placed; ++d)
                for (int y = 12 - d; y <= 12 + d && !placed; ++y)
                    for (int x = 40 - d; x <= 40 + d && !placed; ++x)
                        if (y >= MapTopRow && y <= MapBottomRow && x >= 3 && x < MapColumns - 3 && free(x, y)) {
                            game->world.pc.SetPosition(x, y);
                            placed = true;
                        }
        }
        game->Paint();
        frontend.DrawBackground();
        terminal.Present();
    }
};

std::size_t Percentile(std::vector<std::size_t> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5))];
}

void BM_TermStep(benchmark::State& state)
{
    const bool hall = state.range(0) == 1;
    TTermGame t(hall);
    TPC& pc = t.game->world.pc;
    // Back and forth, with a wait between, so the creatures move too.
    const int pattern[] = {KEY_RIGHT, KEY_RIGHT, '5', KEY_LEFT, KEY_LEFT, '5'};
    std::size_t step = 0;
    std::vector<std::size_t> written, own, full;
    int questions = 0;
    TTermCanvas before = t.terminal.Canvas();
    for (auto _ : state) {
        pc.SetQuality(qlMaxHitPoints, 1000000);
        pc.SetQuality(qlHitPoints, 1000000);
        TTermEvent event;
        event.kind = TTermEvent::Key;
        const int key = pattern[step++ % std::size(pattern)];
        if (key == '5')
            event.key.ch = U'5';
        else
            event.key.code = key;
        const std::uint64_t bytes = t.terminal.BytesWritten();
        const std::uint64_t windows = t.terminal.OfflineKeys();
        t.frontend.HandleEvent(event);
        t.frontend.DrawBackground();
        t.terminal.Present();
        state.PauseTiming();
        if (t.terminal.OfflineKeys() != windows) {
            // The step asked a question (a creature in the way): a window, not a step.
            ++questions;
            before = t.terminal.Canvas();
            state.ResumeTiming();
            continue;
        }
        written.push_back(static_cast<std::size_t>(t.terminal.BytesWritten() - bytes));
        const TTermCanvas& after = t.terminal.Canvas();
        std::size_t cost = 0;
        for (int y = 0; y < after.Rows(); ++y)
            for (int x = 0; x < after.Columns(); ++x)
                if (!(after.At(x, y) == before.At(x, y)))
                    cost += LoneCellCost(after.At(x, y), x, y, TColourMode::Direct, true);
        own.push_back(cost);
        TTermWriter fresh(TColourMode::Direct, true);
        std::string redraw;
        fresh.Frame(after, redraw);
        full.push_back(redraw.size());
        before = after;
        state.ResumeTiming();
    }
    if (t.game->mode != gmPlaying)
        state.SkipWithError("the game left play");
    state.counters["bytes_median"] = static_cast<double>(Percentile(written, 0.5));
    state.counters["bytes_p99"] = static_cast<double>(Percentile(written, 0.99));
    state.counters["own_median"] = static_cast<double>(Percentile(own, 0.5));
    state.counters["own_p99"] = static_cast<double>(Percentile(own, 0.99));
    state.counters["full_median"] = static_cast<double>(Percentile(full, 0.5));
    state.counters["questions"] = questions;
    if (std::getenv("BENCH_TERM_TRACE"))
        for (std::size_t i = 0; i < written.size(); ++i)
            if (written[i] > 1000)
                std::fprintf(stderr, "step %zu: %zu bytes, own %zu\n", i, written[i], own[i]);
}
BENCHMARK(BM_TermStep)->ArgName("hall")->Arg(1)->Arg(0)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The program on a pseudo-terminal of 80 x 26, until the title's last line is written; then it
// is ended by SIGTERM as a player's hang-up would.
void BM_TermStartToTitle(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int master = -1;
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 26;
        const pid_t child = forkpty(&master, nullptr, nullptr, &size);
        if (child == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("COLORTERM", "truecolor", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
            execl(VESTMOOR_TERM_PATH, "vestmoor-term", "--mute", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::string seen;
        char buffer[65536];
        bool title = false;
        while (!title) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            seen.append(buffer, static_cast<std::size_t>(n));
            title = seen.find("to create PC") != std::string::npos;
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        kill(child, SIGTERM);
        // Drain what it writes while it ends, then collect it.
        while (read(master, buffer, sizeof buffer) > 0) {
        }
        int status = 0;
        waitpid(child, &status, 0);
        close(master);
        if (!title) {
            state.SkipWithError("the title never came");
            return;
        }
    }
}
BENCHMARK(BM_TermStartToTitle)->UseManualTime()->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace
