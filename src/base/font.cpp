// Reading the bitmap font from its text form.
#include "base/font.h"

#include <sstream>
#include <stdexcept>

// The font's text as raw bytes with a separate length; BuiltinFont builds a std::string from both,
// so the bytes need no terminating zero.
extern const unsigned char FontText[];
extern const std::size_t FontText_size;

namespace {

// Every parse error throws with the 1-based number of the line being read, so the message points
// into the text.
[[noreturn]] void Fail(int lineNumber, const std::string& what)
{
    throw std::runtime_error("font, line " + std::to_string(lineNumber) + ": " + what);
}

} // namespace

TFont ParseFont(const std::string& text)
{
    TFont font;
    // Marks each glyph index once its header is read, which rejects a second header for the same
    // code and lets the final loop report the first code that never appeared.
    std::array<bool, FontGlyphCount> seen{};
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    // -1 until the first "char" header; row counts the pixel rows already stored for the current
    // glyph.
    int current = -1;  // glyph being read
    int row = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Dropping a trailing carriage return lets CRLF text parse like LF text; otherwise every
        // pixel row would be 9 characters and fail the 8-cell check.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        // rfind from position 0 is a prefix test; before a new glyph starts, the previous one must
        // have exactly 16 rows.
        if (line.rfind("char ", 0) == 0) {
            if (current >= 0 && row != 16)
                Fail(lineNumber, "previous glyph has " + std::to_string(row) + " rows, not 16");
            // atoi yields 0 for a non-number, which then fails the range check; "char 65" gives
            // index 33.
            int code = std::atoi(line.c_str() + 5);
            if (code < FontFirstChar || code > FontLastChar)
                Fail(lineNumber, "character code outside 32..126");
            current = code - FontFirstChar;
            if (seen[current])
                Fail(lineNumber, "character " + std::to_string(code) + " appears twice");
            seen[current] = true;
            row = 0;
            continue;
        }
        if (current < 0)
            Fail(lineNumber, "pixel row before the first \"char\" line");
        if (row >= 16)
            Fail(lineNumber, "more than 16 rows in a glyph");
        if (line.size() != 8)
            Fail(lineNumber, "a pixel row has exactly 8 cells");
        std::uint8_t bits = 0;
        for (int x = 0; x < 8; ++x) {
            // Bit 7 is the leftmost cell: "#..#...." gives 0x80 | 0x10 = 0x90.
            if (line[x] == '#')
                bits |= static_cast<std::uint8_t>(0x80 >> x);
            else if (line[x] != '.')
                Fail(lineNumber, "pixel cells are '#' or '.'");
        }
        font.rows[current][row++] = bits;
    }
    // A text that ends inside a glyph has no following header to trigger the row check, so it is
    // repeated here.
    if (current >= 0 && row != 16)
        Fail(lineNumber, "last glyph has " + std::to_string(row) + " rows, not 16");
    for (int i = 0; i < FontGlyphCount; ++i)
        if (!seen[i])
            Fail(lineNumber, "character " + std::to_string(i + FontFirstChar) + " is missing");
    return font;
}

const TFont& BuiltinFont()
{
    // Parsed once, on the first call; if parsing throws, the static stays uninitialised and the
    // next call parses again.
    static const TFont font =
        ParseFont(std::string(reinterpret_cast<const char*>(FontText), FontText_size));
    return font;
}
