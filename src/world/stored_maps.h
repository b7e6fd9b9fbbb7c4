// The six stored level maps (village, ruins, wizard's level, dwarf town, spiral, chaos plane),
// kept as text in data/maps/ and compiled into the program. Each map gives the glyph and the
// colour of every cell of screen rows 2..22; the fixed-level builders draw them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int StoredMapColumns = 80;
constexpr int StoredMapRows = 21;    // screen rows 2..22
constexpr int StoredMapFirstRow = 2;

enum class TStoredMapId : std::uint8_t { Village, Ruins, Wizard, DwarfTown, Spiral, ChaosPlane };
constexpr int StoredMapCount = 6;

struct TStoredMap {
    // glyphs[r][x] and colours[r][x] describe cell (x, r + 2), exactly as stored (the builders
    // apply their colour adjustments when drawing).
    std::array<std::array<char, StoredMapColumns>, StoredMapRows> glyphs{};
    std::array<std::array<std::uint8_t, StoredMapColumns>, StoredMapRows> colours{};

    char Glyph(int x, int screenRow) const { return glyphs[screenRow - StoredMapFirstRow][x]; }
    std::uint8_t Colour(int x, int screenRow) const
    {
        return colours[screenRow - StoredMapFirstRow][x];
    }
};

// Parses the text form:
//   lines starting with ';' are comments and are skipped;
//   a line "glyphs", then 21 lines "NN|<80 cells>|" for screen rows 02..22 in order;
//   a line "colours", then 21 lines "NN|<80 hex digits>|" (palette index 0..f per cell).
// Throws std::runtime_error naming the map and the line on malformed input.
TStoredMap ParseStoredMap(const std::string& mapName, const std::string& text);

// The map compiled into the program (parsed once, on first use).
const TStoredMap& BuiltinStoredMap(TStoredMapId id);
// The map's name as error messages give it ("village", "ruins", ...).
const char* StoredMapName(TStoredMapId id);
