// A monster's own action in the turn cycle: where it may go (the move-target test), and the
// step itself — moving, restocking a shop on the way, opening a door or attacking the
// character. Which step it tries is the turn cycle's choice.
#pragma once

#include "creatures/combat.h"

struct TMonster;
struct TPlay;
struct TWorld;

// What the monster finds on (x, y) of the current level: 0 it cannot go there (a blocking
// glyph, another living monster — its own cell included —, the character unless the monster is
// hostile, or a cell outside the grid), 1 a free cell, 2 the character to attack, 3 a closed
// door.
enum TMonsterTarget : int { mtBlocked = 0, mtFree = 1, mtCharacter = 2, mtDoor = 3 };
int MonsterMoveTarget(const TWorld& world, const TMonster& monster, int x, int y);

// The monster in `slot` of the current level acts with the step (dx, dy): it moves there (a
// shopkeeper or healer stepping onto an empty shop floor first restocks it), attacks the
// character, or opens a closed door silently and stays. A free slot does nothing. The blow, if
// one was struck, is returned for the caller to follow up.
TBlow MonsterStep(TPlay& play, int slot, int dx, int dy);
