// The seven fixed levels after a game begins: maps with their colour adjustments, flags and
// stairs, every named inhabitant with every field of its row, the unique items, shop goods,
// crowd sizes and their placement, the levels left unbuilt, and the wizard's stair.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "world/level_piles.h"
#include "items/pile.h"
#include "world/dungeon.h"
#include "world/fixed_levels.h"
#include "world/populate.h"
#include "world/stored_maps.h"
#include "world_fixture.h"

namespace {

// Builds the fixed levels once for each game; the seed fixes only which random draws the build
// sees.
struct TBuiltGame : TWorldGame {
    explicit TBuiltGame(unsigned seed = 2024) : TWorldGame(SeededRandom(seed))
    {
        BuildFixedLevels((*this)->world, (*this)->RandomSource());
    }
    // Reaches any level by index, not only the current one.
    TLevel& Level(int index) { return game->world.dungeon.Levels[static_cast<std::size_t>(index)]; }
};

// Returns the first living named monster with exactly this name, or nullptr. An unnamed monster
// never matches.
const TMonster* FindNamed(const TLevel& level, const std::string& name)
{
    for (const TMonster& m : level.Monsters)
        if (m.alive && m.named && m.name == name)
            return &m;
    return nullptr;
}

// Unnamed inhabitants are found by their cell together with their kind.
const TMonster* FindAt(const TLevel& level, int x, int y, int kind)
{
    for (const TMonster& m : level.Monsters)
        if (m.alive && m.column == x && m.row == y && m.kind == kind)
            return &m;
    return nullptr;
}

// Collects the present items of every living pile on the cell, pile by pile and slot by slot.
// Tests can then index the result in the order the builder stored the items.
std::vector<TItem> PileItems(const TLevel& level, int x, int y)
{
    std::vector<TItem> items;
    for (const TItemPile& pile : level.Piles)
        if (pile.alive && pile.column == x && pile.row == y)
            for (const TItem& item : pile.slots)
                if (item.present)
                    items.push_back(item);
    return items;
}

// An item as the designs give it, field by field.
struct TItemSpec {
    const char* name;  // "" for an unnamed item
    int sort, type, material;
    int value, mod2, dice1, dice2;
};

// equipped and unpaid are both expected to be 0, so unpaid shop goods are checked separately.
void ExpectItem(const TItem& item, const TItemSpec& s)
{
    SCOPED_TRACE(std::string("item \"") + s.name + "\"");
    EXPECT_EQ(item.present, 1);
    EXPECT_EQ(item.equipped, 0);
    EXPECT_EQ(item.unpaid, 0);
    // An empty name stands for an unnamed item.
    EXPECT_EQ(item.named, s.name[0] ? 1 : 0);
    EXPECT_EQ(item.name, s.name);
    EXPECT_EQ(item.sort, s.sort);
    EXPECT_EQ(item.type, s.type);
    EXPECT_EQ(item.material, s.material);
    EXPECT_EQ(item.value, s.value);
    EXPECT_EQ(item.Mod2, s.mod2);
    EXPECT_EQ(item.Dice1, s.dice1);
    EXPECT_EQ(item.Dice2, s.dice2);
}

// Each fixed level first gets a potion at (40, 0), outside the map rows. After the build it
// remains only on levels whose builder does not clear its piles.
TEST(FixedLevels, FlagsStairsAndWhichBuildersEmptyTheirLevelsFirst)
{
    TWorldGame g(SeededRandom(5));
    // Something left on every fixed level shows which builders empty their arrays first.
    for (int level : {0, 3, 7, 12, 17, 21, 24})
        AddItemAt(g->world.dungeon.Levels[static_cast<std::size_t>(level)], 40, 0,
                  MakeItem("", isPotion, moNone, 0, 0, 0, 0, 0, 1, 0));
    // A stair opened in an earlier game does not stay open.
    OpenWizardStairs(g->world.dungeon);
    // Both this stale up stair and the stair opened just before must be overwritten by the build.
    g->world.dungeon.Levels[0].UpStairX = 9;
    // Lets the test check that building leaves the current level where it was.
    g->world.dungeon.CurrentLevel = 0;
    BuildFixedLevels(g->world, g->RandomSource());

    struct TRow {
        int level;
        int noSpawn, fixedMap;
        int upX, upY, downX, downY;
        bool emptiedFirst;
    } rows[] = {
        {0, 1, 1, 0, 0, 13, 20, true},   {3, 0, 1, 74, 8, 6, 8, false},
        {7, 1, 1, 74, 9, 0, 0, true},    {12, 0, 1, 2, 4, 77, 20, false},
        {17, 1, 1, 3, 20, 76, 20, true}, {21, 0, 0, 75, 19, 63, 13, false},
        {24, 1, 1, 4, 5, 0, 0, true},
    };
    EXPECT_EQ(g->world.dungeon.BuildMark, 9);
    EXPECT_EQ(g->world.dungeon.CurrentLevel, 0);
    // In this table, the levels emptied first are exactly those with NoSpawn set: 0, 7, 17 and 24.
    // Level 21 is drawn from a stored map yet has FixedMap 0. A down stair of (0, 0) records no
    // down stair; on level 7 it stays that way until OpenWizardStairs.
    for (const TRow& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        const TLevel& level = g->world.dungeon.Levels[static_cast<std::size_t>(r.level)];
        EXPECT_EQ(level.NoSpawn, r.noSpawn);
        EXPECT_EQ(level.Built, 1);
        EXPECT_EQ(level.FixedMap, r.fixedMap);
        EXPECT_EQ(level.Diggable, 0);
        EXPECT_EQ(level.UpStairX, r.upX);
        EXPECT_EQ(level.UpStairY, r.upY);
        EXPECT_EQ(level.DownStairX, r.downX);
        EXPECT_EQ(level.DownStairY, r.downY);
        // HasPileAt shows whether the potion placed beforehand survived.
        EXPECT_EQ(HasPileAt(level, 40, 0), !r.emptiedFirst);
    }
}

// Six levels are copied from their stored maps; level 12 is built by rule and checked in the next
// test.
TEST(FixedLevels, StoredMapsAreDrawnWithTheTwoColourAdjustments)
{
    TBuiltGame g;
    struct TMapLevel {
        int level;
        TStoredMapId map;
    } maps[] = {{0, TStoredMapId::Village},    {3, TStoredMapId::Ruins},
                {7, TStoredMapId::Wizard},     {17, TStoredMapId::DwarfTown},
                {21, TStoredMapId::Spiral},    {24, TStoredMapId::ChaosPlane}};
    for (const TMapLevel& m : maps) {
        SCOPED_TRACE(StoredMapName(m.map));
        const TStoredMap& stored = BuiltinStoredMap(m.map);
        const TLevel& level = g.Level(m.level);
        int mismatches = 0;
        for (int x = 0; x < MapColumns; ++x) {
            for (int y = 0; y < MapRows; ++y) {
                const TTile& tile = level.Tile(x, y);
                // Rows outside MapTopRow to MapBottomRow must be default tiles.
                if (y < MapTopRow || y > MapBottomRow) {
                    mismatches += tile != TTile{};
                    continue;
                }
                char glyph = stored.Glyph(x, y);
                int colour = stored.Colour(x, y);
                // The two colour adjustments: '#' stored in colour 7 is drawn in 8, and '^' stored
                // in colour 0 is drawn in 15. Every other cell keeps its stored glyph and colour,
                // and no tile starts out known.
                if (glyph == '#' && colour == 7)
                    colour = 8;
                if (glyph == '^' && colour == 0)
                    colour = 15;
                mismatches += tile.Glyph != glyph || tile.Colour != colour || tile.Known != 0;
            }
        }
        // Mismatches are counted instead of asserted per cell, so a failure reports the total for
        // the whole map.
        EXPECT_EQ(mismatches, 0);
    }
    const TLevel& village = g.Level(0);
    struct TCell {
        int x, y;
        char glyph;
        int colour;
    } cells[] = {
        {0, 2, '^', 15},  // high mountains round the village
        {16, 3, '^', 7},  // mountains
        {1, 3, '#', 8},   // walls stored in 7
        {13, 20, '>', 9}, {75, 20, 'T', 9}, {45, 6, 'T', 4}, {60, 4, '.', 7},
    };
    // Spot checks on the village: (1, 3) shows a wall stored in 7 reading 8, (0, 2) shows '^' in
    // 15, and (16, 3) shows '^' keeping 7.
    for (const TCell& c : cells) {
        EXPECT_EQ(village.Tile(c.x, c.y).Glyph, c.glyph) << c.x << "," << c.y;
        EXPECT_EQ(village.Tile(c.x, c.y).Colour, c.colour) << c.x << "," << c.y;
    }
    // Colour 0 survives here, so this cell is not a '^' stored in 0; only the two glyph and colour
    // pairs are changed.
    EXPECT_EQ(g.Level(24).Tile(11, 5).Colour, 0);  // black rock of the chaos plane
    EXPECT_EQ(g.Level(24).Tile(11, 8).Colour, 8);
}

// Rows 2 to 22 are drawn: '#' in colour 8 on the outer ring (columns 0 and 79, rows 2 and 22) and
// '.' in colour 8 inside. The stairs '<' at (2, 4) and '>' at (77, 20) are in colour 7 and match
// level 12's stair fields. Every other row stays default.
TEST(FixedLevels, TheHallIsDrawnByItsRule)
{
    TBuiltGame g;
    const TLevel& hall = g.Level(HallLevel);
    for (int x = 0; x < MapColumns; ++x)
        for (int y = 0; y < MapRows; ++y) {
            const TTile& tile = hall.Tile(x, y);
            TTile expected{};
            if (y >= 2 && y <= 22) {
                bool inner = x >= 1 && x <= 78 && y >= 3 && y <= 21;
                expected = {inner ? '.' : '#', 8, 0};
            }
            if ((x == 2 && y == 4) || (x == 77 && y == 20))
                expected = {x == 2 ? '<' : '>', 7, 0};
            // ASSERT stops at the first wrong cell, keeping the output to one message.
            ASSERT_EQ(tile, expected) << x << "," << y;
        }
}

// One row of the inhabitants' table.
struct TInhabitant {
    int level;
    const char* name;  // "" for the unnamed dwarves, found by their cell
    int kind, x, y, sex;
    char glyph;
    // A colour of -1 marks a random colour, which is checked against 2 to 6.
    int colour, armourClass, hitPoints, monsterLevel, actionDelay, mode, attitude;
    // Checks the carried item; each row decides how strictly.
    std::function<void(const TItem&)> carries;
};

void CarriesNothing(const TItem& item)
{
    EXPECT_EQ(item.present, 0);
}

// Built once on first call and shared by every test that reads it. The three unnamed dwarves of
// level 7 are told apart by their cells.
const std::vector<TInhabitant>& Inhabitants()
{
    static const std::vector<TInhabitant> rows = {
        {0, "Halenger", mkVillageElder, 2, 4, 1, 'h', 2, 0, 20, 6, 1600, 0, 2, CarriesNothing},
        {0, "Lyra Fylan Noble", mkHalfElvenHealer, 63, 5, 0, 'f', 15, 90, 60, 90, 900, 4, 2,
         [](const TItem& item) {
             EXPECT_EQ(item.present, 1);
             EXPECT_EQ(item.sort, isPotion);
             EXPECT_EQ(item.material, moNone);
             EXPECT_EQ(item.unpaid, 0);
         }},
        {0, "Paulina", mkWondergirl, 55, 20, 0, 'p', 7, 25, 120, 19, 1000, 1, 2,
         [](const TItem& item) {
             EXPECT_EQ(item.present, 1);
             EXPECT_EQ(item.sort, isWeapon);
             EXPECT_EQ(item.unpaid, 0);
         }},
        {0, "Zort", mkShopkeeper, 41, 14, 1, '@', 7, 15, 320, 39, 1100, 4, 2,
         [](const TItem& item) {
             ExpectItem(item, {"Zort's Blade", isWeapon, 7, moEthernium, 10, 10, 2, 10});
         }},
        {3, "GOGOblin", mkGoblinChief, 12, 18, 1, 'g', 4, 15, 120, 30, 800, 0, 1,
         [](const TItem& item) {
             ExpectItem(item, {"GOGOblin's Buskins", isArmor, atBoots, moEthernium, 4, 0, 0, 0});
         }},
        {7, "Torumak", mkGreatWizard, 3, 20, 1, 'h', 1, 20, 100, 50, 1000, 0, 1,
         [](const TItem& item) {
             ExpectItem(item, {"", isSpecial, 0, moNone, 10, 0, 0, 0});  // teleport device
         }},
        {7, "Jespila", mkChaosWarlord, 2, 20, 0, 'C', 3, 20, 650, 20, 900, 0, 1,
         [](const TItem& item) {
             ExpectItem(item, {"G-AX", isWeapon, 5, moIron, 9, 9, 1, 9});
         }},
        {7, "", mkDwarfRenegade, 2, 21, 1, 'h', 2, 5, 200, 5, 1000, 0, 1, CarriesNothing},
        {7, "", mkDwarfRenegade, 3, 21, 1, 'h', 2, 10, 200, 5, 1000, 0, 1, CarriesNothing},
        {7, "", mkDwarfRenegade, 2, 19, 1, 'h', 2, 10, 200, 5, 1000, 0, 1, CarriesNothing},
        {7, "Durm", mkDwarfRenegade, 3, 19, 1, 'h', 2, 20, 400, 10, 800, 0, 1, CarriesNothing},
        {7, "Erik Deerhorn", mkDwarfRenegade, 78, 11, 1, 'h', 6, 25, 600, 45, 1400, 2, 0,
         [](const TItem& item) {
             // The lowest tier: an iron knife.
             EXPECT_EQ(item.present, 1);
             EXPECT_EQ(item.sort, isWeapon);
             EXPECT_EQ(item.type, 0);
             EXPECT_EQ(item.material, moIron);
             // If Erik's item is named, the dice and bounds are skipped; they hold only for the
             // unnamed lowest tier.
             if (!item.named) {
                 EXPECT_EQ(item.Dice1, 1);
                 EXPECT_EQ(item.Dice2, 3);
                 EXPECT_LE(item.value, 3);
                 EXPECT_LE(item.Mod2, 3);
             }
         }},
        {12, "K.I.N.G.", mkDancingHippie, 12, 18, 1, 'h', -1, 15, 120, 30, 700, 1, 2,
         [](const TItem& item) {
             ExpectItem(item, {"", isSpecial, 3, moNone, 100, 0, 0, 0});  // mp3-player
         }},
    };
    return rows;
}

// Besides the row's fields, damage is checked by ranges from kind and monster level. Dice are 1
// for kinds up to 4, 2 up to 7, and 3 above. Sides run from 4 to 4 + max(1, kind) - 1. The bonus
// runs from 4 to 4 + 3 x level + 1, for example 23 for Halenger at level 6.
void ExpectInhabitant(const TLevel& level, const TInhabitant& r)
{
    SCOPED_TRACE(std::string("level ") + std::to_string(r.level) + " " +
                 (r.name[0] ? r.name : "dwarf") + " at " + std::to_string(r.x) + "," +
                 std::to_string(r.y));
    const TMonster* m = r.name[0] ? FindNamed(level, r.name) : FindAt(level, r.x, r.y, r.kind);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->named, r.name[0] ? 1 : 0);
    EXPECT_EQ(m->kind, r.kind);
    EXPECT_EQ(m->column, r.x);
    EXPECT_EQ(m->row, r.y);
    EXPECT_EQ(m->sex, r.sex);
    EXPECT_EQ(m->glyph, r.glyph);
    if (r.colour >= 0) {
        EXPECT_EQ(m->colour, r.colour);
    } else {  // 2 + Random(5)
        EXPECT_GE(m->colour, 2);
        EXPECT_LE(m->colour, 6);
    }
    EXPECT_EQ(m->armourClass, r.armourClass);
    EXPECT_EQ(m->hitPoints, r.hitPoints);
    EXPECT_EQ(m->level, r.monsterLevel);
    EXPECT_EQ(m->actionDelay, r.actionDelay);
    EXPECT_EQ(m->actionCounter, r.actionDelay);
    EXPECT_EQ(m->movementMode, r.mode);
    EXPECT_EQ(m->attitude, r.attitude);
    EXPECT_EQ(m->damageDice, r.kind <= 4 ? 1 : r.kind <= 7 ? 2 : 3);
    EXPECT_GE(m->damageSides, 4);
    EXPECT_LT(m->damageSides, 4 + std::max(1, r.kind));
    EXPECT_GE(m->damageBonus, 4);
    EXPECT_LE(m->damageBonus, 4 + 2 * r.monsterLevel + 1 + r.monsterLevel);
    // rolledDamage minus the bonus must split evenly over the dice, with each die between 1 and
    // sides. With 2 dice of 5 sides, 10 passes and 11 fails.
    int rolled = m->rolledDamage - m->damageBonus;  // (Random(sides) + 1) x dice
    EXPECT_EQ(rolled % m->damageDice, 0);
    EXPECT_GE(rolled / m->damageDice, 1);
    EXPECT_LE(rolled / m->damageDice, m->damageSides);
    EXPECT_EQ(m->reserved1, 0);
    EXPECT_EQ(m->reserved2, 0);
    // The row's own item check runs last.
    r.carries(m->item);
}

