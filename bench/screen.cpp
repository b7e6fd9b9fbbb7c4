// Repaints of the character screen's image through the glyph atlas, at the window's zooms 1x
// (640 x 400) to 6x (3840 x 2400): every cell changed, and a step's few changed rows.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/screen_renderer.h"

static void BM_FullRepaint(benchmark::State& state)
{
    const int scale = int(state.range(0));
    TTextScreen screen;
    for (int row = 0; row < ScreenRows; ++row)
        for (int column = 0; column < ScreenColumns; ++column)
            screen.WriteAt(column, row, std::string(1, char(33 + (row * 80 + column) % 94)),
                           static_cast<std::uint8_t>(1 + (row + column) % 16));
    TPalette palette;
    TScreenRenderer renderer;
    std::vector<std::uint32_t> pixels(std::size_t(ScreenPixelWidth) * ScreenPixelHeight * scale * scale);
    renderer.Render(screen, palette, pixels.data(), scale);  // builds the atlas once
    for (auto _ : state) {
        renderer.Render(screen, palette, pixels.data(), scale);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_FullRepaint)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Unit(benchmark::kMicrosecond);

// The window's repaint after a step: the message row, two map rows and a status row change,
// and only those rows are drawn again into the picture kept from the last repaint.
static void BM_StepRepaint(benchmark::State& state)
{
    const int scale = int(state.range(0));
    TTextScreen screens[2];
    for (int row = 0; row < ScreenRows; ++row)
        for (int column = 0; column < ScreenColumns; ++column)
            for (TTextScreen& screen : screens)
                screen.WriteAt(column, row, std::string(1, char(33 + (row * 80 + column) % 94)),
                               static_cast<std::uint8_t>(1 + (row + column) % 16));
    screens[1].WriteAt(0, 0, "You see a goblin.", 7);
    screens[1].WriteAt(40, 11, ".", 7);
    screens[1].WriteAt(41, 12, "@", 15);
    screens[1].WriteAt(30, 24, "HP:41/42", 7);
    TPalette palette;
    TScreenRenderer renderer;
    std::vector<std::uint32_t> pixels(std::size_t(ScreenPixelWidth) * ScreenPixelHeight * scale * scale);
    renderer.RenderChanges(screens[0], palette, pixels.data(), scale);
    int next = 1;
    for (auto _ : state) {
        renderer.RenderChanges(screens[next], palette, pixels.data(), scale);
        next = 1 - next;
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_StepRepaint)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
