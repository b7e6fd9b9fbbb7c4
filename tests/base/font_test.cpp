// Reading the bitmap font.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/font.h"

namespace {

// Builds font text with 16 rows of 8 cells for each code from 32 to 126. The rows are blank except
// 'A' row 3, which inks both end cells. Skip leaves one code out, and extra is appended after the
// last glyph.
std::string FontWith(const std::string& extra, int skip = -1)
{
    std::string text = "; test font\n";
    for (int c = 32; c <= 126; ++c) {
        if (c == skip)
            continue;
        text += "char " + std::to_string(c) + "\n";
        for (int y = 0; y < 16; ++y)
            text += (c == 'A' && y == 3) ? "#......#\n" : "........\n";
    }
    return text + extra;
}

TEST(Font, ParsesEveryGlyphRowAsBits)
{
    TFont font = ParseFont(FontWith(""));
    // "#......#" becomes 0x81, so the leftmost cell maps to the high bit.
    EXPECT_EQ((*font.Glyph('A'))[3], 0x81);
    EXPECT_EQ((*font.Glyph('A'))[4], 0x00);
    // Codes outside 32..126 have no glyph and give a null pointer rather than a blank one.
    EXPECT_EQ(font.Glyph('\t'), nullptr);
    EXPECT_EQ(font.Glyph(char(200)), nullptr);
}

TEST(Font, RefusesMalformedText)
{
    EXPECT_THROW(ParseFont(FontWith("", 'q')), std::runtime_error) << "missing glyph";
    // Appending "char 65" repeats 'A' and ends the text before its rows; either fault must throw.
    EXPECT_THROW(ParseFont(FontWith("char 65\n")), std::runtime_error) << "twice / short";
    EXPECT_THROW(ParseFont("char 33\n#.x.....\n"), std::runtime_error) << "bad cell";
    EXPECT_THROW(ParseFont("char 31\n"), std::runtime_error) << "code out of range";
}

// Every printable code from 33 to 126 needs at least one non-zero row, while the space must be all
// zero rows.
TEST(Font, BuiltinFontHasInkForEveryVisibleCharacter)
{
    const TFont& font = BuiltinFont();
    for (int c = 33; c <= 126; ++c) {
        int ink = 0;
        for (std::uint8_t row : *font.Glyph(static_cast<char>(c)))
            ink += row != 0;
        EXPECT_GT(ink, 0) << "character " << c << " draws nothing";
    }
    for (std::uint8_t row : *font.Glyph(' '))
        EXPECT_EQ(row, 0);
}

} // namespace
