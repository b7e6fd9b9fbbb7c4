// The terminal tests' other side: the same game played through the core alone, to hold the
// terminal's screen and files against.
//   term_helper screen SEED [KEY...]      the 25 rows of the screen as the terminal shows them
//                                         (trailing blanks cut), after Space and the keys
//   term_helper colour SEED COLUMN ROW    the cell's colour as "R;G;B" in that game, at Space
//   term_helper save SEED DIR [KEY...]    that game saved into DIR/savegame.dat by the core
//   term_helper potion SEED               savegame.dat in the working directory: a seeded game
//                                         with one healing potion in the backpack, 1 hit point
//   term_helper potion-check              exit 0 when savegame.dat's potion is drunk and the
//                                         hit points are above 1
// KEY is a letter, a digit, Left, Right, Up or Down.
#include <iostream>
#include <memory>
#include <string>

#include "base/unicode_glyphs.h"
#include "game/commands.h"
#include "game/game.h"
#include "game/headless_frontend.h"
#include "persist/file_store.h"
#include "persist/saved_game.h"

namespace {

void Press(TGame& game, const std::string& key)
{
    if (key == "Left")
        HandleKey(game, vk::Left, 0, 0);
    else if (key == "Right")
        HandleKey(game, vk::Right, 0, 0);
    else if (key == "Up")
        HandleKey(game, vk::Up, 0, 0);
    else if (key == "Down")
        HandleKey(game, vk::Down, 0, 0);
    else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
        HandleKey(game, vk::Digit0 + (key[0] - '0'), 0, key[0]);
    else if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
        HandleKey(game, 'A' + (key[0] - 'a'), 0, key[0]);
    else
        throw std::runtime_error("unknown key " + key);
}

// A game as the terminal begins it with a fresh settings file: gamma 64, volume 128, Space.
std::unique_ptr<TGame> Begin(THeadlessFrontend& frontend, const char* seed, char** keys, int count)
{
    auto game = std::make_unique<TGame>(frontend, std::make_unique<TSeededRandom>(
                                                      static_cast<std::uint32_t>(std::stoul(seed))));
    game->gamma = 64;
    game->volume = 128;
    game->ResetToTitle();
    HandleKey(*game, vk::Space, 0, ' ');
    for (int i = 0; i < count; ++i)
        Press(*game, keys[i]);
    game->Paint();
    return game;
}

std::string Trimmed(std::string row)
{
    while (!row.empty() && row.back() == ' ')
        row.pop_back();
    return row;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    THeadlessFrontend frontend;
    if (mode == "screen" && argc >= 3) {
        auto game = Begin(frontend, argv[2], argv + 3, argc - 3);
        for (int row = 0; row < ScreenRows; ++row)
            std::cout << Trimmed(UnicodeRowText(game->screen, row)) << "\n";
        return 0;
    }
    if (mode == "colour" && argc == 5) {
        auto game = Begin(frontend, argv[2], nullptr, 0);
        const TRgb c = game->palette[game->screen.At(std::stoi(argv[3]), std::stoi(argv[4])).colour];
        std::cout << int(c.r) << ";" << int(c.g) << ";" << int(c.b) << "\n";
        return 0;
    }
    if (mode == "save" && argc >= 4) {
        auto game = Begin(frontend, argv[2], argv + 4, argc - 4);
        TFileStore files(argv[3]);
        return SaveGame(game->world, frontend, files) ? 0 : 1;
    }
    if (mode == "potion" && argc == 3) {
        auto game = Begin(frontend, argv[2], nullptr, 0);
        TPC& pc = game->world.pc;
        for (TItem& item : pc.backpack)
            item = TItem{};
        pc.equipment = {};
        pc.backpack[0] = MakeItem("", isPotion, moNone, ptHealing, 0, 0, 0, 0, 1, 0);
        pc.SetQuality(qlHitPoints, 1);
        return SaveGame(game->world, frontend) ? 0 : 1;
    }
    if (mode == "potion-check") {
        TWorld world;
        if (!LoadGame(world, frontend))
            return 2;
        std::cout << "hp " << world.pc.HitPoints() << " potion present " << int(world.pc.backpack[0].present) << "\n";
        return world.pc.HitPoints() > 1 && !world.pc.backpack[0].present ? 0 : 1;
    }
    std::cerr << "usage: term_helper screen SEED [KEY...] | colour SEED COLUMN ROW | save SEED DIR [KEY...] |\n"
                 "       potion SEED | potion-check\n";
    return 2;
}
