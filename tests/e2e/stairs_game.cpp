// The crafted game of the stairs scenario, made and checked through the core only.
//   e2e_stairs_game save SEED              writes savegame.dat in the working directory: a seeded
//                                          game whose character stands on the village's way down
//   e2e_stairs_game expect SEED DOWN.ppm UP.ppm
//                                          the screens after loading that game in a game seeded
//                                          with SEED and pressing ">", then "<"
//   e2e_stairs_game check                  reads savegame.dat: exit 0 when the character is back
//                                          on the village's down stair and level 1 was generated
#include <iostream>
#include <memory>
#include <string>

#include "game/commands.h"
#include "game/game.h"
#include "game/headless_frontend.h"
#include "persist/saved_game.h"
#include "screen_picture.h"

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    THeadlessFrontend frontend;
    if (mode == "check") {
        TWorld world;
        if (!LoadGame(world, frontend))
            return 2;
        const TLevel& village = world.dungeon.Levels[0];
        const TLevel& first = world.dungeon.Levels[1];
        const bool home = world.dungeon.CurrentLevel == 0 && world.pc.column == village.DownStairX &&
                          world.pc.row == village.DownStairY;
        const bool generated = first.Built == 1 && first.Diggable == 1 && first.FixedMap == 0 &&
                               first.Tile(first.UpStairX, first.UpStairY).Glyph == GlyphUpStair;
        std::cout << "home " << home << " generated " << generated << "\n";
        return home && generated ? 0 : 1;
    }
    if (!((mode == "save" && argc == 3) || (mode == "expect" && argc == 5))) {
        std::cerr << "usage: e2e_stairs_game save SEED | expect SEED DOWN.ppm UP.ppm | check\n";
        return 2;
    }
    TGame game(frontend, std::make_unique<TSeededRandom>(static_cast<std::uint32_t>(std::stoul(argv[2]))));
    game.gamma = 64;
    game.volume = 128;
    game.ResetToTitle();
    if (mode == "save") {
        StartPlay(game, false);
        const TLevel& village = game.world.dungeon.Current();
        game.world.pc.SetPosition(village.DownStairX, village.DownStairY);
        return SaveGame(game.world, frontend) ? 0 : 1;
    }
    // As the window does it: Alt+L at the title, then the two keys.
    game.menu.SetTitleState();
    RunCommand(game, TMenuEntry::LoadGame1);
    HandleKey(game, '>', kmShift, '>');
    if (!WriteScreenPicture(game, argv[3]))
        return 1;
    HandleKey(game, '<', kmShift, '<');
    return WriteScreenPicture(game, argv[4]) ? 0 : 1;
}