// Three seeds, so a field the table expects to be constant would likely show variation if it were
// drawn.
TEST(FixedLevels, EveryNamedInhabitantWithEveryFieldOfItsRow)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        TBuiltGame g(seed);
        for (const TInhabitant& r : Inhabitants())
            ExpectInhabitant(g.Level(r.level), r);
    }
}

// Slots follow the order in which the designs list the inhabitants, with each crowd after its
// named members.
TEST(FixedLevels, InhabitantsTakeTheirSlotsInTheOrderOfTheDesigns)
{
    TBuiltGame g;
    // Takes up to count slots, naming each by its own name or, if unnamed, by its kind's name.
    auto names = [](const TLevel& level, std::size_t count) {
        std::vector<std::string> result;
        for (std::size_t i = 0; i < count && i < level.Monsters.size(); ++i)
            result.push_back(level.Monsters[i].named ? level.Monsters[i].name
                                                     : MonsterKindName(level.Monsters[i].kind));
        return result;
    };
    const TLevel& village = g.Level(0);
    // A leprechaun, when present, takes slot 0. The villagers are then read one slot later and the
    // leprechaun is dropped.
    std::size_t first = village.Monsters[0].kind == mkLeprechaun ? 1 : 0;
    std::vector<std::string> villagers = names(village, first + 5);
    villagers.erase(villagers.begin(), villagers.begin() + static_cast<long>(first));
    EXPECT_EQ(villagers, (std::vector<std::string>{"Halenger", "Lyra Fylan Noble", "Paulina",
                                                   "Zort", "farmer"}));
    EXPECT_EQ(names(g.Level(3), 2), (std::vector<std::string>{"GOGOblin", "goblin"}));
    // Eight slots are asked for but seven names are expected, so level 7 holds exactly seven
    // monsters.
    EXPECT_EQ(names(g.Level(7), 8),
              (std::vector<std::string>{"Torumak", "Jespila", "dwarf renegade", "dwarf renegade",
                                        "dwarf renegade", "Durm", "Erik Deerhorn"}));
    // The unnamed dwarves fill slots 2 to 4 in the order (2, 21), (3, 21), (2, 19), as in the
    // table.
    EXPECT_EQ(g.Level(7).Monsters[2].column, 2);
    EXPECT_EQ(g.Level(7).Monsters[2].row, 21);
    EXPECT_EQ(g.Level(7).Monsters[4].row, 19);
    EXPECT_EQ(names(g.Level(12), 2), (std::vector<std::string>{"K.I.N.G.", "dancing hippie"}));
}

