// Gamma table of the palette.
#include <gtest/gtest.h>

#include "base/palette.h"

namespace {

struct TGammaCase {
    int gamma;
    int index;
    TRgb expected;
};

class PaletteGamma : public testing::TestWithParam<TGammaCase> {};

TEST_P(PaletteGamma, EntryFollowsGammaAndLimitsAt255)
{
    const TGammaCase& c = GetParam();
    TPalette palette;
    palette.ApplyGamma(static_cast<std::uint8_t>(c.gamma));
    EXPECT_EQ(palette[c.index], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PaletteGamma,
    testing::Values(
        // The default gamma 64 gives the table's last column.
        TGammaCase{64, 0, {0, 0, 0}}, TGammaCase{64, 1, {64, 64, 192}},
        TGammaCase{64, 2, {192, 128, 64}}, TGammaCase{64, 6, {192, 176, 64}},
        TGammaCase{64, 9, {133, 192, 128}}, TGammaCase{64, 10, {255, 64, 148}},
        TGammaCase{64, 14, {255, 255, 112}}, TGammaCase{64, 15, {240, 240, 240}},
        // Gamma 0 is the plain table of offsets.
        TGammaCase{0, 7, {128, 128, 128}}, TGammaCase{0, 8, {80, 80, 80}},
        TGammaCase{0, 0, {0, 0, 0}},
        // Gamma 128 saturates every channel whose offset is 128 or more.
        TGammaCase{128, 1, {128, 128, 255}}, TGammaCase{128, 3, {255, 128, 255}},
        TGammaCase{128, 5, {128, 255, 255}}, TGammaCase{128, 7, {255, 255, 255}},
        TGammaCase{128, 11, {255, 128, 255}}, TGammaCase{128, 13, {128, 255, 255}},
        TGammaCase{128, 15, {255, 255, 255}}, TGammaCase{128, 0, {0, 0, 0}},
        // The sum is formed wide before it is limited: 255 + 192 must not wrap.
        TGammaCase{255, 10, {255, 255, 255}}, TGammaCase{255, 0, {0, 0, 0}}));

TEST(Palette, WhiteNeverDependsOnGammaAndVersionGrows)
{
    TPalette palette;
    std::uint32_t before = palette.Version();
    for (int g : {0, 64, 128, 255}) {
        palette.ApplyGamma(static_cast<std::uint8_t>(g));
        EXPECT_EQ(palette[16], (TRgb{255, 255, 255}));
    }
    EXPECT_GT(palette.Version(), before);
}

} // namespace
