// The sound chip's register writes, tick generator and amplitude tables.
//
// One tick (eight clock periods):
//   tone: each voice counts up and flips its output when the count reaches its period;
//   noise: counts up and, on an even count at or past twice the noise period, draws a new
//          random bit;
//   envelope: steps by the rule of its shape when its count is 0, then counts up and wraps
//          at its period;
//   mix: every voice whose gate (tone output or tone off, and noise output or noise off) is
//        open adds its left and right amplitude to the sums of the current sample.
// A sample is written when the sample has as many ticks as the whole part of the 16.16
// sampling accumulator; the sums are divided by the number of ticks in it.
#include "music/chip/ym_chip.h"

#include <algorithm>
#include <cmath>

const std::uint16_t YmAmplitudes[32] = {
    0,     0,     248,   450,   670,   826,   1010,  1239,  1552,  1919,  2314,
    2626,  3131,  3778,  4407,  5031,  5968,  7161,  8415,  9622,  11421, 13689,
    15957, 18280, 21759, 26148, 30523, 34879, 41434, 49404, 57492, 65535};

namespace {

constexpr TEnvelopeRule RuleOfShape[16] = {
    erFallStayLow, erFallStayLow, erFallStayLow, erFallStayLow,
    erRiseDropLow, erRiseDropLow, erRiseDropLow, erRiseDropLow,
    erFallingSaw,  erFallStayLow, erTriangleHigh, erFallJumpHigh,
    erRisingSaw,   erRiseStayHigh, erTriangleLow, erRiseDropLow};

// The noise source has its own generator, so the audio thread never touches the game's
// random source; it restarts with every song, so a render is reproducible.
constexpr std::uint32_t NoiseSeed = 0x2545F491u;

inline std::uint16_t NextNoiseBit(std::uint32_t& seed)
{
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return static_cast<std::uint16_t>(seed >> 31);
}

// Round to nearest, ties to even.
inline double RoundEven(double x) { return std::nearbyint(x); }

} // namespace

std::uint32_t SampleStep(std::uint32_t clock)
{
    return static_cast<std::uint32_t>(RoundEven(8192.0 / ChipSampleRate * clock));
}

void TYmChip::SetRegister(int reg, std::uint8_t value)
{
    switch (reg) {
    case 1:
    case 3:
    case 5: Regs[reg] = value & 0x0F; break;
    case 6: Regs[reg] = value & 0x1F; break;
    case 7: SetMixer(value); break;
    case 8:
    case 9:
    case 10: SetVolume(reg - 8, value); break;
    case 13: SetEnvelopeShape(value); break;
    default:
        if (reg >= 0 && reg < 14)
            Regs[reg] = value;
        break;
    }
}

void TYmChip::SetMixer(std::uint8_t value)
{
    Regs[7] = value & 0x3F;
    for (int v = 0; v < 3; ++v) {
        toneOn[v] = (Regs[7] & (1 << v)) == 0;
        noiseOn[v] = (Regs[7] & (8 << v)) == 0;
    }
}

void TYmChip::SetVolume(int voice, std::uint8_t value)
{
    Regs[8 + voice] = value & 0x1F;
    fixedVolume[voice] = (value & 0x10) == 0;
}

void TYmChip::SetEnvelopeShape(std::uint8_t shape)
{
    shape &= 0x0F;
    Regs[13] = shape;
    envCount = 0;
    envRunning = true;
    envLevel = (shape & 0x04) ? -1 : 32;
    envRule = RuleOfShape[shape];
}

