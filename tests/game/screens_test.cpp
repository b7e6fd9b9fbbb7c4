// The title and death screens and the game reset.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/title.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

namespace {

class Screens : public testing::Test {
protected:
    TScriptedFrontend frontend;
    TGame game{frontend, SeededRandom()};
    void SetUp() override
    {
        // The reset keeps these settings instead of setting them, so each test first gives them
        // known values.
        game.gamma = 64;
        game.volume = 128;
    }

    // Checks that the row holds the text at the column and that every cell of it has the given
    // colour, naming the row and column on a mismatch.
    void ExpectText(int column, int row, const std::string& text, int colour)
    {
        EXPECT_EQ(game.screen.RowText(row).substr(column, text.size()), text) << "row " << row;
        for (std::size_t i = 0; i < text.size(); ++i)
            EXPECT_EQ(game.screen.At(column + int(i), row).colour, colour)
                << "row " << row << " column " << column + i;
    }
};

TEST_F(Screens, TitleShowsItsFixedTextsWhereThePlayerLooks)
{
    game.ResetToTitle();
    game.Paint();
    EXPECT_EQ(game.mode, gmTitle);
    ExpectText(60, 12, "Vestmoor v1.53", 12);
    ExpectText(57, 13, "The Graven Covenants", 14);
    ExpectText(56, 15, "Press \"SPACE\" to start", 7);
    ExpectText(57, 16, "\"Alt+C\" to create PC", 7);
    // Drawn from the same data each time: the version appears once.
    game.Paint();
    game.Paint();
    // find and rfind both give 60, so the version text appears exactly once on row 12 and repeated
    // paints neither move nor repeat it.
    EXPECT_EQ(game.screen.RowText(12).find("Vestmoor v1.53"), 60u);
    EXPECT_EQ(game.screen.RowText(12).rfind("Vestmoor"), 60u);
    // Columns 52 to 55, just left of the leftmost text at column 56, stay blank on rows 12 to 16.
    for (int row = 12; row <= 16; ++row)
        for (int column = 52; column < 56; ++column)
            EXPECT_EQ(game.screen.At(column, row).ch, ' ') << row << "," << column;
}

TEST_F(Screens, TitlePictureFollowsItsColourMapAndLineLengths)
{
    const TTitlePicture& picture = BuiltinTitlePicture();
    EXPECT_EQ(picture.lines[12].size(), 51u) << "the version must land at column 60";
    game.ResetToTitle();
    for (int row = 0; row < ScreenRows; ++row) {
        const std::string& line = picture.lines[row];
        // Only the cells the picture line covers, cut to the screen width, are compared; both
        // glyph and colour must come from the picture.
        for (int column = 0; column < std::min<int>(int(line.size()), ScreenColumns); ++column) {
            ASSERT_EQ(game.screen.At(column, row).ch, line[column]);
            ASSERT_EQ(game.screen.At(column, row).colour, picture.colours[row][column]);
        }
    }
}

TEST(TitlePicture, MalformedTextNamesItsLine)
{
    try {
        ParseTitlePicture("a|\nno bar here\n");
        FAIL() << "accepted a line without '|'";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
    // Twenty-five text lines are followed by twenty-five colour rows of 80 digits each; the fourth
    // row uses 'z', which is no colour digit.
    std::string text;
    for (int i = 0; i < 25; ++i)
        text += "x|\n";
    for (int i = 0; i < 25; ++i)
        text += std::string(80, i == 3 ? 'z' : '4') + "\n";
    EXPECT_THROW(ParseTitlePicture(text), std::runtime_error) << "bad colour digit";
}

TEST_F(Screens, ResetKeepsTheSettingsAndClearsTheGame)
{
    // Game state and settings are both changed before the reset, to show which of them it clears
    // and which it keeps.
    game.world.cheater = 1;
    game.world.quests[0].status = qsRunning;
    game.currentMessage = "old";
    game.volume = 0;
    game.gamma = 100;
    game.ResetToTitle();
    EXPECT_EQ(game.world.cheater, 0);
    EXPECT_EQ(game.world.quests[0].status, qsNotTaken);
    EXPECT_EQ(game.world.quests[1].title, "Paulina asked you to locate her beloved husband Erik Deerhorn.");
    EXPECT_EQ(game.currentMessage, "");
    EXPECT_EQ(game.volume, 0);
    EXPECT_EQ(game.gamma, 100);
    // musicOn follows the kept volume: 0 turns it off and 5 turns it on.
    EXPECT_EQ(game.musicOn, 0) << "volume 0 means music off";
    EXPECT_EQ(game.palette[7], (TRgb{228, 228, 228}));
    game.volume = 5;
    game.ResetToTitle();
    EXPECT_EQ(game.musicOn, 1);
}

TEST_F(Screens, DeathScreenListsTheEntriesAndMarksTheNewOne)
{
    // Two entries; newIndex marks the second one as just added.
    game.hiTable.count = 2;
    game.hiTable.scores = {1234, 55};
    game.hiTable.firstLines[0] = "Bob the Elf Mage";
    game.hiTable.secondLines[0] = "Killed by a rat.";
    game.hiTable.firstLines[1] = "Ann";
    game.hiTable.secondLines[1] = "Starved.";
    game.hiTable.newIndex = 1;
    game.menu.SetPlayingState(true);
    game.DrawDeathScreen();
    EXPECT_EQ(game.mode, gmDead);
    // Each entry takes three rows, with its score at column 2 and its two lines at column 12.
    // Entry 1 therefore starts at row 3 and, as the new entry, is drawn in colour 15.
    ExpectText(2, 0, "1234", 7);
    ExpectText(12, 0, "Bob the Elf Mage", 7);
    ExpectText(12, 1, "Killed by a rat.", 7);
    ExpectText(2, 3, "55", 15);
    ExpectText(12, 4, "Starved.", 15);
    ExpectText(26, 23, "Press \"ENTER\" to continue", 7);
    // Death took away Restart but kept Load Game from the playing state with a save.
    EXPECT_FALSE(game.menu.Enabled(TMenuEntry::Restart1));
    EXPECT_TRUE(game.menu.Enabled(TMenuEntry::LoadGame1));
}

TEST_F(Screens, EmptyDeathScreenShowsOnlyTheContinueLine)
{
    game.DrawDeathScreen();
    for (int row = 0; row < ScreenRows; ++row) {
        // Row 23 holds the continue line; with no entries, every other row is blank.
        if (row != 23) {
            EXPECT_EQ(game.screen.RowText(row), std::string(80, ' ')) << "row " << row;
        }
    }
}

} // namespace