// Sixty seeds. Each village may hold at most one leprechaun, which must sit in slot 0 on the down
// stair (13, 20) and carry a potion.
TEST(FixedLevels, TheLeprechaunComesOneGameInTenAndStandsOnTheStair)
{
    int with = 0;
    constexpr int Games = 60;
    for (unsigned seed = 100; seed < 100 + Games; ++seed) {
        TBuiltGame g(seed);
        const TLevel& village = g.Level(0);
        int leprechauns = 0;
        for (const TMonster& m : village.Monsters)
            leprechauns += m.kind == mkLeprechaun;
        ASSERT_LE(leprechauns, 1);
        if (leprechauns == 0)
            continue;
        ++with;
        const TMonster& m = village.Monsters[0];
        ASSERT_EQ(m.kind, mkLeprechaun);
        ExpectInhabitant(village, {0, "", mkLeprechaun, 13, 20, 1, 'p', 4, 7, 50, 13, 800, 1, 1,
                                   [](const TItem& item) {
                                       EXPECT_EQ(item.present, 1);
                                       EXPECT_EQ(item.sort, isPotion);
                                       EXPECT_EQ(item.unpaid, 0);
                                   }});
    }
    // A one-in-ten chance over sixty games gives about six; any count above zero and below twenty
    // is accepted.
    EXPECT_GT(with, 0);
    EXPECT_LT(with, Games / 3);
}