void TYmChip::StepEnvelope()
{
    std::int16_t& L = envLevel;
    bool& R = envRunning;
    switch (envRule) {
    case erFallStayLow:
        if (R && --L == 0)
            R = false;
        break;
    case erRiseDropLow:
        if (R && ++L == 32) {
            R = false;
            L = 0;
        }
        break;
    case erFallingSaw: L = static_cast<std::int16_t>((L - 1) & 31); break;
    case erTriangleHigh:
        if (R) {
            if (--L == -1) {
                R = false;
                L = 0;
            }
        } else if (++L == 32) {
            R = true;
            L = 31;
        }
        break;
    case erFallJumpHigh:
        if (R && --L == -1) {
            R = false;
            L = 31;
        }
        break;
    case erRisingSaw: L = static_cast<std::int16_t>((L + 1) & 31); break;
    case erRiseStayHigh:
        if (R && ++L == 32) {
            R = false;
            L = 31;
        }
        break;
    case erTriangleLow:
        if (R) {
            if (++L == 32) {
                R = false;
                L = 31;
            }
        } else if (--L == -1) {
            R = true;
            L = 0;
        }
        break;
    }
}

void TYmChip::RenderTicks()
{
    // The registers, flags and tables do not change during a call, so the loop works on
    // local copies. Between two events (a tone output flips, the noise draws, the envelope
    // steps, a sample is due, the slice ends) every tick mixes the same amplitudes, so the
    // ticks up to the next event are summed at once: the sums are the same as tick by tick.
    const std::uint32_t target = static_cast<std::uint32_t>(tickTarget >> 32);
    std::uint32_t period[3], count[3], out[3], toneOff[3], noiseOff[3];
    std::int32_t ampLeft[3], ampRight[3];
    bool envelopeVoice[3];
    for (int v = 0; v < 3; ++v) {
        period[v] = TonePeriod(v);
        count[v] = toneCount[v];
        out[v] = toneOut[v];
        toneOff[v] = toneOn[v] ? 0 : 1;
        noiseOff[v] = noiseOn[v] ? 0 : 1;
        envelopeVoice[v] = !fixedVolume[v];
        // A level stored by an effect may carry the envelope bit; only its low four bits
        // choose the fixed level, so the index stays inside the table.
        int index = 2 * (Regs[8 + v] & 0x0F) + 1;
        ampLeft[v] = tables[2 * v][index];
        ampRight[v] = tables[2 * v + 1][index];
    }
    auto followEnvelope = [&] {
        const int index = envLevel & 31;
        for (int v = 0; v < 3; ++v)
            if (envelopeVoice[v]) {
                ampLeft[v] = tables[2 * v][index];
                ampRight[v] = tables[2 * v + 1][index];
            }
    };
    followEnvelope();

    const std::uint32_t noiseLimit = 2u * Regs[6];
    const std::uint32_t envPeriod = EnvelopePeriod();
    std::uint32_t nCount = noiseCount;
    std::uint32_t nOut = noiseOut;
    std::uint32_t seed = noiseSeed;
    std::uint32_t eCount = envCount;
    std::int32_t lSum = leftSum, rSum = rightSum;
    std::uint32_t n = sampleTicks;
    std::uint32_t acc = sampler;
    std::uint32_t done = ticksDone;
    std::uint32_t written = outputCount;
    bool full = false;

    std::int32_t mixLeft = 0, mixRight = 0;
    auto mix = [&] {
        mixLeft = mixRight = 0;
        for (int v = 0; v < 3; ++v) {
            const std::int32_t open = -static_cast<std::int32_t>((out[v] | toneOff[v]) &
                                                                 (nOut | noiseOff[v]));
            mixLeft += ampLeft[v] & open;
            mixRight += ampRight[v] & open;
        }
    };
    mix();

    do {
        // Ticks until the next event; the event happens on the last of them, before its mix.
        std::uint32_t ticks = target > done ? target - done : 1;
        const std::uint32_t sampleTicksNeeded = acc >> 16;
        ticks = std::min(ticks, sampleTicksNeeded > n ? sampleTicksNeeded - n : 1u);
        std::uint32_t toFlip[3];
        for (int v = 0; v < 3; ++v) {
            toFlip[v] = count[v] + 1 >= period[v] ? 1 : period[v] - count[v];
            ticks = std::min(ticks, toFlip[v]);
        }
        // The noise draws on an even count at or past twice its period.
        std::uint32_t drawAt = std::max(noiseLimit, nCount + 1);
        drawAt += drawAt & 1;
        const std::uint32_t toNoise = drawAt - nCount;
        ticks = std::min(ticks, toNoise);
        // The envelope steps on the tick after its count wrapped to 0.
        const std::uint32_t toStep =
            eCount == 0 ? 1 : (eCount >= envPeriod ? 1 : envPeriod - eCount) + 1;
        ticks = std::min(ticks, toStep);

        lSum += static_cast<std::int32_t>(ticks - 1) * mixLeft;
        rSum += static_cast<std::int32_t>(ticks - 1) * mixRight;
        bool changed = false;
        for (int v = 0; v < 3; ++v) {
            if (ticks == toFlip[v]) {
                count[v] = 0;
                out[v] ^= 1;
                changed = true;
            } else {
                count[v] += ticks;
            }
        }
        if (ticks == toNoise) {
            nCount = 0;
            nOut = NextNoiseBit(seed);
            changed = true;
        } else {
            nCount += ticks;
        }
        if (ticks == toStep) {
            StepEnvelope();
            followEnvelope();
            changed = true;
            eCount = 1;
        } else {
            eCount += ticks;
        }
        if (eCount >= envPeriod)
            eCount = 0;
        if (changed)
            mix();
        lSum += mixLeft;
        rSum += mixRight;
        done += ticks;
        n += ticks;

        if (n >= sampleTicksNeeded) {
            acc += step;
            acc -= n << 16;
            output[written++] = static_cast<std::int16_t>(lSum / static_cast<std::int32_t>(n));
            output[written++] = static_cast<std::int16_t>(rSum / static_cast<std::int32_t>(n));
            lSum = rSum = 0;
            n = 0;
            if (written >= outputCapacity) {
                full = true;
                break;
            }
        }
    } while (done < target);

    for (int v = 0; v < 3; ++v) {
        toneCount[v] = static_cast<std::uint16_t>(count[v]);
        toneOut[v] = static_cast<std::uint8_t>(out[v]);
    }
    noiseCount = static_cast<std::uint16_t>(nCount);
    noiseOut = static_cast<std::uint16_t>(nOut);
    noiseSeed = seed;
    envCount = eCount;
    leftSum = lSum;
    rightSum = rSum;
    sampleTicks = static_cast<std::uint8_t>(n);
    sampler = acc;
    outputCount = written;
    ticksDone = done;

    if (full && done < target) {
        pending = true;
        return;
    }
    // The slice is complete (also when the buffer filled on its very last tick); its
    // fraction carries over to the next slice.
    ticksDone = 0;
    tickTarget &= 0xFFFFFFFFull;
}

