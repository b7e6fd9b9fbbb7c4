// Glyph atlas and cell copying.
#include "base/screen_renderer.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint32_t Black = 0xFF000000u;

std::uint32_t Argb(const TRgb& c)
{
    return 0xFF000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

} // namespace

TScreenRenderer::TScreenRenderer(const TFont& font) : m_font(font) {}

void TScreenRenderer::BuildAtlas(const TPalette& palette, int scale)
{
    const int rowPixels = CellWidth * scale;
    m_atlas.assign(std::size_t(PaletteSize) * 256 * CellHeight * rowPixels, Black);
    for (int colour = 0; colour < PaletteSize; ++colour) {
        const std::uint32_t ink = Argb(palette[colour]);
        for (int code = 0; code < 256; ++code) {
            const auto* rows = m_font.Glyph(static_cast<char>(code));
            if (!rows)
                continue;  // a blank cell
            std::uint32_t* glyph =
                &m_atlas[(std::size_t(colour) * 256 + code) * CellHeight * rowPixels];
            for (int y = 0; y < CellHeight; ++y)
                for (int x = 0; x < rowPixels; ++x)
                    if ((*rows)[y] & (0x80 >> (x / scale)))
                        glyph[y * rowPixels + x] = ink;
        }
    }
    m_paletteVersion = palette.Version();
    m_scale = scale;
}

namespace {

// Copies one finished pixel row to `count` rows of the image, `width` pixels apart. At a
// zoom the image is far bigger than the caches: streaming stores write it without first
// reading each line in.
void CopyRow(const std::uint32_t* row, std::uint32_t* out, std::size_t width, int count)
{
#if defined(__SSE2__)
    if ((reinterpret_cast<std::uintptr_t>(out) & 15) == 0 && width % 4 == 0) {
        for (int copy = 0; copy < count; ++copy) {
            auto* to = reinterpret_cast<__m128i*>(out + copy * width);
            const auto* from = reinterpret_cast<const __m128i*>(row);
            for (std::size_t i = 0; i < width / 4; ++i)
                _mm_stream_si128(to + i, _mm_loadu_si128(from + i));
        }
        return;
    }
#endif
    for (int copy = 0; copy < count; ++copy)
        std::memcpy(out + copy * width, row, width * sizeof(std::uint32_t));
}

// One pass over the cells; Scale > 0 fixes the scale at compile time, so the copies of a glyph
// row have a constant size and compile to a few moves. Scale 0 takes `scale` as it comes.
template <int Scale>
void RenderCells(const TTextScreen& screen, const std::uint32_t* atlas, std::uint32_t* pixels,
                 int scale, std::uint32_t* rowBuffer, const bool* rows)
{
    if constexpr (Scale > 0)
        scale = Scale;
    const int rowPixels = CellWidth * scale;
    const std::size_t width = std::size_t(ScreenPixelWidth) * scale;
    const std::size_t glyphPixels = std::size_t(CellHeight) * rowPixels;
    const std::uint32_t* glyphs[ScreenColumns];
    for (int row = 0; row < ScreenRows; ++row) {
        if (rows && !rows[row])
            continue;
        for (int column = 0; column < ScreenColumns; ++column) {
            const TCell& cell = screen.At(column, row);
            // Indices above 16 are no palette colour: such a cell paints black.
            const int colour = cell.colour < PaletteSize ? cell.colour : 0;
            glyphs[column] =
                atlas + (std::size_t(colour) * 256 + static_cast<unsigned char>(cell.ch)) * glyphPixels;
        }
        for (int y = 0; y < CellHeight; ++y) {
            std::uint32_t* out = pixels + (std::size_t(row) * CellHeight + y) * scale * width;
            // At 1x the row goes straight into the image; zoomed, it is put together in a
            // small buffer first and then copied down.
            std::uint32_t* line = scale == 1 ? out : rowBuffer;
            for (int column = 0; column < ScreenColumns; ++column)
                std::memcpy(line + column * rowPixels, glyphs[column] + y * rowPixels,
                            rowPixels * sizeof(std::uint32_t));
            if (scale > 1)
                CopyRow(line, out, width, scale);
        }
    }
}

} // namespace

void TScreenRenderer::Render(const TTextScreen& screen, const TPalette& palette,
                             std::uint32_t* pixels, int scale)
{
    Draw(screen, palette, pixels, scale, nullptr);
}

void TScreenRenderer::RenderChanges(const TTextScreen& screen, const TPalette& palette,
                                    std::uint32_t* pixels, int scale)
{
    if (scale < 1)
        scale = 1;
    const bool same = m_drawnPixels == pixels && m_scale == scale &&
                      palette.Version() == m_paletteVersion;
    bool rows[ScreenRows];
    for (int row = 0; row < ScreenRows; ++row) {
        rows[row] = !same;
        for (int column = 0; column < ScreenColumns && !rows[row]; ++column)
            rows[row] = !(screen.At(column, row) == m_drawn.At(column, row));
    }
    Draw(screen, palette, pixels, scale, rows);
    m_drawn = screen;
    m_drawnPixels = pixels;
}

void TScreenRenderer::Draw(const TTextScreen& screen, const TPalette& palette,
                           std::uint32_t* pixels, int scale, const bool* rows)
{
    if (scale < 1)
        scale = 1;
    if (m_scale != scale || palette.Version() != m_paletteVersion)
        BuildAtlas(palette, scale);
    const std::uint32_t* atlas = m_atlas.data();
    m_row.resize(std::size_t(ScreenPixelWidth) * scale);
    std::uint32_t* rowBuffer = m_row.data();
    switch (scale) {
    case 1: RenderCells<1>(screen, atlas, pixels, scale, rowBuffer, rows); break;
    case 2: RenderCells<2>(screen, atlas, pixels, scale, rowBuffer, rows); break;
    case 3: RenderCells<3>(screen, atlas, pixels, scale, rowBuffer, rows); break;
    case 4: RenderCells<4>(screen, atlas, pixels, scale, rowBuffer, rows); break;
    case 5: RenderCells<5>(screen, atlas, pixels, scale, rowBuffer, rows); break;
    case 6: RenderCells<6>(screen, atlas, pixels, scale, rowBuffer, rows); break;
    default: RenderCells<0>(screen, atlas, pixels, scale, rowBuffer, rows); break;
    }
#if defined(__SSE2__)
    _mm_sfence();  // the streamed rows are in the image before anyone reads it
#endif
}