// Twelve seeds. The fixed items are checked field by field, the random parts only by range, and
// the spare potion at (52, 4) must appear in some games and be absent in others.
TEST(FixedLevels, UniqueItemsLieWhereTheDesignsPutThem)
{
    bool sawSpare = false, sawNoSpare = false;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        TBuiltGame g(seed);
        const TLevel& village = g.Level(0);
        // The elder's pile shares Halenger's cell, (2, 4).
        std::vector<TItem> elder = PileItems(village, 2, 4);
        ASSERT_EQ(elder.size(), 1u);
        ExpectItem(elder[0], {"Sting'o'Needle", isWeapon, 1, moMithril, 4, 4, 1, 4});

        std::vector<TItem> paulina = PileItems(village, 55, 20);
        ASSERT_EQ(paulina.size(), 3u);
        ExpectItem(paulina[0], {"Tarnished Mail", isArmor, atPlate, moIron, 4, 0, 0, 0});
        ExpectItem(paulina[1], {"Erik's Choice", isWeapon, 2, moIron, 1, 1, 1, 8});
        // The count of healing potions is drawn from 2 to 6, and ExpectItem then requires value to
        // equal that count.
        int drinks = ItemCount(paulina[2]);
        EXPECT_GE(drinks, 2);
        EXPECT_LE(drinks, 6);
        ExpectItem(paulina[2], {"", isPotion, ptHealing, moNone, drinks, 0, 0, 0});

        std::vector<TItem> spare = PileItems(village, 52, 4);
        if (spare.empty()) {
            sawNoSpare = true;
        } else {
            sawSpare = true;
            ASSERT_EQ(spare.size(), 1u);
            EXPECT_LE(spare[0].type, 7);
            int count = ItemCount(spare[0]);
            EXPECT_GE(count, 1);
            EXPECT_LE(count, 3);
            ExpectItem(spare[0], {"", isPotion, spare[0].type, moNone, count, 0, 0, 0});
        }

        // The wizard's treasure: five items in one pile.
        const TLevel& wizard = g.Level(7);
        // Level 7 has a single pile, at (16, 8), holding all five pieces of the hoard in slot
        // order.
        ASSERT_EQ(wizard.PileCount(), 1);
        std::vector<TItem> hoard = PileItems(wizard, 16, 8);
        ASSERT_EQ(hoard.size(), 5u);
        ExpectItem(hoard[0], {"Tanaka", isWeapon, 8, moEthernium, 16, 8, 4, 10});
        ExpectItem(hoard[1], {"Exoblast", isArmor, atPlate, moEthernium, 30, 0, 0, 0});
        ExpectItem(hoard[2], {"Metal Face", isArmor, atHelmet, moEthernium, 16, 0, 0, 0});
        ExpectItem(hoard[3], {"Crusader's", isArmor, atBoots, moEthernium, 12, 0, 0, 0});
        ExpectItem(hoard[4], {"", isSpecial, 1, moNone, 0, 0, 0, 0});  // temporal grenade
    }
    EXPECT_TRUE(sawSpare);
    EXPECT_TRUE(sawNoSpare);
}

