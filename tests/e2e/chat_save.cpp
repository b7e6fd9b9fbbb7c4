// Makes the saved game of the chat scenario through the game's own save routine: a game begun
// as Space begins it, with the character standing beside the village elder and the elder the
// only creature of the village. Also writes the quest screen the scenario expects afterwards,
// the elder's quest running, as a 640 x 400 PPM picture.
//   e2e_chat_save DIR EXPECTED.ppm SEED
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/headless_frontend.h"
#include "persist/file_store.h"
#include "persist/saved_game.h"
#include "screen_picture.h"
#include "world/populate.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: e2e_chat_save DIR EXPECTED.ppm SEED\n";
        return 2;
    }
    THeadlessFrontend frontend;
    TGame game(frontend, std::make_unique<TSeededRandom>(static_cast<std::uint32_t>(std::stoul(argv[3]))));
    game.volume = 128;
    game.gamma = 64;
    game.ResetToTitle();
    game.BeginGame(false);

    TLevel& village = game.world.CurrentLevel();
    std::vector<TMonster> elder;
    for (const TMonster& m : village.Monsters)
        if (m.alive && m.kind == mkVillageElder)
            elder.push_back(m);
    if (elder.size() != 1) {
        std::cerr << "no village elder in the village\n";
        return 1;
    }
    village.Monsters = elder;
    bool placed = false;
    for (int dy = -1; dy <= 1 && !placed; ++dy)
        for (int dx = -1; dx <= 1 && !placed; ++dx) {
            const int x = elder[0].column + dx, y = elder[0].row + dy;
            if ((dx != 0 || dy != 0) && y >= MapTopRow && y <= MapBottomRow && x >= 0 &&
                x < MapColumns && !BlocksPlacement(village.Tile(x, y).Glyph)) {
                game.world.pc.SetPosition(x, y);
                placed = true;
            }
        }
    if (!placed) {
        std::cerr << "no free cell beside the elder\n";
        return 1;
    }
    TFileStore files(argv[1]);
    if (!SaveGame(game.world, game.frontend, files))
        return 1;

    game.world.quests[TorumakQuest].status = qsRunning;
    game.mode = gmQuestInfo;
    return WriteScreenPicture(game, argv[2]) ? 0 : 1;
}
