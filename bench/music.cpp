// Music rendering speed: seconds of music the engine and sound chip render per CPU second,
// for a song that keeps all three voices sounding and the envelope stepping every few ticks
// (and, for comparison, the same song with a slow envelope).
// The counter "x_realtime" is that ratio; the game needs far more than 1 (one 0.37 s buffer
// is rendered while the other plays).
#include <benchmark/benchmark.h>

#include <vector>

#include "music/engine/wave_out.h"
#include "music/engine/ym_engine.h"
#include "music/ym/ym_writer.h"

namespace {

// A "YM6!" file of `frames` frames, written as the song tool writes its songs: voice A and C
// follow a triangle envelope that steps every `envelopePeriod` ticks, voice B mixes tone and
// noise at a fixed level, and the tone periods move every frame.
std::vector<std::uint8_t> BusySong(int frames, std::uint8_t envelopePeriod)
{
    TYmFileContents song;
    song.format = 6;
    song.clock = 2000000;
    song.title = "Busy";
    song.author = "Bench";
    for (int f = 0; f < frames; ++f) {
        TYmRegisters r{};
        r[0] = static_cast<std::uint8_t>(60 + f % 40);   // A
        r[1] = 1;
        r[2] = static_cast<std::uint8_t>(200 - f % 90);  // B
        r[4] = static_cast<std::uint8_t>(30 + f % 17);   // C
        r[5] = 2;
        r[6] = static_cast<std::uint8_t>(3 + f % 20);    // noise
        r[7] = 0x28;                                     // three tones, noise on B
        r[8] = 0x10;
        r[9] = 12;
        r[10] = 0x10;
        r[11] = envelopePeriod;
        r[13] = f % 8 == 0 ? 14 : 0xFF;
        song.frames.push_back(r);
    }
    return WriteYmFile(song);
}

void BM_RenderBusySong(benchmark::State& state)
{
    const std::vector<std::uint8_t> song = BusySong(500, static_cast<std::uint8_t>(state.range(0)));
    TOfflineWaveOut device;
    CYmEngine engine;
    engine.SetDeviceFactory(BorrowWaveOut(device));
    if (!engine.LoadSongFromMemory("BUSY.YM", song.data(), song.size()) ||
        engine.ParseResult() != ypOk) {
        state.SkipWithError("the bench song does not load");
        return;
    }
    engine.SetLoop(true);
    engine.Play();
    std::int64_t values = 0;
    for (auto _ : state) {
        // Each played buffer is refilled with the next 16,320 stereo samples of the song.
        device.PlayNext([&values](const std::int16_t* data, std::size_t count) {
            benchmark::DoNotOptimize(data);
            values += static_cast<std::int64_t>(count);
        });
    }
    engine.Stop();
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(values) / 2 / 44100, benchmark::Counter::kIsRate);
}
// The argument is the envelope period: 3 ticks per step keeps it busiest; 200 is a slow sweep.
BENCHMARK(BM_RenderBusySong)->Arg(3)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
