// The look-alike table: the font's glyphs are plain ASCII shapes, so most codes stand for
// themselves; the few whose glyph fills the cell edge to edge (the bar, the slashes, the
// underscore on the cell's last row) take the Unicode lines that join their neighbours the
// same way.
#include "base/unicode_glyphs.h"

#include "base/font.h"
#include "base/palette.h"

namespace {

bool Drawn(char ch)
{
    const int code = static_cast<unsigned char>(ch);
    return code >= FontFirstChar && code <= FontLastChar;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

char32_t UnicodeGlyph(char ch)
{
    if (!Drawn(ch))
        return U' ';
    switch (ch) {
    case '|': return U'\u2502';   // full-height bar: box drawing light vertical
    case '/': return U'\u2571';   // corner-to-corner diagonals
    case '\\': return U'\u2572';
    case '_': return U'\u2581';   // the cell's bottom row: lower one-eighth block
    default: return static_cast<char32_t>(static_cast<unsigned char>(ch));
    }
}

char AsciiGlyph(char ch) { return Drawn(ch) ? ch : ' '; }

std::string UnicodeGlyphUtf8(char ch)
{
    std::string out;
    AppendUtf8(out, UnicodeGlyph(ch));
    return out;
}

char32_t UnicodeCellGlyph(const TCell& cell)
{
    if (cell.colour == 0 || cell.colour >= PaletteSize)
        return U' ';
    return UnicodeGlyph(cell.ch);
}

std::string UnicodeRowText(const TTextScreen& screen, int row)
{
    std::string out;
    for (int column = 0; column < ScreenColumns; ++column)
        AppendUtf8(out, UnicodeCellGlyph(screen.At(column, row)));
    return out;
}
