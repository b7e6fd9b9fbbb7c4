// Monster steps, shop restocking and doors opened by monsters.
#include "play/monster_moves.h"

#include "creatures/monster.h"
#include "world/doors.h"
#include "world/dungeon.h"
#include "world/level_piles.h"
#include "world/populate.h"
#include "world/world.h"

namespace {

// The colour of a shop's floor: a keeper restocks only there.
constexpr std::uint8_t ShopFloorColour = 7;

// Walls, water, trees and mountains stop a monster outright; a closed door is not among them,
// because MonsterMoveTarget reports it separately so the step can open it.
bool BlocksMonster(char glyph)
{
    return glyph == GlyphWall || glyph == GlyphWater || glyph == GlyphTree || glyph == GlyphMountain;
}

// A shopkeeper fills the general shops with any goods, the healer hers with potions.
void Restock(TPlay& play, const TMonster& keeper, int x, int y)
{
    TLevel& level = play.level();
    // One to three items, each of band 0 to 3; a shopkeeper draws any of four sorts per item,
    // while the healer always gets potions. They land on the cell the keeper is about to enter.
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
    // Only a bare shop floor is restocked: once a pile lies there, the keeper passes over it
    // without adding more until the pile is gone.
    return tile.Glyph == GlyphFloor && tile.Colour == ShopFloorColour && !HasPileAt(level, x, y);
}

} // namespace

void TOccupancy::Build(const TLevel& level)
{
    // Counts are cleared first so a rebuild never adds to stale numbers; dead monsters and those
    // off the map are not counted.
    m_count.fill(0);
    for (const TMonster& m : level.Monsters)
        if (m.alive && TLevel::OnMap(m.column, m.row))
            ++m_count[Index(m.column, m.row)];
}

void TOccupancy::Move(int fromX, int fromY, int toX, int toY)
{
    // A zero count is left alone so a departure from a cell the table never counted cannot wrap
    // the unsigned byte round to 255.
    if (TLevel::OnMap(fromX, fromY) && m_count[Index(fromX, fromY)] != 0)
        --m_count[Index(fromX, fromY)];
    if (TLevel::OnMap(toX, toY))
        ++m_count[Index(toX, toY)];
}

int MonsterMoveTarget(const TWorld& world, const TMonster& monster, int x, int y, const TOccupancy* occupancy)
{
    if (!TLevel::InMapArea(x, y))
        return mtBlocked;
    const TLevel& level = world.dungeon.Current();
    const char glyph = level.Tile(x, y).Glyph;
    int result = BlocksMonster(glyph) ? mtBlocked : glyph == GlyphClosedDoor ? mtDoor : mtFree;
    // The character's cell overrides its glyph: only a hostile monster attacks, and any other
    // treats the cell as blocked.
    if (x == world.pc.column && y == world.pc.row)
        result = monster.attitude == atHostile ? mtCharacter : mtBlocked;
    // A living monster on the cell blocks even a door or the character. The moving monster's own
    // cell counts too, so a (0, 0) step is always blocked.
    if (occupancy)
        return occupancy->Occupied(x, y) ? mtBlocked : result;
    for (const TMonster& other : level.Monsters)
        if (other.alive && other.column == x && other.row == y)
            return mtBlocked;
    return result;
}

TBlow MonsterStep(TPlay& play, int slot, int dx, int dy, TOccupancy* occupancy)
{
    TLevel& level = play.level();
    // A slot out of range or holding a dead monster returns an empty blow (boNone).
    if (slot < 0 || slot >= level.MonsterCount() || !level.Monsters[static_cast<std::size_t>(slot)].alive)
        return {};
    TMonster& m = level.Monsters[static_cast<std::size_t>(slot)];
    const int x = m.column + dx, y = m.row + dy;
    switch (MonsterMoveTarget(play.world, m, x, y, occupancy)) {
    case mtFree:
        // Restocking happens before the keeper moves, onto the destination cell.
        if (WillRestock(level, m, x, y))
            Restock(play, m, x, y);
        play.map.DrawMonster(m, false);
        // The occupancy is updated while m.column and m.row still hold the old cell, since Move
        // needs both ends.
        if (occupancy)
            occupancy->Move(m.column, m.row, x, y);
        m.column = static_cast<std::uint8_t>(x);
        m.row = static_cast<std::uint8_t>(y);
        play.map.DrawMonster(m, true);
        return {};
    case mtCharacter:
        return MonsterAttack(play, m);
    case mtDoor:
        // The monster only opens the door and keeps its place; it can pass through on a later
        // step.
        ToggleDoor(play, x, y, false);
        return {};
    default:
        return {};
    }
}