// Shop goods are unpaid and come in stacked pairs of cells, each row 5 or row 15 pile matching the
// size of the pile above it. Potions fill columns 60 to 63, 2 to 4 to a cell. Columns 38 to 43
// hold 2 or 3 items of sort up to isWand.
TEST(FixedLevels, ShopGoodsAndTheGoblinArmoury)
{
    for (unsigned seed = 1; seed <= 8; ++seed) {
        TBuiltGame g(seed);
        const TLevel& village = g.Level(0);
        std::set<std::pair<int, int>> shopCells;
        for (int x = 60; x <= 63; ++x) {
            std::vector<TItem> upper = PileItems(village, x, 4);
            std::vector<TItem> lower = PileItems(village, x, 5);
            EXPECT_GE(upper.size(), 2u);
            EXPECT_LE(upper.size(), 4u);
            EXPECT_EQ(lower.size(), upper.size());
            for (const std::vector<TItem>* cell : {&upper, &lower})
                for (const TItem& item : *cell) {
                    EXPECT_EQ(item.sort, isPotion);
                    EXPECT_EQ(item.material, moNone);
                    EXPECT_EQ(item.unpaid, 1);
                }
            shopCells.insert({x, 4});
            shopCells.insert({x, 5});
        }
        for (int x = 38; x <= 43; ++x) {
            std::vector<TItem> upper = PileItems(village, x, 14);
            std::vector<TItem> lower = PileItems(village, x, 15);
            EXPECT_GE(upper.size(), 2u);
            EXPECT_LE(upper.size(), 3u);
            EXPECT_EQ(lower.size(), upper.size());
            for (const std::vector<TItem>* cell : {&upper, &lower})
                for (const TItem& item : *cell) {
                    EXPECT_LE(item.sort, isWand);
                    EXPECT_EQ(item.unpaid, 1);
                }
            shopCells.insert({x, 14});
            shopCells.insert({x, 15});
        }
        // Nothing else lies in the village.
        for (const TItemPile& pile : village.Piles) {
            // Any village pile outside the shop cells and the unique cells (2, 4), (55, 20) and
            // (52, 4) fails.
            std::pair<int, int> cell{pile.column, pile.row};
            bool known = shopCells.count(cell) || cell == std::make_pair(2, 4) ||
                         cell == std::make_pair(55, 20) || cell == std::make_pair(52, 4);
            EXPECT_TRUE(known) << pile.column << "," << pile.row;
        }

        // The ruins' armoury is a 3 by 4 block (columns 13 to 15, rows 15 to 18) with one free
        // armour each, making the 12 piles.
        const TLevel& ruins = g.Level(3);
        EXPECT_EQ(ruins.PileCount(), 12);
        for (int y = 15; y <= 18; ++y)
            for (int x = 13; x <= 15; ++x) {
                std::vector<TItem> items = PileItems(ruins, x, y);
                ASSERT_EQ(items.size(), 1u) << x << "," << y;
                EXPECT_EQ(items[0].sort, isArmor);
                EXPECT_EQ(items[0].unpaid, 0);
            }
        // These four levels have no piles; level 7's single hoard is checked above.
        for (int level : {12, 17, 21, 24})
            EXPECT_EQ(g.Level(level).PileCount(), 0) << level;
    }
}

