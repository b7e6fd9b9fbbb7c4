// Gamma table of the palette.
#include "base/palette.h"

#include <algorithm>

namespace {

struct TOffsets {
    int r, g, b;
};

// Offsets added to gamma per channel; entry 0 is black and entry 16 white whatever gamma is.
constexpr std::array<TOffsets, 16> GammaOffsets{{
    {0, 0, 0},       {0, 0, 128},     {128, 64, 0},    {128, 0, 128},
    {0, 128, 0},     {0, 128, 128},   {128, 112, 0},   {128, 128, 128},
    {80, 80, 80},    {69, 128, 64},   {192, 0, 84},    {192, 0, 192},
    {0, 192, 0},     {0, 192, 192},   {192, 192, 48},  {176, 176, 176},
}};

std::uint8_t Channel(std::uint8_t gamma, int offset)
{
    return static_cast<std::uint8_t>(std::min(255, gamma + offset));
}

} // namespace

void TPalette::ApplyGamma(std::uint8_t gamma)
{
    m_colours[0] = {0, 0, 0};
    for (int i = 1; i < 16; ++i) {
        const TOffsets& o = GammaOffsets[i];
        m_colours[i] = {Channel(gamma, o.r), Channel(gamma, o.g), Channel(gamma, o.b)};
    }
    m_colours[16] = {255, 255, 255};
    ++m_version;
}
