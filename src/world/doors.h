// Doors are tile glyphs: "+" closed, "/" open. Opening or closing one changes only the glyph;
// the colour and the Known mark stay, so the cells behind a closed door are not forgotten.
// The character opens doors by walking into them or through the door prompt, a monster by
// stepping into one; only the character's doors are reported.
#pragma once

#include <string>

struct TPlay;

// Opens a closed door, closes an open one unless a monster or an item pile is in the doorway,
// and reports the result through the message rows when `report` is set.
void ToggleDoor(TPlay& play, int x, int y, bool report);
