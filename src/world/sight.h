// Sight is a circle whose radius follows race, class, intelligence and the kind of level, cut
// by straight lines that stop at walls, closed doors, trees and mountains.
#pragma once

#include "world/world.h"

// Glyphs that stop a line of sight: wall, closed door, tree, mountain. Deep water does not.
bool IsOpaque(char glyph);

// Elf +1; Mage +1, Mindcrafter +2; intelligence div 5; +3 on a fixed map, else +2. Kept as an
// unsigned byte, as the view uses it.
int SightRadius(const TWorld& world);
// The in-radius test with the radius already worked out.
bool InRadius(const TPC& pc, int r, int x, int y);
// Whether (x, y) lies on the map rows 2..22 and within the sight circle around the character.
bool InSightRadius(const TWorld& world, int x, int y);
// Whether a straight walk from (x, y) reaches the character without passing an opaque cell of
// the current level; the start cell itself is not tested, so a wall is seen.
bool LineOfSight(const TWorld& world, int x, int y);
// In the sight circle, already known and in the line of sight: where a monster is drawn.
bool MonsterCellVisible(const TWorld& world, int x, int y);
