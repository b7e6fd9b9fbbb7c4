// The crafted game of the item scenario, made and checked through the core only.
//   e2e_item_game save SEED                 writes savegame.dat in the working directory: a seeded
//                                           game whose backpack holds one unwielded battle axe,
//                                           with a mithril wand lying on the character's cell
//   e2e_item_game expect SEED OUT.ppm       the screen of that game after the axe is wielded
//   e2e_item_game check                     reads savegame.dat: exit 0 when the axe is in hand,
//                                           the wand in the backpack and no pile on the cell
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "creatures/inventory.h"
#include "game/commands.h"
#include "game/game.h"
#include "game/headless_frontend.h"
#include "persist/saved_game.h"
#include "screen_picture.h"
#include "world/level_piles.h"

namespace {

TItem Axe() { return MakeItem("", isWeapon, moIron, 5, 3, 4, 2, 6, 0, 0); }
TItem Wand() { return MakeItem("", isWand, moMithril, 2, 0, 0, 0, 0, 5, 0); }

void Craft(TGame& game)
{
    StartPlay(game, false);
    TPC& pc = game.world.pc;
    for (TItem& item : pc.backpack)
        item = TItem{};
    pc.equipment = {};
    pc.backpack[0] = Axe();
    AddItemAt(game.world.CurrentLevel(), pc.column, pc.row, Wand());
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    THeadlessFrontend frontend;
    if (mode == "check") {
        TWorld world;
        if (!LoadGame(world, frontend))
            return 2;
        const TPC& pc = world.pc;
        const bool wielded = pc.equipment[eqHand] == 1 && pc.backpack[0] == [] {
            TItem axe = Axe();
            axe.equipped = 1;
            return axe;
        }();
        const bool taken = pc.backpack[1] == Wand();
        const bool noPile = !HasPileAt(world.CurrentLevel(), pc.column, pc.row);
        std::cout << "wielded " << wielded << " taken " << taken << " pile gone " << noPile << "\n";
        return wielded && taken && noPile ? 0 : 1;
    }
    if ((mode != "save" && mode != "expect") || argc < 3 || (mode == "expect" && argc < 4)) {
        std::cerr << "usage: e2e_item_game save SEED | expect SEED OUT.ppm | check\n";
        return 2;
    }
    TGame game(frontend, std::make_unique<TSeededRandom>(static_cast<std::uint32_t>(std::stoul(argv[2]))));
    game.gamma = 64;
    game.volume = 128;
    game.ResetToTitle();
    Craft(game);
    if (mode == "save")
        return SaveGame(game.world, frontend) ? 0 : 1;

    UseItem(game.world.pc, 0);
    return WriteScreenPicture(game, argv[3]) ? 0 : 1;
}
