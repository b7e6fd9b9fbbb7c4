// Writes what the game's cell buffer holds for a screen as a 640 x 400 PPM picture, so an
// end-to-end test can hold a screenshot of the real window against it pixel for pixel.
//   e2e_screen_dump title OUT.ppm [GAMMA]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "base/screen_renderer.h"
#include "game/game.h"

namespace {

class TQuietFrontend : public TFrontend {
public:
    int ShowMsgBox(const std::string&, const std::string&, int) override { return mrOk; }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || std::string(argv[1]) != "title") {
        std::cerr << "usage: e2e_screen_dump title OUT.ppm [GAMMA]\n";
        return 2;
    }
    TQuietFrontend frontend;
    TGame game(frontend);
    game.gamma = static_cast<std::uint8_t>(argc > 3 ? std::stoi(argv[3]) : 64);
    game.volume = 128;
    game.ResetToTitle();
    game.Paint();
    std::vector<std::uint32_t> pixels(ScreenPixelWidth * ScreenPixelHeight);
    TScreenRenderer renderer;
    renderer.Render(game.screen, game.palette, pixels.data());
    std::ofstream out(argv[2], std::ios::binary);
    out << "P6\n" << ScreenPixelWidth << " " << ScreenPixelHeight << "\n255\n";
    for (std::uint32_t p : pixels) {
        char rgb[3] = {char((p >> 16) & 0xFF), char((p >> 8) & 0xFF), char(p & 0xFF)};
        out.write(rgb, 3);
    }
    return out ? 0 : 1;
}
