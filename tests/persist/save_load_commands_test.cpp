// The Save Game and Load Game menu commands: the question, save-and-quit, loading from the title
// and during play, and the menu states around them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "game/commands.h"
#include "persist/saved_game.h"
#include "persist_fixture.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

namespace {

using E = TMenuEntry;

// Notes whether Save Game was enabled while its question was asked.
class TWatchingFrontend : public TScriptedFrontend {
public:
    // Set in SetUp before any key is handled; ShowMsgBox reads the menu through it.
    TGame* game = nullptr;
    std::vector<bool> saveEnabledWhileAsking;
    // Records the Save Game entry's state at the moment each box opens, then answers as the
    // scripted frontend does.
    int ShowMsgBox(const std::string& text, const std::string& caption, int kind) override
    {
        saveEnabledWhileAsking.push_back(game->menu.Enabled(E::SaveGame1));
        return TScriptedFrontend::ShowMsgBox(text, caption, kind);
    }
};

class SaveLoadCommands : public testing::Test {
protected:
    TTempDir dir;
    TWatchingFrontend frontend;
    TGame game{frontend, SeededRandom()};

    // game.files is replaced before ResetToTitle, so every later save and load uses the fresh
    // directory.
    void SetUp() override
    {
        // The commands keep "savegame.dat" in the game's file store: a fresh directory.
        game.files = TFileStore(dir.path.string());
        frontend.game = &game;
        game.ResetToTitle();
        game.menu.SetTitleState();
    }

    // A game in play, entered the way StartPlay enters it.
    void Play()
    {
        game.menu.SetPlayingState(false);
        BuildRichGame(game);
        game.mode = gmPlaying;
        game.Repaint();  // the character has looked around
    }

    // Exit1, Settings1, Messagebuffer1, Screenshot1 and every entry from ZoomIn1 upward must be
    // enabled; each other entry must be enabled exactly when listed, so an unexpected enabled
    // entry fails as well.
    void ExpectMenu(std::initializer_list<E> enabled)
    {
        for (int e = 0; e < MenuEntryCount; ++e) {
            E entry = static_cast<E>(e);
            bool always = entry == E::Exit1 || entry == E::Settings1 ||
                          entry == E::Messagebuffer1 || entry == E::Screenshot1 ||
                          entry >= E::ZoomIn1;
            bool expected = always || std::find(enabled.begin(), enabled.end(), entry) != enabled.end();
            EXPECT_EQ(game.menu.Enabled(entry), expected) << "menu entry " << e;
        }
    }
};

TEST_F(SaveLoadCommands, SaveAsksWithSaveGameDisabledAndNoKeepsPlaying)
{
    // Alt+S asks first; while the box is open Save Game is disabled, after No it is enabled again,
    // play goes on and nothing is written.
    Play();
    frontend.answers = {mrNo};
    HandleKey(game, 'S', kmAlt, 0);
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_EQ(frontend.boxes[0].text, "Are you sure to save and quit?");
    EXPECT_EQ(frontend.boxes[0].caption, "Save game");
    EXPECT_EQ(frontend.boxes[0].kind, mbYesNo);
    EXPECT_EQ(frontend.saveEnabledWhileAsking, std::vector<bool>{false});
    EXPECT_TRUE(game.menu.Enabled(E::SaveGame1));
    EXPECT_EQ(game.mode, gmPlaying);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "savegame.dat"));
}

