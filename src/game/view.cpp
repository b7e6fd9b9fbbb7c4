// Field of view and the drawing of the playing screen.
#include "game/view.h"

#include <algorithm>
#include <cstdlib>

#include "creatures/monster.h"
#include "game/game.h"
#include "game/messages.h"
#include "game/status.h"
#include "items/pile.h"
#include "world/dungeon.h"

namespace {

void Put(TGame& game, int x, int y, char glyph, std::uint8_t colour)
{
    game.screen.WriteAt(x, y, std::string_view(&glyph, 1), colour);
}

// The first live pile on (x, y) whose first slot holds an item, or nullptr.
const TItemPile* ShownPile(const TLevel& level, int x, int y)
{
    for (const TItemPile& pile : level.Piles)
        if (pile.alive && pile.column == x && pile.row == y && pile.slots[0].present)
            return &pile;
    return nullptr;
}

bool IsCharacterCell(const TGame& game, int x, int y)
{
    return x == game.pc.column && y == game.pc.row;
}

// The in-radius test with the radius already worked out.
bool InRadius(const TGame& game, int r, int x, int y)
{
    if (x < 0 || x > MapColumns - 1 || y < MapTopRow || y > MapBottomRow)
        return false;
    const int dx = game.pc.column - x;
    const int dy = game.pc.row - y;
    return dx * dx + dy * dy <= r * r;
}

} // namespace

bool IsOpaque(char glyph)
{
    return glyph == GlyphWall || glyph == GlyphClosedDoor || glyph == GlyphTree ||
           glyph == GlyphMountain;
}

int SightRadius(const TGame& game)
{
    const TPC& pc = game.pc;
    int r = pc.race == rcElf ? 1 : 0;
    if (pc.pcClass == clMage)
        r += 1;
    else if (pc.pcClass == clMindcrafter)
        r += 2;
    r += pc.Intelligence() / 5;
    r += game.dungeon.Current().FixedMap ? 3 : 2;
    return static_cast<std::uint8_t>(r);
}

bool InSightRadius(const TGame& game, int x, int y)
{
    return InRadius(game, SightRadius(game), x, y);
}

bool LineOfSight(const TGame& game, int x0, int y0)
{
    const TLevel& level = game.dungeon.Current();
    const int px = game.pc.column, py = game.pc.row;
    if (x0 == px && y0 == py)
        return true;
    const int ax = 2 * std::abs(px - x0), ay = 2 * std::abs(py - y0);
    const int sx = (px > x0) - (px < x0), sy = (py > y0) - (py < y0);
    // The walk reaches the character after exactly this many steps along the longer axis; the
    // bound only keeps a broken invariant from looping.
    const int steps = std::max(ax, ay) / 2;
    int x = x0, y = y0;
    if (ax > ay) {
        int d = ay - ax / 2;
        for (int i = 0; i < steps; ++i) {
            if (d >= 0) {
                y += sy;
                d -= ax;
            }
            x += sx;
            d += ay;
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

bool MonsterCellVisible(const TGame& game, int x, int y)
{
    return InSightRadius(game, x, y) && game.dungeon.Current().Tile(x, y).Known &&
           LineOfSight(game, x, y);
}

void DrawCell(TGame& game, int x, int y)
{
    if (IsCharacterCell(game, x, y))
        return;
    const TLevel& level = game.dungeon.Current();
    for (const TMonster& m : level.Monsters)
        if (m.alive && m.column == x && m.row == y) {
            Put(game, x, y, static_cast<char>(m.glyph), m.colour);
            return;
        }
    RedrawFloor(game, x, y);
}

void RedrawFloor(TGame& game, int x, int y)
{
    const TLevel& level = game.dungeon.Current();
    if (const TItemPile* pile = ShownPile(level, x, y)) {
        Put(game, x, y, ItemGlyph(pile->slots[0]), ItemColour(pile->slots[0]));
        return;
    }
    const TTile& tile = level.Tile(x, y);
    Put(game, x, y, tile.Glyph, tile.Colour);
}

void UpdateView(TGame& game)
{
    TLevel& level = game.dungeon.Current();
    const int r = SightRadius(game);
    const int cx = game.pc.column, cy = game.pc.row;
    for (int i = 0; i <= 2 * r; ++i) {
        for (int j = 0; j <= 2 * r; ++j) {
            const int x = cx + i - r, y = cy + j - r;
            if (!InRadius(game, r, x, y) || !LineOfSight(game, x, y))
                continue;
            DrawCell(game, x, y);
            level.Tile(x, y).Known = 1;
        }
    }
    // A monster that walked out of sight leaves no glyph behind in the remembered map.
    for (const TMonster& m : level.Monsters) {
        if (!m.alive || !level.Tile(m.column, m.row).Known)
            continue;
        if (InRadius(game, r, m.column, m.row) && LineOfSight(game, m.column, m.row))
            continue;
        RedrawFloor(game, m.column, m.row);
    }
}

void DrawCharacter(TGame& game)
{
    Put(game, game.pc.column, game.pc.row, game.pc.glyph, game.pc.colour);
    UpdateView(game);
}

void DrawPlayMap(TGame& game)
{
    const TLevel& level = game.dungeon.Current();
    for (int y = 0; y < ScreenRows; ++y)
        for (int x = 0; x < ScreenColumns; ++x) {
            const TTile& tile = level.Tile(x, y);
            if (tile.Known)
                Put(game, x, y, tile.Glyph, tile.Colour);
            else
                Put(game, x, y, ' ', 0);
        }
    // In slot order, so of two piles on one cell the later one shows.
    for (const TItemPile& pile : level.Piles) {
        if (!pile.alive || !pile.slots[0].present || pile.row < 0 || pile.row > MapBottomRow)
            continue;
        if (!level.Tile(pile.column, pile.row).Known)
            continue;
        Put(game, pile.column, pile.row, ItemGlyph(pile.slots[0]), ItemColour(pile.slots[0]));
    }
    for (const TMonster& m : level.Monsters)
        if (m.alive && MonsterCellVisible(game, m.column, m.row))
            Put(game, m.column, m.row, static_cast<char>(m.glyph), m.colour);
    DrawCharacter(game);
}

void DrawPlayScreen(TGame& game)
{
    DrawPlayMap(game);
    DrawMessages(game);
    DrawStatus(game);
}

void DrawMonster(TGame& game, const TMonster& monster, bool show)
{
    if (!MonsterCellVisible(game, monster.column, monster.row))
        return;
    if (show)
        Put(game, monster.column, monster.row, static_cast<char>(monster.glyph), monster.colour);
    else
        RedrawFloor(game, monster.column, monster.row);
}

std::vector<std::string> VisibleMonsterList(const TGame& game)
{
    std::vector<std::string> list;
    const TLevel& level = game.dungeon.Current();
    for (std::size_t slot = 0; slot < level.Monsters.size(); ++slot) {
        const TMonster& m = level.Monsters[slot];
        if (!m.alive || !InSightRadius(game, m.column, m.row) ||
            !LineOfSight(game, m.column, m.row))
            continue;
        std::string entry = std::to_string(slot) + "$";
        if (m.named)
            entry += m.name;
        else
            entry += std::string(m.sex == MonsterFemale ? "female " : "") + MonsterKindName(m.kind);
        entry += std::string(" (") + AttitudeWord(m.attitude) + ")";
        list.push_back(std::move(entry));
    }
    return list;
}
