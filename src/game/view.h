// What the character sees and how the map is drawn. The map shows what the character
// remembers: a cell once seen is marked Known in its level and stays drawn, while monsters are
// drawn only where the character sees them now. Sight is a circle whose radius follows race,
// class, intelligence and the kind of level, cut by straight lines that stop at walls, closed
// doors, trees and mountains.
#pragma once

#include <string>
#include <vector>

class TGame;
struct TMonster;

// Draws and marks Known every cell the character sees now, and draws the floor over every
// monster that stands on a known cell out of sight.
void UpdateView(TGame& game);
// One cell as the character sees it: the first living monster there, else the first item of
// the first pile, else the tile. Nothing on the character's own cell.
void DrawCell(TGame& game, int x, int y);
// What lies on the floor of (x, y): the first item of the first pile, else the tile; drawn
// without any visibility test (the cell the character just left, a dug wall).
void RedrawFloor(TGame& game, int x, int y);
// The character's glyph at its cell, then UpdateView.
void DrawCharacter(TGame& game);
// The map part of the playing screen, which the look and door screens draw too: the known map,
// the items on it, the monsters in view and the character.
void DrawPlayMap(TGame& game);
// The whole playing screen: the map, the message rows and the status rows.
void DrawPlayScreen(TGame& game);

// Draws the monster (show) or what lies under it (hide), only when its cell is visible.
void DrawMonster(TGame& game, const TMonster& monster, bool show);

// "slot$name (attitude)" for every living monster in view, in slot order; a monster without a
// name of its own is called "female " (for sex 0) plus its kind's name.
std::vector<std::string> VisibleMonsterList(const TGame& game);
