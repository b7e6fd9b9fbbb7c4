// The sound chip: a three-voice programmable sound generator (three square-wave tones, one
// noise source, one 32-step envelope, a mixer and three volume registers) that turns register
// writes into 16-bit stereo PCM at 44,100 samples per second. Every chip tick is simulated;
// the ticks that fall into one output sample are averaged. Each voice has its own pair of
// amplitude tables that place it in the stereo field and carry the music volume.
//
// The state is a plain struct with fixed arrays and no allocation, so the engine can render
// on the audio thread. The write operations trim values to register width, which keeps the
// inner loop free of checks.
#pragma once

#include <cstdint>

// 16-bit values in one output buffer (16,320 stereo samples, 0.37 s).
constexpr std::uint32_t ChipBufferCapacity = 32640;
constexpr std::uint32_t ChipSampleRate = 44100;
constexpr std::uint8_t ChipMaxVolume = 255;

// Output amplitude of each of the 32 envelope levels; fixed volume V sounds as level 2V + 1.
extern const std::uint16_t YmAmplitudes[32];

// Amplitude table index: left and right of voices A, B and C.
enum TChipTable : int { ctLeftA, ctRightA, ctLeftB, ctRightB, ctLeftC, ctRightC, ChipTableCount };

// How the envelope moves at each step; chosen by the shape register.
enum TEnvelopeRule : std::uint8_t {
    erFallStayLow,    // shapes 0-3, 9
    erRiseDropLow,    // shapes 4-7, 15
    erFallingSaw,     // shape 8
    erTriangleHigh,   // shape 10
    erFallJumpHigh,   // shape 11
    erRisingSaw,      // shape 12
    erRiseStayHigh,   // shape 13
    erTriangleLow,    // shape 14
};

// The step (ticks per output sample in 16.16 fixed point) for a chip clock: one tick is
// eight clock periods. 371,519 at 2 MHz.
std::uint32_t SampleStep(std::uint32_t clock);

struct TYmChip {
    // Register file: 0-5 tone periods (low byte, high nibble), 6 noise period, 7 mixer,
    // 8-10 volumes (level and envelope bit), 11-12 envelope period, 13 envelope shape.
    std::uint8_t Regs[14] = {};

    // Derived from the mixer and volume registers by the write operations.
    bool toneOn[3] = {};
    bool noiseOn[3] = {};
    bool fixedVolume[3] = {true, true, true};

    // Generators.
    std::uint16_t toneCount[3] = {};
    std::uint8_t toneOut[3] = {};
    std::uint16_t noiseCount = 0;
    std::uint16_t noiseOut = 0;
    std::uint32_t noiseSeed = 1;
    std::uint32_t envCount = 0;
    std::int16_t envLevel = 0;
    bool envRunning = false;
    TEnvelopeRule envRule = erFallStayLow;

    // Mixing and sampling.
    std::int32_t leftSum = 0;
    std::int32_t rightSum = 0;
    std::uint8_t sampleTicks = 0;
    std::uint32_t step = SampleStep(1773400);
    std::uint32_t sampler = step;     // 16.16: whole part = ticks that make the next sample
    std::uint64_t tickTarget = 0;     // 32.32: whole ticks of the slice and the carried fraction
    std::uint32_t ticksDone = 0;
    bool pending = false;             // the buffer filled before the slice ended

    // Output.
    std::int16_t* output = nullptr;
    std::uint32_t outputCount = 0;
    std::uint32_t outputCapacity = ChipBufferCapacity;

    std::int32_t tables[ChipTableCount][32] = {};

    // A write to any register 0-13, trimmed to its width; the mixer, volume and shape
    // registers go through their own operations.
    void SetRegister(int reg, std::uint8_t value);
    void SetMixer(std::uint8_t value);
    void SetVolumeA(std::uint8_t value) { SetVolume(0, value); }
    void SetVolumeB(std::uint8_t value) { SetVolume(1, value); }
    void SetVolumeC(std::uint8_t value) { SetVolume(2, value); }
    void SetVolume(int voice, std::uint8_t value);
    // Effects: put a voice in fixed-volume mode without writing its register, or store a
    // level into the register without touching the mode.
    void SetFixedVolumeMode(int voice) { fixedVolume[voice] = true; }
    void StoreVolumeLevel(int voice, std::uint8_t level) { Regs[8 + voice] = level & 0x1F; }
    // Restarts the envelope with this shape, even when it is the current one.
    void SetEnvelopeShape(std::uint8_t shape);
    // Applies the envelope's step rule once.
    void StepEnvelope();

    // Runs ticks until the whole part of tickTarget is reached or the output buffer is full
    // (then `pending` tells whether the slice still has ticks to run).
    void RenderTicks();
    // Clears the generators and points the output at `buffer`.
    void ResetGenerator(std::int16_t* buffer);
    // Rebuilds the six amplitude tables from the base table, the panning (left, right of A,
    // B and C) and the volume.
    void BuildVolumeTables(const std::uint8_t panning[6], std::uint8_t volume,
                           std::uint8_t maxVolume = ChipMaxVolume);

    std::uint16_t TonePeriod(int voice) const
    {
        return static_cast<std::uint16_t>(Regs[2 * voice] | (Regs[2 * voice + 1] << 8));
    }
    std::uint16_t EnvelopePeriod() const
    {
        return static_cast<std::uint16_t>(Regs[11] | (Regs[12] << 8));
    }
};
