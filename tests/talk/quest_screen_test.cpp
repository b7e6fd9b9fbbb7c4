// The quest screen and the Quests Info command.
#include <gtest/gtest.h>

#include "game/commands.h"
#include "game/game.h"
#include "game/quest_screen.h"
#include "scripted_frontend.h"
#include "scripted_random.h"
#include "talk/chat.h"
#include "talk/gift.h"

namespace {

// Each test gets its own scripted frontend and a game built with SeededRandom. SetUp calls
// SetPlayingState(false) and sets gmPlaying, so every test starts in playing mode.
struct TQuestScreen : ::testing::Test {
    TScriptedFrontend frontend;
    TGame game{frontend, SeededRandom()};

    void SetUp() override
    {
        game.menu.SetPlayingState(false);
        game.mode = gmPlaying;
    }
    // Returns the full 80-column text of a screen row. Tests then check substrings at fixed
    // columns, such as the 18-character title at column 30.
    std::string Row(int row) const { return game.screen.RowText(row); }
};

// Running quests are numbered from 1 on rows 2, 4 and onward, one blank row apart. Row 6 stays
// blank because only two quests run.
TEST_F(TQuestScreen, ListsRunningQuestsNumberedOnEveryOtherRow)
{
    game.world.quests[0].status = qsRunning;
    game.world.quests[1].status = qsRunning;
    DrawQuestScreen(game);
    EXPECT_EQ(game.mode, gmQuestInfo);
    EXPECT_EQ(Row(0).substr(30, 18), "Quests Information");
    EXPECT_EQ(game.screen.At(30, 0).colour, 14);
    // The padding is 80 - 5 - 61 = 14 blanks: the 61-character line starts at column 5, and the
    // rest of the row must be blank, with no leftover text.
    EXPECT_EQ(Row(2).substr(5), "1. Village elder asked you to find Torumak, the great wizard." +
                                    std::string(80 - 5 - 61, ' '));
    EXPECT_EQ(Row(4).substr(5, 65), "2. Paulina asked you to locate her beloved husband Erik Deerhorn.");
    EXPECT_EQ(game.screen.At(5, 4).colour, 5);
    EXPECT_EQ(Row(6), std::string(80, ' '));
}

// Numbering counts only the quests that are listed. With quest 0 completed, quest 1 is shown as
// number 1.
TEST_F(TQuestScreen, OnlyRunningQuestsCount)
{
    game.world.quests[0].status = qsCompleted;
    game.world.quests[1].status = qsRunning;
    game.world.quests[5] = {"A quest the editor made", 7};
    DrawQuestScreen(game);
    EXPECT_EQ(Row(2).substr(5, 10), "1. Paulina");
    // Row 4 is blank, so quest 5, given a title and status 7, is not listed.
    EXPECT_EQ(Row(4), std::string(80, ' '));
}

// With no running quest after Reset, the list is replaced by one line at column 17 in colour 7.
TEST_F(TQuestScreen, NewGameShowsTheNotInvolvedLine)
{
    game.world.Reset();
    DrawQuestScreen(game);
    EXPECT_EQ(Row(2).substr(17, 45), "Currently you are not involved in any quests.");
    EXPECT_EQ(game.screen.At(17, 2).colour, 7);
}

// OpenQuestInfo changes the mode, the enabled menu entries and the screen together. Leaving with
// Escape (key down) or Q (key press, or the 'q' shortcut) restores gmPlaying and re-enables Chat1.
TEST_F(TQuestScreen, QuestsInfoSwitchesScreenAndActionMenu)
{
    OpenQuestInfo(game);
    EXPECT_EQ(game.mode, gmQuestInfo);
    EXPECT_FALSE(game.menu.Enabled(TMenuEntry::Chat1));
    EXPECT_TRUE(game.menu.Enabled(TMenuEntry::Info1));
    EXPECT_EQ(game.screen.RowText(0).substr(30, 18), "Quests Information");  // repainted

    // Escape on key down, and "Q" or the "q" shortcut on key press, lead back.
    KeyDown(game, vk::Escape);
    EXPECT_EQ(game.mode, gmPlaying);
    EXPECT_TRUE(game.menu.Enabled(TMenuEntry::Chat1));

    OpenQuestInfo(game);
    KeyPress(game, 'Q');
    EXPECT_EQ(game.mode, gmPlaying);

    OpenQuestInfo(game);
    HandleKey(game, 'Q', kmNone, 'q');
    EXPECT_EQ(game.mode, gmPlaying);

    // Other keys and the disabled action letters leave the screen alone.
    OpenQuestInfo(game);
    // Chat1 is disabled on this screen, so neither the 'c' shortcut nor a C key press may start a
    // chat. Enter does nothing here either.
    HandleKey(game, 'C', kmNone, 'c');
    KeyPress(game, 'C');
    KeyDown(game, vk::Enter);
    EXPECT_EQ(game.mode, gmQuestInfo);
    EXPECT_EQ(frontend.chatWindowRuns, 0);
}

// No creature is placed, so Chat1 has no one to address, and the chat window never runs.
TEST(ChatCommand, OpensOnlyWithSomeoneInView)
{
    TScriptedFrontend frontend;
    TGame game(frontend, SeededRandom());
    game.menu.SetPlayingState(false);
    game.mode = gmPlaying;
    RunCommand(game, TMenuEntry::Chat1);
    EXPECT_EQ(frontend.chatWindowRuns, 0);
}

TEST(ChatCommand, TalksWithTheCreaturesInViewAndShowsTheStatusAfter)
{
    TScriptedFrontend frontend;
    TGame game(frontend, std::make_unique<TScriptedRandom>(std::initializer_list<int>{1}));
    game.menu.SetPlayingState(false);
    game.mode = gmPlaying;
    TLevel& level = game.world.CurrentLevel();
    // Every cell from MapTopRow to MapBottomRow gets the same tile, so the map around the
    // character holds nothing but the placed elder.
    for (int x = 0; x < MapColumns; ++x)
        for (int y = MapTopRow; y <= MapBottomRow; ++y)
            level.Tile(x, y) = TTile{'.', 7, 0};
    game.world.pc.SetName("Hero");
    game.world.pc.SetPosition(10, 10);
    TMonster elder;
    elder.alive = 1;
    elder.kind = mkVillageElder;
    elder.attitude = atFriendly;
    elder.named = 1;
    elder.name = "Halenger";
    // The elder stands one column to the right of the character at (10, 10).
    elder.column = 11;
    elder.row = 10;
    level.Monsters.push_back(elder);

    std::vector<std::string> lines;
    // The script copies the chat log after "hi" and before Give Item, so lines holds only the
    // greeting exchange.
    frontend.chatScript = [&](TChatModel& chat) {
        chat.Activate();
        chat.Send("hi");
        lines.assign(chat.Lines().begin(), chat.Lines().end());
        chat.GiveItem();
        chat.Deactivate();
    };
    std::string prompt;
    // The give window records its prompt and returns false.
    frontend.giveWindow = [&](TGiveModel& give) {
        prompt = give.Prompt();
        return false;
    };
    // Repaints are counted from here, so painting done during setup is not included in the
    // expected three.
    const int repaints = frontend.repaints;
    RunCommand(game, TMenuEntry::Chat1);
    EXPECT_EQ(frontend.chatWindowRuns, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"Hero->Halenger (friendly): hi", "Halenger (friendly): Hi"}));
    // Give Item opens the game's Give Item window for the addressee.
    EXPECT_EQ(frontend.giveWindowRuns, 1);
    EXPECT_EQ(prompt, "Which item do you want to give to Halenger (friendly)?");
    // The status rows were drawn and shown whenever the chat let go, and again by the command.
    EXPECT_EQ(frontend.repaints, repaints + 3);
    // Row 23 holds the status line, which names the character.
    EXPECT_NE(game.screen.RowText(23).find("Hero"), std::string::npos);
}

} // namespace
