// The YM file layout written here: tag, the check string "LeOnArD!", frame count, attributes
// (bit 0: interleaved), digidrum count 0, chip clock, frame rate, loop frame, no additional
// data, three zero-terminated strings, the frames, "End!". Numbers are big-endian.
#include "music/ym/ym_writer.h"

#include <string>

namespace {

void Text(std::vector<std::uint8_t>& out, const std::string& s)
{
    out.insert(out.end(), s.begin(), s.end());
}

void Big(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int k = bytes - 1; k >= 0; --k)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

} // namespace

std::vector<std::uint8_t> WriteYmFile(const TYmFileContents& song)
{
    const std::uint32_t frames = static_cast<std::uint32_t>(song.frames.size());
    std::vector<std::uint8_t> out;
    Text(out, song.format == 5 ? "YM5!" : "YM6!");
    Text(out, "LeOnArD!");
    Big(out, frames, 4);
    Big(out, 1, 4);  // interleaved
    Big(out, 0, 2);  // no digidrums
    Big(out, song.clock, 4);
    Big(out, 50, 2);
    Big(out, song.loopFrame, 4);
    Big(out, 0, 2);  // no additional data
    for (const std::string* s : {&song.title, &song.author, &song.comment}) {
        Text(out, *s);
        out.push_back(0);
    }
    for (std::size_t reg = 0; reg < 16; ++reg)
        for (const TYmRegisters& frame : song.frames)
            out.push_back(frame[reg]);
    Text(out, "End!");
    return out;
}
