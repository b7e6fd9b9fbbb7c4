// The turn cycle.
#include "game/turn.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "play/combat.h"
#include "play/monster_moves.h"
#include "game/game.h"
#include "persist/game_clock.h"
#include "persist/high_scores.h"
#include "persist/saved_game.h"
#include "world/doors.h"
#include "world/dungeon.h"
#include "world/populate.h"
#include "play/travel.h"

namespace {

constexpr int TickLength = 10;
// A monster this close to the character (or, on a fixed map, to a hostile monster) notices it.
constexpr int NoticeColumns = 10;
constexpr int NoticeRows = 4;
// Wandering draws before a monster gives up and stands still.
constexpr int WanderDraws = 1000;

int Sign(int v) { return (v > 0) - (v < 0); }

bool BlocksCharacter(char glyph)
{
    return glyph == GlyphWall || glyph == GlyphWater || glyph == GlyphTree || glyph == GlyphMountain;
}

// Adds one turn's rate to the accumulator; a whole point or more is paid out, rounded to the
// nearest (halves to even), up to the maximum. True when the points changed.
bool Regenerate(TPC& pc, int which, double rate, double& accumulator)
{
    const std::int32_t old = pc.Points(which);
    accumulator += rate;
    if (accumulator >= 1.0) {
        std::int32_t value = old + static_cast<std::int32_t>(std::nearbyint(accumulator));
        if (pc.MaxPoints(which) < value)
            value = pc.MaxPoints(which);
        pc.SetPoints(which, value);
        accumulator = 0.0;
    }
    return pc.Points(which) != old;
}

// -1, 0 or +1 with equal chance: a drawn 2 stands for -1.
int RandomDelta(TRandom& random)
{
    int d = random.Random(3);
    return d == 2 ? -1 : d;
}

void RandomStep(TRandom& random, int& sx, int& sy)
{
    sx = RandomDelta(random);
    sy = RandomDelta(random);
}

// Straight at (or away from) the character; when that cell is taken, along one axis only.
void StepTowards(const TWorld& world, TRandom& random, const TMonster& m, const TOccupancy* occupancy, int sx,
                 int sy, int& outX, int& outY)
{
    const int mx = m.column, my = m.row;
    if (MonsterMoveTarget(world, m, mx + sx, my + sy, occupancy) != mtBlocked) {
        outX = sx, outY = sy;
    } else if (MonsterMoveTarget(world, m, mx + sx, my, occupancy) != mtBlocked) {
        outX = sx, outY = 0;
    } else if (MonsterMoveTarget(world, m, mx, my + sy, occupancy) != mtBlocked) {
        outX = 0, outY = sy;
    } else {
        RandomStep(random, outX, outY);
    }
}

// Only floor cells; a monster with no floor among the nine cells around and under it stays.
void WanderStep(const TWorld& world, TRandom& random, const TMonster& m, int& sx, int& sy)
{
    const TLevel& level = world.dungeon.Current();
    bool anyFloor = false;
    for (int dy = -1; dy <= 1 && !anyFloor; ++dy)
        for (int dx = -1; dx <= 1 && !anyFloor; ++dx)
            anyFloor = level.Tile(m.column + dx, m.row + dy).Glyph == GlyphFloor;
    sx = sy = 0;
    if (!anyFloor)
        return;
    for (int draw = 0; draw < WanderDraws; ++draw) {
        int x, y;
        RandomStep(random, x, y);
        if (level.Tile(m.column + x, m.row + y).Glyph == GlyphFloor) {
            sx = x, sy = y;
            return;
        }
    }
}

bool Near(int ax, int ay, int bx, int by)
{
    return std::abs(ax - bx) <= NoticeColumns && std::abs(ay - by) <= NoticeRows;
}

// The monster's turn has come: its mood may change, then it takes the step its mode chooses.
// A fatal blow ends the game at once (the monsters after it no longer act) and leaves its
// death line in `death`, recorded by the caller.
void MonsterActs(TGame& game, TPlay& play, int slot, TOccupancy& occupancy, std::optional<std::string>& death)
{
    TWorld& world = game.world;
    TLevel& level = world.CurrentLevel();
    TMonster& m = level.Monsters[static_cast<std::size_t>(slot)];
    const TPC& pc = world.pc;
    if (m.attitude == atNeutral && !level.FixedMap && game.Random(100) == 33)
        m.attitude = atHostile;
    if (m.attitude == atHostile && Near(m.column, m.row, pc.column, pc.row))
        m.movementMode = mmApproach;
    if (level.FixedMap) {
        // On the fixed maps hostility spreads among neighbours (the monster itself counts).
        for (const TMonster& other : level.Monsters) {
            if (other.alive && other.attitude == atHostile && Near(other.column, other.row, m.column, m.row)) {
                m.attitude = atHostile;
                m.movementMode = mmApproach;
                break;
            }
        }
    }
    int sx = 0, sy = 0;
    ChooseMonsterStep(world, game.RandomSource(), m, sx, sy, &occupancy);
    // Once the character is dead, monsters no longer act on the world.
    if (game.mode != gmPlaying)
        return;
    TBlow blow = MonsterStep(play, slot, sx, sy, &occupancy);
    if (blow.outcome == boSurvived) {
        game.files.Remove(SavedGameFileName);
    } else if (blow.outcome == boDied) {
        game.mode = gmDead;
        death = std::move(blow.deathLine);
    }
}

// The ticks of a turn after the character's own part: each living monster counts down its
// delay and acts when it runs out. The number of monsters counted, and the death line of a
// fatal blow.
//
// Nothing here waits for the player or the storage, so the page runs it uninstrumented (see
// src/web/CMakeLists.txt), which makes a crowded turn much faster there; the death is recorded
// by the caller, DoTurn, where the page may wait. Kept out of DoTurn for that.
[[gnu::noinline]] int MonstersAct(TGame& game, TPlay& play, std::optional<std::string>& death)
{
    TPC& pc = game.world.pc;
    // From here on only the monsters' own steps change the level's array: no monster dies or
    // arrives and no slot moves until the ticks are over. So the living slots, and with them
    // the number counted in every tick, are fixed, and the counters are kept side by side.
    TLevel& level = game.world.CurrentLevel();
    TOccupancy occupancy;
    occupancy.Build(level);
    std::vector<int> living;
    std::vector<std::int32_t> counters;
    living.reserve(level.Monsters.size());
    counters.reserve(level.Monsters.size());
    for (int i = 0; i < level.MonsterCount(); ++i)
        if (level.Monsters[static_cast<std::size_t>(i)].alive) {
            living.push_back(i);
            counters.push_back(level.Monsters[static_cast<std::size_t>(i)].actionCounter);
        }
    do {
        pc.energy -= TickLength;
        for (std::size_t k = 0; k < living.size(); ++k) {
            counters[k] -= TickLength;
            if (counters[k] > 0)
                continue;
            const int slot = living[k];
            MonsterActs(game, play, slot, occupancy, death);
            counters[k] = level.Monsters[static_cast<std::size_t>(slot)].actionDelay;
        }
    } while (pc.energy > 0);
    for (std::size_t k = 0; k < living.size(); ++k)
        level.Monsters[static_cast<std::size_t>(living[k])].actionCounter = counters[k];
    return static_cast<int>(living.size());
}

// The character's part of the first tick.
void CharacterActs(TGame& game, TPlay& play, int dx, int dy)
{
    TPC& pc = game.world.pc;
    if (Regenerate(pc, 0, pc.hpRegenRate, pc.hpAccumulator))
        game.DrawStatus();
    if (Regenerate(pc, 1, pc.mpRegenRate, pc.mpAccumulator))
        game.DrawStatus();
    const int x = pc.column + dx, y = pc.row + dy;
    switch (CharacterMoveTarget(game.world, x, y)) {
    case ctMove:
        game.RedrawFloor(pc.column, pc.row);
        pc.SetPosition(x, y);
        game.DrawCharacter();
        if (dx != 0 || dy != 0)
            DescribeHere(play);
        break;
    case ctAttack:
        AttackAt(play, x, y);
        break;
    case ctDig:
        DigWall(play, dx, dy);
        break;
    case ctDoor:
        ToggleDoor(play, x, y, true);
        break;
    default:
        break;
    }
}

} // namespace

