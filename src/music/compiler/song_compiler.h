// The song compiler: turns a song source (song_notation.h) into the register frames of a YM
// song, 50 per second, ready for ym_writer.h.
//
// Each pattern is compiled on its own, so every time it is played it sounds the same, and the
// loop back to the loop point has no seam. The three channels share the chip's noise generator
// and hardware envelope; when two channels want them in the same frame, the later channel
// (C before B before A) decides, and the compiler warns.
#pragma once

#include <string>
#include <vector>

#include "music/compiler/song_notation.h"
#include "music/ym/ym_writer.h"

// The header fields and frames of the YM file, plus what the compiler had to say. The clock
// written into the header is that of the format; the tone and envelope periods are computed
// for the clock the game plays every song at (YmPlaybackClock), so songs sound at the pitch
// they were written in.
struct TCompiledSong : TYmFileContents {
    std::vector<std::string> warnings;  // "FILE:LINE:COL: warning: ..."
};

// The chip clock a song format's header gives: 2,000,000 Hz for YM5, 1,773,400 Hz for YM6.
std::uint32_t SongClock(int format);

// Compiles a parsed source. Throws ESongError.
TCompiledSong CompileSong(const TSongSource& source);

// Reads and compiles a source text; fileName is used in messages. Throws ESongError.
TCompiledSong CompileSongText(const std::string& text, const std::string& fileName);
