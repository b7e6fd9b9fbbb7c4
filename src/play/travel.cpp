// Stairs, the editor's jump, digging and what lies on the character's cell.
#include "play/travel.h"

#include <array>
#include <deque>
#include <utility>

#include "play/weapon_wear.h"
#include "world/generator.h"
#include "world/level_monsters.h"
#include "world/level_piles.h"
#include "world/populate.h"
#include "world/quests.h"
#include "world/world.h"

namespace {

constexpr const char* TooHardText = "You hit the wall. The stone is too hard.";

// Where the editor's jump puts the character in the village: by the east gate.
constexpr int VillageArrivalX = 78;
constexpr int VillageArrivalY = 21;

// The cells a character may dig at: inside the outer frame of the map.
bool InsideDiggableFrame(int x, int y)
{
    return x >= 1 && x <= 78 && y >= 3 && y <= 21;
}

// Enters level `index` (already current), generating it when nobody has been there.
void BuildOnArrival(TPlay& play, int index)
{
    if (play.world.dungeon.Levels[static_cast<std::size_t>(index)].Built == 0)
        CreateRandomLevel(play, index);
}

// The nearest cell to (x, y) that a creature may stand on and nobody holds, found by walking
// from (x, y) over open ground one step at a time (diagonals included), so the way there
// never leads through a wall or rock. False when no such cell can be reached.
bool NearestFreeCell(const TLevel& level, int x, int y, int& freeX, int& freeY)
{
    std::array<bool, MapColumns * MapRows> seen{};
    std::deque<std::pair<int, int>> queue;
    seen[static_cast<std::size_t>(y * MapColumns + x)] = true;
    queue.emplace_back(x, y);
    while (!queue.empty()) {
        const auto [cx, cy] = queue.front();
        queue.pop_front();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = cx + dx, ny = cy + dy;
                if (nx < 0 || nx >= MapColumns || ny < MapTopRow || ny > MapBottomRow)
                    continue;
                bool& visited = seen[static_cast<std::size_t>(ny * MapColumns + nx)];
                if (visited || BlocksPlacement(level.Tile(nx, ny).Glyph))
                    continue;
                visited = true;
                if (MonsterAt(level, nx, ny) < 0) {
                    freeX = nx;
                    freeY = ny;
                    return true;
                }
                queue.emplace_back(nx, ny);
            }
        }
    }
    return false;
}

// Every creature that stands on the cell where the character arrives (monsters walk over
// stairs, and new creatures may share a cell) steps aside to the nearest free cell, so none
// shares the character's cell. One with nowhere to go stays.
void MakeWayForArrival(TLevel& level, int x, int y)
{
    for (int slot = MonsterAt(level, x, y); slot >= 0; slot = MonsterAt(level, x, y)) {
        int freeX, freeY;
        if (!NearestFreeCell(level, x, y, freeX, freeY))
            return;
        TMonster& monster = level.Monsters[static_cast<std::size_t>(slot)];
        monster.column = static_cast<std::uint8_t>(freeX);
        monster.row = static_cast<std::uint8_t>(freeY);
    }
}

const char* ItemLyingText(const TItem& item)
{
    switch (ItemGlyph(item)) {
    case '!': return "A potion is lying there.";
    case ')': return "A weapon is lying there.";
    case '?': return "A strange item is lying there.";
    case '\\': return "A wand is lying there.";
    case ']': return "An armor is lying there.";
    default: return "";
    }
}

} // namespace

void CreateRandomLevel(TPlay& play, int levelIndex)
{
    GenerateLevel(play.world.dungeon.Levels[static_cast<std::size_t>(levelIndex)], play.random);
    ScatterTreasure(play.world, play.random, play.map, levelIndex);
}

