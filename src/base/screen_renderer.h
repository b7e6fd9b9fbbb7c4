// Turns the character screen into pixels: a glyph atlas per palette colour, rebuilt when the
// palette changes, and one copy of 16 rows of 8 pixels per cell into a 640 x 400 image.
#pragma once

#include <cstdint>
#include <vector>

#include "base/font.h"
#include "base/palette.h"
#include "base/text_screen.h"

class TScreenRenderer {
public:
    explicit TScreenRenderer(const TFont& font = BuiltinFont());

    // Renders every cell into `pixels`: 640 x 400 values 0xFFRRGGBB, row by row.
    void Render(const TTextScreen& screen, const TPalette& palette, std::uint32_t* pixels);

private:
    void BuildAtlas(const TPalette& palette);

    const TFont& m_font;
    // m_atlas[(colour * 256 + character) * 128 + y * 8 + x]
    std::vector<std::uint32_t> m_atlas;
    std::uint32_t m_paletteVersion = 0;
    bool m_built = false;
};