int CharacterMoveTarget(const TWorld& world, int x, int y)
{
    if (!TLevel::InMapArea(x, y))
        return ctBlocked;
    const TLevel& level = world.dungeon.Current();
    for (const TMonster& m : level.Monsters)
        if (m.alive && m.column == x && m.row == y)
            return ctAttack;
    const char glyph = level.Tile(x, y).Glyph;
    if (glyph == GlyphWall && !level.FixedMap)
        return ctDig;
    if (BlocksCharacter(glyph))
        return ctBlocked;
    if (glyph == GlyphClosedDoor)
        return ctDoor;
    return ctMove;
}

void ChooseMonsterStep(const TWorld& world, TRandom& random, const TMonster& m, int& sx, int& sy,
                       const TOccupancy* occupancy)
{
    const int px = world.pc.column, py = world.pc.row;
    sx = sy = 0;
    switch (m.movementMode) {
    case mmRandom:
        RandomStep(random, sx, sy);
        break;
    case mmApproach:
        StepTowards(world, random, m, occupancy, Sign(px - m.column), Sign(py - m.row), sx, sy);
        break;
    case mmFlee:
        StepTowards(world, random, m, occupancy, Sign(m.column - px), Sign(m.row - py), sx, sy);
        break;
    case mmWander:
        WanderStep(world, random, m, sx, sy);
        break;
    default:
        break;
    }
}

void DoTurn(TGame& game, int dx, int dy)
{
    TPlay play = game.Play();
    TPC& pc = game.world.pc;
    pc.energy = pc.ActionDelay();
    CharacterActs(game, play, dx, dy);
    std::optional<std::string> death;
    const int counted = MonstersAct(game, play, death);
    if (death)
        CharacterDied(game, *death);
    pc.energy = pc.ActionDelay();
    if (game.Random(3) >= counted && game.Random(101) < 50) {
        const int arrivals = game.Random(2) + 1;
        for (int i = 0; i < arrivals; ++i)
            SpawnWanderer(game.world, game.RandomSource(), game);
    }
}

void CharacterDied(TGame& game, const std::string& deathLine)
{
    TPC& pc = game.world.pc;
    game.mode = gmDead;
    RecordHighScore(game.hiTable, game.frontend, DeathFirstLine(pc), deathLine, game.recording.DeathClock(),
                    pc.experience, game.files);
    game.DrawDeathScreen();
}
