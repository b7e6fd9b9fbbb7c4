// The builders of the seven fixed levels and the opening of the wizard's stair.
#include "world/level_piles.h"
#include "world/fixed_levels.h"

#include "items/pile.h"
#include "world/dungeon.h"
#include "world/populate.h"
#include "world/stored_maps.h"
#include "world/world.h"

namespace {

// The default (0, 0) is what an empty {} in the settings below stands for.
struct TStair {
    int x = 0, y = 0;  // (0, 0): the level has no such stair
};

// Copied onto the level by ApplySettings, except resetCounts, which only StartLevel reads.
struct TLevelSettings {
    std::uint8_t noSpawn, fixedMap;
    TStair up, down;
    bool resetCounts;  // whether the builder empties the monster and pile arrays first
};

TLevel& LevelAt(TWorld& world, int index)
{
    // The index is not checked; every caller passes one of the fixed level constants, all of them
    // within 0..99.
    return world.dungeon.Levels[static_cast<std::size_t>(index)];
}

// Flags and stairs of a fixed level. A stair the level does not have is written as (0, 0), so
// a stair opened in an earlier game of the same session does not survive into a new one.
void ApplySettings(TLevel& level, const TLevelSettings& s)
{
    level.NoSpawn = s.noSpawn;
    // Marked as built so the level is not generated again when the character arrives. Diggable is
    // left as it was.
    level.Built = 1;
    level.FixedMap = s.fixedMap;
    level.UpStairX = static_cast<std::uint8_t>(s.up.x);
    level.UpStairY = static_cast<std::uint8_t>(s.up.y);
    level.DownStairX = static_cast<std::uint8_t>(s.down.x);
    level.DownStairY = static_cast<std::uint8_t>(s.down.y);
}

// Only the arrays are emptied, never the tiles. With resetCounts false (ruins, hall, spiral) the
// builder adds to whatever slots the arrays already hold.
void StartLevel(TLevel& level, const TLevelSettings& s)
{
    if (s.resetCounts) {
        level.Monsters.clear();
        level.Piles.clear();
    }
}

// The most cells one member of a crowd tries. The fixed maps have open ground far out of any
// character's sight, so only a character that sees the whole map could exhaust it; then the
// crowd stays smaller instead of the game hanging.
constexpr int CrowdDrawLimit = 100000;

// Places `count` creatures on random cells of the level that pass the placement test; `make`
// draws the rest of each creature once its cell is found.
template <typename MakeCreature>
void PlaceCrowd(TWorld& world, TRandom& random, int levelIndex, int count, MakeCreature make)
{
    // Each creature gets its own draw budget. Running out ends the whole crowd, so the creatures
    // not yet placed are skipped as well.
    for (int placed = 0; placed < count; ++placed) {
        int x = 0, y = 0, draws = 0;
        for (;;) {
            if (++draws > CrowdDrawLimit)
                return;
            x = 1 + random.Random(78);
            y = 3 + random.Random(20);
            // A cell that fails the test just costs a draw. make() runs only after a cell is
            // found, so its random draws always come after the position's draws.
            if (CanPlaceCreature(world, LevelAt(world, levelIndex), x, y))
                break;
        }
        TMonsterPlacement creature = make();
        creature.x = x;
        creature.y = y;
        // The level is looked up again by index for each creature rather than held across the
        // loop.
        CreateMonster(LevelAt(world, levelIndex), random, creature);
    }
}

// Reorders the arguments for MakeItem, which takes both mods before the dice. Example:
// Sting'o'Needle (4, 1, 4, 4) reaches MakeItem as mod1 4, mod2 4, dice 1 and 4.
TItem Weapon(const char* name, TMadeof material, std::uint8_t type, int mod1, int dice1,
             int dice2, int mod2)
{
    return MakeItem(name, isWeapon, material, type, mod1, mod2, dice1, dice2, 0, 0);
}

// Only the armour class is set; every mod and dice argument is zero.
TItem Armour(const char* name, TMadeof material, std::uint8_t type, int ac)
{
    return MakeItem(name, isArmor, material, type, 0, 0, 0, 0, 0, ac);
}

// Charges pass through a uint8_t; the values used here (0, 10 and 100) fit in it.
TItem Special(std::uint8_t type, int charges)
{
    return MakeItem("", isSpecial, moNone, type, 0, 0, 0, 0, static_cast<std::uint8_t>(charges),
                    0);
}

// Special item types.
constexpr std::uint8_t TeleportDevice = 0;
constexpr std::uint8_t TemporalGrenade = 1;
constexpr std::uint8_t Mp3Player = 3;

// Weapon types used by the unique weapons.
constexpr std::uint8_t Dagger = 1;
constexpr std::uint8_t Shortsword = 2;
constexpr std::uint8_t BattleAxe = 5;
constexpr std::uint8_t Longsword = 7;
constexpr std::uint8_t Spear = 8;

} // namespace