// The fields a crowd member draws, and its count on its level.
struct TCrowd {
    int level, kind;
    char glyph;
    int minCount, maxCount;
    int colourMin, colourMax, acMin, acMax, hpMin, hpMax, levelMin, levelMax, delayMin,
        delayMax;
};

// Hippies always number exactly 99, while farmer and goblin counts vary from game to game.
const TCrowd Crowds[] = {
    {0, mkFarmer, 't', 16, 25, 2, 6, 0, 5, 10, 29, 0, 1, 1000, 1290},
    {3, mkGoblin, 'g', 11, 20, 1, 1, 10, 15, 100, 159, 5, 9, 900, 1090},
    {12, mkDancingHippie, 'h', 99, 99, 2, 6, 10, 15, 100, 159, 5, 9, 700, 990},
};

// Crowd members are told apart from the named inhabitants and from the wizard level's dwarves by
// named, kind and glyph.
TEST(FixedLevels, CrowdsHaveTheirSizesAndArePlacedOutOfSight)
{
    std::set<int> farmerCounts, goblinCounts;
    for (unsigned seed = 1; seed <= 25; ++seed) {
        TBuiltGame g(seed);
        for (const TCrowd& c : Crowds) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(seed));
            const TLevel& level = g.Level(c.level);
            int count = 0;
            for (std::size_t i = 0; i < level.Monsters.size(); ++i) {
                const TMonster& m = level.Monsters[i];
                if (m.named || m.kind != c.kind || m.glyph != c.glyph)
                    continue;  // the named inhabitants and the wizard level's dwarves
                ++count;
                EXPECT_EQ(m.alive, 1);
                EXPECT_EQ(m.item.present, 0);
                EXPECT_LE(m.sex, 1);
                EXPECT_GE(m.colour, c.colourMin);
                EXPECT_LE(m.colour, c.colourMax);
                EXPECT_GE(m.armourClass, c.acMin);
                EXPECT_LE(m.armourClass, c.acMax);
                EXPECT_GE(m.hitPoints, c.hpMin);
                EXPECT_LE(m.hitPoints, c.hpMax);
                EXPECT_GE(m.level, c.levelMin);
                EXPECT_LE(m.level, c.levelMax);
                EXPECT_GE(m.actionDelay, c.delayMin);
                EXPECT_LE(m.actionDelay, c.delayMax);
                // Delays are multiples of 10.
                EXPECT_EQ(m.actionDelay % 10, 0);
                EXPECT_EQ(m.actionCounter, m.actionDelay);
                EXPECT_EQ(m.movementMode, mmRandom);
                EXPECT_EQ(m.attitude, atFriendly);
                // The placement test from the character's cell (78, 21) in the village, on
                // the level as it was before this creature came.
                TLevel without = level;
                // This member is marked dead in a copy before the placement test, so the check
                // sees the level as it was before the member came.
                without.Monsters[i].alive = 0;
                EXPECT_TRUE(CanPlaceCreature(g->world, without, m.column, m.row))
                    << m.column << "," << m.row;
                // The character's row and column are closed to placement; checked here directly as
                // well.
                EXPECT_NE(m.column, 78);
                EXPECT_NE(m.row, 21);
            }
            EXPECT_GE(count, c.minCount);
            EXPECT_LE(count, c.maxCount);
            if (c.level == 0)
                farmerCounts.insert(count);
            if (c.level == 3)
                goblinCounts.insert(count);
        }
        // The last three fixed levels hold no monsters at all.
        for (int level : {17, 21, 24})
            EXPECT_EQ(g.Level(level).MonsterCount(), 0);
    }
    // More than three distinct counts over 25 seeds shows the crowd sizes are drawn rather than
    // fixed.
    EXPECT_GT(farmerCounts.size(), 3u);
    EXPECT_GT(goblinCounts.size(), 3u);
}

