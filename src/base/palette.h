// The 17-colour palette of the character screen. Entries 0..15 follow the gamma setting;
// entry 16 is always white (only the character's own glyph can use it).
#pragma once

#include <array>
#include <cstdint>

struct TRgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const TRgb&) const = default;
};

constexpr int PaletteSize = 17;

class TPalette {
public:
    TPalette() { ApplyGamma(64); }
    // Rebuilds entries 0..15: each channel is gamma + a fixed offset, limited to 255.
    void ApplyGamma(std::uint8_t gamma);
    const TRgb& operator[](int index) const { return m_colours[index]; }
    // Grows by one each time the colours change, so renderers know when to rebuild.
    std::uint32_t Version() const { return m_version; }

private:
    std::array<TRgb, PaletteSize> m_colours{};
    std::uint32_t m_version = 0;
};
