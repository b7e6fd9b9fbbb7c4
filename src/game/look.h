// Look mode and the door prompt: two small modes over the playing screen. Look mode moves a
// cursor over the map and tells in words what lies under it; the door prompt asks for a
// direction and opens or closes the door there. Neither costs a turn.
#pragma once

#include <string>

class TGame;

// The words for the cell (c, r): ground, items, monster and the character, as one text.
std::string LookText(const TGame& game, int c, int r);
// Describes the cursor cell on the two message rows, or says that nothing can be seen there.
void DescribeLookCell(TGame& game);

void StartLook(TGame& game);
void EndLook(TGame& game);
void MoveLookCursor(TGame& game, int dx, int dy);
void DrawLookScreen(TGame& game);

void ShowDoorPrompt(TGame& game);
void EndDoorPrompt(TGame& game);
void DrawDoorScreen(TGame& game);

// The menu commands Look and Open/Close Door: each enters its mode, or leaves it again.
void LookCommand(TGame& game);
void DoorCommand(TGame& game);

// The key-down handlers of the two modes.
void LookKeyDown(TGame& game, int key);
void DoorKeyDown(TGame& game, int key);