// Levels outside the seven fixed ones stay unbuilt: no flags, no monsters, no piles, and every
// tile default.
TEST(FixedLevels, EveryOtherLevelStaysUnbuiltAndEmpty)
{
    TBuiltGame g;
    const std::set<int> fixed = {0, 3, 7, 12, 17, 21, 24};
    for (int index = 0; index < LevelCount; ++index) {
        if (fixed.count(index))
            continue;
        const TLevel& level = g.Level(index);
        SCOPED_TRACE("level " + std::to_string(index));
        EXPECT_EQ(level.Built, 0);
        EXPECT_EQ(level.NoSpawn, 0);
        EXPECT_EQ(level.FixedMap, 0);
        EXPECT_EQ(level.MonsterCount(), 0);
        EXPECT_EQ(level.PileCount(), 0);
        bool blank = true;
        for (const TTile& tile : level.Tiles)
            blank = blank && tile == TTile{};
        EXPECT_TRUE(blank);
    }
}

// The '>' glyph is at (2, 20) from the start, but the down-stair fields stay (0, 0) until
// OpenWizardStairs sets them.
TEST(FixedLevels, WizardStairsOpenOnlyWhenTheElderSaysSo)
{
    TBuiltGame g;
    TLevel& wizard = g.Level(WizardLevel);
    EXPECT_EQ(wizard.Tile(2, 20).Glyph, '>');
    EXPECT_EQ(wizard.DownStairX, 0);
    EXPECT_EQ(wizard.DownStairY, 0);
    OpenWizardStairs(g->world.dungeon);
    // A second call gives the same result as the first, and the up stair is left untouched.
    OpenWizardStairs(g->world.dungeon);
    EXPECT_EQ(wizard.DownStairX, 2);
    EXPECT_EQ(wizard.DownStairY, 20);
    EXPECT_EQ(wizard.UpStairX, 74);
    EXPECT_EQ(wizard.UpStairY, 9);
    // A new game shuts it again.
    g->world.dungeon.Reset();
    BuildFixedLevels(g->world, g->RandomSource());
    EXPECT_EQ(wizard.DownStairX, 0);
    EXPECT_EQ(wizard.DownStairY, 0);
}

} // namespace