void DrawStoredMap(TLevel& level, const TStoredMap& map)
{
    // Stored row r lands on map row r + StoredMapFirstRow, and each column x on map column x.
    for (int r = 0; r < StoredMapRows; ++r) {
        for (int x = 0; x < StoredMapColumns; ++x) {
            char glyph = map.glyphs[r][x];
            std::uint8_t colour = map.colours[r][x];
            if (glyph == GlyphWall && colour == 7)
                colour = 8;
            else if (glyph == GlyphMountain && colour == 0)
                colour = 15;
            // Written through Tile(), so a cell off the grid is dropped rather than written
            // outside the array. Only Glyph and Colour change.
            TTile& tile = level.Tile(x, r + StoredMapFirstRow);
            tile.Glyph = glyph;
            tile.Colour = colour;
        }
    }
}

void BuildVillage(TWorld& world, TRandom& random)
{
    // No spawning, fixed map, no up stair, down stair at (13, 20), and both arrays emptied before
    // anything is added.
    const TLevelSettings settings{1, 1, {}, {13, 20}, true};
    TLevel& level = LevelAt(world, VillageLevel);
    StartLevel(level, settings);
    DrawStoredMap(level, BuiltinStoredMap(TStoredMapId::Village));
    ApplySettings(level, settings);

    // The elder's house, and Paulina's house with her husband's equipment.
    AddItemAt(level, 2, 4, Weapon("Sting'o'Needle", moMithril, Dagger, 4, 1, 4, 4));
    AddItemAt(level, 55, 20, Armour("Tarnished Mail", moIron, atPlate, 4));
    AddItemAt(level, 55, 20, Weapon("Erik's Choice", moIron, Shortsword, 1, 1, 8, 1));
    // The drink count goes in the same argument that Special uses for charges.
    int drinks = 2 + random.Random(5);
    AddItemAt(level, 55, 20,
              MakeItem("", isPotion, moNone, ptHealing, 0, 0, 0, 0,
                       static_cast<std::uint8_t>(drinks), 0));
    // The optional stack at (52, 4) draws its potion type before its count.
    if (random.Random(100) < 50) {
        int type = random.Random(8);
        int count = 1 + random.Random(3);
        AddItemAt(level, 52, 4,
                  MakeItem("", isPotion, moNone, static_cast<std::uint8_t>(type), 0, 0, 0, 0,
                           static_cast<std::uint8_t>(count), 0));
    }

    // The potion shop.
    for (int x = 60; x <= 63; ++x) {
        // Each column from 60 to 63 gets the same number of items on rows 4 and 5. Row 4 draws its
        // band from Random(8), row 5 from the narrower Random(4).
        int repeats = 2 + random.Random(3);
        for (int i = 0; i < repeats; ++i) {
            int band = random.Random(8);
            AddRandomItem(random, level, x, 4, isPotion, band, true);
            band = random.Random(4);
            AddRandomItem(random, level, x, 5, isPotion, band, true);
        }
    }

    // The armoury.
    for (int x = 38; x <= 43; ++x) {
        int repeats = 2 + random.Random(2);
        for (int i = 0; i < repeats; ++i) {
            // Here the sort is drawn too, so the armoury can hold any of the four sorts. Row 15
            // draws its band from Random(2), narrower than row 14's Random(4).
            int sort = random.Random(4);
            int band = random.Random(4);
            AddRandomItem(random, level, x, 14, sort, band, true);
            sort = random.Random(4);
            band = random.Random(2);
            AddRandomItem(random, level, x, 15, sort, band, true);
        }
    }

    // The optional leprechaun starts on (13, 20), the village's down stair cell, carrying a random
    // potion.
    if (random.Random(100) < 10) {
        int band = random.Random(8);
        TMonsterPlacement leprechaun{.kind = mkLeprechaun,
                                     .item = MakeRandomItem(random, isPotion, band, false),
                                     .x = 13, .y = 20, .sex = MonsterMale, .colour = 4,
                                     .glyph = 'p', .armourClass = 7, .hitPoints = 50,
                                     .level = 13, .actionDelay = 800,
                                     .movementMode = mmRandom, .attitude = atNeutral};
        CreateMonster(LevelAt(world, VillageLevel), random, leprechaun);
    }

    CreateMonster(LevelAt(world, VillageLevel), random,
                  {.kind = mkVillageElder, .name = "Halenger", .x = 2, .y = 4,
                   .sex = MonsterMale, .colour = 2, .glyph = 'h', .armourClass = 0,
                   .hitPoints = 20, .level = 6, .actionDelay = 1600, .movementMode = mmStay,
                   .attitude = atFriendly});
    CreateMonster(LevelAt(world, VillageLevel), random,
                  {.kind = mkHalfElvenHealer, .item = MakeRandomItem(random, isPotion, 8, false),
                   .name = "Lyra Fylan Noble", .x = 63, .y = 5, .sex = MonsterFemale,
                   .colour = 15, .glyph = 'f', .armourClass = 90, .hitPoints = 60, .level = 90,
                   .actionDelay = 900, .movementMode = mmWander, .attitude = atFriendly});
    CreateMonster(LevelAt(world, VillageLevel), random,
                  {.kind = mkWondergirl, .item = MakeRandomItem(random, isWeapon, 8, false),
                   .name = "Paulina", .x = 55, .y = 20, .sex = MonsterFemale, .colour = 7,
                   .glyph = 'p', .armourClass = 25, .hitPoints = 120, .level = 19,
                   .actionDelay = 1000, .movementMode = mmRandom, .attitude = atFriendly});
    // Zort starts at (41, 14), on the armoury's front row, carrying his unique blade.
    CreateMonster(LevelAt(world, VillageLevel), random,
                  {.kind = mkShopkeeper,
                   .item = Weapon("Zort's Blade", moEthernium, Longsword, 10, 2, 10, 10),
                   .name = "Zort", .x = 41, .y = 14, .sex = MonsterMale, .colour = 7,
                   .glyph = '@', .armourClass = 15, .hitPoints = 320, .level = 39,
                   .actionDelay = 1100, .movementMode = mmWander, .attitude = atFriendly});

    int farmers = 16 + random.Random(10);
    // The lambda holds random by reference, so each farmer's traits come from the same stream as
    // the crowd's cells.
    PlaceCrowd(world, random, VillageLevel, farmers, [&random] {
        TMonsterPlacement farmer{.kind = mkFarmer, .glyph = 't', .movementMode = mmRandom,
                                 .attitude = atFriendly};
        farmer.sex = static_cast<std::uint8_t>(random.Random(2));
        farmer.colour = static_cast<std::uint8_t>(2 + random.Random(5));
        farmer.armourClass = random.Random(6);
        farmer.hitPoints = 10 + random.Random(20);
        farmer.level = random.Random(2);
        farmer.actionDelay = 1000 + 10 * random.Random(30);
        return farmer;
    });
}

