// Replays: playing recorded games back headless (recorded inputs per second), and what recording
// adds to each input the core takes (the seam of a key press, a window operation, a chat tick).
// The played games are the replay files of tests/fixtures/replays, or any given in
// VESTMOOR_REPLAYS (a folder).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "game/commands.h"
#include "game/game.h"
#include "game/headless_frontend.h"

#include "replay/replay_player.h"
#include "scratch_files.h"

namespace {

std::vector<TReplay> LoadReplays()
{
    std::filesystem::path folder = VESTMOOR_SOURCE_DIR "/tests/fixtures/replays";
    if (const char* given = std::getenv("VESTMOOR_REPLAYS"); given && *given)
        folder = given;
    std::vector<TReplay> replays;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        TReplay replay;
        std::string error;
        if (entry.path().extension() == ReplayFileExtension && ReadReplayFile(entry.path().string(), replay, error))
            replays.push_back(std::move(replay));
    }
    return replays;
}

void BM_ReplayPlayback(benchmark::State& state)
{
    const std::vector<TReplay> replays = LoadReplays();
    if (replays.empty()) {
        state.SkipWithError("no replay files");
        return;
    }
    std::uint64_t actions = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const TReplay& replay = replays[next++ % replays.size()];
        TReplayPlayer player(replay);
        const std::unique_ptr<TGame> game = MakeReplayGame(player, replay);
        if (!player.Run())
            state.SkipWithError(player.Error().c_str());
        actions += player.Actions();
    }
    state.counters["actions"] = benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayPlayback)->Unit(benchmark::kMillisecond);

// A game under way, recorded (or not) into memory.
struct TPlayingGame {
    THeadlessFrontend frontend;
    TScratchFiles scratch;
    TGame game{frontend, std::make_unique<TSeededRandom>(4242)};
    explicit TPlayingGame(bool record)
    {
        game.files = scratch.Store();
        game.ResetToTitle();
        game.menu.SetTitleState();
        if (record)
            game.recording.Enable([](std::vector<std::uint8_t>&&, std::uint64_t) {});
        HandleKey(game, vk::Space, kmNone, ' ');
    }
};

// What HandleKey adds for the replay before it handles a key: the input's scope and the record.
void BM_RecordKeySeam(benchmark::State& state)
{
    TPlayingGame playing(state.range(0) != 0);
    static constexpr int Keys[] = {vk::Numpad0 + 6, vk::Numpad0 + 4, 'I', vk::Left, 'C', vk::F12};
    std::size_t i = 0;
    for (auto _ : state) {
        TInputScope input(playing.game);
        if (TReplayWriter* log = input.Log())
            log->Key(Keys[i % 6], kmNone, static_cast<char>(Keys[i % 6]));
        ++i;
        benchmark::ClobberMemory();
    }
    if (TReplayWriter* log = playing.game.recording.Log())
        state.counters["bytes/input"] = static_cast<double>(log->Bytes().size()) / static_cast<double>(log->Inputs());
}
BENCHMARK(BM_RecordKeySeam)->Arg(0)->Arg(1);

// A window operation with a text argument, and a chat clock tick, as the models record them.
void BM_RecordWindowOperation(benchmark::State& state)
{
    TPlayingGame playing(true);
    const std::string line = "tell me about the quest";
    for (auto _ : state) {
        TRecordedOp op(playing.game.recording.Log(), rt::ChatSend, line);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecordWindowOperation);

void BM_RecordChatTick(benchmark::State& state)
{
    TPlayingGame playing(true);
    for (auto _ : state) {
        TRecordedOp op(playing.game.recording.Log(), rt::Ticks);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecordChatTick);

// A whole turn (waiting a turn with "5") with and without recording; a game that ends is begun
// afresh outside the timing.
void BM_TurnRecorded(benchmark::State& state)
{
    auto playing = std::make_unique<TPlayingGame>(state.range(0) != 0);
    for (auto _ : state) {
        HandleKey(playing->game, vk::Digit0 + 5, kmNone, '5');
        if (playing->game.mode != gmPlaying) {
            state.PauseTiming();
            playing = std::make_unique<TPlayingGame>(state.range(0) != 0);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TurnRecorded)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