void TakeStairs(TPlay& play, int direction)
{
    if (direction != sdDown && direction != sdUp)
        return;
    TDungeon& dungeon = play.world.dungeon;
    TPC& pc = play.pc();
    const TLevel& here = dungeon.Current();
    const bool down = direction == sdDown;
    const int stairX = down ? here.DownStairX : here.UpStairX;
    const int stairY = down ? here.DownStairY : here.UpStairY;
    if (pc.column != stairX || pc.row != stairY)
        return;
    const int target = dungeon.CurrentLevel + (down ? 1 : -1);
    // The last level's way down and the first level's way up lead nowhere.
    if (target < 0 || target >= LevelCount)
        return;
    // Neither does a stair whose other end is missing: the wizard level's way down is closed
    // until it is opened, and the editor's jump can take the character below it first.
    const TLevel& other = dungeon.Levels[static_cast<std::size_t>(target)];
    if (other.Built && (down ? (other.UpStairX == 0 && other.UpStairY == 0)
                             : (other.DownStairX == 0 && other.DownStairY == 0)))
        return;
    dungeon.CurrentLevel = target;
    BuildOnArrival(play, target);
    TLevel& arrival = dungeon.Current();
    if (down)
        pc.SetPosition(arrival.UpStairX, arrival.UpStairY);
    else
        pc.SetPosition(arrival.DownStairX, arrival.DownStairY);
    MakeWayForArrival(arrival, pc.column, pc.row);
    // A game saved with the elder dead and his quest over, or an editor's quest status, finds
    // its way down on the next arrival.
    KeepWayDownOpen(play.world);
    play.AddMessage(down ? "You go down the stairs." : "You go up the stairs.");
    play.music.PlayLevelMusic();
}

void JumpToLevel(TPlay& play, int levelIndex)
{
    if (levelIndex < 0 || levelIndex >= LevelCount)
        return;
    TDungeon& dungeon = play.world.dungeon;
    dungeon.CurrentLevel = levelIndex;
    BuildOnArrival(play, levelIndex);
    TLevel& arrival = dungeon.Current();
    if (levelIndex == 0)
        play.pc().SetPosition(VillageArrivalX, VillageArrivalY);
    else
        play.pc().SetPosition(arrival.UpStairX, arrival.UpStairY);
    MakeWayForArrival(arrival, play.pc().column, play.pc().row);
    KeepWayDownOpen(play.world);
    play.music.PlayLevelMusic();
}

void SealAround(TPlay& play, int x, int y)
{
    TLevel& level = play.level();
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            TTile& tile = level.Tile(x + dx, y + dy);
            if (!TLevel::OnMap(x + dx, y + dy) || tile.Glyph == GlyphClosedDoor ||
                tile.Glyph == GlyphFloor || tile.Glyph == GlyphOpenDoor)
                continue;
            tile.Glyph = GlyphWall;
            play.map.RedrawFloor(x + dx, y + dy);
        }
    }
}

void FindHiddenTreasure(TPlay& play, int x, int y)
{
    const int count = 1 + play.Random(3);
    for (int i = 0; i < count; ++i) {
        const int sort = play.Random(4);
        const int band = play.Random(6);
        AddRandomItem(play.random, play.level(), x, y, sort, band, false);
    }
    play.AddMessage("Whoaa! You have found hidden treasure.");
}

void DigWall(TPlay& play, int dx, int dy)
{
    TLevel& level = play.level();
    TPC& pc = play.pc();
    if (level.Diggable == 0) {
        play.AddMessage(TooHardText);
        return;
    }
    const int tx = pc.column + dx;
    const int ty = pc.row + dy;
    if (!InsideDiggableFrame(tx, ty)) {
        play.AddMessage(TooHardText);
    } else {
        const int effort = play.Random(100);
        const int bonus = pc.equipment[eqHand] != 0 ? play.Random(20) : 0;
        if (effort >= bonus + pc.experienceLevel) {
            play.AddMessage("You hit the wall, but can't destroy it.");
        } else if (play.Random(100) < pc.Strength()) {
            play.AddMessage("You hit the wall with full force and smash it into pieces!");
            level.Tile(tx, ty).Glyph = GlyphFloor;
            SealAround(play, tx, ty);
            if (play.Random(100) == 77)
                FindHiddenTreasure(play, tx, ty);
            play.map.RedrawFloor(tx, ty);
        }
    }
    WearWeapon(play, pc.experienceLevel / 5 + 1);
}

void DescribeHere(TPlay& play)
{
    const TLevel& level = play.level();
    const TPC& pc = play.pc();
    std::string stairText;
    const char glyph = level.Tile(pc.column, pc.row).Glyph;
    if (glyph == GlyphUpStair)
        stairText = "A stair leading upwards.";
    else if (glyph == GlyphDownStair)
        stairText = "A stair leading downwards.";
    std::string itemText;
    for (const TItemPile& pile : level.Piles) {
        if (pile.alive == 0 || pile.column != pc.column || pile.row != pc.row)
            continue;
        itemText = pile.slots[1].present == 1 ? "Several items are lying there."
                                              : ItemLyingText(pile.slots[0]);
    }
    if (!(stairText + itemText).empty())
        play.AddMessage(stairText + itemText);
    if (pc.column == level.DownStairX && pc.row == level.DownStairY && glyph != GlyphDownStair)
        play.AddMessage("A sudden breeze chill your bones.");
}
