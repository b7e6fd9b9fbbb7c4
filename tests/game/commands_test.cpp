// Menu commands and the key handlers of the shell.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/commands.h"
#include "game/game.h"
#include "game/messages.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

namespace {

using E = TMenuEntry;

// Each test starts at the title with a scripted frontend, so the menu state, the questions asked
// and the answers given can be read back afterwards.
class Commands : public testing::Test {
protected:
    // Records each message box shown and hands out the queued answers to them in order.
    TScriptedFrontend frontend;
    TGame game{frontend, SeededRandom()};
    // Per-process temporary directory that the file store points at; TearDown removes it again.
    std::filesystem::path dir;

    void SetUp() override
    {
        // Commands look for "savegame.dat" where the game keeps its files: a fresh directory.
        dir = std::filesystem::temp_directory_path() /
              ("vestmoor-commands-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // With the store pointed here, no savegame.dat exists at first, so Load Game starts
        // disabled.
        game.files = TFileStore(dir.string());
        // Set before ResetToTitle, which keeps both values; a volume of 0 would leave music off.
        game.volume = 128;
        game.gamma = 64;
        game.ResetToTitle();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(Commands, StartGameEntersPlayWithLoadGameOnlyWhenASaveExists)
{
    // Space with no modifier is the Start Game shortcut, which is enabled at the title, so the
    // command runs.
    HandleKey(game, vk::Space, kmNone, ' ');
    EXPECT_EQ(game.mode, gmPlaying);
    EXPECT_TRUE(game.menu.Enabled(E::SaveGame1));
    EXPECT_TRUE(game.menu.Enabled(E::Look1));
    // No savegame.dat exists yet, so the playing state leaves Load Game disabled.
    EXPECT_FALSE(game.menu.Enabled(E::LoadGame1));
    EXPECT_FALSE(game.menu.Enabled(E::StartGame1));

    // Writing a savegame.dat and going back to the title state makes the next start enable Load
    // Game.
    std::ofstream(dir / "savegame.dat") << "x";
    game.menu.SetTitleState();
    RunCommand(game, E::StartGame1);
    EXPECT_TRUE(game.menu.Enabled(E::LoadGame1));
}

TEST_F(Commands, RestartAsksAndOnlyYesReturnsToTheTitle)
{
    RunCommand(game, E::StartGame1);
    // The scripted frontend answers No to the next question; Alt+R is the Restart shortcut.
    frontend.answers = {mrNo};
    HandleKey(game, 'R', kmAlt, 0);
    EXPECT_EQ(game.mode, gmPlaying);
    EXPECT_TRUE(game.menu.Enabled(E::Restart1));
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_EQ(frontend.boxes[0].text, "Are you sure to restart?");
    EXPECT_EQ(frontend.boxes[0].caption, "Restart Game");
    EXPECT_EQ(frontend.boxes[0].kind, mbYesNo);

    // Yes this time: the game goes back to the title, and the title state disables Restart again.
    frontend.answers = {mrYes};
    HandleKey(game, 'R', kmAlt, 0);
    EXPECT_EQ(game.mode, gmTitle);
    EXPECT_TRUE(game.menu.Enabled(E::StartGame1));
    EXPECT_FALSE(game.menu.Enabled(E::Restart1));
}

TEST_F(Commands, ExitAsksBeforeClosing)
{
    // Two answers are queued: the first Exit is refused and the second accepted. Exit is enabled
    // even at the title.
    frontend.answers = {mrNo, mrYes};
    RunCommand(game, E::Exit1);
    EXPECT_FALSE(frontend.closed);
    RunCommand(game, E::Exit1);
    EXPECT_TRUE(frontend.closed);
    // boxes[1] is the question of the second, accepted Exit.
    EXPECT_EQ(frontend.boxes[1].text, "Are you sure? ;-)");
    EXPECT_EQ(frontend.boxes[1].caption, "Exit");
}

TEST_F(Commands, DisabledShortcutsSwallowTheirKey)
{
    // At the title "c" is the disabled Chat shortcut: nothing runs, and the key handlers
    // never see it (they would have cleared the message lines).
    game.currentMessage = "still here";
    HandleKey(game, 'C', kmNone, 'c');
    EXPECT_EQ(game.currentMessage, "still here");
    EXPECT_EQ(game.mode, gmTitle);
    EXPECT_TRUE(frontend.boxes.empty());
    // Alt+S (Save Game) is disabled at the title: no question is asked.
    HandleKey(game, 'S', kmAlt, 0);
    EXPECT_TRUE(frontend.boxes.empty());
}

TEST_F(Commands, UpperCaseCOnTheTitleCreatesACharacter)
{
    frontend.generateOk = true;
    frontend.generateName = "Tess";
    // Shift+C matches no shortcut (Alt+C and plain C do), so it reaches the key handlers, where a
    // typed 'C' at the title creates a character; the scripted generate window succeeds with the
    // name Tess.
    HandleKey(game, 'C', kmShift, 'C');
    EXPECT_EQ(game.mode, gmPlaying);
    EXPECT_TRUE(game.menu.Enabled(E::SaveGame1));
}

TEST_F(Commands, CancelledGenerateWindowChangesNothing)
{
    // Alt+C is the Create PC shortcut; the scripted generate window is not set to succeed here, so
    // the title and its menu stay as they were.
    HandleKey(game, 'C', kmAlt, 0);
    EXPECT_EQ(game.mode, gmTitle);
    EXPECT_TRUE(game.menu.Enabled(E::StartGame1));
}

TEST_F(Commands, KeyDownClearsTheMessagesButShortcutsDoNot)
{
    RunCommand(game, E::StartGame1);
    AddMessage(game, "You see a rat.");
    // Alt+M runs the Message Buffer shortcut, which skips the key-down handler and leaves the
    // lines alone.
    HandleKey(game, 'M', kmAlt, 0);  // Message Buffer
    EXPECT_EQ(game.currentMessage, "You see a rat.");
    // 0xFF matches no shortcut, so it reaches the key-down handler, which empties the message
    // lines.
    HandleKey(game, 0xFF, kmNone, 0);
    EXPECT_EQ(game.currentMessage, "");
}

TEST_F(Commands, MessageBufferTogglesWithItsCheckMark)
{
    // The first run shows the window and sets the check mark.
    RunCommand(game, E::Messagebuffer1);
    EXPECT_TRUE(game.menu.MessageBufferChecked());
    EXPECT_TRUE(frontend.messageBufferVisible);
    // Closed by its own close box: the mark follows, and the command shows it again.
    MessageBufferClosed(game);
    EXPECT_FALSE(game.menu.MessageBufferChecked());
    RunCommand(game, E::Messagebuffer1);
    EXPECT_TRUE(game.menu.MessageBufferChecked());
    EXPECT_TRUE(frontend.messageBufferVisible);
    RunCommand(game, E::Messagebuffer1);
    // A run while the window is showing hides it.
    EXPECT_FALSE(frontend.messageBufferVisible);
}

TEST_F(Commands, EnterOrEscapeLeaveTheDeathScreenForTheTitle)
{
    // Each key gets a fresh start and death, because the first key has already left the death
    // screen.
    for (int key : {vk::Enter, vk::Escape}) {
        RunCommand(game, E::StartGame1);
        // Drawing the death screen switches the mode to gmDead.
        game.DrawDeathScreen();
        HandleKey(game, 'A', kmNone, 'a');
        EXPECT_EQ(game.mode, gmDead) << "other keys do nothing";
        HandleKey(game, key, kmNone, 0);
        EXPECT_EQ(game.mode, gmTitle);
        EXPECT_TRUE(game.menu.Enabled(E::GenratePC1));
        EXPECT_TRUE(game.menu.Enabled(E::StartGame1));
        // Back at the title, Load Game is enabled even though no savegame.dat was written, as the
        // title state does.
        EXPECT_TRUE(game.menu.Enabled(E::LoadGame1));
    }
}

// One row of the direction table: a key, the layout (notebook true means Interface II) and the
// expected step.
struct TDirectionCase {
    int key;
    bool notebook;
    int dx, dy;
};

class Directions : public testing::TestWithParam<TDirectionCase> {};

TEST_P(Directions, KeysGiveTheirStepInEachLayout)
{
    const TDirectionCase& c = GetParam();
    // Preset to 9, so a call that returns true without writing both steps fails.
    int dx = 9, dy = 9;
    ASSERT_TRUE(DirectionFromKey(c.key, c.notebook, dx, dy));
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
}

// Digit codes are taken as consecutive from their 0 code, so Top(8) is the top-row 8 and Pad(8)
// the keypad 8.
constexpr int Top(int d) { return vk::Digit0 + d; }
constexpr int Pad(int d) { return vk::Numpad0 + d; }

// Arrows and keypad digits give the same step in both layouts; only the top row changes. For
// example, Top(9) is up-right (1, -1) in the standard layout but up (0, -1) under Interface II,
// where Top(2) is up-right.
INSTANTIATE_TEST_SUITE_P(
    Table, Directions,
    testing::Values(
        TDirectionCase{vk::Up, false, 0, -1}, TDirectionCase{vk::Down, true, 0, 1},
        TDirectionCase{vk::Left, false, -1, 0}, TDirectionCase{vk::Right, true, 1, 0},
        TDirectionCase{Pad(8), true, 0, -1}, TDirectionCase{Pad(1), false, -1, 1},
        TDirectionCase{Pad(5), true, 0, 0}, TDirectionCase{Pad(9), true, 1, -1},
        // Standard top row matches the keypad.
        TDirectionCase{Top(8), false, 0, -1}, TDirectionCase{Top(9), false, 1, -1},
        TDirectionCase{Top(3), false, 1, 1}, TDirectionCase{Top(7), false, -1, -1},
        TDirectionCase{Top(5), false, 0, 0},
        // Interface II.
        TDirectionCase{Top(9), true, 0, -1}, TDirectionCase{Top(2), true, 1, -1},
        TDirectionCase{Top(7), true, 1, 0}, TDirectionCase{Top(4), true, 1, 1},
        TDirectionCase{Top(8), true, 0, 1}, TDirectionCase{Top(3), true, -1, 1},
        TDirectionCase{Top(6), true, -1, 0}, TDirectionCase{Top(1), true, -1, -1},
        TDirectionCase{Top(5), true, 0, 0}));

// 0 on either row, Enter, a letter and a code with no meaning all return false.
TEST(DirectionsOther, NonDirectionKeysAreRefused)
{
    int dx, dy;
    // dx and dy start uninitialised; only the false result is checked.
    for (int key : {Top(0), Pad(0), vk::Enter, int('A'), 0xFF})
        EXPECT_FALSE(DirectionFromKey(key, false, dx, dy)) << key;
}

} // namespace
