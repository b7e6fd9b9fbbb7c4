// Recording a game at the core's seam and playing it back: a game begins with its first input at
// the title and ends back at the title or when the game object goes; the replay brings back the
// same saved game and screen, with the windows, answers and file results as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "game/commands.h"
#include "game/game.h"
#include "game/windows/inventory_model.h"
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
    const std::size_t seedAt = 8 + 2 + 1 + header.gameVersion.size();
    bytes[seedAt] ^= 1;
    const std::uint32_t crc = Crc32(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    const std::string verdict = PlayBack(bytes);
    EXPECT_NE(verdict, "as recorded");
    EXPECT_EQ(verdict.find('\n'), std::string::npos);
}

} // namespace