void BuildRuins(TWorld& world, TRandom& random)
{
    // Wandering monsters may arrive; up stair (74, 8), down stair (6, 8). The arrays are not
    // emptied first.
    const TLevelSettings settings{0, 1, {74, 8}, {6, 8}, false};
    TLevel& level = LevelAt(world, RuinsLevel);
    StartLevel(level, settings);
    DrawStoredMap(level, BuiltinStoredMap(TStoredMapId::Ruins));
    ApplySettings(level, settings);

    // The goblins' armoury: plain armour on the outer rows, better in the middle.
    for (int y = 15; y <= 18; ++y) {
        AddRandomItem(random, level, 13, y, isArmor, 0, false);
        AddRandomItem(random, level, 14, y, isArmor, 4, false);
        AddRandomItem(random, level, 15, y, isArmor, 0, false);
    }

    // The chief stays at (12, 18), just beside the armoury columns.
    CreateMonster(LevelAt(world, RuinsLevel), random,
                  {.kind = mkGoblinChief,
                   .item = Armour("GOGOblin's Buskins", moEthernium, atBoots, 4),
                   .name = "GOGOblin", .x = 12, .y = 18, .sex = MonsterMale, .colour = 4,
                   .glyph = 'g', .armourClass = 15, .hitPoints = 120, .level = 30,
                   .actionDelay = 800, .movementMode = mmStay, .attitude = atNeutral});

    // The goblin count is 11 + Random(10), placed by the same draw-limited search as the farmers.
    int goblins = 11 + random.Random(10);
    PlaceCrowd(world, random, RuinsLevel, goblins, [&random] {
        TMonsterPlacement goblin{.kind = mkGoblin, .colour = 1, .glyph = 'g',
                                 .movementMode = mmRandom, .attitude = atFriendly};
        goblin.sex = static_cast<std::uint8_t>(random.Random(2));
        goblin.armourClass = 10 + random.Random(6);
        goblin.hitPoints = 100 + random.Random(60);
        goblin.level = 5 + random.Random(5);
        goblin.actionDelay = 900 + 10 * random.Random(20);
        return goblin;
    });
}

