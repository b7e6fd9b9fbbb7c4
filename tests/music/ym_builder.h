// Builds YM song files in memory for the music tests: bare register dumps ("YM3!", "YM3b")
// and files with the full header ("YM5!", "YM6!"), interleaved or frame by frame, with
// additional data, digidrums and the three strings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using TFrame = std::array<std::uint8_t, 16>;

// A frame that sounds voice A alone at fixed level `level` (tone and noise off everywhere),
// so every tick mixes the same amplitude.
inline TFrame ConstantFrame(int level)
{
    TFrame f{};
    f[7] = 0x3F;
    f[8] = static_cast<std::uint8_t>(level);
    f[13] = 0xFF;
    return f;
}

inline void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline void PutBig16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

inline void PutFrames(std::vector<std::uint8_t>& out, const std::vector<TFrame>& frames,
                      int registers, bool interleaved)
{
    if (interleaved) {
        for (int r = 0; r < registers; ++r)
            for (const TFrame& f : frames)
                out.push_back(f[r]);
    } else {
        for (const TFrame& f : frames)
            out.insert(out.end(), f.begin(), f.begin() + registers);
    }
}

// "YM2!", "YM3!" (no loop frame) or "YM3b" (loop frame at the end).
inline std::vector<std::uint8_t> MakeYm3(const std::string& tag, const std::vector<TFrame>& frames,
                                         std::uint32_t loopFrame = 0)
{
    std::vector<std::uint8_t> out(tag.begin(), tag.end());
    PutFrames(out, frames, 14, true);
    if (tag == "YM3b")
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(loopFrame >> (8 * i)));
    return out;
}

struct TYmFileSpec {
    std::string tag = "YM6!";
    std::vector<TFrame> frames;
    bool interleaved = true;
    std::uint32_t attributes = 0;  // bit 0 is set from `interleaved`
    std::uint32_t clock = 2000000;
    std::uint16_t rate = 50;
    std::uint32_t loopFrame = 0;
    std::vector<std::uint8_t> additional;
    std::vector<std::vector<std::uint8_t>> drums;
    std::string title = "Title", author = "Author", comment = "Comment";
    std::uint32_t frameCountOverride = 0;  // when non-zero, the header claims this many frames
};

inline std::vector<std::uint8_t> MakeYm56(const TYmFileSpec& spec)
{
    std::vector<std::uint8_t> out(spec.tag.begin(), spec.tag.end());
    const std::string check = "LeOnArD!";
    out.insert(out.end(), check.begin(), check.end());
    PutBig32(out, spec.frameCountOverride ? spec.frameCountOverride
                                          : static_cast<std::uint32_t>(spec.frames.size()));
    PutBig32(out, (spec.attributes & ~1u) | (spec.interleaved ? 1u : 0u));
    PutBig16(out, static_cast<std::uint16_t>(spec.drums.size()));
    PutBig32(out, spec.clock);
    PutBig16(out, spec.rate);
    PutBig32(out, spec.loopFrame);
    PutBig16(out, static_cast<std::uint16_t>(spec.additional.size()));
    out.insert(out.end(), spec.additional.begin(), spec.additional.end());
    for (const auto& drum : spec.drums) {
        PutBig32(out, static_cast<std::uint32_t>(drum.size()));
        out.insert(out.end(), drum.begin(), drum.end());
    }
    for (const std::string* s : {&spec.title, &spec.author, &spec.comment}) {
        out.insert(out.end(), s->begin(), s->end());
        out.push_back(0);
    }
    PutFrames(out, spec.frames, 16, spec.interleaved);
    const std::string end = "End!";
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

inline std::vector<TFrame> ConstantFrames(int count, int level)
{
    return std::vector<TFrame>(static_cast<std::size_t>(count), ConstantFrame(level));
}
