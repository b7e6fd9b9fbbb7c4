// What the character sees: the sight circle and the lines of sight.
#include "world/sight.h"

#include <algorithm>
#include <cstdlib>

bool InRadius(const TPC& pc, int r, int x, int y)
{
    if (x < 0 || x > MapColumns - 1 || y < MapTopRow || y > MapBottomRow)
        return false;
    const int dx = pc.column - x;
    const int dy = pc.row - y;
    // Comparing squared distances avoids a square root. With r = 3, (dx, dy) = (2, 2) gives 8 <= 9
    // and lies inside; (3, 1) gives 10 and lies outside.
    return dx * dx + dy * dy <= r * r;
}

bool IsOpaque(char glyph)
{
    return glyph == GlyphWall || glyph == GlyphClosedDoor || glyph == GlyphTree ||
           glyph == GlyphMountain;
}

int SightRadius(const TWorld& world)
{
    const TPC& pc = world.pc;
    int r = pc.race == rcElf ? 1 : 0;
    if (pc.pcClass == clMage)
        r += 1;
    else if (pc.pcClass == clMindcrafter)
        r += 2;
    // Example: an elf mage with intelligence 12 on a generated level gets 1 + 1 + 2 + 2 = 6.
    r += pc.Intelligence() / 5;
    r += world.dungeon.Current().FixedMap ? 3 : 2;
    return static_cast<std::uint8_t>(r);
}

bool InSightRadius(const TWorld& world, int x, int y)
{
    return InRadius(world.pc, SightRadius(world), x, y);
}

bool LineOfSight(const TWorld& world, int x0, int y0)
{
    const TLevel& level = world.dungeon.Current();
    const int px = world.pc.column, py = world.pc.row;
    if (x0 == px && y0 == py)
        return true;
    // Doubled distances keep the error term d integral; sx and sy are -1, 0 or 1 and step toward
    // the character.
    const int ax = 2 * std::abs(px - x0), ay = 2 * std::abs(py - y0);
    const int sx = (px > x0) - (px < x0), sy = (py > y0) - (py < y0);
    // The walk reaches the character after exactly this many steps along the longer axis; the
    // bound only keeps a broken invariant from looping.
    const int steps = std::max(ax, ay) / 2;
    int x = x0, y = y0;
    if (ax > ay) {
        // Example from (10, 5) to the character at (13, 6): ax = 6, ay = 2, steps = 3, and d
        // starts at -1. The walk visits (11, 5) and (12, 6), then reaches (13, 6), testing only
        // the two cells between.
        int d = ay - ax / 2;
        for (int i = 0; i < steps; ++i) {
            if (d >= 0) {
                y += sy;
                d -= ax;
            }
            x += sx;
            d += ay;
            // Arrival is tested before opacity, so the character's own cell never blocks the line.
            if (x == px && y == py)
                return true;
            if (IsOpaque(level.Tile(x, y).Glyph))
                return false;
        }
    } else {
        int d = ax - ay / 2;
        for (int i = 0; i < steps; ++i) {
            if (d >= 0) {
                x += sx;
                d -= ay;
            }
            y += sy;
            d += ax;
            if (x == px && y == py)
                return true;
            if (IsOpaque(level.Tile(x, y).Glyph))
                return false;
        }
    }
    return false;
}

bool MonsterCellVisible(const TWorld& world, int x, int y)
{
    // The cheap circle test runs first; the line walk runs only for known cells inside the circle.
    return InSightRadius(world, x, y) && world.dungeon.Current().Tile(x, y).Known &&
           LineOfSight(world, x, y);
}
