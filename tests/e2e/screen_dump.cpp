// Writes what the game's cell buffer holds for a screen as a 640 x 400 PPM picture, so an
// end-to-end test can hold a screenshot of the real window against it pixel for pixel.
//   e2e_screen_dump title OUT.ppm [GAMMA]
//   e2e_screen_dump play OUT.ppm SEED           Space at the title of a game seeded with SEED
//   e2e_screen_dump create OUT.ppm SEED NAME    Alt+C, the name typed, OK, in such a game
//   e2e_screen_dump playtext OUT.txt SEED       the text screenshot of the "play" screen
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "creatures/character_creation.h"
#include "game/commands.h"
#include "game/game.h"
#include "game/headless_frontend.h"
#include "game/screenshot.h"
#include "screen_picture.h"

int main(int argc, char** argv)
{
    const std::string screen = argc > 1 ? argv[1] : "";
    const bool seeded = screen == "play" || screen == "create" || screen == "playtext";
    if (argc < 3 || !(screen == "title" || seeded) || (seeded && argc < 4) ||
        (screen == "create" && argc < 5)) {
        std::cerr << "usage: e2e_screen_dump title OUT.ppm [GAMMA]\n"
                     "       e2e_screen_dump play OUT.ppm SEED\n"
                     "       e2e_screen_dump create OUT.ppm SEED NAME\n"
                     "       e2e_screen_dump playtext OUT.txt SEED\n";
        return 2;
    }
    THeadlessFrontend frontend;
    std::unique_ptr<TRandom> random;
    if (seeded)
        random = std::make_unique<TSeededRandom>(static_cast<std::uint32_t>(std::stoul(argv[3])));
    TGame game(frontend, std::move(random));
    game.gamma = static_cast<std::uint8_t>(screen == "title" && argc > 3 ? std::stoi(argv[3]) : 64);
    game.volume = 128;
    game.ResetToTitle();
    if (screen == "play" || screen == "playtext") {
        StartPlay(game, false);
    } else if (screen == "create") {
        // The Generate window rolls once when it opens, with the first entry of every list.
        GenerateRoll(game.world.pc, game.RandomSource(), 0, 0, 0);
        game.world.pc.SetName(argv[4]);
        StartPlay(game, true);
    }
    if (screen == "playtext") {
        game.Paint();
        std::ofstream out(argv[2], std::ios::binary);
        out << ScreenshotText(game);
        return out ? 0 : 1;
    }
    return WriteScreenPicture(game, argv[2]) ? 0 : 1;
}
