// The end-to-end play scenarios' helper, on the core alone:
//   e2e_play_helper fight win|lose    writes "savegame.dat" into the working directory through
//                                     the game's own save routine: a walled room on level 5, the
//                                     character at (40, 12) and a hostile goblin east of it; "win"
//                                     gives a strong character and a weak goblin, "lose" the
//                                     reverse
//   e2e_play_helper cheater SEED      writes "savegame.dat": a game begun with SEED, cheater flag set
//   e2e_play_helper wizard            writes "savegame.dat": the elder's quest running, the elder
//                                     dead, and the character at (4, 20) of the wizard's level
//                                     beside a weak, hostile Torumak, alone with him there
//   e2e_play_helper wizard-check      reads "savegame.dat": exit 0 when the character is on the
//                                     level below the wizard's and the elder's quest is completed
//   e2e_play_helper keys OUT.ppm SEED KEY...
//                                     the screen of a game seeded with SEED after Space at the
//                                     title and the keys (xdotool names: a digit, a lower-case
//                                     letter, period, Escape, Return)
//   e2e_play_helper text OUT.ppm COLUMN ROW COLOUR TEXT
//                                     a black screen with only this text
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/commands.h"
#include "game/game.h"
#include "game/headless_frontend.h"
#include "persist/saved_game.h"
#include "screen_picture.h"

