// The keys of every mode in both direction layouts, as the window hands them over: a key code
// with its modifiers and the character it produced.
#include <gtest/gtest.h>

#include "game/commands.h"
#include "play_fixture.h"

namespace {

struct TKey {
    int key;
    std::uint8_t modifiers;
    char ch;
};
constexpr TKey Up{vk::Up, kmNone, 0};
constexpr TKey Escape{vk::Escape, kmNone, 0};
constexpr TKey Enter{vk::Enter, kmNone, '\r'};
constexpr TKey Space{vk::Space, kmNone, ' '};
constexpr TKey TopDigit(int d) { return {vk::Digit0 + d, kmNone, static_cast<char>('0' + d)}; }
constexpr TKey Keypad(int d) { return {vk::Numpad0 + d, kmNone, static_cast<char>('0' + d)}; }
constexpr TKey Letter(char upper, bool shift) { return {upper, shift ? kmShift : kmNone, shift ? upper : static_cast<char>(upper - 'A' + 'a')}; }
constexpr TKey Char(int key, char ch, bool shift = false) { return {key, shift ? kmShift : kmNone, ch}; }

void Press(TPlayGame& g, TKey k) { HandleKey(*g, k.key, k.modifiers, k.ch); }

// A game in play with the menu of play; the spawn check of each turn finds nothing to do.
struct TKeyGame : TPlayGame {
    TKeyGame(bool notebook = false)
    {
        game->notebookKeys = notebook ? 1 : 0;
        game->menu.SetPlayingState(false);
    }
    // Draws of one turn on an empty level that brings no wanderer.
    void AllowTurns(int n)
    {
        for (int i = 0; i < n; ++i)
            Script({0, 99});
    }
};

TEST(Keys, DirectionsInBothLayouts)
{
    struct TCase {
        bool notebook;
        TKey key;
        int dx, dy;
    } cases[] = {
        {false, TopDigit(8), 0, -1}, {true, TopDigit(8), 0, 1},    {false, Keypad(8), 0, -1},
        {true, Keypad(8), 0, -1},    {true, Up, 0, -1},             {false, TopDigit(9), 1, -1},
        {true, TopDigit(2), 1, -1},  {true, TopDigit(7), 1, 0},     {true, TopDigit(4), 1, 1},
        {true, TopDigit(3), -1, 1},  {true, TopDigit(6), -1, 0},    {true, TopDigit(1), -1, -1},
        {false, Keypad(1), -1, 1},   {false, TopDigit(5), 0, 0},    {true, Keypad(5), 0, 0},
        {false, Char(190, '.'), 0, 0},
    };
    for (const TCase& c : cases) {
        TKeyGame g(c.notebook);
        g.AllowTurns(1);
        Press(g, c.key);
        EXPECT_EQ(g.PC().column, 40 + c.dx) << "key " << c.key.key << " notebook " << c.notebook;
        EXPECT_EQ(g.PC().row, 12 + c.dy) << "key " << c.key.key << " notebook " << c.notebook;
        EXPECT_TRUE(g.ScriptUsed()) << "one turn passed for key " << c.key.key;
    }
}

TEST(Keys, KeysThatPassNoTurnWhilePlaying)
{
    for (TKey key : {Space, Letter('P', true), Char(0xFF, '<', true), Char(0xFF, '>', true), Char(0xFF, '_', true)}) {
        TKeyGame g;
        Press(g, key);  // the scripted random would fail on any draw
        EXPECT_EQ(g->mode, gmPlaying) << key.key;
        EXPECT_EQ(g.PC().column, 40);
    }
}

TEST(Keys, PrayingIsHeardOnlyInACheatersGame)
{
    TKeyGame g;
    Press(g, Char(0xFF, '_', true));
    EXPECT_EQ(g->currentMessage, "You pray. But your praying remains unheard...");
    EXPECT_EQ(g.frontend.editorWindowRuns, 0);
    g->world.cheater = 1;
    g.Script({0});  // the editor's caption of its close button
    Press(g, Char(0xFF, '_', true));
    EXPECT_EQ(g->currentMessage, "You pray. You feel supported.");
    EXPECT_EQ(g.frontend.editorWindowRuns, 1);
}

TEST(Keys, TheDoorPrompt)
{
    {
        TKeyGame g;
        g.Level().Tile(40, 11).Glyph = GlyphClosedDoor;
        Press(g, Letter('D', false));  // the menu's shortcut
        EXPECT_EQ(g->mode, gmDoor);
        g->Paint();
        EXPECT_EQ(g->screen.RowText(0).substr(0, 60), "Open or close a door. Which direction [89632147, D = ABORT]?");
        Press(g, TopDigit(8));
        EXPECT_EQ(g->mode, gmPlaying);
        EXPECT_EQ(g.Level().Tile(40, 11).Glyph, GlyphOpenDoor);
        EXPECT_EQ(g->currentMessage, "You open the door.");
    }
    {
        TKeyGame g;  // "5" ends the prompt without touching the door, and without a turn
        g.Level().Tile(40, 12).Glyph = GlyphOpenDoor;
        Press(g, Letter('D', false));
        Press(g, TopDigit(5));
        EXPECT_EQ(g->mode, gmPlaying);
        EXPECT_EQ(g.Level().Tile(40, 12).Glyph, GlyphOpenDoor);
    }
    {
        TKeyGame g;  // "." ends the prompt, then waits a turn in play
        Press(g, Letter('D', false));
        g.AllowTurns(1);
        Press(g, Char(190, '.'));
        EXPECT_EQ(g->mode, gmPlaying);
        EXPECT_TRUE(g.ScriptUsed());
    }
    {
        TKeyGame g;  // upper-case "D" ends the prompt on key-down and opens it again
        Press(g, Letter('D', true));
        EXPECT_EQ(g->mode, gmDoor);
        Press(g, Letter('D', true));
        EXPECT_EQ(g->mode, gmDoor);
        Press(g, Escape);
        EXPECT_EQ(g->mode, gmPlaying);
    }
}

TEST(Keys, LookMode)
{
    TKeyGame g;
    Press(g, Letter('L', true));
    EXPECT_EQ(g->mode, gmLook);
    Press(g, Keypad(5));
    EXPECT_EQ(g->lookColumn, 40);
    EXPECT_EQ(g->lookRow, 12);
    Press(g, TopDigit(3));
    EXPECT_EQ(g->lookColumn, 41);
    EXPECT_EQ(g->lookRow, 13);
    EXPECT_EQ(g.PC().column, 40) << "no turn in look mode";
    Press(g, Escape);
    EXPECT_EQ(g->mode, gmPlaying);
    Press(g, Letter('L', false));
    EXPECT_EQ(g->mode, gmLook);
    Press(g, Letter('L', false));
    EXPECT_EQ(g->mode, gmPlaying);
}

TEST(Keys, EveryKeyDownClearsTheMessagesAndTheDeathScreenLeadsToTheTitle)
{
    TKeyGame g;
    g->AddMessage("Something happened.");
    Press(g, Char(0xFF, '<', true));
    EXPECT_EQ(g->currentMessage, "");

    g->DrawDeathScreen();
    Press(g, TopDigit(5));
    EXPECT_EQ(g->mode, gmDead);
    Press(g, Enter);
    EXPECT_EQ(g->mode, gmTitle);
    EXPECT_TRUE(g->menu.Enabled(TMenuEntry::StartGame1));
    Press(g, TopDigit(5));
    EXPECT_EQ(g->mode, gmTitle);
}

TEST(Keys, ALoneModifierClearsTheMessagesAndDoesNothingElse)
{
    for (TKey modifier : {TKey{vk::Shift, kmShift, 0}, TKey{vk::Control, kmCtrl, 0},
                          TKey{vk::Alt, kmAlt, 0}}) {
        TKeyGame g;
        g.Level().Tile(40, 11).Glyph = GlyphClosedDoor;
        g->AddMessage("Something happened.");
        Press(g, modifier);
        EXPECT_EQ(g->currentMessage, "") << modifier.key;
        EXPECT_EQ(g->mode, gmPlaying);
        // In the door prompt it waits for the direction it is held for.
        Press(g, Letter('D', false));
        Press(g, modifier);
        EXPECT_EQ(g->mode, gmDoor) << modifier.key;
        Press(g, {vk::Digit0 + 8, modifier.modifiers, 0});
        EXPECT_EQ(g->mode, gmPlaying);
        EXPECT_EQ(g.Level().Tile(40, 11).Glyph, GlyphOpenDoor) << modifier.key;
    }
}

} // namespace
