// Writing a YM file: the "YM5!" or "YM6!" header with the chip clock, 50 frames per second,
// the loop frame and the title, author and comment strings, then the frames interleaved
// register by register, then the "End!" trailer. The song compiler's output is written here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using TYmRegisters = std::array<std::uint8_t, 16>;

// What goes into a written YM file.
struct TYmFileContents {
    int format = 6;              // 5 or 6
    std::uint32_t clock = 0;     // Hz, written into the header
    std::string title, author, comment;
    std::vector<TYmRegisters> frames;
    std::uint32_t loopFrame = 0;
};

std::vector<std::uint8_t> WriteYmFile(const TYmFileContents& song);
