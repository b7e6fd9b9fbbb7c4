// The turn cycle: one action of the character spends its action delay in ticks of 10. In the
// first tick the character regenerates and acts (moves, attacks, digs or opens a door); in
// every tick each living monster of the level counts down its own delay and acts when it runs
// out — it may turn hostile, chooses a step by its movement mode and takes it. After the ticks
// wandering monsters may arrive. A blow the character survives deletes the saved game; a fatal
// one ends the game on the death screen.
#pragma once

#include <string>

class TGame;
class TRandom;
struct TMonster;
struct TWorld;

// One action of the character towards (dx, dy), each in -1..+1; (0, 0) waits a turn.
void DoTurn(TGame& game, int dx, int dy);

// What the character finds on (x, y): 0 blocked, 1 a free cell, 2 a monster to attack, 3 a wall
// to dig, 4 a closed door to open. A cell outside the grid is blocked.
enum TCharacterTarget : int { ctBlocked = 0, ctMove = 1, ctAttack = 2, ctDig = 3, ctDoor = 4 };
int CharacterMoveTarget(const TWorld& world, int x, int y);

// The step a monster tries by its movement mode: stays, random step, approaches the character,
// flees from it, or wanders over floor cells only.
// With an occupancy (play/monster_moves.h) the cells are tested against it.
class TOccupancy;
void ChooseMonsterStep(const TWorld& world, TRandom& random, const TMonster& monster, int& sx, int& sy,
                       const TOccupancy* occupancy = nullptr);

// The character died without a way back: the death screen with its high-score entry.
void CharacterDied(TGame& game, const std::string& deathLine);
