// Travel between levels and what the character finds on the way: the stairs (a level never
// visited is generated on arrival), the editor's jump, digging through the walls of a generated
// level with the treasure sometimes hidden in them, and what lies on the character's cell after
// each step.
#pragma once

struct TPlay;

// A never-visited level: the generator's layout, then its treasure and guards.
void CreateRandomLevel(TPlay& play, int levelIndex);

enum TStairDirection : int { sdDown = 0, sdUp = 1 };
// ">" (down) or "<" (up): only when the character stands on the current level's stored stair
// cell of that direction; anything else does nothing. The down stair of the last level leads
// nowhere.
void TakeStairs(TPlay& play, int direction);
// Puts the character on the level at once (the game editor): on its up stair, or (78, 21) in
// the village. No message.
void JumpToLevel(TPlay& play, int levelIndex);

// The character works on the wall at (column + dx, row + dy) of a diggable level.
void DigWall(TPlay& play, int dx, int dy);
// Every cell around (x, y) that is no floor or door becomes wall, and is redrawn.
void SealAround(TPlay& play, int x, int y);
// One to three random items on (x, y) and the news of the find.
void FindHiddenTreasure(TPlay& play, int x, int y);
// After a step: the stair and the items on the character's cell, and the breeze of a hidden
// way down.
void DescribeHere(TPlay& play);