void TYmChip::ResetGenerator(std::int16_t* buffer)
{
    pending = false;
    tickTarget = 0;
    ticksDone = 0;
    output = buffer;
    outputCount = 0;
    for (int v = 0; v < 3; ++v) {
        toneCount[v] = 0;
        toneOut[v] = 0;
    }
    noiseCount = 0;
    noiseOut = 0;
    noiseSeed = NoiseSeed;
    envCount = 0;
    leftSum = rightSum = 0;
    sampleTicks = 0;
    sampler = step;
}

void TYmChip::BuildVolumeTables(const std::uint8_t panning[6], std::uint8_t volume,
                                std::uint8_t maxVolume)
{
    const int sumLeft = panning[0] + panning[2] + panning[4];
    const int sumRight = panning[1] + panning[3] + panning[5];
    const int divisor = std::max(1, std::max(sumLeft, sumRight));
    const int scale = (32767 * 255) / divisor;
    const double factor =
        maxVolume == 0 ? 0.0 : std::exp2(static_cast<double>(volume) / maxVolume) - 1.0;
    for (int t = 0; t < ChipTableCount; ++t) {
        const double pan = panning[t];
        for (int i = 0; i < 32; ++i) {
            const double placed = RoundEven(pan * YmAmplitudes[i] / 255.0);
            const double entry = RoundEven(placed / 65535.0 * scale);
            tables[t][i] = static_cast<std::int32_t>(RoundEven(entry * factor));
        }
    }
}
