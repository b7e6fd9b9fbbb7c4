// Look mode and the door prompt.
#include "game/look.h"

#include <cctype>
#include <cstdlib>

#include "creatures/monster.h"
#include "game/commands.h"
#include "game/game.h"
#include "game/messages.h"
#include "game/status.h"
#include "game/view.h"
#include "items/pile.h"
#include "world/doors.h"
#include "world/dungeon.h"
#include "world/sight.h"

namespace {

// Look mode and the door prompt draw over the play screen. LookCommand and DoorCommand switch
// game.mode and call the start or end step. The key handlers either move the cursor, or toggle a
// door and then leave the prompt through RunCommand. The cursor lives in game.lookColumn and
// game.lookRow, and its cell is put back before each move so the X leaves no trace. LookText
// builds one sentence from the ground table, the item table, the monster's words and the
// character's name, and DescribeLookCell splits it over the two message rows.
constexpr std::uint8_t TextColour = 7;
constexpr std::uint8_t CursorColour = 14;
const char* const CannotSeeText = "You can't see anything there.";
const char* const DoorPromptText = "Open or close a door. Which direction [89632147, D = ABORT]?";
const char* const SeveralItemsText = "Several items are lying there";
const std::string BlankRow(ScreenColumns, ' ');

struct TGroundWord {
    char glyph;
    int colour;  // -1: any colour
    const char* text;
};
// Searched in order and the first match wins: a '.' in colour 6 is a road, 7 or 8 is floor and 9
// is grass, while a '.' in any other colour finds no entry.
constexpr TGroundWord GroundWords[] = {
    {' ', -1, "Nothing"},
    {'#', -1, "A wall"},
    {'+', -1, "A closed door"},
    {'.', 6, "A road"},
    {'.', 7, "A section of floor"},
    {'.', 8, "A section of floor"},
    {'.', 9, "Grass"},
    {'/', -1, "An opened door"},
    {'<', -1, "A stair leading upwards"},
    {'=', -1, "Deep water"},
    {'>', -1, "A stair leading downwards"},
    {'T', -1, "A tree"},
    {'^', 7, "Mountains"},
    {'^', 15, "High mountains"},
    {'~', -1, "A hill"},
};

struct TItemWord {
    char glyph;
    const char* text;
};
constexpr TItemWord ItemWords[] = {
    {'!', "A potion is lying there"},
    {')', "A weapon is lying there"},
    {'?', "A strange item is lying there"},
    {'\\', "A wand is lying there"},
    {']', "An armor is lying there"},
};

// With no match the text is empty, so LookText's sentence then starts with a bare ".".
std::string GroundText(const TTile& tile)
{
    for (const TGroundWord& word : GroundWords)
        if (word.glyph == tile.Glyph && (word.colour < 0 || word.colour == tile.Colour))
            return word.text;
    return {};
}

std::string ItemWord(char glyph)
{
    for (const TItemWord& word : ItemWords)
        if (word.glyph == glyph)
            return word.text;
    return {};
}

void DrawCursor(TGame& game)
{
    game.screen.WriteAt(game.lookColumn, game.lookRow, "X", CursorColour);
}

void BlankMessageRows(TGame& game)
{
    // Rows 0 and 1 are the message rows; the look and door texts take their place.
    game.screen.WriteAt(0, 0, BlankRow, 0);
    game.screen.WriteAt(0, 1, BlankRow, 0);
}

// Padding to the full width makes a shorter text cover all of the row's previous content, and a
// longer one is cut at the screen width.
void Padded(TGame& game, int row, const std::string& text)
{
    std::string line = text;
    line.resize(ScreenColumns, ' ');
    game.screen.WriteAt(0, row, line, TextColour);
}

// Puts back what the cursor covered: remembered floor, monsters in the sight circle (no line
// of sight asked), the character.
void RestoreCursorCell(TGame& game)
{
    const int c = game.lookColumn, r = game.lookRow;
    const TLevel& level = game.world.CurrentLevel();
    const TTile& tile = level.Tile(c, r);
    // A cell never seen is drawn blank, with no floor or monster.
    if (!tile.Known) {
        game.screen.WriteAt(c, r, " ", 0);
        return;
    }
    RedrawFloor(game, c, r);
    if (InSightRadius(game.world, c, r))
        for (const TMonster& m : level.Monsters)
            if (m.alive && m.column == c && m.row == r) {
                char glyph = static_cast<char>(m.glyph);
                game.screen.WriteAt(c, r, std::string_view(&glyph, 1), m.colour);
            }
    const TPC& pc = game.world.pc;
    // The character is drawn last, so it covers the floor and any monster on the same cell.
    if (pc.column == c && pc.row == r)
        game.screen.WriteAt(c, r, std::string_view(&pc.glyph, 1), pc.colour);
}

} // namespace

