// The status rows: wound words with their rounding, the layout of both rows with the right
// part pinned to the right edge, and the rows on the playing screen.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/status.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

namespace {

TEST(WoundText, WordsAndHalvesToEvenRounding)
{
    // The cases put each word border between neighbouring rounded percents: 10 against 12, 30
    // against 32, 80 against 82, and full or over full health gives no word.
    struct Case {
        int hp, max;
        const char* text;
    } cases[] = {
        {0, 40, "(critically wounded)"},
        {32, 40, "(moderately wounded)"}, // 80 %
        {33, 40, "(slightly wounded)"},   // 82.5 % -> 82
        {40, 40, ""},
        {45, 40, ""},
        {4, 40, "(critically wounded)"},    // 10 %
        {21, 200, "(critically wounded)"},  // 10.5 % -> 10
        {5, 40, "(severly wounded)"},       // 12.5 % -> 12
        {61, 200, "(severly wounded)"},     // 30.5 % -> 30
        {63, 200, "(moderately wounded)"},  // 31.5 % -> 32
        {161, 200, "(moderately wounded)"}, // 80.5 % -> 80
        {163, 200, "(slightly wounded)"},   // 81.5 % -> 82
        {-7, 40, "(critically wounded)"},
        {-1, 0, "(critically wounded)"}, // no maximum to divide by
    };
    // A failing case prints its hp/max pair.
    for (const Case& c : cases)
        EXPECT_EQ(WoundText(c.hp, c.max), c.text) << c.hp << "/" << c.max;
}

TEST(WoundText, PercentRoundsHalvesToEven)
{
    // Halves go to the even neighbour on both signs: 12.5 to 12, 37.5 to 38, -12.5 to -12; 2/3 =
    // 66.67 rounds normally to 67.
    EXPECT_EQ(WoundPercent(1, 8), 12);   // 12.5
    EXPECT_EQ(WoundPercent(3, 8), 38);   // 37.5
    EXPECT_EQ(WoundPercent(33, 40), 82); // 82.5
    EXPECT_EQ(WoundPercent(2, 3), 67);
    EXPECT_EQ(WoundPercent(-1, 8), -12); // -12.5
    EXPECT_EQ(WoundPercent(-3, 8), -38); // -37.5
}

TPC Aragorn()
{
    TPC pc;
    pc.Reset();
    pc.SetName("Aragorn");
    pc.race = rcHuman;
    pc.pcClass = clFighter;
    // Going by the second row, the first eight values are ST, DX, IN, WL, HP, MP, max HP, max MP;
    // 32/40 is 80 %, moderately wounded.
    pc.qualities = {14, 12, 8, 9, 32, 5, 40, 10, 12, 3, 0, 0};
    return pc;
}

TEST(StatusLine1, NameRaceClassWoundsAttackAndDepth)
{
    TPC pc = Aragorn();
    std::string line = StatusLine1(pc, 5);
    // 47 characters of name part, 11 spaces and a 22-character right part make 80.
    EXPECT_EQ(line, "Aragorn, the Human Fighter (moderately wounded)" + std::string(11, ' ') +
                        "      Hit:+6,1d2+4 D:5");
    EXPECT_EQ(line.size(), 80u);

    pc.SetQuality(qlHitPoints, 40);
    line = StatusLine1(pc, 12);
    EXPECT_EQ(line,
              "Aragorn, the Human Fighter" + std::string(31, ' ') + "      Hit:+6,1d2+4 D:12");
}

TEST(StatusLine1, LongNameIsCutSoThatHitKeepsItsPlace)
{
    TPC pc;
    pc.Reset();
    pc.SetName("Maximilianus Grendel");
    pc.race = rcTroll;
    pc.pcClass = clBarbarian;
    pc.experienceLevel = 12;
    pc.qualities = {40, 0, 0, 0, 10, 0, 40, 0, 30, 0, 0, 0};
    std::string line = StatusLine1(pc, 99);
    EXPECT_EQ(line,
              "Maximilianus Grendel, the Troll Barbarian (severly woun      Hit:+20,1d2+30 D:99");
    EXPECT_EQ(line.find("Hit:"), 61u);

    // The same right part stays put when the depth has one digit less and the name is short.
    pc.SetName("Al");
    line = StatusLine1(pc, 9);
    EXPECT_EQ(line.size(), 80u);
    // "D:9" shortens the right part by one, so "Hit:" moves from 61 to 62 and the value starts at
    // 66.
    EXPECT_EQ(line.find("Hit:"), 62u);
    EXPECT_EQ(line.substr(66), "+20,1d2+30 D:9");
}

TEST(StatusLine2, NumbersThenSpeedAtTheRightEdge)
{
    TPC pc = Aragorn();
    // StatusLine2 recomputes the armour class and writes it back into pc, as checked below.
    pc.armourClass = 99; // stale: the row recomputes it
    std::string line = StatusLine2(pc);
    EXPECT_EQ(line, "AC:3  ST:14  DX:12  IN:8  WL:9  HP:32/40  MP:5/10  Exp:0/0" +
                        std::string(14, ' ') + " Spd:964");
    EXPECT_EQ(pc.armourClass, 3);

    // Long numbers cut the left part; negative numbers keep their "-".
    pc.race = rcHuman;
    pc.pcClass = clMage;
    pc.backpack[0] = MakeItem("", isArmor, moIron, atPlate, 0, 0, 0, 0, 0, -3);
    pc.backpack[0].equipped = 1;
    pc.equipment[eqBody] = 1;
    pc.baseActionDelay = 0;
    pc.qualities = {-5, 50, 123, 77, 1234, 999, 2000, 1000, 0, 0, 0, 0};
    pc.experienceLevel = 12;
    pc.experience = 1234567;
    line = StatusLine2(pc);
    EXPECT_EQ(line,
              "AC:-3  ST:-5  DX:50  IN:123  WL:77  HP:1234/2000  MP:999/1000  Exp:12/12 Spd:-30");
    ASSERT_EQ(line.size(), 80u);
}

TEST(DrawStatus, PlayingScreenShowsBothRowsInColour7)
{
    TScriptedFrontend frontend;
    TGame game{frontend, SeededRandom()};
    // ResetToTitle clears the character (next test), so the character is set after it.
    game.ResetToTitle();
    game.world.pc = Aragorn();
    game.world.dungeon.CurrentLevel = 17;
    game.mode = gmPlaying;
    game.Paint();
    EXPECT_EQ(game.screen.RowText(23), StatusLine1(game.world.pc, 17));
    EXPECT_EQ(game.screen.RowText(24), StatusLine2(game.world.pc));
    // The depth shown comes from the dungeon's current level.
    EXPECT_EQ(game.screen.RowText(23).substr(67), "+6,1d2+4 D:17");
    for (int column = 0; column < ScreenColumns; ++column) {
        EXPECT_EQ(game.screen.At(column, 23).colour, 7);
        EXPECT_EQ(game.screen.At(column, 24).colour, 7);
    }
}

TEST(DrawStatus, ResetToTitleClearsTheCharacter)
{
    TScriptedFrontend frontend;
    TGame game{frontend, SeededRandom()};
    game.world.pc = Aragorn();
    game.world.pc.baseActionDelay = 500;
    game.world.pc.colour = 14;
    // The name, hit points and action delay are reset, but the colour survives.
    game.ResetToTitle();
    EXPECT_EQ(game.world.pc.Name(), "");
    EXPECT_EQ(game.world.pc.HitPoints(), 0);
    EXPECT_EQ(game.world.pc.baseActionDelay, 1000);
    EXPECT_EQ(game.world.pc.colour, 14);
    EXPECT_EQ(game.mode, gmTitle);
}

} // namespace
