// Writing a compiled song as a YM file: the "YM5!" or "YM6!" header with the chip clock, 50
// frames per second, the loop frame and the title, author and comment strings, then the frames
// interleaved register by register, then the "End!" trailer.
#pragma once

#include <cstdint>
#include <vector>

#include "music/song_compiler.h"

std::vector<std::uint8_t> WriteYmFile(const TCompiledSong& song);
