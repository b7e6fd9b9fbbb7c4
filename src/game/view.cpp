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
#include "world/sight.h"

namespace {

void Put(TGame& game, int x, int y, char glyph, std::uint8_t colour)
{
    game.screen.Put(x, y, glyph, colour);
}

// The first live pile on (x, y) whose first slot holds an item, or nullptr.
const TItemPile* ShownPile(const TLevel& level, int x, int y)
{
    // Piles whose first slot is empty are passed over, so a later pile on the same cell can show
    // instead.
    for (const TItemPile& pile : level.Piles)
        if (pile.alive && pile.column == x && pile.row == y && pile.slots[0].present)
            return &pile;
    return nullptr;
}

bool IsCharacterCell(const TGame& game, int x, int y)
{
    return x == game.world.pc.column && y == game.world.pc.row;
}

} // namespace


// The character's cell is left alone, so UpdateView's scan never draws over the glyph
// DrawCharacter has just put there.
void DrawCell(TGame& game, int x, int y)
{
    if (IsCharacterCell(game, x, y))
        return;
    const TLevel& level = game.world.dungeon.Current();
    // Monsters are checked in slot order, so the first living one on the cell is drawn.
    for (const TMonster& m : level.Monsters)
        if (m.alive && m.column == x && m.row == y) {
            Put(game, x, y, static_cast<char>(m.glyph), m.colour);
            return;
        }
    RedrawFloor(game, x, y);
}

void RedrawFloor(TGame& game, int x, int y)
{
    const TLevel& level = game.world.dungeon.Current();
    // Takes the first pile only (see ShownPile). DrawPlayMap does the opposite and lets later
    // piles overwrite earlier ones.
    if (const TItemPile* pile = ShownPile(level, x, y)) {
        Put(game, x, y, ItemGlyph(pile->slots[0]), ItemColour(pile->slots[0]));
        return;
    }
    const TTile& tile = level.Tile(x, y);
    Put(game, x, y, tile.Glyph, tile.Colour);
}

void UpdateView(TGame& game)
{
    TLevel& level = game.world.dungeon.Current();
    const int r = SightRadius(game.world);
    const int cx = game.world.pc.column, cy = game.world.pc.row;
    // Scans the (2r+1) x (2r+1) square centred on the character; for r = 3 that is 49 cells,
    // columns cx-3..cx+3. InRadius trims the square to the circle, and LineOfSight removes blocked
    // cells. A cell is marked Known only after it has been drawn.
    for (int i = 0; i <= 2 * r; ++i) {
        for (int j = 0; j <= 2 * r; ++j) {
            const int x = cx + i - r, y = cy + j - r;
            if (!InRadius(game.world.pc, r, x, y) || !LineOfSight(game.world, x, y))
                continue;
            DrawCell(game, x, y);
            level.Tile(x, y).Known = 1;
        }
    }
    // A monster that walked out of sight leaves no glyph behind in the remembered map.
    for (const TMonster& m : level.Monsters) {
        if (!m.alive || !level.Tile(m.column, m.row).Known)
            continue;
        if (InRadius(game.world.pc, r, m.column, m.row) && LineOfSight(game.world, m.column, m.row))
            continue;
        RedrawFloor(game, m.column, m.row);
    }
}

// The character is drawn first, then UpdateView runs; DrawCell skips the character's cell.
void DrawCharacter(TGame& game)
{
    Put(game, game.world.pc.column, game.world.pc.row, game.world.pc.glyph, game.world.pc.colour);
    UpdateView(game);
}

void DrawPlayMap(TGame& game)
{
    const TLevel& level = game.world.dungeon.Current();
    // The tiles lie column by column.
    for (int x = 0; x < ScreenColumns; ++x)
        for (int y = 0; y < ScreenRows; ++y) {
            // The tiles are stored column after column, so column x begins at index x * MapRows.
            const TTile& tile = level.Tiles[static_cast<std::size_t>(x * MapRows + y)];
            if (tile.Known)
                game.screen.Put(x, y, tile.Glyph, tile.Colour);
            else
                game.screen.Put(x, y, ' ', 0);
        }
    // In slot order, so of two piles on one cell the later one shows.
    for (const TItemPile& pile : level.Piles) {
        // Piles outside the map rows are skipped, as are piles on unknown cells, which keeps items
        // from giving away unexplored ground.
        if (!pile.alive || !pile.slots[0].present || pile.row < 0 || pile.row > MapBottomRow)
            continue;
        if (!level.Tile(pile.column, pile.row).Known)
            continue;
        Put(game, pile.column, pile.row, ItemGlyph(pile.slots[0]), ItemColour(pile.slots[0]));
    }
    for (const TMonster& m : level.Monsters)
        if (m.alive && MonsterCellVisible(game.world, m.column, m.row))
            Put(game, m.column, m.row, static_cast<char>(m.glyph), m.colour);
    // Runs last: besides the character, it calls UpdateView, which redraws every cell in sight
    // from the live level.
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
    // Visibility is tested before both cases, so hiding a monster that is out of sight leaves the
    // screen as it is.
    if (!MonsterCellVisible(game.world, monster.column, monster.row))
        return;
    if (show)
        Put(game, monster.column, monster.row, static_cast<char>(monster.glyph), monster.colour);
    else
        RedrawFloor(game, monster.column, monster.row);
}

std::vector<std::string> VisibleMonsterList(const TGame& game)
{
    std::vector<std::string> list;
    const TLevel& level = game.world.dungeon.Current();
    // The array index goes before '$', so two monsters with the same description still give
    // distinct entries, for example "3$female <kind> (hostile)". Sight uses InSightRadius here
    // rather than InRadius.
    for (std::size_t slot = 0; slot < level.Monsters.size(); ++slot) {
        const TMonster& m = level.Monsters[slot];
        if (!m.alive || !InSightRadius(game.world, m.column, m.row) ||
            !LineOfSight(game.world, m.column, m.row))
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