namespace {

// A key as the window hands it over for an xdotool key name.
void Press(TGame& game, const std::string& name)
{
    if (name == "Escape")
        HandleKey(game, vk::Escape, kmNone, 0);
    else if (name == "Return")
        HandleKey(game, vk::Enter, kmNone, '\r');
    else if (name == "space")
        HandleKey(game, vk::Space, kmNone, ' ');
    else if (name == "period")
        HandleKey(game, 0xFF, kmNone, '.');
    else if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        HandleKey(game, vk::Digit0 + (name[0] - '0'), kmNone, name[0]);
    else if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        HandleKey(game, 'A' + (name[0] - 'a'), kmNone, name[0]);
    else
        std::cerr << "unknown key " << name << "\n";
}

int Fight(bool win)
{
    THeadlessFrontend frontend;
    TGame game(frontend, std::make_unique<TSeededRandom>(77));
    game.volume = 128;
    game.ResetToTitle();
    StartPlay(game, false);
    TWorld& world = game.world;
    world.dungeon.CurrentLevel = 5;
    TLevel& level = world.CurrentLevel();
    level.Reset();
    for (int x = 30; x <= 50; ++x)
        for (int y = 8; y <= 16; ++y) {
            const bool edge = x == 30 || x == 50 || y == 8 || y == 16;
            level.Tile(x, y) = TTile{edge ? GlyphWall : GlyphFloor, 8, 0};
        }
    level.Built = 1;
    level.FixedMap = 1;  // walls that do not dig
    level.NoSpawn = 1;
    TPC& pc = world.pc;
    pc.SetPosition(40, 12);
    pc.baseActionDelay = 1000;
    pc.SetQuality(qlDexterity, 0);
    pc.pcClass = clMage;  // no blocking draw, so the blows are plain
    TMonster m;
    m.alive = 1;
    m.kind = mkGoblin;
    m.glyph = 'g';
    m.colour = 1;
    m.sex = MonsterMale;
    m.attitude = atHostile;
    m.movementMode = mmApproach;
    m.column = 41;
    m.row = 12;
    m.actionDelay = 1000;
    m.actionCounter = win ? 5000 : 10;
    if (win) {
        pc.SetQuality(qlCloseCombat, 60);
        pc.SetQuality(qlStrength, 60);
        m.hitPoints = 1;
    } else {
        for (int i : {qlHitPoints, qlMaxHitPoints})
            pc.SetQuality(i, 1);
        pc.hpRegenRate = 0.0;
        for (TItem& item : pc.backpack)
            item = TItem{};
        pc.equipment = {};
        m.hitPoints = 100000;
        m.armourClass = 1000;
        m.level = 40;
    }
    level.Monsters.push_back(m);
    TFileStore files;
    return SaveGame(world, frontend, files) ? 0 : 1;
}

int WizardGame()
{
    THeadlessFrontend frontend;
    TGame game(frontend, std::make_unique<TSeededRandom>(7));
    game.volume = 128;
    game.ResetToTitle();
    StartPlay(game, false);
    TWorld& world = game.world;
    world.quests[TorumakQuest].status = qsRunning;
    std::erase_if(world.dungeon.Levels[VillageLevel].Monsters,
                  [](const TMonster& m) { return m.kind == mkVillageElder; });
    world.dungeon.CurrentLevel = WizardLevel;
    TLevel& level = world.CurrentLevel();
    std::erase_if(level.Monsters, [](const TMonster& m) { return m.kind != mkGreatWizard; });
    if (level.Monsters.size() != 1)
        return 1;
    TMonster& torumak = level.Monsters[0];
    torumak.hitPoints = 1;
    torumak.armourClass = 0;
    torumak.attitude = atHostile;  // no question before the blow
    torumak.actionCounter = 100000;
    TPC& pc = world.pc;
    pc.SetPosition(4, 20);
    pc.baseActionDelay = 1000;
    TFileStore files;
    return SaveGame(world, frontend, files) ? 0 : 1;
}

int WizardCheck()
{
    THeadlessFrontend frontend;
    TWorld world;
    if (!LoadGame(world, frontend))
        return 2;
    std::cout << "level " << world.dungeon.CurrentLevel << " quest "
              << int(world.quests[TorumakQuest].status) << "\n";
    return world.dungeon.CurrentLevel == WizardLevel + 1 &&
                   world.quests[TorumakQuest].status == qsCompleted
               ? 0
               : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "fight")
        return Fight(args[1] == "win");
    if (args.size() == 1 && args[0] == "wizard")
        return WizardGame();
    if (args.size() == 1 && args[0] == "wizard-check")
        return WizardCheck();
    if (args.size() == 2 && args[0] == "cheater") {
        // A game begun with this seed whose cheater flag is set, saved.
        THeadlessFrontend frontend;
        TGame game(frontend, std::make_unique<TSeededRandom>(static_cast<std::uint32_t>(std::stoul(args[1]))));
        game.volume = 128;
        game.ResetToTitle();
        Press(game, "space");
        game.world.cheater = 1;
        return SaveGame(game.world, frontend, game.files) ? 0 : 1;
    }
    if (args.size() >= 3 && args[0] == "keys") {
        THeadlessFrontend frontend;
        TGame game(frontend, std::make_unique<TSeededRandom>(static_cast<std::uint32_t>(std::stoul(args[2]))));
        game.volume = 128;
        game.gamma = 64;
        game.ResetToTitle();
        Press(game, "space");
        for (std::size_t i = 3; i < args.size(); ++i)
            Press(game, args[i]);
        game.Paint();
        return WriteScreenCells(game, args[1]) ? 0 : 1;
    }
    if (args.size() == 6 && args[0] == "text") {
        THeadlessFrontend frontend;
        TGame game(frontend);
        game.gamma = 64;
        game.palette.ApplyGamma(64);
        game.screen.Clear();
        game.screen.WriteAt(std::stoi(args[2]), std::stoi(args[3]), args[5],
                            static_cast<std::uint8_t>(std::stoi(args[4])));
        return WriteScreenCells(game, args[1]) ? 0 : 1;
    }
    std::cerr << "usage: e2e_play_helper fight win|lose\n"
                 "       e2e_play_helper cheater SEED\n"
                 "       e2e_play_helper wizard | wizard-check\n"
                 "       e2e_play_helper keys OUT.ppm SEED KEY...\n"
                 "       e2e_play_helper text OUT.ppm COLUMN ROW COLOUR TEXT\n";
    return 2;
}
