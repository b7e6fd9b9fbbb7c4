// ymtool compose SOURCE OUTPUT.ym: compiles a song written in the song notation into a YM file.
// Mistakes in the source are reported as "FILE:LINE:COL: message" with exit code 1; warnings
// (two channels fighting over the noise generator or the envelope) go to stderr as well.
#include <fstream>
#include <iostream>
#include <iterator>

#include "command.h"
#include "music/compiler/song_compiler.h"
#include "music/ym/ym_writer.h"

namespace {

int Compose(const std::vector<std::string>& args)
{
    if (args.size() != 2)
        return UsageError("compose", "compose takes a source and an output file");
    std::ifstream in(args[0], std::ios::binary);
    if (!in)
        return DataError(args[0], "cannot open the file");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TCompiledSong song;
    try {
        song = CompileSongText(text, args[0]);
    } catch (const ESongError& e) {
        std::cerr << e.what() << "\n";
        return ExitDataError;
    }
    for (const std::string& w : song.warnings)
        std::cerr << w << "\n";
    const std::vector<std::uint8_t> ym = WriteYmFile(song);
    std::ofstream out(args[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(ym.data()), static_cast<std::streamsize>(ym.size()));
    if (!out.flush())
        return DataError(args[1], "cannot write the file");
    std::cout << args[1] << ": YM" << song.format << "!, " << song.frames.size() << " frames ("
              << song.frames.size() / 50.0 << " s), loop at frame " << song.loopFrame << " ("
              << song.loopFrame / 50.0 << " s)\n";
    return ExitOk;
}

const TRegisterCommand registered("compose", "compose SOURCE OUTPUT.ym",
                                  "compile a song written in the song notation into a YM file",
                                  Compose);

} // namespace
