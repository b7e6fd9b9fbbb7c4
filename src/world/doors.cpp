// Opening and closing doors.
#include "world/doors.h"

#include "world/dungeon.h"
#include "world/world.h"

namespace {

const char* const OpenedText = "You open the door.";
const char* const ClosedText = "You close the door.";
const char* const BlockedText = "The door is blocked.";
const char* const NoDoorText = "There is no door.";

// Scans every slot of both arrays, since they hold free slots as well as used ones; a slot blocks
// only when its alive byte is set, so a free slot left with old coordinates does not count.
bool DoorwayBlocked(const TLevel& level, int x, int y)
{
    for (const TMonster& m : level.Monsters)
        if (m.alive && m.column == x && m.row == y)
            return true;
    for (const TItemPile& pile : level.Piles)
        if (pile.alive && pile.column == x && pile.row == y)
            return true;
    return false;
}

} // namespace

void ToggleDoor(TPlay& play, int x, int y, bool report)
{
    TLevel& level = play.level();
    // Fetched before the OnMap test. An off-map cell gives an all-zero tile whose glyph matches
    // neither door glyph, so the message stays NoDoorText.
    TTile& tile = level.Tile(x, y);
    const char* message = NoDoorText;
    if (TLevel::OnMap(x, y) && tile.Glyph == GlyphClosedDoor) {
        tile.Glyph = GlyphOpenDoor;
        // Drawing the character looks again, so the room behind the door comes into view.
        play.map.DrawCharacter();
        message = OpenedText;
    } else if (TLevel::OnMap(x, y) && tile.Glyph == GlyphOpenDoor) {
        // Only closing checks the doorway: while anything stands or lies there the glyph stays
        // open and only the blocked message is chosen.
        if (DoorwayBlocked(level, x, y)) {
            message = BlockedText;
        } else {
            tile.Glyph = GlyphClosedDoor;
            // Redrawn after closing as after opening, so the view follows the new glyph.
            play.map.DrawCharacter();
            message = ClosedText;
        }
    }
    // With report false the door still changes and is redrawn; only the chosen message is dropped.
    if (report)
        play.AddMessage(message);
}
