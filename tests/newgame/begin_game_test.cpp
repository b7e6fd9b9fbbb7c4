// Beginning a game from the title: with a random character (Space) and with the character made
// in the Generate window; resuming a loaded game.
#include <gtest/gtest.h>

#include <filesystem>

#include "world/level_monsters.h"
#include "creatures/character_creation.h"
#include "game/commands.h"
#include "game/game.h"
#include "game/view.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

namespace {

using E = TMenuEntry;

// A Generate window that rolls a female troll mage and is closed with OK and a long name.
class TGeneratingFrontend : public TScriptedFrontend {
public:
    TGame* game = nullptr;
    TGenerateView shown;
    bool RunGenerateWindow(TGenerateModel& model) override
    {
        shown = model.Roll(rcTroll, clMage, sxFemale);
        model.name = "Thrumbleweed of the Western Marches";
        return true;
    }
};

class BeginGame : public testing::Test {
protected:
    TGeneratingFrontend frontend;
    TGame game{frontend, SeededRandom(2024)};
    std::filesystem::path dir;

    void SetUp() override
    {
        // Starting a game looks for "savegame.dat" where the game keeps its files.
        dir = std::filesystem::temp_directory_path() /
              ("vestmoor-newgame-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        game.files = TFileStore(dir.string());
        frontend.game = &game;
        game.gamma = 64;
        game.ResetToTitle();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    int BackpackItems() const
    {
        int n = 0;
        for (const TItem& item : game.world.pc.backpack)
            n += item.present;
        return n;
    }
};

TEST_F(BeginGame, SpaceRollsARandomHeroInTheVillageAndShowsItsSurroundings)
{
    // Leftovers of an earlier roll must not survive into the new game's backpack.
    for (int slot = 0; slot < 6; ++slot)
        game.world.pc.backpack[slot] = MakeItem("", isPotion, moNone, ptHealing, 0, 0, 0, 0, 1, 0);
    HandleKey(game, vk::Space, kmNone, ' ');

    EXPECT_EQ(game.mode, gmPlaying);
    EXPECT_TRUE(game.menu.Enabled(E::Inventory1));
    EXPECT_FALSE(game.menu.Enabled(E::LoadGame1));
    const TPC& pc = game.world.pc;
    EXPECT_EQ(pc.column, 78);
    EXPECT_EQ(pc.row, 21);
    EXPECT_GE(pc.Name().size(), 4u);
    EXPECT_GE(pc.Strength(), 1);
    EXPECT_GE(BackpackItems(), 1);
    EXPECT_LE(BackpackItems(), 2);

    // The village is current, built from its map, with its inhabitants.
    EXPECT_EQ(game.world.dungeon.CurrentLevel, VillageLevel);
    const TLevel& village = game.world.dungeon.Current();
    EXPECT_EQ(village.FixedMap, 1);
    EXPECT_GT(LiveMonsterCount(village), 0);
    EXPECT_EQ(village.Tile(77, 21).Glyph, '.');
    EXPECT_TRUE(village.Tile(77, 21).Known);
    EXPECT_TRUE(village.Tile(79, 21).Known);  // the tree beside the character
    EXPECT_FALSE(village.Tile(10, 10).Known); // the far side of the village

    // The screen: the character, what it sees, and the two status rows.
    EXPECT_EQ(game.screen.At(78, 21), (TCell{'@', pc.colour}));
    EXPECT_EQ(game.screen.At(77, 21), (TCell{'.', village.Tile(77, 21).Colour}));
    EXPECT_EQ(game.screen.At(10, 10), (TCell{' ', 0}));
    EXPECT_EQ(game.screen.RowText(23).substr(0, pc.Name().size()), pc.Name());
    EXPECT_GT(frontend.repaints, 0);
}

TEST_F(BeginGame, TheCreatedCharacterStartsAsRolledWithTheTypedName)
{
    HandleKey(game, 'C', kmAlt, 0);
    EXPECT_EQ(game.mode, gmPlaying);
    EXPECT_TRUE(game.menu.Enabled(E::SaveGame1));
    const TPC& pc = game.world.pc;
    EXPECT_EQ(pc.race, rcTroll);
    EXPECT_EQ(pc.pcClass, clMage);
    EXPECT_EQ(pc.sex, sxFemale);
    EXPECT_EQ(pc.Name(), "Thrumbleweed of the "); // cut to 20 characters
    EXPECT_EQ(pc.AttributeText(), frontend.shown.attributes);
    EXPECT_EQ(pc.SkillText(), frontend.shown.skills);
    EXPECT_EQ(KitText(pc), frontend.shown.kit);
    EXPECT_EQ(game.screen.At(78, 21).ch, '@');
}

TEST_F(BeginGame, ASeededGameBeginsTheSameWayTwice)
{
    HandleKey(game, vk::Space, kmNone, ' ');
    TScriptedFrontend otherFrontend;
    TGame other(otherFrontend, SeededRandom(2024));
    other.gamma = 64;
    other.ResetToTitle();
    StartPlay(other, false);
    other.Paint();
    game.Paint();
    for (int row = 0; row < ScreenRows; ++row)
        EXPECT_EQ(other.screen.RowText(row), game.screen.RowText(row)) << "row " << row;
    EXPECT_EQ(other.world.dungeon.Current().Monsters, game.world.dungeon.Current().Monsters);
}

TEST_F(BeginGame, ResumingALoadedGameEntersPlay)
{
    game.mode = gmTitle;
    game.ResumeGame();
    EXPECT_EQ(game.mode, gmPlaying);
}

} // namespace
