// The two status rows at the bottom of the playing screen: who the character is, how badly it
// is wounded, its attack and depth on row 23; armour class, attributes, points, experience and
// speed on row 24. Both are built afresh from the character each time they are drawn.
#pragma once

#include <cstdint>
#include <string>

class TGame;
class TPC;

// The hit points as a whole percentage of the maximum, rounded halves to even (82.5 -> 82).
std::int32_t WoundPercent(std::int32_t hitPoints, std::int32_t maxHitPoints);
// "(moderately wounded)" and its siblings; empty with full (or more than full) hit points.
std::string WoundText(std::int32_t hitPoints, std::int32_t maxHitPoints);

// Row 23 and row 24, each exactly 80 characters. Both recompute (and store) the armour class.
std::string StatusLine1(TPC& pc, int depth);
std::string StatusLine2(TPC& pc);

// Writes both rows in colour 7 from the game's character and current level.
void DrawStatus(TGame& game);
