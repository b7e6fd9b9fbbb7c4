// The desktop's side of the page's tests, on the core alone (as the desktop game plays it):
//   web_helper save DIR SEED KEY...   a game seeded with SEED, the keys pressed at the title and
//                                     in play (Playwright names: Space, Digit1..9, Numpad1..9,
//                                     ArrowLeft.., Escape, Enter, KeyA..KeyZ), then saved into
//                                     DIR/savegame.dat by the game's own save routine
//   web_helper potion DIR SEED        a seeded game begun with Space whose backpack holds only a
//                                     healing potion of two drinks, the character hurt; saved
//   web_helper friendly DIR SEED      a seeded game begun with Space, a friendly goblin on the
//                                     floor just west of the character; saved
//   web_helper mindcraft DIR SEED     such a game whose mindcrafter of full power senses three
//                                     goblins around it; saved
//   web_helper doomed DIR SEED [cheater]
//                                     a seeded game begun with Space, the character down to one
//                                     hit point beside a hostile ogre that hits hard; saved (a
//                                     cheater's game with "cheater")
//   web_helper screen OUT.ppm SEED KEY...
//                                     the screen of such a keyed game
//   web_helper tables                 the core's window tables the page must show, as JSON: the
//                                     editor's text fields and their input lengths
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "../e2e/screen_picture.h"
#include "game/commands.h"
#include "game/game.h"
#include "game/headless_frontend.h"
#include "game/windows/editor_model.h"
#include "items/item.h"
#include "persist/saved_game.h"

namespace {

bool Press(TGame& game, const std::string& name)
{
    if (name == "Space")
        HandleKey(game, vk::Space, kmNone, ' ');
    else if (name == "Escape")
        HandleKey(game, vk::Escape, kmNone, 0);
    else if (name == "Enter")
        HandleKey(game, vk::Enter, kmNone, 0);
    else if (name.rfind("Digit", 0) == 0 && name.size() == 6)
        HandleKey(game, vk::Digit0 + (name[5] - '0'), kmNone, name[5]);
    else if (name.rfind("Numpad", 0) == 0 && name.size() == 7)
        HandleKey(game, vk::Numpad0 + (name[6] - '0'), kmNone, name[6]);
    else if (name == "ArrowLeft")
        HandleKey(game, vk::Left, kmNone, 0);
    else if (name == "ArrowUp")
        HandleKey(game, vk::Up, kmNone, 0);
    else if (name == "ArrowRight")
        HandleKey(game, vk::Right, kmNone, 0);
    else if (name == "ArrowDown")
        HandleKey(game, vk::Down, kmNone, 0);
    else if (name.rfind("Key", 0) == 0 && name.size() == 4)
        HandleKey(game, name[3], kmNone, static_cast<char>(name[3] - 'A' + 'a'));
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "tables") {
        std::cout << "{\"editorFields\":{";
        const char* separator = "";
        auto field = [&](const TEditorEdit& e) {
            std::cout << separator << "\"" << e.name << "\":" << e.maxLength;
            separator = ",";
        };
        for (const TEditorEdit& e : {EditorEdits::QuestStatus, EditorEdits::Column, EditorEdits::Row,
                                     EditorEdits::Name, EditorEdits::Attribute, EditorEdits::Points,
                                     EditorEdits::Skill, EditorEdits::Other, EditorEdits::ItemName})
            field(e);
        for (const TEditorItemField& f : EditorItemFields)
            field(f.edit);
        std::cout << "}}\n";
        return 0;
    }
    if (args.size() < 3 ||
        (args[0] != "save" && args[0] != "potion" && args[0] != "friendly" && args[0] != "mindcraft" &&
         args[0] != "doomed" && args[0] != "screen")) {
        std::cerr << "usage: web_helper save DIR SEED KEY... | potion DIR SEED | friendly DIR SEED | "
                     "mindcraft DIR SEED | doomed DIR SEED [cheater] | screen OUT.ppm SEED KEY...\n";
        return 2;
    }
    THeadlessFrontend frontend;
    TGame game(frontend, std::make_unique<TSeededRandom>(static_cast<std::uint32_t>(std::stoul(args[2]))));
    game.gamma = 64;
    game.volume = 128;
    game.ResetToTitle();
    if (args[0] == "potion") {
        StartPlay(game, false);
        TPC& pc = game.world.pc;
        for (TItem& item : pc.backpack)
            item = TItem{};
        pc.equipment = {};
        pc.backpack[0] = MakeItem("", isPotion, moNone, ptHealing, 0, 0, 0, 0, 2, 0);
        pc.SetPoints(0, 3);
    } else if (args[0] == "doomed") {
        StartPlay(game, false);
        TPC& pc = game.world.pc;
        pc.SetPoints(0, 1);
        TLevel& level = game.world.CurrentLevel();
        TMonster m;
        m.alive = 1;
        m.kind = mkOgre;
        m.glyph = 'O';
        m.colour = 2;
        m.sex = MonsterMale;
        m.attitude = atHostile;
        m.movementMode = mmApproach;
        m.column = static_cast<std::uint8_t>(pc.column - 1);
        m.row = pc.row;
        m.actionDelay = 100;
        m.actionCounter = 100;
        m.hitPoints = 500;
        m.level = 20;
        m.damageDice = 10;
        m.damageSides = 10;
        m.damageBonus = 100;
        level.Tile(m.column, m.row) = TTile{GlyphFloor, 7, 1};
        level.Monsters.push_back(m);
        game.world.cheater = args.size() > 3 && args[3] == "cheater" ? 1 : 0;
    } else if (args[0] == "friendly" || args[0] == "mindcraft") {
        StartPlay(game, false);
        TPC& pc = game.world.pc;
        TLevel& level = game.world.CurrentLevel();
        if (args[0] == "mindcraft") {
            // A mindcrafter of full power beside three sleeping goblins it senses.
            pc.pcClass = clMindcrafter;
            pc.SetQuality(qlMindcraft, 200);
            for (int dy : {-1, 1}) {
                TMonster m;
                m.alive = 1;
                m.kind = mkGoblin;
                m.glyph = 'g';
                m.colour = 1;
                m.attitude = atNeutral;
                m.movementMode = mmStay;
                m.column = pc.column;
                m.row = static_cast<std::uint8_t>(pc.row + dy);
                m.actionDelay = m.actionCounter = 1000;
                m.hitPoints = 10;
                level.Tile(m.column, m.row) = TTile{GlyphFloor, 7, 1};
                level.Monsters.push_back(m);
            }
        }
        TMonster m;
        m.alive = 1;
        m.kind = mkGoblin;
        m.glyph = 'g';
        m.colour = 1;
        m.sex = MonsterMale;
        m.attitude = atFriendly;
        m.movementMode = mmStay;
        m.column = static_cast<std::uint8_t>(pc.column - 1);
        m.row = pc.row;
        m.actionDelay = 1000;
        m.actionCounter = 1000;
        m.hitPoints = 10;
        level.Tile(m.column, m.row) = TTile{GlyphFloor, 7, 1};
        level.Monsters.push_back(m);
    } else {
        for (std::size_t i = 3; i < args.size(); ++i)
            if (!Press(game, args[i])) {
                std::cerr << "unknown key " << args[i] << "\n";
                return 2;
            }
    }
    if (args[0] == "screen")
        return WriteScreenPicture(game, args[1]) ? 0 : 1;
    TFileStore files(args[1]);
    return SaveGame(game.world, frontend, files) ? 0 : 1;
}
