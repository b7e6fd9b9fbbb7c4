// Look mode and doors: the words for a cell, what the cursor may reach, and opening and
// closing doors.
#include <gtest/gtest.h>

#include "game/look.h"
#include "game/view.h"
#include "items/item.h"
#include "play_fixture.h"
#include "world/doors.h"
#include "world/level_piles.h"

namespace {

// Widens an expected line with spaces to ScreenColumns so it can be compared with a whole screen
// row. resize would also cut a longer text down to that width.
std::string Padded(std::string text)
{
    text.resize(ScreenColumns, ' ');
    return text;
}

// Two items of different kinds. Putting both on one cell turns the description into "Several items
// are lying there".
TItem Potion() { return MakeItem("", isPotion, moNone, 0, 0, 0, 0, 0, 1, 0); }
TItem Sword() { return MakeItem("", isWeapon, moIron, 7, 0, 0, 1, 8, 1, 0); }

TEST(LookMode, DescriptionsOfCells)
{
    struct TCase {
        const char* what;
        void (*setUp)(TPlayGame&);
        int c, r;
        std::string row0, row1;
    } cases[] = {
        {"own cell", [](TPlayGame&) {}, 40, 12, "A section of floor. It's you, Hero.", ""},
        {"own cell without a name", [](TPlayGame& g) { g.PC().SetName(""); }, 40, 12,
         "A section of floor.", ""},
        {"unseen cell", [](TPlayGame& g) { g.Level().Tile(41, 12).Known = 0; }, 41, 12,
         "You can't see anything there.", ""},
        {"known cell out of sight", [](TPlayGame& g) { g.Level().Tile(70, 20).Known = 1; }, 70, 20,
         "You can't see anything there.", ""},
        {"floor of another colour", [](TPlayGame& g) { g.Level().Tile(41, 12).Colour = 3; }, 41, 12, ".", ""},
        {"road and a potion",
         [](TPlayGame& g) {
             // A floor of colour 6 is described as a road. The fixture's default colour 8 gives "A
             // section of floor", and colour 3 gives only ".".
             g.Level().Tile(41, 12).Colour = 6;
             AddItemAt(g.Level(), 41, 12, Potion());
         },
         41, 12, "A road. A potion is lying there.", ""},
        {"several items",
         [](TPlayGame& g) {
             AddItemAt(g.Level(), 41, 12, Potion());
             AddItemAt(g.Level(), 41, 12, Sword());
         },
         41, 12, "A section of floor. Several items are lying there.", ""},
        {"a named monster on an open door",
         [](TPlayGame& g) {
             // The name is stored in lower case but shown capitalised, before the kind and the
             // attitude.
             g.Level().Tile(41, 12).Glyph = GlyphOpenDoor;
             TMonster& m = g.AddMonster(41, 12, atNeutral);
             m.named = 1;
             m.name = "grum";
             m.kind = mkOgre;
         },
         41, 12, "An opened door. Grum, the ogre (neutral).", ""},
        {"a line over 80 characters",
         [](TPlayGame& g) {
             AddItemAt(g.Level(), 40, 12, Potion());
             AddItemAt(g.Level(), 40, 12, Sword());
             // The monster stands on the character's own cell, so the text for the character comes
             // last and the line has to wrap.
             TMonster& m = g.AddMonster(40, 12, atFriendly);
             m.named = 1;
             m.name = "Wondrous Ambrosia";
             m.kind = mkHalfElvenHealer;
         },
         40, 12,
         // "A section of floor. Several items are lying there. Wondrous Ambrosia, the " is 74
         // characters; the next word would pass 80.
         "A section of floor. Several items are lying there. Wondrous Ambrosia, the ",
         "half-elven healer (friendly). It's you, Hero."},
    };
    for (const TCase& tc : cases) {
        TPlayGame g;
        UpdateView(*g);  // marks the cells around the character as seen
        // The setup runs after UpdateView, so a cell marked Known only here, such as (70,20), is
        // still out of sight.
        tc.setUp(g);
        g->lookColumn = static_cast<std::uint8_t>(tc.c);
        g->lookRow = static_cast<std::uint8_t>(tc.r);
        // Writes the description into screen rows 0 and 1.
        DescribeLookCell(*g);
        EXPECT_EQ(g->screen.RowText(0), Padded(tc.row0)) << tc.what;
        EXPECT_EQ(g->screen.RowText(1), Padded(tc.row1)) << tc.what;
    }
}

TEST(LookMode, TheCursorStaysOnTheMapRowsAndMovesEachAxisOnItsOwn)
{
    TPlayGame g;
    g.PC().SetPosition(1, 2);
    g->mode = gmPlaying;
    LookCommand(*g);
    EXPECT_EQ(g->mode, gmLook);
    // Each axis is clamped on its own: the step up would leave the map rows and is dropped, while
    // the step right still happens.
    MoveLookCursor(*g, 1, -1);  // the row stays at 2, the column moves
    EXPECT_EQ(g->lookColumn, 2);
    EXPECT_EQ(g->lookRow, 2);
    MoveLookCursor(*g, -1, 0);
    MoveLookCursor(*g, -1, 0);
    MoveLookCursor(*g, -1, 0);  // column 0 is the last
    EXPECT_EQ(g->lookColumn, 0);
    // Thirty steps down from row 2 would reach row 32. The cursor stops at row 22, the last map
    // row, and is drawn there as 'X'.
    for (int i = 0; i < 30; ++i)
        MoveLookCursor(*g, 0, 1);
    EXPECT_EQ(g->lookRow, 22);
    EXPECT_EQ(g->screen.At(0, 22).ch, 'X');
    // LookCommand toggles look mode. The next call starts it again from the character's cell, not
    // from where the cursor was left.
    LookCommand(*g);
    EXPECT_EQ(g->mode, gmPlaying);
    LookCommand(*g);
    EXPECT_EQ(g->lookColumn, 1) << "every start puts the cursor on the character";
    EXPECT_EQ(g->lookRow, 2);
}

TEST(Doors, OpenCloseBlockedAndNoDoor)
{
    TPlayGame g;
    // One TPlay view is taken and used for every call below, while the level is changed between
    // the calls.
    TPlay play = g->Play();
    g.Level().Tile(41, 12).Glyph = GlyphClosedDoor;
    g.Level().Tile(41, 12).Known = 1;
    ToggleDoor(play, 41, 12, true);
    EXPECT_EQ(g.Level().Tile(41, 12).Glyph, GlyphOpenDoor);
    EXPECT_EQ(g->currentMessage, "You open the door.");
    EXPECT_EQ(g.Level().Tile(41, 12).Known, 1);

    // An item on the open door's cell keeps it from closing, and the glyph stays open.
    AddItemAt(g.Level(), 41, 12, Potion());
    g->currentMessage.clear();
    ToggleDoor(play, 41, 12, true);
    EXPECT_EQ(g.Level().Tile(41, 12).Glyph, GlyphOpenDoor);
    EXPECT_EQ(g->currentMessage, "The door is blocked.");

    g.Level().Piles.clear();
    // A monster on the cell blocks closing just as an item does.
    g.AddMonster(41, 12);
    g->currentMessage.clear();
    ToggleDoor(play, 41, 12, true);
    EXPECT_EQ(g->currentMessage, "The door is blocked.");

    g.Level().Monsters.clear();
    g->currentMessage.clear();
    // With the cell empty again, the same call now closes the door.
    ToggleDoor(play, 41, 12, true);
    EXPECT_EQ(g.Level().Tile(41, 12).Glyph, GlyphClosedDoor);
    EXPECT_EQ(g->currentMessage, "You close the door.");

    g->currentMessage.clear();
    ToggleDoor(play, 42, 12, true);
    EXPECT_EQ(g->currentMessage, "There is no door.");
    g->currentMessage.clear();
    // With false as the last argument, the door still toggles but no message is written.
    ToggleDoor(play, 41, 12, false);
    EXPECT_EQ(g.Level().Tile(41, 12).Glyph, GlyphOpenDoor);
    EXPECT_EQ(g->currentMessage, "") << "no report";
}

} // namespace
