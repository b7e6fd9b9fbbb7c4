// Field of view and the playing screen on small hand-drawn levels.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "world/level_piles.h"
#include "game/game.h"
#include "game/view.h"
#include "world/sight.h"
#include "items/pile.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

namespace {

// A game on an ordinary level of floor, with a human fighter of intelligence 9 (radius 3).
class View : public testing::Test {
protected:
    // The frontend is declared before the game, so it exists when the game is built. The game's
    // screen is what Shown reads.
    TScriptedFrontend frontend;
    TGame game{frontend, SeededRandom()};

    // Tests also call this directly inside loops to restore a clean floor and the start position
    // between glyphs. Colour 14 is the one the '@' cell carries in the play-screen test.
    void SetUp() override
    {
        game.world.pc.Reset();
        game.world.pc.SetQuality(qlIntelligence, 9);
        game.world.pc.colour = 14;
        Fill('.');
        Stand(40, 12);
    }
    TLevel& Level() { return game.world.dungeon.Current(); }
    // Only the map rows are filled, so rows outside them keep whatever the level already held.
    void Fill(char glyph)
    {
        for (int x = 0; x < MapColumns; ++x)
            for (int y = MapTopRow; y <= MapBottomRow; ++y)
                Level().Tile(x, y) = TTile{glyph, 7, 0};
    }
    void Put(int x, int y, char glyph) { Level().Tile(x, y).Glyph = glyph; }
    void Stand(int x, int y) { game.world.pc.SetPosition(x, y); }
    bool Known(int x, int y) { return Level().Tile(x, y).Known != 0; }
    char Shown(int x, int y) { return game.screen.At(x, y).ch; }
    // Returns the monster's slot index, which tests use later to move it, kill it or name it.
    int AddMonster(int x, int y, std::uint8_t kind, std::uint8_t sex = MonsterMale)
    {
        TMonster m;
        m.alive = 1;
        m.kind = kind;
        m.glyph = static_cast<std::uint8_t>(MonsterKindGlyph(kind));
        m.colour = MonsterKindColour(kind);
        m.sex = sex;
        m.column = static_cast<std::uint8_t>(x);
        m.row = static_cast<std::uint8_t>(y);
        Level().Monsters.push_back(m);
        return static_cast<int>(Level().Monsters.size()) - 1;
    }
};

TEST_F(View, SightRadiusFollowsRaceClassIntelligenceAndTheLevel)
{
    struct TCase {
        TRace race;
        TClass cls;
        int intelligence;
        bool fixedMap;
        int radius;
    };
    const TCase cases[] = {
        {rcHuman, clFighter, 9, false, 3},     // 0 + 0 + 1 + 2
        {rcElf, clMindcrafter, 17, true, 9},   // 1 + 2 + 3 + 3
        {rcOrc, clMage, 4, false, 3},          // 0 + 1 + 0 + 2
        {rcTroll, clBarbarian, 1, true, 3},    // 0 + 0 + 0 + 3
        {rcElf, clMage, 25, false, 9},         // 1 + 1 + 5 + 2
        {rcHuman, clFighter, -20, false, 254}, // a radius below 0 wraps as an unsigned byte
    };
    // Every case sets all four inputs before asking, so no case depends on the one before.
    for (const TCase& c : cases) {
        game.world.pc.race = c.race;
        game.world.pc.pcClass = c.cls;
        game.world.pc.SetQuality(qlIntelligence, c.intelligence);
        Level().FixedMap = c.fixedMap;
        EXPECT_EQ(SightRadius(game.world), c.radius)
            << RaceWord(c.race) << " " << ClassWord(c.cls) << " IN " << c.intelligence;
    }
}

// The check is squared distance against squared radius, within columns 0 to 79 and rows 2 to 22. A
// cell next to the character but outside those rows or columns is out even though it is close.
TEST_F(View, TheSightCircleKeepsToTheMapRows)
{
    // Radius 3 around (40, 12): the edge of the circle, and cells just beyond it.
    EXPECT_TRUE(InSightRadius(game.world, 43, 12));
    EXPECT_TRUE(InSightRadius(game.world, 42, 14));  // 4 + 4 <= 9
    EXPECT_FALSE(InSightRadius(game.world, 43, 13)); // 9 + 1 > 9
    EXPECT_FALSE(InSightRadius(game.world, 44, 12));
    Stand(0, 2);
    EXPECT_TRUE(InSightRadius(game.world, 0, 2));
    EXPECT_FALSE(InSightRadius(game.world, -1, 2));
    // Row 1 is only one cell away but lies outside the map rows.
    EXPECT_FALSE(InSightRadius(game.world, 0, 1));
    Stand(79, 22);
    EXPECT_TRUE(InSightRadius(game.world, 79, 22));
    EXPECT_FALSE(InSightRadius(game.world, 80, 22));
    EXPECT_FALSE(InSightRadius(game.world, 79, 23));
}

// The rows outside the map are given floor tiles, so only the map bounds, not missing tiles, can
// stop them being marked.
TEST_F(View, RowsOutsideTheMapAreNeverMarkedKnown)
{
    // Rows 0, 1, 23 and 24 hold tiles as well; only sight must not reach them.
    for (int x = 0; x < MapColumns; ++x)
        for (int y : {0, 1, 23, 24})
            Level().Tile(x, y) = TTile{'.', 7, 0};
    Stand(40, 2);
    UpdateView(game);
    EXPECT_TRUE(Known(40, 2));
    EXPECT_TRUE(Known(42, 2));
    EXPECT_FALSE(Known(40, 1));
    EXPECT_FALSE(Known(40, 0));
    Stand(40, 22);
    UpdateView(game);
    EXPECT_TRUE(Known(40, 22));
    EXPECT_FALSE(Known(40, 23));
    EXPECT_FALSE(Known(40, 24));
}

TEST_F(View, OpaqueCellsAreSeenButHideWhatLiesBehindThem)
{
    // These glyphs are marked known and drawn themselves, but they block the cells behind them.
    for (char glyph : {'#', '+', 'T', '^'}) {
        SetUp();
        Put(41, 12, glyph);
        UpdateView(game);
        EXPECT_TRUE(Known(41, 12)) << glyph;
        EXPECT_EQ(Shown(41, 12), glyph);
        EXPECT_FALSE(Known(42, 12)) << glyph;
        EXPECT_FALSE(Known(43, 12)) << glyph;
        // The cell on the far side of the character is still seen: blocking applies only along the
        // line past the opaque cell.
        EXPECT_TRUE(Known(39, 12)) << glyph;
    }
    // These glyphs let sight pass, so a cell two steps beyond them is still seen.
    for (char glyph : {'=', '/', '~', '<', ' '}) {
        SetUp();
        Put(41, 12, glyph);
        UpdateView(game);
        EXPECT_TRUE(Known(43, 12)) << "sight passes " << glyph;
    }
}

TEST_F(View, EveryCellOfAnOpenMapSeesTheCharacter)
{
    // The walk from any cell ends on the character, whatever the slope.
    for (auto [px, py] : {std::pair{40, 12}, {0, 2}, {79, 22}, {5, 20}})
        for (int x = 0; x < MapColumns; ++x)
            for (int y = MapTopRow; y <= MapBottomRow; ++y) {
                Stand(px, py);
                // The test runs 4 positions times every map cell. ASSERT stops at the first
                // failure instead of reporting thousands.
                ASSERT_TRUE(LineOfSight(game.world, x, y)) << x << "," << y << " to " << px << "," << py;
            }
}

// The '@' written beforehand must survive UpdateView, while the goblin two cells away and the
// potion two rows below are drawn.
TEST_F(View, UpdateViewDrawsMonstersAndItemsAndKeepsTheCharactersCell)
{
    game.screen.WriteAt(40, 12, "@", 14);
    int goblin = AddMonster(42, 12, mkGoblin);
    AddItemAt(Level(), 40, 14, MakeItem("", isPotion, moNone, ptHealing, 0, 0, 0, 0, 1, 0));
    UpdateView(game);
    EXPECT_EQ(Shown(40, 12), '@');
    EXPECT_TRUE(Known(40, 12));
    EXPECT_EQ(Shown(42, 12), MonsterKindGlyph(mkGoblin));
    EXPECT_EQ(Shown(40, 14), '!');

    // The goblin steps behind a wall: it is gone from the map at the next update.
    Put(41, 11, '#');
    Level().Monsters[goblin].column = 42;
    Level().Monsters[goblin].row = 10;
    Level().Tile(42, 10).Known = 1;
    game.screen.WriteAt(42, 10, std::string(1, MonsterKindGlyph(mkGoblin)), 2);
    // (42, 10) is 4 + 4 = 8 from the character, inside radius 3 squared, so only the wall at (41,
    // 11) hides it. The known cell is redrawn as floor.
    UpdateView(game);
    EXPECT_EQ(Shown(42, 10), '.');
}

TEST_F(View, OfTwoPilesOnACellOneCellShowsTheFirstAndTheFullScreenTheLast)
{
    TItemPile first, second;
    first.alive = second.alive = 1;
    first.column = second.column = 41;
    first.row = second.row = 12;
    first.slots[0] = MakeItem("", isWeapon, moIron, 0, 0, 0, 1, 3, 0, 0);
    second.slots[0] = MakeItem("", isWand, moIron, 0, 0, 0, 0, 0, 1, 0);
    Level().Piles = {first, second};
    // DrawCell shows the first pile's weapon, ')'.
    DrawCell(game, 41, 12);
    EXPECT_EQ(Shown(41, 12), ')');
    Level().Tile(41, 12).Known = 1;
    Stand(10, 12); // out of sight: only the full repaint draws the cell
    DrawPlayScreen(game);
    // The full repaint shows the last pile's wand, '\\'.
    EXPECT_EQ(Shown(41, 12), '\\');
}

// Known cells are drawn from memory with their tiles and items, but monsters appear only when in
// view.
TEST_F(View, ThePlayScreenShowsTheRememberedMapAndOnlyTheMonstersInView)
{
    // A remembered room far away with a goblin in it, and a kobold next to the character.
    for (int x = 10; x <= 12; ++x)
        Level().Tile(x, 5).Known = 1;
    AddMonster(11, 5, mkGoblin);
    AddMonster(41, 13, mkKobold);
    AddItemAt(Level(), 12, 5, MakeItem("", isArmor, moIron, atHelmet, 0, 0, 0, 0, 0, 2));
    game.world.pc.SetName("Tess");
    DrawPlayScreen(game);

    EXPECT_EQ(game.screen.At(40, 12), (TCell{'@', 14}));
    EXPECT_EQ(Shown(41, 13), MonsterKindGlyph(mkKobold));
    EXPECT_EQ(Shown(10, 5), '.');
    EXPECT_EQ(Shown(11, 5), '.'); // known cell, but the goblin there is out of sight
    EXPECT_EQ(Shown(12, 5), ']');
    EXPECT_EQ(game.screen.At(20, 5), (TCell{' ', 0})); // never seen
    EXPECT_TRUE(Known(43, 12));                        // drawing the character ran the view update
    EXPECT_EQ(game.screen.RowText(23).substr(0, 4), "Tess");
    EXPECT_NE(game.screen.RowText(24).find("AC:"), std::string::npos);
}

// With true, DrawMonster draws the monster only on a visible, known cell. The far ogre, 20 columns
// away, is outside radius 3, so its cell stays blank.
TEST_F(View, DrawMonsterOnlyTouchesVisibleCells)
{
    int far = AddMonster(60, 12, mkOgre);
    int near = AddMonster(41, 12, mkOgre);
    AddItemAt(Level(), 41, 12, MakeItem("", isPotion, moNone, ptVigor, 0, 0, 0, 0, 1, 0));
    Level().Tile(60, 12).Known = 1;
    Level().Tile(41, 12).Known = 1;
    DrawMonster(game, Level().Monsters[far], true);
    EXPECT_EQ(Shown(60, 12), ' ');
    DrawMonster(game, Level().Monsters[near], true);
    EXPECT_EQ(Shown(41, 12), MonsterKindGlyph(mkOgre));
    // With false, the cell shows what lies under the monster, here the potion.
    DrawMonster(game, Level().Monsters[near], false);
    EXPECT_EQ(Shown(41, 12), '!');
    // A visible cell that was never marked known stays as it is.
    Level().Tile(41, 12).Known = 0;
    // An unknown visible cell keeps its earlier content even when asked to draw the monster.
    DrawMonster(game, Level().Monsters[near], true);
    EXPECT_EQ(Shown(41, 12), '!');
}

// Each entry is the slot index, '$', then the description with its attitude. Slots 3 to 5 are
// missing: the kobold at distance 3 sits behind the wall, the skeleton is 10 away, and the zombie
// is dead.
TEST_F(View, VisibleMonsterListNamesTheMonstersInViewBySlot)
{
    AddMonster(41, 12, mkGoblin, MonsterFemale);
    int named = AddMonster(39, 11, mkFarmer);
    AddMonster(40, 14, mkGoblin, MonsterMale);
    AddMonster(43, 12, mkKobold);   // behind the wall
    AddMonster(50, 12, mkSkeleton); // out of the circle
    int dead = AddMonster(40, 11, mkZombie);
    Level().Monsters[named].named = 1;
    Level().Monsters[named].name = "Gorm";
    Level().Monsters[named].attitude = atFriendly;
    Level().Monsters[2].attitude = atAfraid;
    Level().Monsters[dead].alive = 0;
    Put(42, 12, '#');
    // A female is described with "female" and a male with nothing. The named farmer shows only its
    // name. The first monster, with its attitude never set, reads "hostile".
    EXPECT_EQ(VisibleMonsterList(game),
              (std::vector<std::string>{"0$female goblin (hostile)", "1$Gorm (friendly)",
                                        "2$goblin (afraid)"}));
}

} // namespace
