// The game's characters as a terminal shows them.
#include <gtest/gtest.h>

#include "base/unicode_glyphs.h"

namespace {

// Characters whose font glyph is a line or bar map to Unicode box-drawing or block characters.
// Codes the font leaves blank map to a space in both the Unicode and the ASCII form.
TEST(UnicodeGlyphs, LookAlikesOfTheFontsGlyphs)
{
    EXPECT_EQ(UnicodeGlyph('@'), U'@');
    EXPECT_EQ(UnicodeGlyph('|'), U'\u2502');
    EXPECT_EQ(UnicodeGlyph('/'), U'\u2571');
    EXPECT_EQ(UnicodeGlyph('\\'), U'\u2572');
    EXPECT_EQ(UnicodeGlyph('_'), U'\u2581');
    EXPECT_EQ(UnicodeGlyph('\x01'), U' ') << "codes the font leaves blank";
    EXPECT_EQ(UnicodeGlyph('\xe9'), U' ');
    EXPECT_EQ(AsciiGlyph('\xe9'), ' ');
    EXPECT_EQ(UnicodeGlyphUtf8('|'), "\xe2\x94\x82");
}

// Colour 0 and colour 17 both paint nothing visible, so those cells read as spaces. The row is
// always 80 characters: four cells and 76 blanks.
TEST(UnicodeGlyphs, ACellThatPaintsBlackIsBlank)
{
    TTextScreen screen;
    screen.Put(0, 0, 'A', 7);
    screen.Put(1, 0, 'B', 0);   // ink of colour 0
    screen.Put(2, 0, 'C', 17);  // past the palette
    screen.Put(3, 0, '/', 16);
    EXPECT_EQ(UnicodeRowText(screen, 0), "A  \u2571" + std::string(76, ' '));
}

} // namespace
