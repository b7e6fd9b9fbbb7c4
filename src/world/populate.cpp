// Random items, random and placed creatures, wanderers and hidden treasure.
#include "world/level_monsters.h"
#include "world/level_piles.h"
#include "world/populate.h"

#include <algorithm>

#include "base/byte_io.h"
#include "base/random_name.h"
#include "items/pile.h"
#include "world/dungeon.h"
#include "world/sight.h"
#include "world/world.h"

namespace {

// Accepts all columns and rows MapTopRow..MapBottomRow; ScatterTreasure's guard block can reach
// past these bounds, and this test stops it there.
bool OnMapArea(int x, int y)
{
    return x >= 0 && x < MapColumns && y >= MapTopRow && y <= MapBottomRow;
}

} // namespace

void AddRandomItem(TRandom& random, TLevel& level, int x, int y, int sort, int band, bool unpaid)
{
    TItem item = MakeRandomItem(random, sort, band, unpaid);
    AddItemAt(level, x, y, item);
}

bool BlocksPlacement(char glyph)
{
    return glyph == GlyphRock || glyph == GlyphWall || glyph == GlyphClosedDoor ||
           glyph == GlyphWater || glyph == GlyphTree || glyph == GlyphMountain;
}

bool CanPlaceCreature(const TWorld& world, const TLevel& level, int x, int y)
{
    if (!TLevel::OnMap(x, y))
        return false;  // no creature is ever put outside the grid
    if (InSightRadius(world, x, y))
        return false;
    if (BlocksPlacement(level.Tile(x, y).Glyph))
        return false;
    // Both coordinates must differ, so a cell that shares only the row, or only the column, with
    // the character is refused as well.
    return x != world.pc.column && y != world.pc.row;
}

int NewMonsterSlot(TLevel& level)
{
    // The array grows on every call, even when an older free slot exists and is returned; in that
    // case the new entry stays free for a later call.
    level.Monsters.push_back(TMonster{});
    for (std::size_t i = 0; i < level.Monsters.size(); ++i)
        if (level.Monsters[i].alive == 0)
            return static_cast<int>(i);
    return static_cast<int>(level.Monsters.size()) - 1;  // unreachable: the new slot is free
}

int SpawnRandomMonster(TWorld& world, TRandom& random, TMapSink& map, int x, int y)
{
    TLevel& level = world.dungeon.Current();
    int slot = NewMonsterSlot(level);

    TMonster m;
    int experienceLevel = world.pc.experienceLevel;
    // Example with experience level 4: r = 5 gives 4 + 5 - 3 = 6, r = 1 gives 4 + 3 - 1 = 6, and r
    // = 3 gives exactly 4; the level is never below the character's.
    int r = 1 + random.Random(6);
    m.level = r > 3 ? experienceLevel + r - 3 : std::max(0, experienceLevel + 3 - r);

    m.alive = 1;
    // Only the draw 77 names the monster. Its name and item are drawn only then, so every draw
    // that follows shifts by the values used here.
    m.named = random.Random(100) == 77 ? 1 : 0;
    if (m.named) {
        m.name = CutShortString(RandomName(random, 2, 5));
        int sort = random.Random(4);
        m.item = MakeRandomItem(random, sort, 8, false);
    }

    // Above 20 the monster is hostile, 6..20 neutral, 5 or less friendly.
    int attitudeRoll = random.Random(100);
    if (attitudeRoll > 20)
        m.attitude = atHostile;
    else if (attitudeRoll > 5)
        m.attitude = atNeutral;
    else
        m.attitude = atFriendly;
    m.movementMode = mmRandom;

    int kindRoll = random.Random(100);
    int kind;
    if (kindRoll > 95)
        kind = mkDarkElf;
    else if (kindRoll > 20)
        kind = random.Random(4);
    else
        kind = mkBerserker + random.Random(6);
    m.kind = static_cast<std::uint8_t>(kind);

    // All values below come from the same source in this order; reordering these lines changes
    // what every later draw returns.
    m.actionDelay = 900 + random.Random(600);
    m.actionCounter = m.actionDelay;
    m.armourClass = random.Random(m.level + 1);
    m.armourClass += random.Random(2 * (kind + 1));
    // Example: kind 2 at level 4 gets Random(15) + 40 + 20 + 2 hit points.
    m.hitPoints = random.Random(5 * (kind + 1));
    m.hitPoints += 10 * m.level + 20 + kind;
    // The damage is rolled from kind and level, so this call must follow their assignment above.
    RollMonsterDamage(m, random);
    m.glyph = static_cast<std::uint8_t>(MonsterKindGlyph(kind));
    m.colour = MonsterKindColour(kind);
    m.sex = static_cast<std::uint8_t>(random.Random(2));
    m.reserved1 = 0;
    m.reserved2 = 0;
    m.column = static_cast<std::uint8_t>(x);
    m.row = static_cast<std::uint8_t>(y);

    // m is copied in only once it is complete, and the slot index stays valid although
    // NewMonsterSlot grew the array.
    level.Monsters[static_cast<std::size_t>(slot)] = m;
    map.DrawMonster(m, true);
    return slot;
}

