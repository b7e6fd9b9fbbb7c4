// A full repaint: 80 x 25 cells into the 640 x 400 image through the glyph atlas.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/screen_renderer.h"

static void BM_FullRepaint(benchmark::State& state)
{
    TTextScreen screen;
    for (int row = 0; row < ScreenRows; ++row)
        for (int column = 0; column < ScreenColumns; ++column)
            screen.WriteAt(column, row, std::string(1, char(33 + (row * 80 + column) % 94)),
                           static_cast<std::uint8_t>(1 + (row + column) % 16));
    TPalette palette;
    TScreenRenderer renderer;
    std::vector<std::uint32_t> pixels(ScreenPixelWidth * ScreenPixelHeight);
    renderer.Render(screen, palette, pixels.data());  // builds the atlas once
    for (auto _ : state) {
        renderer.Render(screen, palette, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);
