// Message wrapping, the history and the Message Buffer window's list.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/messages.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

namespace {

class Messages : public testing::Test {
protected:
    TScriptedFrontend frontend;
    TGame game{frontend, SeededRandom()};
    // Playing mode, because AddMessage ignores messages on the death screen.
    void SetUp() override { game.mode = gmPlaying; }
};

TEST_F(Messages, JoinedUpTo80StaysOnTheCurrentLine)
{
    AddMessage(game, std::string(39, 'a'));
    AddMessage(game, std::string(40, 'b'));  // 39 + 1 + 40 = 80
    EXPECT_EQ(game.currentMessage, std::string(39, 'a') + " " + std::string(40, 'b'));
    EXPECT_EQ(game.previousMessage, "");
    // Row 1 holds the current line, drawn in colour 7; row 0 holds the previous line.
    EXPECT_EQ(game.screen.RowText(1), game.currentMessage);
    EXPECT_EQ(game.screen.At(0, 1).colour, 7);
    // Nothing moved up, so nothing entered the history.
    EXPECT_TRUE(game.messageHistory.empty());
}

TEST_F(Messages, OneMoreCharacterWrapsAtTheLastSpace)
{
    AddMessage(game, std::string(39, 'a'));
    AddMessage(game, std::string(41, 'b'));  // 81 characters, space at 40
    // The previous line keeps the space it was split at; on screen that space is just part of the
    // blank padding to 80 columns.
    EXPECT_EQ(game.previousMessage, std::string(39, 'a') + " ");
    EXPECT_EQ(game.currentMessage, std::string(41, 'b'));
    EXPECT_EQ(game.screen.RowText(0), std::string(39, 'a') + std::string(41, ' '));
    EXPECT_EQ(game.screen.RowText(1), std::string(41, 'b') + std::string(39, ' '));
    // The line that moved up goes into the history and, in the same step, into the Message Buffer
    // window's list.
    ASSERT_EQ(game.messageHistory.size(), 1u);
    EXPECT_EQ(frontend.messageBuffer, std::vector<std::string>{game.previousMessage});
}

TEST_F(Messages, WithoutASpaceOnlyTheFirstCharacterMovesUp)
{
    std::string text(100, 'x');
    text[0] = 'A';
    AddMessage(game, text);
    // The text has no space, so only its first character moves up.
    EXPECT_EQ(game.previousMessage, "A");
    EXPECT_EQ(game.currentMessage, std::string(99, 'x')) << "a long remainder stays whole";
    AddMessage(game, "y");  // splits the remainder on the next message
    // The joined line is 99 x's, a space and y; the split again moves only one x up, leaving 98
    // x's and " y".
    EXPECT_EQ(game.previousMessage, "x");
    EXPECT_EQ(game.currentMessage, std::string(98, 'x') + " y");
}

TEST_F(Messages, HistoryKeepsTheLast11LinesInStepWithTheBuffer)
{
    // Each message is 50 characters (line, two digits and 44 a's), so any two joined make 101 and
    // every newer message wraps.
    auto message = [](int i) { return "line" + std::to_string(10 + i) + std::string(44, 'a'); };
    // The first message stays on the current line; each later one pushes one line up.
    for (int i = 1; i <= 12; ++i)
        AddMessage(game, message(i));
    // Twelve messages push eleven lines up, which fills the history exactly.
    ASSERT_EQ(game.messageHistory.size(), 11u);
    EXPECT_EQ(game.messageHistory.front(), message(1) + " ");
    EXPECT_EQ(std::vector<std::string>(game.messageHistory.begin(), game.messageHistory.end()),
              frontend.messageBuffer);

    // A twelfth push goes past the cap of 11, so the front line is dropped from both the history
    // and the buffer list.
    AddMessage(game, message(13));
    ASSERT_EQ(game.messageHistory.size(), 11u);
    EXPECT_EQ(game.messageHistory.front(), message(2) + " ") << "the oldest line is dropped";
    EXPECT_EQ(game.messageHistory.back(), message(12) + " ");
    EXPECT_EQ(std::vector<std::string>(game.messageHistory.begin(), game.messageHistory.end()),
              frontend.messageBuffer);

    // The window showed another game's lines (a replay): they give way to this game's again.
    frontend.messageBuffer = {"a replay's line"};
    // The refill replaces whatever list the window holds with the game's own history.
    RefillMessageBuffer(game);
    EXPECT_EQ(std::vector<std::string>(game.messageHistory.begin(), game.messageHistory.end()),
              frontend.messageBuffer);
}

TEST_F(Messages, IgnoredOnTheDeathScreenAndClearedOnRequest)
{
    AddMessage(game, "Hello");
    // On the death screen AddMessage does nothing.
    game.mode = gmDead;
    AddMessage(game, "ignored");
    EXPECT_EQ(game.currentMessage, "Hello");

    game.mode = gmPlaying;
    // Ninety characters without a space wrap and put a line into the history, which the clear then
    // keeps.
    AddMessage(game, std::string(90, 'z'));
    ClearMessages(game);
    EXPECT_EQ(game.currentMessage, "");
    EXPECT_EQ(game.previousMessage, "");
    EXPECT_EQ(game.screen.RowText(0), std::string(80, ' '));
    EXPECT_EQ(game.screen.RowText(1), std::string(80, ' '));
    EXPECT_FALSE(game.messageHistory.empty()) << "the history survives a clear";
}

TEST_F(Messages, ResetEmptiesLinesHistoryAndBuffer)
{
    // Set as in the other fixtures before ResetToTitle, which keeps both settings.
    game.volume = 128;
    game.gamma = 64;
    for (int i = 0; i < 3; ++i)
        AddMessage(game, std::string(80, 'q'));
    game.ResetToTitle();
    EXPECT_TRUE(game.messageHistory.empty());
    EXPECT_TRUE(frontend.messageBuffer.empty());
    EXPECT_EQ(game.currentMessage, "");
}

} // namespace
