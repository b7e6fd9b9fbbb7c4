// The cell buffer and its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/screen_renderer.h"
#include "base/text_screen.h"

namespace {

// Rows are ScreenColumns wide; WriteAt at column 70 keeps only the first 10 of 20 characters. The
// rest is dropped rather than carried to row 4.
TEST(TextScreen, WriteAtClipsAtTheRightEdgeAndBlanksRows)
{
    TTextScreen screen;
    screen.WriteAt(70, 3, "ABCDEFGHIJKLMNOPQRST", 5);
    EXPECT_EQ(screen.RowText(3).substr(70), "ABCDEFGHIJ");
    EXPECT_EQ(screen.At(79, 3), (TCell{'J', 5}));
    EXPECT_EQ(screen.At(0, 4), (TCell{' ', 0})) << "nothing wraps onto the next row";

    // Spaces in colour 0 must equal the default cell, so a blanked row is indistinguishable from
    // one never written.
    screen.WriteAt(0, 3, std::string(80, ' '), 0);
    for (int c = 0; c < ScreenColumns; ++c)
        EXPECT_EQ(screen.At(c, 3), TCell{}) << "column " << c;
}

// Row 25, row -1 and column 80 lie outside the grid; such writes must leave every row as a fresh
// screen has it.
TEST(TextScreen, WritesOutsideTheGridChangeNothing)
{
    TTextScreen screen;
    TTextScreen blank;
    screen.WriteAt(0, 25, "x", 7);
    screen.WriteAt(0, -1, "x", 7);
    screen.WriteAt(80, 0, "x", 7);
    for (int r = 0; r < ScreenRows; ++r)
        EXPECT_EQ(screen.RowText(r), blank.RowText(r));
}

// Counts the pixels of one cell that are not black.
int InkPixels(const std::vector<std::uint32_t>& pixels, int column, int row, std::uint32_t ink)
{
    int count = 0;
    for (int y = 0; y < CellHeight; ++y)
        for (int x = 0; x < CellWidth; ++x) {
            std::uint32_t p = pixels[(row * CellHeight + y) * ScreenPixelWidth + column * CellWidth + x];
            EXPECT_TRUE(p == ink || p == 0xFF000000u) << "cell pixel neither ink nor black";
            count += p == ink;
        }
    return count;
}

TEST(ScreenRenderer, CellsBecomeGlyphPixelsInTheirPaletteColour)
{
    TTextScreen screen;
    screen.WriteAt(10, 5, "#", 12);
    screen.WriteAt(11, 5, " ", 12);
    screen.WriteAt(12, 5, "#", 0);
    TPalette palette;
    TScreenRenderer renderer;
    // The buffer is prefilled with a value that is neither ink nor black, so any pixel Render
    // leaves untouched fails the check in InkPixels.
    std::vector<std::uint32_t> pixels(ScreenPixelWidth * ScreenPixelHeight, 0x12345678);
    renderer.Render(screen, palette, pixels.data());

    const std::uint32_t green = 0xFF40FF40;  // colour 12 at gamma 64
    EXPECT_GT(InkPixels(pixels, 10, 5, green), 0);
    EXPECT_EQ(InkPixels(pixels, 11, 5, green), 0) << "a space is all black";
    // Colour 0 paints its glyph in black, so a '#' in colour 0 leaves no ink.
    EXPECT_EQ(InkPixels(pixels, 12, 5, green), 0) << "colour 0 paints black";
    EXPECT_EQ(InkPixels(pixels, 0, 0, green), 0);

    // A gamma change reaches the next render without any other call.
    palette.ApplyGamma(0);
    // The palette is passed in again, and Render must notice the changed gamma by itself; at gamma
    // 0 colour 12 turns into 0xFF00C000.
    renderer.Render(screen, palette, pixels.data());
    EXPECT_GT(InkPixels(pixels, 10, 5, 0xFF00C000), 0);
}

// The cells cycle through codes 32 to 131 and colours 0 to 17. That covers codes and colours with
// no glyph or palette entry.
TEST(ScreenRenderer, EveryZoomIsTheActualSizePictureWithSharpPixels)
{
    TTextScreen screen;
    for (int row = 0; row < ScreenRows; ++row)
        for (int column = 0; column < ScreenColumns; ++column)
            screen.WriteAt(column, row, std::string(1, char(32 + (row * 7 + column) % 100)),
                           static_cast<std::uint8_t>((row + column) % 18));
    TPalette palette;
    TScreenRenderer renderer;
    std::vector<std::uint32_t> actual(ScreenPixelWidth * ScreenPixelHeight);
    renderer.Render(screen, palette, actual.data());
    // One renderer moving between zooms, as the window does, and back to 1x at the end.
    for (int scale : {2, 3, 5, 7, 1}) {
        const int width = ScreenPixelWidth * scale;
        std::vector<std::uint32_t> zoomed(std::size_t(width) * ScreenPixelHeight * scale, 0x12345678);
        renderer.Render(screen, palette, zoomed.data(), scale);
        int wrong = 0;
        // Each zoomed pixel must equal the 1x pixel at (y / scale, x / scale), so every source
        // pixel becomes a solid scale-by-scale block.
        for (int y = 0; y < ScreenPixelHeight * scale; ++y)
            for (int x = 0; x < width; ++x)
                wrong += zoomed[std::size_t(y) * width + x] !=
                         actual[std::size_t(y / scale) * ScreenPixelWidth + x / scale];
        EXPECT_EQ(wrong, 0) << "at " << scale << "x";
    }
}

// One renderer only redraws what changed into a buffer it keeps, while a second renders everything
// into a fresh buffer. After each change the two pictures must match over the current scale's
// size.
TEST(ScreenRenderer, RenderingOnlyTheChangesGivesTheFullPicture)
{
    TTextScreen screen;
    TPalette palette;
    TScreenRenderer partial, full;
    // The kept buffer is sized for scale 2, the largest used, and smaller scales compare only
    // their leading part.
    std::vector<std::uint32_t> kept(std::size_t(ScreenPixelWidth) * ScreenPixelHeight * 4);
    std::vector<std::uint32_t> fresh(kept.size());
    auto expectSame = [&](int scale, const char* what) {
        const std::size_t size = std::size_t(ScreenPixelWidth) * ScreenPixelHeight * scale * scale;
        partial.RenderChanges(screen, palette, kept.data(), scale);
        full.Render(screen, palette, fresh.data(), scale);
        EXPECT_TRUE(std::equal(kept.begin(), kept.begin() + std::ptrdiff_t(size), fresh.begin())) << what;
    };
    screen.WriteAt(0, 0, "You see a rat.", 7);
    expectSame(2, "first render");
    screen.WriteAt(4, 0, "  ", 7);
    screen.WriteAt(40, 12, "@", 15);
    expectSame(2, "a message and a cell changed");
    palette.ApplyGamma(0);
    expectSame(2, "the palette changed");
    screen.WriteAt(79, 24, "x", 3);
    expectSame(1, "the scale changed");
    std::fill(kept.begin(), kept.end(), 0u);
    // The kept pixels were overwritten behind the renderer's back. ForgetImage makes the next
    // RenderChanges draw everything, so its picture still matches the full render.
    partial.ForgetImage();
    expectSame(1, "the image was replaced");
}

} // namespace