void BuildWizardLevel(TWorld& world, TRandom& random)
{
    // The way down stays shut until the village elder opens it (OpenWizardStairs).
    const TLevelSettings settings{1, 1, {74, 9}, {}, true};
    TLevel& level = LevelAt(world, WizardLevel);
    StartLevel(level, settings);
    DrawStoredMap(level, BuiltinStoredMap(TStoredMapId::Wizard));
    ApplySettings(level, settings);

    // Four armour and weapon pieces and the grenade all go on one cell, (16, 8).
    AddItemAt(level, 16, 8, Weapon("Tanaka", moEthernium, Spear, 16, 4, 10, 8));
    AddItemAt(level, 16, 8, Armour("Exoblast", moEthernium, atPlate, 30));
    AddItemAt(level, 16, 8, Armour("Metal Face", moEthernium, atHelmet, 16));
    AddItemAt(level, 16, 8, Armour("Crusader's", moEthernium, atBoots, 12));
    AddItemAt(level, 16, 8, Special(TemporalGrenade, 0));

    // Torumak stays at (3, 20), next to Jespila at (2, 20), the cell OpenWizardStairs later turns
    // into the way down.
    CreateMonster(LevelAt(world, WizardLevel), random,
                  {.kind = mkGreatWizard, .item = Special(TeleportDevice, 10), .name = "Torumak",
                   .x = 3, .y = 20, .sex = MonsterMale, .colour = 1, .glyph = 'h',
                   .armourClass = 20, .hitPoints = 100, .level = 50, .actionDelay = 1000,
                   .movementMode = mmStay, .attitude = atNeutral});
    CreateMonster(LevelAt(world, WizardLevel), random,
                  {.kind = mkChaosWarlord,
                   .item = Weapon("G-AX", moIron, BattleAxe, 9, 1, 9, 9), .name = "Jespila",
                   .x = 2, .y = 20, .sex = MonsterFemale, .colour = 3, .glyph = 'C',
                   .armourClass = 20, .hitPoints = 650, .level = 20, .actionDelay = 900,
                   .movementMode = mmStay, .attitude = atNeutral});
    // One record per guard: every renegade gets the same kind, colour and glyph, and only these
    // fields differ.
    struct TDwarf {
        const char* name;
        int x, y, armourClass, hitPoints, level, actionDelay;
    };
    // The four guards fill (2..3, 19) and (2..3, 21), around the two at row 20; only Durm is named
    // and stronger.
    const TDwarf dwarves[] = {
        {"", 2, 21, 5, 200, 5, 1000},
        {"", 3, 21, 10, 200, 5, 1000},
        {"", 2, 19, 10, 200, 5, 1000},
        {"Durm", 3, 19, 20, 400, 10, 800},
    };
    for (const TDwarf& d : dwarves)
        CreateMonster(LevelAt(world, WizardLevel), random,
                      {.kind = mkDwarfRenegade, .name = d.name, .x = d.x, .y = d.y,
                       .sex = MonsterMale, .colour = 2, .glyph = 'h',
                       .armourClass = d.armourClass, .hitPoints = d.hitPoints,
                       .level = d.level, .actionDelay = d.actionDelay,
                       .movementMode = mmStay, .attitude = atNeutral});
    // Band 50 lies outside the table and gives the lowest tier.
    CreateMonster(LevelAt(world, WizardLevel), random,
                  {.kind = mkDwarfRenegade, .item = MakeRandomItem(random, isWeapon, 50, false),
                   .name = "Erik Deerhorn", .x = 78, .y = 11, .sex = MonsterMale, .colour = 6,
                   .glyph = 'h', .armourClass = 25, .hitPoints = 600, .level = 45,
                   .actionDelay = 1400, .movementMode = mmApproach, .attitude = atHostile});
}

