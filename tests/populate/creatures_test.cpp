// Creatures on levels: the placement test, random monsters with their exact draws, placed
// creatures, the monsters of a new game's first level, wanderers and guarded treasure.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "world/level_monsters.h"
#include "items/pile.h"
#include "world/dungeon.h"
#include "world/populate.h"
#include "world_fixture.h"

namespace {

// A game on level 5, all floor, with the character at (40, 12) and sight radius 4.
struct TFloorGame : TWorldGame {
    // Ownership of the random source moves into the base game. Tests that want to inspect draws
    // keep a raw pointer to their scripted or counting source before moving it in.
    explicit TFloorGame(std::unique_ptr<TRandom> random = SeededRandom())
        : TWorldGame(std::move(random))
    {
        // CurrentLevel must be set before FillLevel, because Level() returns the dungeon's current
        // level. In the other order the fill would land on whichever level was current before.
        game->world.dungeon.CurrentLevel = 5;
        FillLevel(Level(), GlyphFloor);
        // With the character at (40, 12), row 12 and column 40 are closed to placement, and so is
        // every cell with dx² + dy² <= 16.
        game->world.pc.SetPosition(40, 12);
    }
    TLevel& Level() { return game->world.dungeon.Current(); }
};

// Each rule is checked on its own. The case table covers the sight circle, the row, the column and
// the grid bounds. The cell (60, 5), outside all of these, then isolates the glyph check.
TEST(CanPlaceCreature, SightRowColumnAndBlockingGlyphs)
{
    TFloorGame g;
    struct TCase {
        int x, y;
        bool placeable;
        const char* why;
    } cases[] = {
        {42, 14, false, "4 + 4 <= 16: inside the sight circle"},
        {44, 12, false, "on the circle's edge, and in the row"},
        {43, 15, true, "9 + 9 > 16: just outside radius 4"},
        {44, 13, true, "16 + 1 > 16"},
        {60, 12, false, "in the character's row"},
        {40, 3, false, "in the character's column"},
        {1, 3, true, "far corner"},
        {80, 5, false, "off the grid"},
    };
    // The reason string is streamed only on failure, so a broken case names the rule it was meant
    // to show.
    for (const TCase& c : cases)
        EXPECT_EQ(CanPlaceCreature(g->world, g.Level(), c.x, c.y), c.placeable)
            << c.x << "," << c.y << ": " << c.why;

    // Glyphs that refuse a creature, the blank glyph among them.
    for (char glyph : {' ', '#', '+', '=', 'T', '^'}) {
        g.Level().Tile(60, 5).Glyph = glyph;
        EXPECT_FALSE(CanPlaceCreature(g->world, g.Level(), 60, 5)) << "glyph '" << glyph << "'";
    }
    // Glyphs that accept one. Each iteration overwrites the same tile, so no case depends on the
    // glyph left by another.
    for (char glyph : {'.', '~', '<', '>', '/'}) {
        g.Level().Tile(60, 5).Glyph = glyph;
        EXPECT_TRUE(CanPlaceCreature(g->world, g.Level(), 60, 5)) << "glyph '" << glyph << "'";
    }

    // Creatures already on the cell do not count: a new one may share it.
    CreateMonster(g.Level(), g->RandomSource(), {.kind = mkGoblin, .x = 1, .y = 3});
    // (1, 3) was placeable before the goblin came, and the answer stays the same with the goblin
    // standing there.
    EXPECT_TRUE(CanPlaceCreature(g->world, g.Level(), 1, 3));
}

// Level 12 is tested while level 5 stays current, so the character's position and sight still come
// from level 5.
TEST(CanPlaceCreature, SightFollowsTheCurrentLevelNotTheLevelTested)
{
    TFloorGame g;
    TLevel& other = g->world.dungeon.Levels[12];
    FillLevel(other, GlyphFloor);
    // (43, 15) lies at distance² 18: outside radius 4, inside radius 5.
    EXPECT_TRUE(CanPlaceCreature(g->world, other, 43, 15));
    // FixedMap on the level being tested leaves the answer unchanged.
    other.FixedMap = 1;
    EXPECT_TRUE(CanPlaceCreature(g->world, other, 43, 15));
    // FixedMap on the current level makes the same cell fail. Since 18 <= 25, the sight circle
    // behaves as radius 5 here.
    g.Level().FixedMap = 1;
    EXPECT_FALSE(CanPlaceCreature(g->world, other, 43, 15));
}

// The scripted source hands out its values in order, and the comment below maps each value to the
// field it makes. For example, hit points are 4 + 30 + 20 + 5 = 59, and rolled damage is (4 + 1) x
// 2 + 9 = 19.
TEST(SpawnRandomMonster, ExactDrawsMakeEveryField)
{
    // level r 6 -> L + 3; not named (10); attitude 15 -> neutral; kind 10 -> 4 + 1 (ogre);
    // delay 900 + 100; AC 2 + 7; HP 4 + 30 + 20 + 5; damage: sides 1 + 4, bonus 3 + 2 + 4,
    // roll (4 + 1) x 2 + 9; sex 0.
    auto script = std::make_unique<TScriptedRandom>(
        std::initializer_list<int>{5, 10, 15, 10, 1, 100, 2, 7, 4, 1, 3, 2, 4, 0});
    TScriptedRandom* s = script.get();
    TFloorGame g(std::move(script));
    int slot = SpawnRandomMonster(g->world, g->RandomSource(), *g, 70, 20);
    // An empty script shows the spawn made exactly these fourteen draws. A missing draw would
    // leave values behind, and an extra one would find the script empty.
    EXPECT_TRUE(s->values.empty());
    // Slot 0, because the level had no monsters before.
    ASSERT_EQ(slot, 0);
    const TMonster& m = g.Level().Monsters[0];
    EXPECT_EQ(m.alive, 1);
    EXPECT_EQ(m.level, 3);
    EXPECT_EQ(m.named, 0);
    EXPECT_EQ(m.item.present, 0);
    EXPECT_EQ(m.attitude, atNeutral);
    EXPECT_EQ(m.movementMode, mmRandom);
    EXPECT_EQ(m.kind, mkOgre);
    EXPECT_EQ(m.actionDelay, 1000);
    // The action counter starts equal to the delay of 900 + 100.
    EXPECT_EQ(m.actionCounter, 1000);
    EXPECT_EQ(m.armourClass, 9);
    EXPECT_EQ(m.hitPoints, 59);
    EXPECT_EQ(m.damageDice, 2);
    EXPECT_EQ(m.damageSides, 5);
    EXPECT_EQ(m.damageBonus, 9);
    EXPECT_EQ(m.rolledDamage, 19);
    EXPECT_EQ(m.sex, MonsterFemale);
    EXPECT_EQ(m.glyph, 'O');
    EXPECT_EQ(m.colour, 4);
    EXPECT_EQ(m.column, 70);
    EXPECT_EQ(m.row, 20);
}

// Each prefix feeds the level, named, attitude and kind draws in that order, with a fifth value
// only where the kind needs a detail draw. Level draws 0 to 5 give L + 2, L + 1, L, L + 1, L + 2,
// L + 3 (with L = 10: 12, 10, 13). Attitude draws up to 5 give friendly, 6 to 20 neutral, and 21
// and above hostile.
TEST(SpawnRandomMonster, LevelAttitudeAndKindFollowTheirDraws)
{
    struct TCase {
        int experienceLevel;
        std::vector<int> prefix;  // level, named, attitude, kind[, kind detail]
        int level;
        int attitude;
        int kind;
    } cases[] = {
        {0, {0, 0, 21, 96}, 2, atHostile, mkDarkElf},
        {0, {1, 0, 20, 95, 3}, 1, atNeutral, mkZombie},
        {0, {2, 0, 6, 21, 0}, 0, atNeutral, mkGoblin},
        {0, {3, 0, 5, 20, 5}, 1, atFriendly, mkDarkElf},
        {0, {4, 0, 0, 0, 0}, 2, atFriendly, mkBerserker},
        {0, {5, 0, 99, 99}, 3, atHostile, mkDarkElf},
        {10, {0, 0, 50, 99}, 12, atHostile, mkDarkElf},
        {10, {2, 0, 50, 99}, 10, atHostile, mkDarkElf},
        {10, {5, 0, 50, 99}, 13, atHostile, mkDarkElf},
    };
    for (const TCase& c : cases) {
        // A fresh game for each case, so no monster or draw carries from one case into the next.
        TFloorGame g(std::make_unique<TPrefixRandom>(c.prefix));
        // experienceLevel is the L in the level formula.
        g->world.pc.experienceLevel = c.experienceLevel;
        int slot = SpawnRandomMonster(g->world, g->RandomSource(), *g, 70, 20);
        const TMonster& m = g.Level().Monsters[static_cast<std::size_t>(slot)];
        // The trace is opened after the spawn but still labels every expectation that follows it.
        SCOPED_TRACE("level draw " + std::to_string(*c.prefix.begin()));
        EXPECT_EQ(m.level, c.level);
        EXPECT_EQ(m.attitude, c.attitude);
        EXPECT_EQ(m.kind, c.kind);
        // Glyph and colour follow from the chosen kind through the kind tables.
        EXPECT_EQ(m.glyph, MonsterKindGlyph(c.kind));
        EXPECT_EQ(m.colour, MonsterKindColour(c.kind));
    }
}

// A named draw of 77, where the ogre's 10 left it unnamed, gives a name of five or six letters and
// an item whose sort is at most isWand.
TEST(SpawnRandomMonster, NamedMonsterCarriesAGoodItem)
{
    TFloorGame g(std::make_unique<TPrefixRandom>(std::vector<int>{0, 77}));
    int slot = SpawnRandomMonster(g->world, g->RandomSource(), *g, 70, 20);
    const TMonster& m = g.Level().Monsters[static_cast<std::size_t>(slot)];
    EXPECT_EQ(m.named, 1);
    EXPECT_TRUE(m.name.size() == 5 || m.name.size() == 6) << m.name;
    EXPECT_EQ(m.item.present, 1);
    EXPECT_LE(m.item.sort, isWand);
}

// Each spawn appends a slot even when it reuses a free one. So MonsterCount counts slots, while
// LiveMonsterCount counts only living monsters.
TEST(SpawnRandomMonster, GrowsTheArrayAndFillsTheFirstFreeSlot)
{
    TFloorGame g;
    EXPECT_EQ(SpawnRandomMonster(g->world, g->RandomSource(), *g, 70, 20), 0);
    EXPECT_EQ(SpawnRandomMonster(g->world, g->RandomSource(), *g, 71, 20), 1);
    EXPECT_EQ(g.Level().MonsterCount(), 2);
    // With slot 0 free, the next monster fills it and an empty slot is still added.
    g.Level().Monsters[0].alive = 0;
    EXPECT_EQ(SpawnRandomMonster(g->world, g->RandomSource(), *g, 72, 20), 0);
    EXPECT_EQ(g.Level().MonsterCount(), 3);
    EXPECT_EQ(g.Level().Monsters[0].column, 72);
    // The slot appended by the third spawn stays empty.
    EXPECT_EQ(g.Level().Monsters[2].alive, 0);
    EXPECT_EQ(LiveMonsterCount(g.Level()), 2);
}

// A new monster is drawn on screen only on a known cell inside the sight circle with a clear line
// to the character. Each of the other three spawns breaks one of these conditions.
TEST(SpawnRandomMonster, ShowsItselfOnlyWhereTheCharacterSees)
{
    TFloorGame g;
    g.Level().Tile(42, 12).Known = 1;
    g.Level().Tile(41, 13).Known = 1;
    g.Level().Tile(43, 10).Known = 1;
    g.Level().Tile(42, 13).Known = 0;
    // (43, 10) lies at distance² 13, inside the circle, so only this wall hides it.
    g.Level().Tile(42, 11).Glyph = GlyphWall;  // on the line from (43, 10) to the character
    int seen = SpawnRandomMonster(g->world, g->RandomSource(), *g, 42, 12);
    SpawnRandomMonster(g->world, g->RandomSource(), *g, 42, 13);  // in sight but never seen
    SpawnRandomMonster(g->world, g->RandomSource(), *g, 43, 10);  // behind the wall
    SpawnRandomMonster(g->world, g->RandomSource(), *g, 70, 20);  // out of sight
    const TMonster& m = g.Level().Monsters[static_cast<std::size_t>(seen)];
    EXPECT_EQ(g->screen.At(42, 12).ch, static_cast<char>(m.glyph));
    EXPECT_EQ(g->screen.At(42, 12).colour, m.colour);
    // (42, 13) is in sight but was never known, so its screen cell stays blank.
    EXPECT_EQ(g->screen.At(42, 13).ch, ' ');
    EXPECT_EQ(g->screen.At(43, 10).ch, ' ');
    EXPECT_EQ(g->screen.At(70, 20).ch, ' ');
}

// Every field of the placement is copied except the name, which is cut to its first twenty
// characters. Damage dice and sides are not in the placement and come from the kind.
TEST(CreateMonster, EveryGivenFieldAndTheDamageFromKind)
{
    TWorldGame g;
    TItem blade = MakeItem("Blade", isWeapon, moMithril, 7, 1, 2, 1, 8, 0, 0);
    TMonsterPlacement p{.kind = mkGreatWizard, .item = blade,
                        .name = "A name of more than twenty letters", .x = 5, .y = 6,
                        .sex = MonsterFemale, .colour = 9, .glyph = 'W', .armourClass = 11,
                        .hitPoints = 222, .level = 7, .actionDelay = 1234,
                        .movementMode = mmWander, .attitude = atNeutral};
    // Level 30 is not current; creation works on whichever level is passed in.
    int slot = CreateMonster(g->world.dungeon.Levels[30], g->RandomSource(), p);
    const TLevel& level = g->world.dungeon.Levels[30];
    ASSERT_EQ(level.MonsterCount(), 1);
    const TMonster& m = level.Monsters[static_cast<std::size_t>(slot)];
    EXPECT_EQ(m.alive, 1);
    EXPECT_EQ(m.kind, mkGreatWizard);
    EXPECT_EQ(m.item, blade);
    EXPECT_EQ(m.named, 1);
    // Twenty characters, the trailing space included.
    EXPECT_EQ(m.name, "A name of more than ");
    EXPECT_EQ(m.column, 5);
    EXPECT_EQ(m.row, 6);
    EXPECT_EQ(m.sex, MonsterFemale);
    EXPECT_EQ(m.colour, 9);
    EXPECT_EQ(m.glyph, 'W');
    EXPECT_EQ(m.armourClass, 11);
    EXPECT_EQ(m.hitPoints, 222);
    EXPECT_EQ(m.level, 7);
    EXPECT_EQ(m.actionDelay, 1234);
    // The counter is seeded from actionDelay, as in the random spawn.
    EXPECT_EQ(m.actionCounter, 1234);
    EXPECT_EQ(m.movementMode, mmWander);
    EXPECT_EQ(m.attitude, atNeutral);
    EXPECT_EQ(m.damageDice, 3);
    // For this kind the sides are random between 4 and 22, so only bounds are checked.
    EXPECT_GE(m.damageSides, 4);
    EXPECT_LE(m.damageSides, 4 + 18);
    EXPECT_EQ(m.reserved1, 0);
    EXPECT_EQ(m.reserved2, 0);

    // Fields left out of the placement take defaults: no name gives named 0 and no item gives
    // item.present 0. damageDice still follows the kind.
    int unnamed = CreateMonster(g->world.dungeon.Levels[30], g->RandomSource(), {.kind = mkFarmer, .x = 1, .y = 3, .glyph = 't'});
    EXPECT_EQ(level.Monsters[static_cast<std::size_t>(unnamed)].named, 0);
    EXPECT_EQ(level.Monsters[static_cast<std::size_t>(unnamed)].item.present, 0);
    EXPECT_EQ(level.Monsters[static_cast<std::size_t>(unnamed)].damageDice, 3);
}

// A fixed-map level gets no start monsters and takes not one random draw.
TEST(PopulateStartLevel, NothingOnAFixedMap)
{
    auto random = std::make_unique<TCountingRandom>(1);
    TCountingRandom* counter = random.get();
    TFloorGame g(std::move(random));
    g.Level().FixedMap = 1;
    PopulateStartLevel(g->world, g->RandomSource(), *g, 5);
    EXPECT_EQ(g.Level().MonsterCount(), 0);
    EXPECT_EQ(counter->draws, 0);
}

TEST(PopulateStartLevel, CountFollowsLevelAndHitPointsOnOpenCellsOnly)
{
    // n = 1 + Random(L + 3) + H div 50 = 1 + 2 + 149 div 50 = 5.
    TFloorGame g(std::make_unique<TPrefixRandom>(std::vector<int>{2}));
    // Rock everywhere except row 12, columns 30 to 50, which lies entirely in the character's row
    // and partly in sight.
    FillLevel(g.Level(), GlyphRock);
    for (int x = 30; x <= 50; ++x)
        g.Level().Tile(x, 12).Glyph = GlyphFloor;  // the character's own row, in sight too
    g->world.pc.SetQuality(qlHitPoints, 149);
    PopulateStartLevel(g->world, g->RandomSource(), *g, 5);
    // All five land on the open strip even though CanPlaceCreature would refuse every cell of it.
    // Start-level monsters are placed by open ground alone.
    ASSERT_EQ(g.Level().MonsterCount(), 5);
    for (const TMonster& m : g.Level().Monsters) {
        EXPECT_EQ(m.alive, 1);
        EXPECT_EQ(m.row, 12);
        EXPECT_GE(m.column, 30);
        EXPECT_LE(m.column, 50);
    }
}

// NoSpawn makes the call return -1 before any draw.
TEST(SpawnWanderer, NoneWhereNoneMayCome)
{
    auto random = std::make_unique<TCountingRandom>(1);
    TCountingRandom* counter = random.get();
    TFloorGame g(std::move(random));
    g.Level().NoSpawn = 1;
    EXPECT_EQ(SpawnWanderer(g->world, g->RandomSource(), *g), -1);
    EXPECT_EQ(g.Level().MonsterCount(), 0);
    EXPECT_EQ(counter->draws, 0);
}

// Every open cell fails the placement test, so all WandererTries attempts are used up.
TEST(SpawnWanderer, GivesUpAfterTwoHundredTries)
{
    // Open ground only in sight or in the character's row and column.
    auto random = std::make_unique<TCountingRandom>(5);
    TCountingRandom* counter = random.get();
    TFloorGame g(std::move(random));
    FillLevel(g.Level(), GlyphWall);
    for (int x = 1; x <= 78; ++x)
        g.Level().Tile(x, 12).Glyph = GlyphFloor;
    for (int y = 3; y <= 22; ++y)
        g.Level().Tile(40, y).Glyph = GlyphFloor;
    for (int x = 36; x <= 44; ++x)
        for (int y = 8; y <= 16; ++y)
            if ((x - 40) * (x - 40) + (y - 12) * (y - 12) <= 16)
                g.Level().Tile(x, y).Glyph = GlyphFloor;
    EXPECT_EQ(SpawnWanderer(g->world, g->RandomSource(), *g), -1);
    EXPECT_EQ(g.Level().MonsterCount(), 0);
    // Two draws per try, one for the column and one for the row. The loop stops after
    // WandererTries attempts.
    EXPECT_EQ(counter->draws, 2 * WandererTries);
}

// By these draws a try's cell is (x draw + 1, y draw + 3). Draws 40 and 10 give (41, 13), rejected
// at distance² 2; draws 69 and 17 give (70, 20), accepted.
TEST(SpawnWanderer, TakesTheFirstCellThatPassesAndOnlyThat)
{
    // First try (41, 13) is in sight, the second (70, 20) passes; nothing is tried after it.
    TFloorGame g(std::make_unique<TPrefixRandom>(std::vector<int>{40, 10, 69, 17}));
    int slot = SpawnWanderer(g->world, g->RandomSource(), *g);
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(g.Level().MonsterCount(), 1);
    EXPECT_EQ(g.Level().Monsters[0].column, 70);
    EXPECT_EQ(g.Level().Monsters[0].row, 20);

    // The last of the 200 tries still counts.
    std::vector<int> draws;
    // WandererTries - 1 rejected tries come before the passing one, so the final attempt is the
    // one under test.
    for (int i = 0; i < WandererTries - 1; ++i) {
        draws.push_back(40);  // (41, 13): in sight
        draws.push_back(10);
    }
    // Draws 4 and 2 give (5, 5), far outside sight and off the character's row and column.
    draws.push_back(4);  // (5, 5)
    draws.push_back(2);
    TFloorGame late(std::make_unique<TPrefixRandom>(draws));
    EXPECT_EQ(SpawnWanderer(late->world, late->RandomSource(), *late), 0);
    ASSERT_EQ(late.Level().MonsterCount(), 1);
    EXPECT_EQ(late.Level().Monsters[0].column, 5);
    EXPECT_EQ(late.Level().Monsters[0].row, 5);
}

// Rock cells take no draw. The single floor cell takes a first Random(100): 76 fails at once,
// while 77 leads to a second draw that must pass too. Both scripts are used up, and neither leaves
// a pile or a guard.
TEST(ScatterTreasure, OnlyFloorCellsAreTriedAndBothChancesMustHold)
{
    // One floor cell on a rock level: one Random(100) for it, a second only after 77.
    const std::vector<int> misses[] = {{76}, {77, 5}};
    for (const std::vector<int>& draws : misses) {
        auto script = std::make_unique<TScriptedRandom>();
        script->values.assign(draws.begin(), draws.end());
        TScriptedRandom* s = script.get();
        TFloorGame g(std::move(script));
        FillLevel(g.Level(), GlyphRock);
        g.Level().Tile(10, 10).Glyph = GlyphFloor;
        ScatterTreasure(g->world, g->RandomSource(), *g, 5);
        EXPECT_TRUE(s->values.empty());
        EXPECT_EQ(g.Level().PileCount(), 0);
        EXPECT_EQ(g.Level().MonsterCount(), 0);
    }
}

// Draws 77 then 4 pass both chances. The guard block runs from the pile's cell to column + 4 and
// row + 4, reaching past column 79 and row 22. Only map cells on floor get a guard, here just the
// corner.
TEST(ScatterTreasure, GuardsAtTheRightEdgeStayOnTheMap)
{
    // The only floor cell is the bottom right corner; the guard block reaches past column 79
    // and row 22, and only the corner itself gets a guard.
    TFloorGame g(std::make_unique<TPrefixRandom>(std::vector<int>{77, 4}));
    FillLevel(g.Level(), GlyphRock);
    g.Level().Tile(79, 22).Glyph = GlyphFloor;
    ScatterTreasure(g->world, g->RandomSource(), *g, 5);
    ASSERT_EQ(g.Level().PileCount(), 1);
    EXPECT_EQ(g.Level().Piles[0].column, 79);
    EXPECT_EQ(g.Level().Piles[0].row, 22);
    EXPECT_EQ(g.Level().Piles[0].slots[0].present, 1);
    EXPECT_LE(g.Level().Piles[0].slots[0].sort, isWand);
    ASSERT_EQ(g.Level().MonsterCount(), 1);
    EXPECT_EQ(g.Level().Monsters[0].column, 79);
    EXPECT_EQ(g.Level().Monsters[0].row, 22);
}

// Forty seeded levels, all floor except walls in every third column, so some cells of each guard
// block are walls and must stay unguarded.
TEST(ScatterTreasure, EveryGuardStandsOnFloorInTheBlockOfATreasure)
{
    int treasures = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TFloorGame g(SeededRandom(seed));
        // Walls in every third column, so some guard cells are not floor.
        for (int x = 0; x < MapColumns; x += 3)
            for (int y = MapTopRow; y <= MapBottomRow; ++y)
                g.Level().Tile(x, y).Glyph = GlyphWall;
        ScatterTreasure(g->world, g->RandomSource(), *g, 5);
        treasures += g.Level().PileCount();
        // Treasure lies on floor, is not unpaid, and fills only the first slot of its pile.
        for (const TItemPile& pile : g.Level().Piles) {
            EXPECT_EQ(g.Level().Tile(pile.column, pile.row).Glyph, GlyphFloor);
            EXPECT_EQ(pile.slots[0].unpaid, 0);
            EXPECT_EQ(pile.slots[1].present, 0);
        }
        for (const TMonster& m : g.Level().Monsters) {
            EXPECT_EQ(g.Level().Tile(m.column, m.row).Glyph, GlyphFloor);
            EXPECT_LE(m.row, MapBottomRow);
            // A guard is accepted if any pile's block, from column to column + 4 and row to row +
            // 4, contains it.
            bool guarded = false;
            for (const TItemPile& pile : g.Level().Piles)
                guarded = guarded || (m.column >= pile.column && m.column <= pile.column + 4 &&
                                      m.row >= pile.row && m.row <= pile.row + 4);
            EXPECT_TRUE(guarded) << m.column << "," << m.row;
        }
    }
    // 1120 floor cells a level at 1/2000 each: some 22 treasures in 40 levels.
    EXPECT_GT(treasures, 5);
    // Loose bounds around the expected 22 allow for the spread across seeds while still catching a
    // chance far off in either direction.
    EXPECT_LT(treasures, 60);
}

} // namespace