TEST_F(SaveLoadCommands, SaveAndQuitThenLoadAtTheTitleBringsTheGameBack)
{
    Play();
    // The bytes are taken before the save, since save-and-quit clears the world back to the title.
    const std::vector<std::uint8_t> expected = SavedGameBytes(game.world);
    frontend.answers = {mrYes};
    HandleKey(game, 'S', kmAlt, 0);
    EXPECT_EQ(dir.Read("savegame.dat"), expected);
    // 0, 100 and then -1: the bar appears, fills and is hidden.
    EXPECT_EQ(frontend.progress, (std::vector<int>{0, 100, -1}));
    EXPECT_EQ(game.mode, gmTitle);
    EXPECT_EQ(game.world.pc.Name(), "");
    ExpectMenu({E::GenratePC1, E::StartGame1, E::LoadGame1});

    const int repaints = frontend.repaints;
    // Alt+L at the title loads the file and enters play; only the listed play entries are enabled,
    // so Load Game is off.
    HandleKey(game, 'L', kmAlt, 0);
    EXPECT_EQ(game.mode, gmPlaying);
    ExpectMenu({E::SaveGame1, E::Restart1, E::Inventory1, E::Magic1, E::Chat1, E::PickUpp1,
                E::Look1, E::OpenCloseDoor1, E::Info1});
    EXPECT_GT(frontend.repaints, repaints);
    EXPECT_EQ(SavedGameBytes(game.world), expected);
    EXPECT_EQ(game.world.pc.Name(), "Morwen Ashgrove");
    EXPECT_EQ(game.world.cheater, 1);
    EXPECT_TRUE(frontend.boxes.size() == 1u);  // only the save question
}

TEST_F(SaveLoadCommands, LoadWithoutASavedGameStaysAtTheTitle)
{
    frontend.answers = {mrOk};
    HandleKey(game, 'L', kmAlt, 0);
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_EQ(frontend.boxes[0].text, "There are no saved game available.");
    EXPECT_EQ(frontend.boxes[0].caption, "Load error");
    EXPECT_EQ(game.mode, gmTitle);
    ExpectMenu({E::GenratePC1, E::StartGame1, E::LoadGame1});
}

// The file is written first and the running game changed after, so only a load that replaces all
// of it brings the bytes back; mismatch gives the offset of the first difference.
TEST_F(SaveLoadCommands, LoadDuringPlayReplacesTheRunningGame)
{
    Play();
    const std::vector<std::uint8_t> saved = SavedGameBytes(game.world);
    dir.Write("savegame.dat", saved);
    game.menu.SetPlayingState(true);
    game.world.pc.SetName("Changed");
    game.world.dungeon.CurrentLevel = 21;
    game.world.dungeon.Levels[0].Monsters.clear();
    HandleKey(game, 'L', kmAlt, 0);
    const std::vector<std::uint8_t> now = SavedGameBytes(game.world);
    auto diff = std::mismatch(now.begin(), now.end(), saved.begin());
    EXPECT_TRUE(now == saved) << "first difference at " << (diff.first - now.begin());
    EXPECT_EQ(game.mode, gmPlaying);
    EXPECT_FALSE(game.menu.Enabled(E::LoadGame1));
}

TEST_F(SaveLoadCommands, RefusedLoadOnTheQuestScreenChangesNothing)
{
    Play();
    game.menu.SetPlayingState(true);
    game.menu.SetActionMenu(false);
    game.mode = gmQuestInfo;
    // A file of the two format bytes alone is too short and is refused with "Can't load a saved
    // game."; the quest screen, the menu and the world stay as they were.
    dir.Write("savegame.dat", {0x30, 0x34});
    const std::vector<std::uint8_t> before = SavedGameBytes(game.world);
    frontend.answers = {mrOk};
    HandleKey(game, 'L', kmAlt, 0);
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_EQ(frontend.boxes[0].text, "Can't load a saved game.");
    EXPECT_EQ(game.mode, gmQuestInfo);
    ExpectMenu({E::LoadGame1, E::SaveGame1, E::Restart1, E::Info1});
    EXPECT_EQ(SavedGameBytes(game.world), before);
}

TEST_F(SaveLoadCommands, AFailedSaveKeepsTheGameRunning)
{
    Play();
    // A directory in the way: the new file cannot take the saved game's name.
    std::filesystem::create_directories(dir.path / "savegame.dat/keep");
    frontend.answers = {mrYes};
    HandleKey(game, 'S', kmAlt, 0);
    ASSERT_EQ(frontend.errors.size(), 1u);
    EXPECT_EQ(frontend.errors[0], std::string("savegame.dat: ") + std::strerror(EISDIR));
    EXPECT_EQ(game.mode, gmPlaying);
    EXPECT_EQ(game.world.pc.Name(), "Morwen Ashgrove");
    EXPECT_TRUE(game.menu.Enabled(E::SaveGame1));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "savegame.dat/keep"));
    // Nothing is left beside the directory, so no temporary file stayed behind.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"savegame.dat"});
}

} // namespace