void BuildHall(TWorld& world, TRandom& random)
{
    // No stored map here: the builder draws the hall itself. Up stair (2, 4), down stair (77, 20),
    // arrays not emptied.
    const TLevelSettings settings{0, 1, {2, 4}, {77, 20}, false};
    TLevel& level = LevelAt(world, HallLevel);
    StartLevel(level, settings);
    // Every cell of rows 2..22 becomes wall first.
    for (int x = 0; x < MapColumns; ++x)
        for (int y = MapTopRow; y <= MapBottomRow; ++y) {
            level.Tile(x, y).Glyph = GlyphWall;
            level.Tile(x, y).Colour = 8;
        }
    // Then the interior, columns 1..78 and rows 3..21, is floored, leaving a one-cell wall border.
    for (int x = 1; x <= MapColumns - 2; ++x)
        for (int y = MapTopRow + 1; y <= MapBottomRow - 1; ++y) {
            level.Tile(x, y).Glyph = GlyphFloor;
            level.Tile(x, y).Colour = 8;
        }
    // The stair glyphs go on the same cells the settings name, so what is drawn matches where the
    // stairs are taken.
    level.Tile(2, 4).Glyph = GlyphUpStair;
    level.Tile(2, 4).Colour = 7;
    level.Tile(77, 20).Glyph = GlyphDownStair;
    level.Tile(77, 20).Colour = 7;
    ApplySettings(level, settings);

    // The same colour formula as the crowd, 2 + Random(5), so the named hippie looks like the
    // others.
    int kingColour = 2 + random.Random(5);
    CreateMonster(LevelAt(world, HallLevel), random,
                  {.kind = mkDancingHippie, .item = Special(Mp3Player, 100), .name = "K.I.N.G.",
                   .x = 12, .y = 18, .sex = MonsterMale,
                   .colour = static_cast<std::uint8_t>(kingColour), .glyph = 'h',
                   .armourClass = 15, .hitPoints = 120, .level = 30, .actionDelay = 700,
                   .movementMode = mmRandom, .attitude = atFriendly});

    // Ninety-nine are asked for; the crowd may end smaller if the draw limit runs out.
    PlaceCrowd(world, random, HallLevel, 99, [&random] {
        TMonsterPlacement hippie{.kind = mkDancingHippie, .glyph = 'h', .movementMode = mmRandom,
                                 .attitude = atFriendly};
        hippie.sex = static_cast<std::uint8_t>(random.Random(2));
        hippie.colour = static_cast<std::uint8_t>(2 + random.Random(5));
        hippie.armourClass = 10 + random.Random(6);
        hippie.hitPoints = 100 + random.Random(60);
        hippie.level = 5 + random.Random(5);
        hippie.actionDelay = 700 + 10 * random.Random(30);
        return hippie;
    });
}

void BuildDwarfTown(TWorld& world, TRandom& /*random*/)
{
    // Only the map, flags and stairs; this builder places no creatures or items, so random goes
    // unused.
    const TLevelSettings settings{1, 1, {3, 20}, {76, 20}, true};
    TLevel& level = LevelAt(world, DwarfTownLevel);
    StartLevel(level, settings);
    DrawStoredMap(level, BuiltinStoredMap(TStoredMapId::DwarfTown));
    ApplySettings(level, settings);
}

void BuildSpiral(TWorld& world, TRandom& /*random*/)
{
    // The one fixed level without the fixed-map flag: its walls can be walked into as anywhere.
    const TLevelSettings settings{0, 0, {75, 19}, {63, 13}, false};
    // Arrays are not emptied, like the ruins and the hall.
    TLevel& level = LevelAt(world, SpiralLevel);
    StartLevel(level, settings);
    DrawStoredMap(level, BuiltinStoredMap(TStoredMapId::Spiral));
    ApplySettings(level, settings);
}

void BuildChaosPlane(TWorld& world, TRandom& /*random*/)
{
    // The deepest built level: no way further down.
    const TLevelSettings settings{1, 1, {4, 5}, {}, true};
    // Arrays are emptied first, and there is no down stair, shown by the empty {}.
    TLevel& level = LevelAt(world, ChaosPlaneLevel);
    StartLevel(level, settings);
    DrawStoredMap(level, BuiltinStoredMap(TStoredMapId::ChaosPlane));
    ApplySettings(level, settings);
}

void BuildFixedLevels(TWorld& world, TRandom& random)
{
    // The mark is set before any builder runs and only records that the fixed levels were built.
    world.dungeon.BuildMark = 9;
    // The builders run in order of depth, sharing one random stream, so the order fixes which
    // draws each level gets.
    BuildVillage(world, random);
    BuildRuins(world, random);
    BuildWizardLevel(world, random);
    BuildHall(world, random);
    BuildDwarfTown(world, random);
    BuildSpiral(world, random);
    BuildChaosPlane(world, random);
    // Each builder leaves CurrentLevel alone; it is set to the village only once all seven are
    // built.
    world.dungeon.CurrentLevel = VillageLevel;
}

void OpenWizardStairs(TDungeon& dungeon)
{
    // Only the coordinates change: the cell keeps its glyph, and a second call has the same effect
    // as the first. The cell is (2, 20), where BuildWizardLevel places Jespila.
    TLevel& level = dungeon.Levels[WizardLevel];
    level.DownStairX = WizardDownStairX;
    level.DownStairY = WizardDownStairY;
}
