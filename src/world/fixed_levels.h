// The seven levels built from fixed designs when a game begins: the village (0), the ruins (3),
// the wizard's level (7), the great hall (12), the dwarf town (17), the spiral (21) and the
// chaos plane (24). Each builder draws its map, sets the level's flags and stairs, and puts the
// named inhabitants, unique items, shop goods and crowds of ordinary inhabitants in place.
#pragma once

class TDungeon;
class TRandom;
struct TWorld;
struct TLevel;
struct TStoredMap;

// Draws a stored map into rows 2..22 of the level: glyphs and colours as stored, except that a
// wall stored in colour 7 is drawn in colour 8 and a mountain stored in colour 0 is drawn in
// colour 15 (high mountains). Known bytes are left alone.
void DrawStoredMap(TLevel& level, const TStoredMap& map);

void BuildVillage(TWorld& world, TRandom& random);
void BuildRuins(TWorld& world, TRandom& random);
void BuildWizardLevel(TWorld& world, TRandom& random);
void BuildHall(TWorld& world, TRandom& random);
void BuildDwarfTown(TWorld& world, TRandom& random);
void BuildSpiral(TWorld& world, TRandom& random);
void BuildChaosPlane(TWorld& world, TRandom& random);

// Builds the seven fixed levels in the order of their depth and makes the village current.
// Creatures are placed out of the character's sight from the cell where it stands now.
void BuildFixedLevels(TWorld& world, TRandom& random);

// Where the wizard level's way down lies once the village elder has opened it.
constexpr int WizardDownStairX = 2;
constexpr int WizardDownStairY = 20;
// Makes the wizard level's down stair usable; until then the levels below it cannot be reached.
void OpenWizardStairs(TDungeon& dungeon);
