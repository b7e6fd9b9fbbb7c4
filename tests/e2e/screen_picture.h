// The game's character screen as the window shows it, written as a 640 x 400 PPM picture, for
// the programs that tell an end-to-end scenario what the screen must look like.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "base/screen_renderer.h"
#include "game/game.h"

// Writes the cells as they stand, without painting; false when the file cannot be written.
inline bool WriteScreenCells(const TGame& game, const std::string& path)
{
    std::vector<std::uint32_t> pixels(ScreenPixelWidth * ScreenPixelHeight);
    TScreenRenderer renderer;
    renderer.Render(game.screen, game.palette, pixels.data());
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << ScreenPixelWidth << " " << ScreenPixelHeight << "\n255\n";
    for (std::uint32_t p : pixels) {
        const char rgb[3] = {static_cast<char>((p >> 16) & 0xFF), static_cast<char>((p >> 8) & 0xFF),
                             static_cast<char>(p & 0xFF)};
        out.write(rgb, 3);
    }
    return static_cast<bool>(out);
}

// Paints the game's current screen and writes it.
inline bool WriteScreenPicture(TGame& game, const std::string& path)
{
    game.Paint();
    return WriteScreenCells(game, path);
}