int CreateMonster(TLevel& level, TRandom& random, const TMonsterPlacement& p)
{
    int slot = NewMonsterSlot(level);
    TMonster m;  // every field not set below stays 0
    m.alive = 1;
    m.item = p.item;
    m.attitude = p.attitude;
    m.movementMode = p.movementMode;
    m.level = p.level;
    m.kind = p.kind;
    if (!p.name.empty()) {
        m.named = 1;
        m.name = CutShortString(p.name);
    }
    m.actionDelay = p.actionDelay;
    m.actionCounter = p.actionDelay;
    m.sex = p.sex;
    m.armourClass = p.armourClass;
    m.hitPoints = p.hitPoints;
    // As in SpawnRandomMonster, this is rolled only after kind and level are set.
    RollMonsterDamage(m, random);
    m.glyph = static_cast<std::uint8_t>(p.glyph);
    m.colour = p.colour;
    m.column = static_cast<std::uint8_t>(p.x);
    m.row = static_cast<std::uint8_t>(p.y);
    level.Monsters[static_cast<std::size_t>(slot)] = m;
    return slot;
}

void PopulateStartLevel(TWorld& world, TRandom& random, TMapSink& map, int levelIndex)
{
    // A fixed map keeps only the creatures its builder places.
    if (world.dungeon.Current().FixedMap)
        return;
    const TLevel& level = world.dungeon.Levels[static_cast<std::size_t>(levelIndex)];
    int n = 1 + random.Random(world.pc.experienceLevel + 3);
    n += world.pc.HitPoints() / 50;
    for (int i = 0; i < n; ++i) {
        int x, y;
        // A level without a single open cell in its drawing area cannot take a monster; rather
        // than search forever, the remaining monsters are left out.
        constexpr int MaxDraws = 100000;
        int draws = 0;
        do {
            if (++draws > MaxDraws)
                return;
            x = 1 + random.Random(78);
            y = 3 + random.Random(20);
        } while (BlocksPlacement(level.Tile(x, y).Glyph));
        SpawnRandomMonster(world, random, map, x, y);
    }
}

int SpawnWanderer(TWorld& world, TRandom& random, TMapSink& map)
{
    if (world.dungeon.Current().NoSpawn)
        return -1;
    // Each attempt spends two draws even when the cell is refused; after WandererTries refusals
    // nothing is spawned, and -1 tells the caller.
    for (int attempt = 0; attempt < WandererTries; ++attempt) {
        int x = 1 + random.Random(78);
        int y = 3 + random.Random(20);
        if (CanPlaceCreature(world, world.dungeon.Current(), x, y))
            return SpawnRandomMonster(world, random, map, x, y);
    }
    return -1;
}

void ScatterTreasure(TWorld& world, TRandom& random, TMapSink& map, int levelIndex)
{
    TLevel& level = world.dungeon.Levels[static_cast<std::size_t>(levelIndex)];
    for (int x = 0; x < MapColumns; ++x) {
        for (int y = MapTopRow; y <= MapBottomRow; ++y) {
            // The floor test comes first, so non-floor cells use no draws, while every floor cell
            // uses at least one draw even when nothing is hidden there.
            if (level.Tile(x, y).Glyph != GlyphFloor)
                continue;
            if (random.Random(100) != 77)
                continue;
            // Both draws must pass: 77 from the first Random(100), then a value below 5 from the
            // second.
            if (random.Random(100) >= 5)
                continue;
            int sort = random.Random(4);
            int band = random.Random(9);
            AddRandomItem(random, level, x, y, sort, band, false);
            // The guard block runs w + 1 columns rightwards from x. Each column draws its own
            // height h and reaches h + 1 rows down from y, so the block is ragged.
            int w = random.Random(5);
            for (int k = x; k <= x + w; ++k) {
                int h = random.Random(5);
                for (int m = y; m <= y + h; ++m)
                    if (OnMapArea(k, m) && level.Tile(k, m).Glyph == GlyphFloor)
                        SpawnRandomMonster(world, random, map, k, m);
            }
        }
    }
}
