// Monster steps, shop restocking and doors opened by monsters.
#include "creatures/monster_moves.h"

#include "creatures/monster.h"
#include "world/doors.h"
#include "world/dungeon.h"
#include "world/level_piles.h"
#include "world/populate.h"
#include "world/world.h"

namespace {

// The colour of a shop's floor: a keeper restocks only there.
constexpr std::uint8_t ShopFloorColour = 7;

// A closed door is not listed; MonsterMoveTarget handles it as mtDoor.
bool BlocksMonster(char glyph)
{
    return glyph == GlyphWall || glyph == GlyphWater || glyph == GlyphTree || glyph == GlyphMountain;
}

// A shopkeeper fills the general shops with any goods, the healer hers with potions.
void Restock(TPlay& play, const TMonster& keeper, int x, int y)
{
    TLevel& level = play.level();
    // One to three items, each of band 0..3. The shopkeeper's items are of any of sorts 0..3; the
    // healer's are potions.
    const int n = play.Random(3) + 1;
    for (int i = 0; i < n; ++i) {
        const int band = play.Random(4);
        const int sort = keeper.kind == mkShopkeeper ? play.Random(4) : isPotion;
        AddRandomItem(play.random, level, x, y, sort, band, true);
    }
}

bool WillRestock(const TLevel& level, const TMonster& m, int x, int y)
{
    if (m.kind != mkShopkeeper && m.kind != mkHalfElvenHealer)
        return false;
    const TTile& tile = level.Tile(x, y);
    // Only an empty shop-floor tile qualifies, so goods never land on a cell that already holds a
    // pile.
    return tile.Glyph == GlyphFloor && tile.Colour == ShopFloorColour && !HasPileAt(level, x, y);
}

} // namespace

int MonsterMoveTarget(const TWorld& world, const TMonster& monster, int x, int y)
{
    if (!TLevel::OnMap(x, y))
        return mtBlocked;
    const TLevel& level = world.dungeon.Current();
    const char glyph = level.Tile(x, y).Glyph;
    // Terrain is checked first, then the character's cell overrides it, and any living monster
    // there blocks regardless.
    int result = BlocksMonster(glyph) ? mtBlocked : glyph == GlyphClosedDoor ? mtDoor : mtFree;
    if (x == world.pc.column && y == world.pc.row)
        result = monster.attitude == atHostile ? mtCharacter : mtBlocked;
    // A step of (0,0) finds the moving monster itself here and so is blocked.
    for (const TMonster& other : level.Monsters)
        if (other.alive && other.column == x && other.row == y)
            return mtBlocked;
    return result;
}

TBlow MonsterStep(TPlay& play, int slot, int dx, int dy)
{
    TLevel& level = play.level();
    // A bad slot or a free slot gives an empty blow.
    if (slot < 0 || slot >= level.MonsterCount() || !level.Monsters[static_cast<std::size_t>(slot)].alive)
        return {};
    TMonster& m = level.Monsters[static_cast<std::size_t>(slot)];
    const int x = m.column + dx, y = m.row + dy;
    switch (MonsterMoveTarget(play.world, m, x, y)) {
    case mtFree:
        // The pile is placed before the keeper moves, so it lies under the keeper.
        if (WillRestock(level, m, x, y))
            Restock(play, m, x, y);
        // The monster is erased at its old cell before its coordinates change, then drawn at the
        // new one.
        play.map.DrawMonster(m, false);
        m.column = static_cast<std::uint8_t>(x);
        m.row = static_cast<std::uint8_t>(y);
        play.map.DrawMonster(m, true);
        return {};
    case mtCharacter:
        return MonsterAttack(play, m);
    case mtDoor:
        // The monster opens the door but stays where it is; a later step can enter.
        ToggleDoor(play, x, y, false);
        return {};
    default:
        return {};
    }
}
