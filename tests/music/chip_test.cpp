// The sound chip: amplitude tables, sample averaging, tone and envelope generators.
#include <gtest/gtest.h>

#include <vector>

#include "music/chip/ym_chip.h"

namespace {

const std::uint8_t DefaultPanning[6] = {255, 13, 170, 170, 13, 255};

// A chip rendering into its own buffer, with the 2 MHz sample step.
struct TChipRig {
    TYmChip chip;
    std::vector<std::int16_t> buffer = std::vector<std::int16_t>(ChipBufferCapacity);

    explicit TChipRig(std::uint8_t volume = 255)
    {
        chip.step = SampleStep(2000000);
        chip.BuildVolumeTables(DefaultPanning, volume);
        chip.ResetGenerator(buffer.data());
    }
    // Runs `ticks` ticks as one slice.
    void Run(std::uint32_t ticks)
    {
        chip.tickTarget = std::uint64_t(ticks) << 32;
        chip.RenderTicks();
    }
    std::int16_t Left(int sample) const { return buffer[2 * sample]; }
    std::int16_t Right(int sample) const { return buffer[2 * sample + 1]; }
};

TEST(ChipTables, FullVolumeKeepsTheBaseTableInTheStereoField)
{
    TYmChip chip;
    chip.BuildVolumeTables(DefaultPanning, 255);
    const std::int32_t hardLeft[32] = {
        0,    0,    72,   131,  195,  240,  294,  361,  452,   559,   674,
        764,  911,  1100, 1283, 1464, 1737, 2084, 2449, 2801,  3324,  3985,
        4645, 5321, 6334, 7611, 8885, 10153, 12061, 14381, 16735, 19076};
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(chip.tables[ctLeftA][i], hardLeft[i]) << i;
        EXPECT_EQ(chip.tables[ctRightC][i], hardLeft[i]) << i;
    }
    EXPECT_EQ(chip.tables[ctLeftB][31], 12717);
    EXPECT_EQ(chip.tables[ctRightB][31], 12717);
    EXPECT_EQ(chip.tables[ctRightA][31], 973);
    EXPECT_EQ(chip.tables[ctLeftC][31], 973);
    // Three voices at full level never clip.
    EXPECT_EQ(chip.tables[ctLeftA][31] + chip.tables[ctLeftB][31] + chip.tables[ctLeftC][31],
              32766);
}

TEST(ChipTables, VolumeScalesEveryTableAndNeverCompounds)
{
    TYmChip chip;
    chip.BuildVolumeTables(DefaultPanning, 128);
    // Scaled by 2^(128/255) - 1 = 0.41614 and rounded.
    EXPECT_EQ(chip.tables[ctLeftA][31], 7938);
    EXPECT_EQ(chip.tables[ctLeftA][26], 3697);
    EXPECT_EQ(chip.tables[ctLeftA][2], 30);
    EXPECT_EQ(chip.tables[ctLeftB][31], 5292);
    EXPECT_EQ(chip.tables[ctRightA][31], 405);
    EXPECT_EQ(chip.tables[ctRightA][5], 5);

    chip.BuildVolumeTables(DefaultPanning, 0);
    for (const auto& table : chip.tables)
        for (std::int32_t entry : table)
            EXPECT_EQ(entry, 0);

    chip.BuildVolumeTables(DefaultPanning, 128);
    chip.BuildVolumeTables(DefaultPanning, 255);
    EXPECT_EQ(chip.tables[ctLeftA][31], 19076);
    EXPECT_EQ(chip.tables[ctRightA][31], 973);
}

TEST(ChipRender, AConstantLevelGivesItsTableEntriesInEverySample)
{
    TChipRig rig;
    rig.chip.SetMixer(0x3F);  // every gate open
    rig.chip.SetVolumeA(15);
    rig.Run(5000);
    ASSERT_EQ(rig.chip.outputCount, 2u * 882);
    for (int s = 0; s < 882; ++s) {
        ASSERT_EQ(rig.Left(s), 19076) << s;
        ASSERT_EQ(rig.Right(s), 973) << s;
    }
}

TEST(ChipRender, VolumeZeroIsSilent)
{
    TChipRig rig(0);
    rig.chip.SetMixer(0x00);
    for (int v = 0; v < 3; ++v)
        rig.chip.SetVolume(v, 15);
    rig.Run(5000);
    for (std::uint32_t i = 0; i < rig.chip.outputCount; ++i)
        ASSERT_EQ(rig.buffer[i], 0);
}

TEST(ChipRender, SamplesAverageFiveTicksFirstThenFiveOrSix)
{
    TChipRig rig;
    rig.chip.SetMixer(0x3E);  // tone A on, noise off: the gate follows the tone output
    rig.chip.SetVolumeA(15);
    rig.chip.Regs[0] = 1;     // the output flips every tick: on, off, on, ...
    rig.Run(11);
    ASSERT_EQ(rig.chip.outputCount, 4u);
    EXPECT_EQ(rig.Left(0), 3 * 19076 / 5);  // ticks 1-5: three on
    EXPECT_EQ(rig.Left(1), 3 * 19076 / 6);  // ticks 6-11: three on
}

