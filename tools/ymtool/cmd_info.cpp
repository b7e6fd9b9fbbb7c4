// ymtool info INPUT: what the game reads from a song: its kind, frames, loop frame, clock,
// frame rate, the three strings and the number of digidrums.
#include <iostream>

#include "command.h"
#include "music/engine/ym_engine.h"
#include "song_input.h"

namespace {

// Gives the label printed after the numeric kind. ykUnsupported leaves the switch and falls
// through to "unsupported".
const char* KindName(TYmKind kind)
{
    switch (kind) {
    case ykYm2: return "YM2!/YM3!";
    case ykYm3b: return "YM3b";
    case ykYm5: return "YM5!";
    case ykYm6: return "YM6!";
    case ykUnsupported: break;
    }
    return "unsupported";
}

// -2 marks a value the file does not hold (the bare register dumps).
std::string Known(std::int32_t value, const std::string& unit)
{
    // Known(2000000, " Hz") gives "2000000 Hz", and Known(-2, " Hz") gives "not in the file".
    return value == -2 ? std::string("not in the file") : std::to_string(value) + unit;
}

int Info(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return UsageError("info", "info takes one song");
    CYmEngine engine;
    std::string problem;
    if (!LoadSongInput(engine, args[0], problem))
        return DataError(args[0], problem);
    // The file name and kind are printed before the parse result is checked, so even an
    // unsupported file shows what it was taken for.
    const CYmSong song = engine.Song();
    std::cout << "file:       " << song.fileName << "\n"
              << "kind:       " << int(song.kind) << " (" << KindName(song.kind) << ")\n";
    const TYmParseResult result = engine.ParseResult();
    // Only an unsupported kind stops here. Any other failure still prints the full listing, then
    // fails below.
    if (result == ypUnsupported)
        return DataError(args[0], YmParseProblem(result));
    const std::int32_t frames = engine.FrameCount();
    // Frames count at 50 per second, so 1500 frames show as 30 s. The frame rate is divided by
    // 1000 before " Hz" is added, so 50000 prints as 50 Hz.
    std::cout << "frames:     " << frames << " (" << frames / 50.0 << " s at 50 Hz)\n"
              << "loop frame: " << engine.LoopFrame() << "\n"
              << "clock:      " << Known(song.clock, " Hz") << " (played at 2000000 Hz)\n"
              << "rate:       "
              << (song.frameRate == -2 ? Known(-2, "") : std::to_string(song.frameRate / 1000) + " Hz")
              << " (played at 50 Hz)\n"
              << "title:      " << song.title << "\n"
              << "author:     " << song.author << "\n"
              << "comment:    " << song.comment << "\n"
              << "digidrums:  " << engine.DigiDrumCount() << "\n";
    // A song that parsed with some other problem exits with a data error after its details have
    // been shown.
    if (result != ypOk)
        return DataError(args[0], YmParseProblem(result));
    return ExitOk;
}

const TRegisterCommand registered("info", "info INPUT",
                                  "show what the game reads from a song (INPUT: a .ym file, an "
                                  "LHA archive holding one, or builtin:NAME.YM)",
                                  Info);

} // namespace
