// Turns the character screen into pixels: a glyph atlas per palette colour, rebuilt when the
// palette or the scale changes, holding each glyph row already widened to the scale; a cell
// row is drawn one pixel row at a time and that row copied down scale - 1 times.
#pragma once

#include <cstdint>
#include <vector>

#include "base/font.h"
#include "base/palette.h"
#include "base/text_screen.h"

class TScreenRenderer {
public:
    explicit TScreenRenderer(const TFont& font = BuiltinFont());

    // Renders every cell into `pixels`: (640 x scale) x (400 x scale) values 0xFFRRGGBB, row
    // by row, each pixel of the character screen a sharp scale x scale square (scale >= 1).
    void Render(const TTextScreen& screen, const TPalette& palette, std::uint32_t* pixels,
                int scale = 1);

    // Like Render, into an image that still holds what the previous RenderChanges call drew
    // there at the same scale and palette: only the cell rows that changed since are drawn.
    // The first call, and the first after ForgetImage or a change of image, scale or palette,
    // draws every row.
    void RenderChanges(const TTextScreen& screen, const TPalette& palette, std::uint32_t* pixels,
                       int scale);
    // The image of RenderChanges was replaced or drawn on by someone else.
    void ForgetImage() { m_drawnPixels = nullptr; }

private:
    void BuildAtlas(const TPalette& palette, int scale);
    void Draw(const TTextScreen& screen, const TPalette& palette, std::uint32_t* pixels, int scale,
              const bool* rows);

    const TFont& m_font;
    // m_atlas[((colour * 256 + character) * 16 + y) * 8 * scale + x]
    std::vector<std::uint32_t> m_atlas;
    std::uint32_t m_paletteVersion = 0;
    int m_scale = 0;
    std::vector<std::uint32_t> m_row;  // one zoomed pixel row being put together
    // What RenderChanges last drew, and into which image.
    TTextScreen m_drawn;
    const std::uint32_t* m_drawnPixels = nullptr;
};
