// The state checks of the autoplayer.
#include "invariants.h"

#include <memory>

#include "base/palette.h"
#include "base/random.h"
#include "game/game.h"
#include "persist/file_store.h"
#include "persist/saved_game.h"
#include "world/dungeon.h"

namespace {

// The glyphs nothing living may stand on. Rock is open ground on the fixed maps; a wall may
// hold a creature only on a stair cell, which digging next to it may seal.
bool Solid(char glyph) { return glyph == GlyphWater || glyph == GlyphTree || glyph == GlyphMountain || glyph == GlyphClosedDoor; }

bool Solid(const TLevel& level, int x, int y)
{
    const char glyph = level.Tile(x, y).Glyph;
    if (glyph == GlyphWall)
        return !((x == level.UpStairX && y == level.UpStairY) || (x == level.DownStairX && y == level.DownStairY));
    return Solid(glyph);
}

bool OnMapArea(int x, int y) { return x >= 0 && x < MapColumns && y >= MapTopRow && y <= MapBottomRow; }

void CheckCharacter(const TGame& game, bool cheaterGame, std::vector<std::string>& out)
{
    const TPC& pc = game.world.pc;
    const TLevel& level = game.world.dungeon.Current();
    if (!OnMapArea(pc.column, pc.row))
        out.push_back("character off the map at " + std::to_string(pc.column) + "," + std::to_string(pc.row));
    else if (game.mode != gmTitle && !cheaterGame && Solid(level, pc.column, pc.row))
        out.push_back("character stands on '" + std::string(1, level.Tile(pc.column, pc.row).Glyph) + "'");
    // Gold and experience only grow past what is paid, and stop at the top of their range.
    if (pc.gold < 0)
        out.push_back("gold " + std::to_string(pc.gold) + " below 0");
    if (pc.experience < 0)
        out.push_back("experience " + std::to_string(pc.experience) + " below 0");
    if (pc.HitPoints() > pc.MaxHitPoints())
        out.push_back("hit points " + std::to_string(pc.HitPoints()) + " above the maximum " +
                      std::to_string(pc.MaxHitPoints()));
    if (pc.qualities[qlMindPoints] > pc.qualities[qlMaxMindPoints])
        out.push_back("mind points above the maximum");
    for (int entry = 0; entry < EquipmentCount; ++entry) {
        const int slot = pc.equipment[static_cast<std::size_t>(entry)];
        if (slot < 0 || slot > BackpackSize) {
            out.push_back("equipment entry " + std::to_string(entry) + " names slot " + std::to_string(slot));
            continue;
        }
        if (slot != 0 && pc.backpack[static_cast<std::size_t>(slot - 1)].present == 0)
            out.push_back("equipment entry " + std::to_string(entry) + " names an empty slot");
    }
}

void CheckLevel(const TLevel& level, int index, bool current, const TPC& pc, bool cheaterGame,
                std::vector<std::string>& out)
{
    // Creatures may share a cell (new ones are placed without looking at the others), so
    // no check here says one per cell; the moves that never enter an occupied cell are the
    // turn cycle's, and its tests check them.
    const std::string where = "level " + std::to_string(index) + ": ";
    for (std::size_t i = 0; i < level.Monsters.size(); ++i) {
        const TMonster& m = level.Monsters[i];
        if (m.alive == 0)
            continue;
        const std::string who = where + "monster " + std::to_string(i) + " (" + MonsterKindName(m.kind) +
                                " at " + std::to_string(m.column) + "," + std::to_string(m.row) + ") ";
        if (!OnMapArea(m.column, m.row)) {
            out.push_back(who + "off the map");
            continue;
        }
        // In a cheater's game a creature may be swapped onto the cell where the editor put the
        // character, wall or not.
        if (level.Built && !cheaterGame && Solid(level, m.column, m.row))
            out.push_back(who + "stands on '" + std::string(1, level.Tile(m.column, m.row).Glyph) + "'");
        if (current && !cheaterGame && m.column == pc.column && m.row == pc.row)
            out.push_back(who + "stands on the character");
        if (m.attitude > 3)
            out.push_back(who + "has attitude " + std::to_string(m.attitude));
    }
    for (std::size_t i = 0; i < level.Piles.size(); ++i) {
        const TItemPile& pile = level.Piles[i];
        if (pile.alive != 0 && !OnMapArea(pile.column, pile.row))
            out.push_back(where + "pile " + std::to_string(i) + " off the map");
    }
}

} // namespace

std::vector<std::string> BrokenInvariants(const TGame& game, bool everyLevel, bool cheaterGame)
{
    std::vector<std::string> out;
    if (game.mode > gmDoor)
        out.push_back("mode " + std::to_string(game.mode) + " is none of the game's");
    const TDungeon& dungeon = game.world.dungeon;
    if (dungeon.CurrentLevel < 0 || dungeon.CurrentLevel >= LevelCount)
        out.push_back("current level " + std::to_string(dungeon.CurrentLevel));
    if (game.mode != gmTitle) {
        CheckCharacter(game, cheaterGame, out);
        for (int i = 0; i < LevelCount; ++i)
            if (everyLevel || i == dungeon.CurrentLevel)
                CheckLevel(dungeon.Levels[static_cast<std::size_t>(i)], i, i == dungeon.CurrentLevel,
                       game.world.pc, cheaterGame, out);
    }
    for (int row = 0; row < ScreenRows; ++row)
        for (int column = 0; column < ScreenColumns; ++column)
            if (game.screen.At(column, row).colour >= PaletteSize)
                out.push_back("screen cell " + std::to_string(column) + "," + std::to_string(row) +
                              " in colour " + std::to_string(game.screen.At(column, row).colour));
    return out;
}

namespace {

// Loading answers its questions with OK and shows nothing.
class TSilentFrontend : public TFrontend {
public:
    int ShowMsgBox(const std::string&, const std::string&, int) override { return mrOk; }
};

} // namespace

bool ReloadsToTheSameBytes(TFileStore& files, const std::vector<std::uint8_t>& first, std::string& why)
{
    TSilentFrontend loadFrontend;
    TGame fresh(loadFrontend, std::make_unique<TSeededRandom>(1u));
    if (!LoadGame(fresh.world, loadFrontend, files)) {
        why = "the saved game does not load";
        return false;
    }
    if (SavedGameBytes(fresh.world) != first) {
        why = "the loaded game saves differently";
        return false;
    }
    return true;
}
