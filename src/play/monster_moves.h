// A monster's own action in the turn cycle: where it may go (the move-target test), and the
// step itself — moving, restocking a shop on the way, opening a door or attacking the
// character. Which step it tries is the turn cycle's choice.
#pragma once

#include <array>
#include <cstdint>

#include "play/combat.h"
#include "world/dungeon.h"

struct TMonster;
struct TPlay;
struct TWorld;

// What the monster finds on (x, y) of the current level: 0 it cannot go there (a blocking
// glyph, another living monster — its own cell included —, the character unless the monster is
// hostile, or a cell outside the grid), 1 a free cell, 2 the character to attack, 3 a closed
// door.
enum TMonsterTarget : int { mtBlocked = 0, mtFree = 1, mtCharacter = 2, mtDoor = 3 };

// How many living monsters stand on each cell of the current level. The turn builds it once
// its monsters start acting, when nothing but their own steps moves them any more, so the
// move-target test need not search the whole array for each cell it asks about.
class TOccupancy {
public:
    void Build(const TLevel& level);
    bool Occupied(int x, int y) const { return m_count[Index(x, y)] != 0; }
    void Move(int fromX, int fromY, int toX, int toY);

private:
    static std::size_t Index(int x, int y) { return static_cast<std::size_t>(x * MapRows + y); }
    std::array<std::uint8_t, MapColumns * MapRows> m_count{};
};

// With an occupancy it is asked instead of the monster array; it must be up to date.
int MonsterMoveTarget(const TWorld& world, const TMonster& monster, int x, int y,
                      const TOccupancy* occupancy = nullptr);

// The monster in `slot` of the current level acts with the step (dx, dy): it moves there (a
// shopkeeper or healer stepping onto an empty shop floor first restocks it), attacks the
// character, or opens a closed door silently and stays. A free slot does nothing. The blow, if
// one was struck, is returned for the caller to follow up.
// A given occupancy follows the monster's step.
TBlow MonsterStep(TPlay& play, int slot, int dx, int dy, TOccupancy* occupancy = nullptr);