TEST(ChipRender, ToneOfPeriodZeroFlipsLikePeriodOne)
{
    TChipRig one, zero;
    for (TChipRig* rig : {&one, &zero}) {
        rig->chip.SetMixer(0x3E);
        rig->chip.SetVolumeA(15);
    }
    one.chip.Regs[0] = 1;
    zero.chip.Regs[0] = 0;
    one.Run(1000);
    zero.Run(1000);
    ASSERT_EQ(one.chip.outputCount, zero.chip.outputCount);
    EXPECT_EQ(one.buffer, zero.buffer);
}

TEST(ChipRender, SixtyFourEnvelopeLevelsOfEveryShape)
{
    // The level after each step k = 0, 1, 2, ... as the shapes are described.
    auto expected = [](int shape, int k) {
        switch (shape) {
        case 0: case 1: case 2: case 3: case 9:  // fall, then stay low
            return k < 31 ? 31 - k : 0;
        case 4: case 5: case 6: case 7: case 15:  // rise, then drop low and stay
            return k < 32 ? k : 0;
        case 8: return 31 - k % 32;               // falling saw
        case 10: return k < 32 ? 31 - k : k - 32; // triangle from the top, ends held twice
        case 11: return k < 32 ? 31 - k : 31;     // fall, then jump high and stay
        case 12: return k % 32;                   // rising saw
        case 13: return k < 32 ? k : 31;          // rise, then stay high
        default: return k < 32 ? k : 63 - k;      // 14: triangle from the bottom
        }
    };
    for (int shape = 0; shape < 16; ++shape) {
        TChipRig rig;
        rig.chip.step = 1 << 16;  // one tick per sample
        rig.chip.sampler = rig.chip.step;
        for (int i = 0; i < 32; ++i)
            rig.chip.tables[ctLeftA][i] = i;  // the sample shows the level itself
        rig.chip.SetMixer(0x3F);
        rig.chip.SetVolumeA(0x10);            // voice A follows the envelope
        rig.chip.Regs[11] = 1;                // a step every tick
        rig.chip.SetEnvelopeShape(static_cast<std::uint8_t>(shape));
        rig.Run(64);
        for (int k = 0; k < 64; ++k)
            ASSERT_EQ(rig.Left(k), expected(shape, k)) << "shape " << shape << " step " << k;
    }
}

TEST(ChipRender, EnvelopePeriodSetsTheTicksPerStepAndAShapeWriteRestarts)
{
    TChipRig rig;
    rig.chip.step = 1 << 16;
    rig.chip.sampler = rig.chip.step;
    for (int i = 0; i < 32; ++i)
        rig.chip.tables[ctLeftA][i] = i;
    rig.chip.SetMixer(0x3F);
    rig.chip.SetVolumeA(0x10);
    rig.chip.Regs[11] = 0;  // period 0 steps on every tick
    rig.chip.SetEnvelopeShape(13);
    rig.Run(40);
    EXPECT_EQ(rig.Left(31), 31);  // 32 ticks to the top
    EXPECT_EQ(rig.Left(39), 31);  // and it stays there

    rig.chip.Regs[11] = 3;
    rig.chip.SetEnvelopeShape(13);  // the same shape again starts over
    rig.Run(9);
    const std::int16_t levels[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(rig.Left(40 + k), levels[k]) << k;
}

TEST(ChipRender, AFullBufferLeavesTheSlicePendingAndTheRestFollows)
{
    TChipRig whole, split;
    for (TChipRig* rig : {&whole, &split}) {
        rig->chip.SetMixer(0x30);
        rig->chip.SetVolumeA(15);
        rig->chip.SetVolumeB(0x10);
        rig->chip.Regs[0] = 37;
        rig->chip.Regs[2] = 101;
        rig->chip.Regs[11] = 40;
        rig->chip.SetEnvelopeShape(14);
    }
    whole.Run(5000);
    split.chip.outputCapacity = 200;
    split.Run(5000);
    EXPECT_TRUE(split.chip.pending);
    std::vector<std::int16_t> joined(split.buffer.begin(), split.buffer.begin() + 200);
    split.chip.pending = false;
    split.chip.outputCapacity = ChipBufferCapacity;
    split.chip.output = split.buffer.data();
    split.chip.outputCount = 0;
    split.chip.RenderTicks();  // the same slice goes on
    EXPECT_FALSE(split.chip.pending);
    joined.insert(joined.end(), split.buffer.begin(), split.buffer.begin() + split.chip.outputCount);
    EXPECT_EQ(joined, std::vector<std::int16_t>(whole.buffer.begin(),
                                                whole.buffer.begin() + whole.chip.outputCount));
}

TEST(ChipRegisters, WritesAreTrimmedAndKeepTheFlags)
{
    TYmChip chip;
    chip.SetRegister(1, 0xFF);
    chip.SetRegister(6, 0xFF);
    chip.SetMixer(0xFF ^ 0x09);  // tone and noise of A on
    chip.SetVolumeB(0xFF);
    chip.SetEnvelopeShape(0xFE);
    EXPECT_EQ(chip.Regs[1], 0x0F);
    EXPECT_EQ(chip.Regs[6], 0x1F);
    EXPECT_EQ(chip.Regs[7], 0x36);
    EXPECT_TRUE(chip.toneOn[0] && chip.noiseOn[0]);
    EXPECT_FALSE(chip.toneOn[1] || chip.noiseOn[1] || chip.toneOn[2] || chip.noiseOn[2]);
    EXPECT_EQ(chip.Regs[9], 0x1F);
    EXPECT_FALSE(chip.fixedVolume[1]);
    EXPECT_EQ(chip.Regs[13], 0x0E);
}

} // namespace
