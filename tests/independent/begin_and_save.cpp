// Begins a game exactly as Space at the title does, with a random source seeded by the given
// number, and saves it at once into the given directory, so a checker that knows nothing of the
// game's code can read the saved game of a game just begun.
//   independent_begin_and_save DIR SEED
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/headless_frontend.h"
#include "persist/file_store.h"
#include "persist/saved_game.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: independent_begin_and_save DIR SEED\n";
        return 2;
    }
    THeadlessFrontend frontend;
    TGame game(frontend,
               std::make_unique<TSeededRandom>(static_cast<std::uint32_t>(std::stoul(argv[2]))));
    game.volume = 128;
    game.gamma = 64;
    game.ResetToTitle();
    game.BeginGame(false);
    TFileStore files(argv[1]);
    return SaveGame(game.world, game.frontend, files) ? 0 : 1;
}
