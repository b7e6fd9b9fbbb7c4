// Reading the stored level maps from their text form.
#include "world/stored_maps.h"

#include <sstream>
#include <stdexcept>

// Each array holds one map's raw text, with its length beside it; the parser takes exactly that
// many bytes, so no terminating null is needed.
extern const unsigned char MapVillage[];
extern const std::size_t MapVillage_size;
extern const unsigned char MapRuins[];
extern const std::size_t MapRuins_size;
extern const unsigned char MapWizard[];
extern const std::size_t MapWizard_size;
extern const unsigned char MapDwarfTown[];
extern const std::size_t MapDwarfTown_size;
extern const unsigned char MapSpiral[];
extern const std::size_t MapSpiral_size;
extern const unsigned char MapChaosPlane[];
extern const std::size_t MapChaosPlane_size;

namespace {

// The size is held through a pointer and read only when the map is parsed, at the first
// BuiltinStoredMap call.
struct TEmbeddedMap {
    const char* name;
    const unsigned char* bytes;
    const std::size_t* size;
};

// This table is indexed by TStoredMapId cast to int, so its entries must stay in the enum's order:
// Village, Ruins, Wizard, DwarfTown, Spiral, ChaosPlane.
const TEmbeddedMap EmbeddedMaps[StoredMapCount] = {
    {"village", MapVillage, &MapVillage_size},
    {"ruins", MapRuins, &MapRuins_size},
    {"wizard", MapWizard, &MapWizard_size},
    {"dwarf town", MapDwarfTown, &MapDwarfTown_size},
    {"spiral", MapSpiral, &MapSpiral_size},
    {"chaos plane", MapChaosPlane, &MapChaosPlane_size},
};

// Accepts either letter case; -1 marks a character that is not a hex digit, and the colour rows
// turn it into an error.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class TMapParser {
public:
    TMapParser(const std::string& mapName) : m_name(mapName) {}

    [[noreturn]] void Fail(const std::string& what) const
    {
        // m_line is the 1-based number of the line just read, with comment lines counted too, so
        // the message points into the text file.
        throw std::runtime_error("stored map \"" + m_name + "\", line " +
                                 std::to_string(m_line) + ": " + what);
    }

    // Checks the "NN|...|" frame of a row and returns its 80 cells.
    std::string RowCells(const std::string& text, int screenRow)
    {
        // That is 84 characters: two digits, a bar, 80 cells and a bar. Row 2 must begin "02|",
        // row 22 "22|".
        const std::size_t expected = 2 + 1 + StoredMapColumns + 1;
        const std::string number = (screenRow < 10 ? "0" : "") + std::to_string(screenRow);
        // The prefix is checked before the length, so a row with the wrong number reports the
        // number, not the length.
        if (text.size() < 3 || text.compare(0, 2, number) != 0 || text[2] != '|')
            Fail("expected row " + number + " to begin with \"" + number + "|\"");
        if (text.size() != expected || text.back() != '|')
            Fail("row " + number + " must hold exactly 80 cells between two bars");
        return text.substr(3, StoredMapColumns);
    }

    TStoredMap Parse(const std::string& text)
    {
        // Parsing is a state machine over the lines. The headers "glyphs" and "colours" switch
        // sections, each section counts rows up to StoredMapRows, and Done accepts only blank
        // lines.
        enum { Start, Glyphs, Colours, Done } section = Start;
        TStoredMap map;
        int row = 0;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            ++m_line;
            // Stripping a trailing carriage return lets files with Windows line ends parse the
            // same way.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Comment lines are skipped in every section, even between rows, but m_line still
            // counts them.
            if (!line.empty() && line[0] == ';')
                continue;
            switch (section) {
            case Start:
                // A blank line before the header fails here; only comment lines may come first.
                if (line != "glyphs")
                    Fail("expected the line \"glyphs\"");
                section = Glyphs;
                row = 0;
                break;
            case Glyphs: {
                if (row == StoredMapRows) {
                    if (line != "colours")
                        Fail("expected the line \"colours\" after 21 glyph rows");
                    section = Colours;
                    row = 0;
                    break;
                }
                std::string cells = RowCells(line, row + StoredMapFirstRow);
                for (int x = 0; x < StoredMapColumns; ++x) {
                    char c = cells[static_cast<std::size_t>(x)];
                    // Where char is signed, bytes above 127 read as negative and fail the first
                    // test as well.
                    if (c < 32 || c > 126)
                        Fail("cell " + std::to_string(x) + " is not a printable character");
                    map.glyphs[row][x] = c;
                }
                ++row;
                break;
            }
            case Colours: {
                std::string cells = RowCells(line, row + StoredMapFirstRow);
                for (int x = 0; x < StoredMapColumns; ++x) {
                    int colour = HexDigit(cells[static_cast<std::size_t>(x)]);
                    if (colour < 0)
                        Fail("cell " + std::to_string(x) + " is not a hexadecimal colour digit");
                    map.colours[row][x] = static_cast<std::uint8_t>(colour);
                }
                // The glyph section needs one more line after its last row, the "colours" header;
                // the colour section ends on its last row itself.
                if (++row == StoredMapRows)
                    section = Done;
                break;
            }
            case Done:
                if (!line.empty())
                    Fail("text after the 21 colour rows");
                break;
            }
        }
        if (section != Done) {
            // The counter is advanced so the message names the line after the last one, where the
            // text ran out.
            ++m_line;
            Fail(section == Colours ? "the colour block ends before row 22"
                                    : "the glyph block is missing or ends before row 22");
        }
        return map;
    }

private:
    std::string m_name;
    int m_line = 0;
};

} // namespace

TStoredMap ParseStoredMap(const std::string& mapName, const std::string& text)
{
    return TMapParser(mapName).Parse(text);
}

const char* StoredMapName(TStoredMapId id)
{
    // There is no range check, so id must be one of the six enumerators.
    return EmbeddedMaps[static_cast<int>(id)].name;
}

const TStoredMap& BuiltinStoredMap(TStoredMapId id)
{
    // C++ initializes a function-local static once, on the first call, and makes that
    // initialization thread-safe. If a map fails to parse, the exception leaves that call and a
    // later call tries again.
    static const std::array<TStoredMap, StoredMapCount> maps = [] {
        std::array<TStoredMap, StoredMapCount> parsed;
        for (int i = 0; i < StoredMapCount; ++i) {
            const TEmbeddedMap& m = EmbeddedMaps[i];
            parsed[i] = ParseStoredMap(
                m.name, std::string(reinterpret_cast<const char*>(m.bytes), *m.size));
        }
        return parsed;
    }();
    return maps[static_cast<int>(id)];
}
