// Recording a game at the core's seam and playing it back: a game begins with its first input at
// the title and ends back at the title or when the game object goes; the replay brings back the
// same saved game and screen, with the windows, answers and file results as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <cstring>

#include "game/commands.h"
#include "game/windows/editor_model.h"
#include "game/game.h"
#include "game/windows/inventory_model.h"
#include "game/windows/options.h"
#include "persist/game_clock.h"
#include "persist/high_scores.h"
#include "persist/saved_game.h"
#include "replay/replay_player.h"
#include "scripted_frontend.h"
#include "talk/chat.h"

namespace {

class Recording : public testing::Test {
protected:
    TScriptedFrontend frontend;
    std::unique_ptr<TGame> game;
    std::vector<std::vector<std::uint8_t>> replays;
    std::filesystem::path dir;

    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("vestmoor-recording-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        game = std::make_unique<TGame>(frontend, std::make_unique<TSeededRandom>(4242u));
        game->files = TFileStore(dir.string());
        game->ResetToTitle();
        game->menu.SetTitleState();
        game->recording.Enable([this](std::vector<std::uint8_t>&& replay, std::uint64_t) {
            replays.push_back(std::move(replay));
        });
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Key(int key, char ch = 0, std::uint8_t modifiers = kmNone) { HandleKey(*game, key, modifiers, ch); }

    // After a change to the bytes: the CRC made good again, so the change reaches the player.
    static void MendChecksum(std::vector<std::uint8_t>& bytes)
    {
        const std::uint32_t crc = Crc32(bytes.data(), bytes.size() - 4);
        for (int i = 0; i < 4; ++i)
            bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    }

    // Plays a replay back in a game of its own; the player's verdict.
    static std::string PlayBack(const std::vector<std::uint8_t>& bytes)
    {
        TReplay replay;
        std::string error;
        if (!ParseReplay(bytes, replay, error))
            return error;
        TReplayPlayer player(replay);
        const std::unique_ptr<TGame> played = MakeReplayGame(player, replay);
        player.Run();
        if (player.Matches() && player.Actions() != replay.inputs)  // the end is no input
            return "played " + std::to_string(player.Actions()) + " inputs of " + std::to_string(replay.inputs);
        return player.Matches() ? "as recorded" : player.Error();
    }
};

TEST_F(Recording, TitleKeysAloneRecordNothingAndAGameEndsAtTheTitle)
{
    frontend.answers = {mrNo};
    Key('X', 0, kmAlt);  // Exit, answered No: still the title
    Key(vk::Left);
    EXPECT_FALSE(game->recording.Recording());
    Key(vk::Space, ' ');
    EXPECT_TRUE(game->recording.Recording());
    for (int key : {vk::Numpad0 + 6, vk::Numpad0 + 6, vk::Numpad0 + 2, vk::Left})
        Key(key);
    EXPECT_TRUE(replays.empty());
    frontend.answers = {mrYes};
    Key('R', 0, kmAlt);  // Restart, Yes: back at the title, the game is over
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_FALSE(game->recording.Recording());
    EXPECT_EQ(PlayBack(replays[0]), "as recorded");
}

TEST_F(Recording, AGameStillUnderWayEndsWithTheGameObject)
{
    Key(vk::Space, ' ');
    Key(vk::Numpad0 + 3);
    game.reset();
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_EQ(PlayBack(replays[0]), "as recorded");
}

TEST_F(Recording, TheGameSoFarPlaysBackAndTheRecordingGoesOn)
{
    EXPECT_TRUE(game->recording.SoFar().empty());  // no game at the title
    Key(vk::Space, ' ');
    for (int key : {vk::Numpad0 + 6, vk::Numpad0 + 2, vk::Numpad0 + 3})
        Key(key);
    const std::vector<std::uint8_t> early = game->recording.SoFar();
    bool emptyInAWindow = false;
    frontend.inventoryWindow = [&](TInventoryModel& model) {
        model.Refresh();
        emptyInAWindow = game->recording.SoFar().empty();
    };
    Key('I', 'i');
    EXPECT_TRUE(emptyInAWindow);
    // A front end that may be closed without warning is handed the game so far now and then.
    std::vector<std::vector<std::uint8_t>> kept;
    game->recording.KeepSoFar([&kept](std::vector<std::uint8_t>&& replay, std::uint64_t) {
        kept.push_back(std::move(replay));
    });
    for (int i = 0; i < 2 * TGameRecording::SoFarEveryInputs; ++i)
        Key(vk::Numpad0 + 1 + i % 9);
    const std::vector<std::uint8_t> later = game->recording.SoFar();
    Key(vk::Numpad0 + 4);
    game.reset();
    ASSERT_EQ(replays.size(), 1u);
    ASSERT_FALSE(early.empty());
    EXPECT_LT(early.size(), later.size());
    EXPECT_EQ(PlayBack(early), "as recorded");
    EXPECT_EQ(PlayBack(later), "as recorded");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(PlayBack(kept.back()), "as recorded");
    EXPECT_EQ(PlayBack(replays[0]), "as recorded");
}

TEST_F(Recording, AHangUpSavesAGameInPlayAndEndsItsReplay)
{
    HangUp(*game);  // at the title: nothing to save, nothing recorded
    EXPECT_FALSE(std::filesystem::exists(dir / "savegame.dat"));
    Key(vk::Space, ' ');
    Key(vk::Numpad0 + 6);
    frontend.answers = {mrNo};
    Key('S', 0, kmAlt);  // Save Game, answered No: the game goes on
    ASSERT_TRUE(replays.empty());
    HangUp(*game);
    EXPECT_EQ(game->mode, gmTitle);
    ASSERT_TRUE(std::filesystem::exists(dir / "savegame.dat"));
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_EQ(PlayBack(replays[0]), "as recorded");
    EXPECT_TRUE(LoadGame(game->world, game->frontend, game->files));
}

TEST_F(Recording, WindowsAnswersAndTheChatClockPlayBack)
{
    frontend.generateOk = true;
    frontend.generateName = "Replayed";
    Key('C', 'C', kmShift);  // the Generate window at the title
    ASSERT_TRUE(game->recording.Recording());
    frontend.inventoryWindow = [](TInventoryModel& model) {
        model.Refresh();
        model.Use(0);
        std::array<bool, BackpackSize> ticked{};
        ticked[1] = true;
        model.Drop(ticked);
    };
    Key('I', 'i');
    frontend.chatScript = [](TChatModel& model) {
        model.Activate();
        model.Send("hello");
        for (int i = 0; i < 300; ++i)
            model.Tick();
        model.Deactivate();
    };
    // Walk about so a creature may come into view for the chat.
    for (int i = 0; i < 12; ++i) {
        Key(vk::Numpad0 + 1 + i % 9);
        Key('C', 'c');
    }
    Key(vk::F12);  // a screenshot: a free name, then a file written
    game.reset();
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_EQ(PlayBack(replays[0]), "as recorded");
}

TEST_F(Recording, ALoadedGameCarriesItsSavedGameAndPlaysBackWithoutTheFile)
{
    Key(vk::Space, ' ');
    Key(vk::Numpad0 + 6);
    frontend.answers = {mrYes};
    Key('S', 0, kmAlt);  // save and quit
    ASSERT_TRUE(std::filesystem::exists(dir / SavedGameFileName));
    Key('L', 0, kmAlt);  // Load Game at the title begins the next recording
    Key(vk::Numpad0 + 4);
    game.reset();
    ASSERT_EQ(replays.size(), 2u);
    std::filesystem::remove(dir / SavedGameFileName);
    EXPECT_EQ(PlayBack(replays[1]), "as recorded");
}

TEST_F(Recording, AReplayThatGoesAnotherWayIsCaught)
{
    Key(vk::Space, ' ');
    for (int i = 0; i < 20; ++i)
        Key(vk::Numpad0 + 1 + i % 9);
    game.reset();
    ASSERT_EQ(replays.size(), 1u);
    // Another seed, with the checksum made good again: the same keys give another game.
    std::vector<std::uint8_t> bytes = replays[0];
    TReplayReader in(bytes);
    TReplayHeader header;
    ASSERT_TRUE(in.ReadHeader(header));
    const std::size_t seedAt = 8 + 2 + 2 + 1 + header.gameVersion.size();
    bytes[seedAt] ^= 1;
    MendChecksum(bytes);
    const std::string verdict = PlayBack(bytes);
    EXPECT_NE(verdict, "as recorded");
    EXPECT_EQ(verdict.find('\n'), std::string::npos);
}

TEST_F(Recording, GamesAfterAnEarlierOneInTheSameGameObjectPlayBack)
{
    // The first game goes below the village (a cheater's jump builds level 5 and its stairs) and
    // saves; the second loads that save and restarts; the third is a new game. The stair cells
    // of the levels they built survive into the later games, as the game keeps them.
    Key(vk::Space, ' ');
    SetCheaterFlag(*game);
    frontend.editorScript = [](TEditorModel& model) { model.Jump(5); };
    Key('_', '_');  // a cheater's prayer opens the editor
    ASSERT_EQ(game->world.dungeon.CurrentLevel, 5);
    Key(vk::Numpad0 + 6);
    frontend.answers = {mrYes};
    Key('S', 0, kmAlt);  // save and quit
    Key('L', 0, kmAlt);  // the second game: Load Game at the title
    Key(vk::Numpad0 + 4);
    frontend.answers = {mrYes};
    Key('R', 0, kmAlt);  // Restart
    Key(vk::Space, ' ');  // the third game
    for (int i = 0; i < 8; ++i)
        Key(vk::Numpad0 + 1 + i % 9);
    game.reset();
    ASSERT_EQ(replays.size(), 3u);
    std::filesystem::remove(dir / SavedGameFileName);
    for (std::size_t i = 0; i < replays.size(); ++i) {
        TReplay replay;
        std::string error;
        ASSERT_TRUE(ParseReplay(replays[i], replay, error)) << error;
        EXPECT_EQ(replay.header.carriedOver.empty(), i == 0) << "game " << i;
        EXPECT_EQ(PlayBack(replays[i]), "as recorded") << "game " << i;
    }
}

TEST_F(Recording, WhatADeathWritesIsCheckedInPlayback)
{
    // A death at a fixed moment; played back with the moment shifted by years (the checksum made
    // good), the high-score table it writes differs, though the screen after the next key would not.
    struct TFixedClock : TClock {
        double Now() const override { return DateTimeFromCivil(2026, 12, 13, 10, 30); }
    } clock;
    SetGameClock(&clock);
    Key(vk::Space, ' ');
    SetCheaterFlag(*game);
    frontend.editorScript = [](TEditorModel& model) { model.HaraKiri(); };
    Key('_', '_');
    SetGameClock(nullptr);
    ASSERT_EQ(game->mode, gmDead);
    Key(vk::Enter, '\r');
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_EQ(PlayBack(replays[0]), "as recorded");

    std::vector<std::uint8_t> bytes = replays[0];
    const double recorded = clock.Now();
    std::uint8_t pattern[9] = {rt::Clock};
    std::memcpy(pattern + 1, &recorded, 8);
    const auto at = std::search(bytes.begin(), bytes.end(), pattern, pattern + 9);
    ASSERT_NE(at, bytes.end());
    const double shifted = recorded - 3 * 365.0;
    std::memcpy(&*(at + 1), &shifted, 8);
    MendChecksum(bytes);
    const std::string verdict = PlayBack(bytes);
    EXPECT_NE(verdict.find(std::string("the game wrote other contents to ") + HighScoreFileName), std::string::npos)
        << verdict;
}

TEST_F(Recording, SettingsOpenedAndLeftAloneRecordNoVolumeMove)
{
    Key(vk::Space, ' ');
    ASSERT_TRUE(game->recording.Recording());
    TOptionsModel model(*game);
    const std::size_t before = game->recording.Log()->Bytes().size();
    model.VolumeMoved(model.VolumeBarPosition());  // the window setting its bar as it opens
    EXPECT_EQ(game->recording.Log()->Bytes().size(), before);
    model.VolumeMoved((model.VolumeBarPosition() + 1) % 256);  // the player's move
    EXPECT_GT(game->recording.Log()->Bytes().size(), before);
}

} // namespace
