// The six stored maps parse, hold the cells the game's designs give, and a malformed map is
// reported with its name and line.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "world/stored_maps.h"

namespace {

struct TCellCase {
    TStoredMapId map;
    int x, y;
    char glyph;
    int colour;  // as stored, before the drawing adjustments
};

const TCellCase CellCases[] = {
    // village: border mountains in stored colour 0, inner mountains in 7, house walls in 7, the
    // green stair, the elder's house, the trees (two in grass colour), water, shop floor
    {TStoredMapId::Village, 0, 2, '^', 0},
    {TStoredMapId::Village, 79, 22, '^', 0},
    {TStoredMapId::Village, 1, 3, '#', 7},
    {TStoredMapId::Village, 13, 20, '>', 9},
    {TStoredMapId::Village, 2, 4, '.', 8},
    {TStoredMapId::Village, 5, 4, '+', 2},
    {TStoredMapId::Village, 15, 3, 'T', 4},
    {TStoredMapId::Village, 75, 20, 'T', 9},
    {TStoredMapId::Village, 16, 3, '^', 7},
    {TStoredMapId::Village, 78, 7, '=', 1},
    {TStoredMapId::Village, 55, 20, '.', 8},
    {TStoredMapId::Village, 60, 4, '.', 7},
    {TStoredMapId::Village, 45, 6, 'T', 4},
    {TStoredMapId::Village, 39, 3, '~', 9},
    // ruins
    {TStoredMapId::Ruins, 74, 8, '<', 7},
    {TStoredMapId::Ruins, 6, 8, '>', 7},
    {TStoredMapId::Ruins, 12, 18, '/', 2},
    {TStoredMapId::Ruins, 11, 18, '.', 8},
    {TStoredMapId::Ruins, 0, 2, ' ', 8},
    // wizard's level
    {TStoredMapId::Wizard, 2, 20, '>', 7},
    {TStoredMapId::Wizard, 74, 9, '<', 7},
    {TStoredMapId::Wizard, 78, 3, '=', 1},
    {TStoredMapId::Wizard, 4, 5, 'T', 4},
    {TStoredMapId::Wizard, 31, 13, '/', 2},
    {TStoredMapId::Wizard, 16, 8, '.', 8},
    // dwarf town
    {TStoredMapId::DwarfTown, 3, 20, '<', 7},
    {TStoredMapId::DwarfTown, 76, 20, '>', 7},
    {TStoredMapId::DwarfTown, 6, 5, '+', 2},
    // spiral
    {TStoredMapId::Spiral, 75, 19, '<', 7},
    {TStoredMapId::Spiral, 63, 13, '>', 7},
    {TStoredMapId::Spiral, 75, 17, '+', 2},
    // chaos plane: black rock in the upper rows, grey below
    {TStoredMapId::ChaosPlane, 4, 5, '<', 7},
    {TStoredMapId::ChaosPlane, 0, 2, ' ', 0},
    {TStoredMapId::ChaosPlane, 11, 5, ' ', 0},
    {TStoredMapId::ChaosPlane, 12, 5, ' ', 8},
    {TStoredMapId::ChaosPlane, 0, 22, ' ', 8},
    {TStoredMapId::ChaosPlane, 50, 18, '.', 8},
};

TEST(StoredMaps, EveryMapHoldsTheCellsOfItsDesign)
{
    for (const TCellCase& c : CellCases) {
        const TStoredMap& map = BuiltinStoredMap(c.map);
        SCOPED_TRACE(std::string(StoredMapName(c.map)) + " (" + std::to_string(c.x) + ", " +
                     std::to_string(c.y) + ")");
        EXPECT_EQ(map.Glyph(c.x, c.y), c.glyph);
        EXPECT_EQ(map.Colour(c.x, c.y), c.colour);
    }
}

TEST(StoredMaps, WholeRowsMatchTheDesign)
{
    const TStoredMap& village = BuiltinStoredMap(TStoredMapId::Village);
    std::string row20(village.glyphs[18].begin(), village.glyphs[18].end());
    EXPECT_EQ(row20,
              "^T.~~.~~.~~.~>T...T~T...T~..T~~.......======#######...+.#TT^.====^.+...#~..TT.TT");
    const TStoredMap& spiral = BuiltinStoredMap(TStoredMapId::Spiral);
    std::string row13(spiral.glyphs[11].begin(), spiral.glyphs[11].end());
    EXPECT_EQ(row13,
              "   #.#.#.#.....................................................>.#.#.#.#  #.#   ");
    std::string colours;
    for (std::uint8_t c : village.colours[3])
        colours += "0123456789abcdef"[c];
    EXPECT_EQ(colours,
              "07888777777277997777777779979979999999999977277777777799979777777999999999999997");
}

// Builds a well-formed map text, then lets a case break one line.
std::string MapText(int breakLine = -1, const std::string& replacement = "")
{
    std::string text = "; comment\nglyphs\n";
    std::vector<std::string> lines;
    for (int r = 2; r <= 22; ++r) {
        char n[3];
        std::snprintf(n, sizeof n, "%02d", r);
        lines.push_back(std::string(n) + "|" + std::string(80, '.') + "|");
    }
    lines.push_back("colours");
    for (int r = 2; r <= 22; ++r) {
        char n[3];
        std::snprintf(n, sizeof n, "%02d", r);
        lines.push_back(std::string(n) + "|" + std::string(80, '8') + "|");
    }
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (i != breakLine || !replacement.empty() || breakLine == -1)
            text += (i == breakLine ? replacement : lines[static_cast<std::size_t>(i)]) + "\n";
    return text;
}

TEST(StoredMaps, MalformedMapNamesMapAndLine)
{
    // Line numbers count from 1 and include the comment and the "glyphs" line; the glyph row for
    // screen row r is text line r + 1, the colour row for screen row r is line r + 23.
    struct TCase {
        int breakLine;  // index into the generated lines; -2 keeps all lines and cuts the end
        std::string replacement;
        int line;
        std::string fragment;
    } cases[] = {
        {0, "02|" + std::string(79, '.') + "|", 3, "exactly 80 cells"},
        {5, "08|" + std::string(80, '.') + "|", 8, "expected row 07"},
        {21, "colors", 24, "\"colours\""},
        {30, "10|" + std::string(79, '8') + "x|", 33, "hexadecimal"},
        {42, "", 45, "colour block ends"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fragment);
        try {
            ParseStoredMap("ruins", MapText(c.breakLine, c.replacement));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("stored map \"ruins\", line " + std::to_string(c.line) + ":"),
                      std::string::npos)
                << what;
            EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
        }
    }
    EXPECT_NO_THROW(ParseStoredMap("ruins", MapText()));
    EXPECT_THROW(ParseStoredMap("ruins", ""), std::runtime_error);
    EXPECT_THROW(ParseStoredMap("ruins", MapText() + "extra\n"), std::runtime_error);
}

} // namespace