std::string LookText(const TGame& game, int c, int r)
{
    const TLevel& level = game.world.CurrentLevel();
    std::string text = GroundText(level.Tile(c, r));
    std::string items;
    // When several alive piles share the cell, the last one found decides. A filled second slot
    // means several items; otherwise the first slot's glyph picks the words.
    for (const TItemPile& pile : level.Piles) {
        if (!pile.alive || pile.column != c || pile.row != r)
            continue;
        items = pile.slots[1].present ? SeveralItemsText : ItemWord(ItemGlyph(pile.slots[0]));
    }
    std::string monster;
    for (const TMonster& m : level.Monsters)
        if (m.alive && m.column == c && m.row == r) {
            monster = MonsterLookText(m);
            break;
        }
    text += ".";
    if (!items.empty())
        text += " " + items + ".";
    if (!monster.empty()) {
        // The monster's words are capitalised here, so the floor sentence reads "A section of
        // floor. A goblin..." with a capital letter after the full stop.
        monster[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(monster[0])));
        text += " " + monster + ".";
    }
    const TPC& pc = game.world.pc;
    if (pc.column == c && pc.row == r && !pc.Name().empty())
        text += " It's you, " + pc.Name() + ".";
    return text;
}

void DescribeLookCell(TGame& game)
{
    const int c = game.lookColumn, r = game.lookRow;
    // The cell must lie in the sight radius, have a line of sight and be known; failing any one of
    // these gives the cannot-see text.
    const bool seen = InSightRadius(game.world, c, r) && LineOfSight(game.world, c, r) &&
                      game.world.CurrentLevel().Tile(c, r).Known;
    if (!seen) {
        Padded(game, 0, CannotSeeText);
        Padded(game, 1, "");
        return;
    }
    std::string text = LookText(game, c, r);
    std::string second;
    // With a space at index 75, cut is 76: row 0 keeps the text up to and including that space,
    // and row 1 gets the rest.
    if (text.size() > static_cast<std::size_t>(ScreenColumns)) {
        // Break after the last space among the first 80 characters, else after the first one.
        std::size_t cut = 1;
        for (std::size_t b = ScreenColumns; b >= 1; --b)
            if (text[b - 1] == ' ') {
                cut = b;
                break;
            }
        second = text.substr(cut);
        text.resize(cut);
    }
    Padded(game, 0, text);
    Padded(game, 1, second);
}

void StartLook(TGame& game)
{
    game.lookColumn = game.world.pc.column;
    game.lookRow = game.world.pc.row;
    BlankMessageRows(game);
    DescribeLookCell(game);
    DrawCursor(game);
}

void EndLook(TGame& game)
{
    // The covered cell is restored while the cursor position is still valid, before the rows are
    // blanked and the messages come back.
    RestoreCursorCell(game);
    BlankMessageRows(game);
    DrawMessages(game);
}

void MoveLookCursor(TGame& game, int dx, int dy)
{
    // The old cell is put back first, so the X is erased before it is drawn at the new place.
    RestoreCursorCell(game);
    const int c = game.lookColumn + dx, r = game.lookRow + dy;
    // Each axis is checked on its own, so a diagonal step at the left edge still moves the row.
    // Rows stay within the map rows.
    if (c >= 0 && c <= ScreenColumns - 1)
        game.lookColumn = static_cast<std::uint8_t>(c);
    if (r >= MapTopRow && r <= MapBottomRow)
        game.lookRow = static_cast<std::uint8_t>(r);
    DrawCursor(game);
    DescribeLookCell(game);
}

void DrawLookScreen(TGame& game)
{
    DrawPlayMap(game);
    DrawCursor(game);
    DrawStatus(game);
    DescribeLookCell(game);
}

void ShowDoorPrompt(TGame& game)
{
    BlankMessageRows(game);
    game.screen.WriteAt(0, 0, DoorPromptText, TextColour);
}

void EndDoorPrompt(TGame& game)
{
    BlankMessageRows(game);
    DrawMessages(game);
}

void DrawDoorScreen(TGame& game)
{
    DrawPlayMap(game);
    game.screen.WriteAt(0, 0, DoorPromptText, TextColour);
}

void LookCommand(TGame& game)
{
    // Entering or leaving depends only on the current mode, so the same command does both.
    if (game.mode != gmLook) {
        game.mode = gmLook;
        StartLook(game);
    } else {
        // EndLook runs while the mode is still gmLook, and play resumes only afterwards.
        EndLook(game);
        game.mode = gmPlaying;
    }
}

void DoorCommand(TGame& game)
{
    if (game.mode != gmDoor) {
        game.mode = gmDoor;
        ShowDoorPrompt(game);
    } else {
        EndDoorPrompt(game);
        game.mode = gmPlaying;
    }
}

void LookKeyDown(TGame& game, int key)
{
    // Escape leaves through the Look menu entry, the same way its shortcut does.
    if (key == vk::Escape) {
        RunCommand(game, TMenuEntry::Look1);
        return;
    }
    int dx, dy;
    // A key that gives no direction does nothing, and look mode stays on.
    if (DirectionFromKey(key, game.notebookKeys != 0, dx, dy))
        MoveLookCursor(game, dx, dy);
}

void DoorKeyDown(TGame& game, int key)
{
    int dx, dy;
    // A step of (0, 0) toggles no door.
    if (DirectionFromKey(key, game.notebookKeys != 0, dx, dy) && (dx != 0 || dy != 0)) {
        TPlay play = game.Play();
        // The door is looked for in the cell next to the character in the chosen direction.
        ToggleDoor(play, game.world.pc.column + dx, game.world.pc.row + dy, true);
    }
    // Every key, whether a direction or not, ends the prompt through the Open/Close Door entry, so
    // each prompt takes one key.
    RunCommand(game, TMenuEntry::OpenCloseDoor1);
}
