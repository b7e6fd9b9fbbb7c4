// Glyph atlas and cell copying.
#include "base/screen_renderer.h"

#include <cstring>

namespace {

constexpr std::uint32_t Black = 0xFF000000u;
constexpr int GlyphPixels = CellWidth * CellHeight;

std::uint32_t Argb(const TRgb& c)
{
    return 0xFF000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

} // namespace

TScreenRenderer::TScreenRenderer(const TFont& font)
    : m_font(font), m_atlas(std::size_t(PaletteSize) * 256 * GlyphPixels, Black)
{
}

void TScreenRenderer::BuildAtlas(const TPalette& palette)
{
    for (int colour = 0; colour < PaletteSize; ++colour) {
        std::uint32_t ink = Argb(palette[colour]);
        for (int code = 0; code < 256; ++code) {
            std::uint32_t* glyph = &m_atlas[(std::size_t(colour) * 256 + code) * GlyphPixels];
            const auto* rows = m_font.Glyph(static_cast<char>(code));
            for (int y = 0; y < CellHeight; ++y)
                for (int x = 0; x < CellWidth; ++x)
                    glyph[y * CellWidth + x] =
                        rows && ((*rows)[y] & (0x80 >> x)) ? ink : Black;
        }
    }
    m_paletteVersion = palette.Version();
    m_built = true;
}

void TScreenRenderer::Render(const TTextScreen& screen, const TPalette& palette,
                             std::uint32_t* pixels)
{
    if (!m_built || palette.Version() != m_paletteVersion)
        BuildAtlas(palette);
    for (int row = 0; row < ScreenRows; ++row) {
        for (int column = 0; column < ScreenColumns; ++column) {
            const TCell& cell = screen.At(column, row);
            // Indices above 16 are no palette colour: such a cell paints black.
            int colour = cell.colour < PaletteSize ? cell.colour : 0;
            const std::uint32_t* glyph =
                &m_atlas[(std::size_t(colour) * 256 + static_cast<unsigned char>(cell.ch)) *
                         GlyphPixels];
            std::uint32_t* out = pixels + (row * CellHeight) * ScreenPixelWidth + column * CellWidth;
            for (int y = 0; y < CellHeight; ++y)
                std::memcpy(out + y * ScreenPixelWidth, glyph + y * CellWidth,
                            CellWidth * sizeof(std::uint32_t));
        }
    }
}
