// ymtool play INPUT [--volume V]: plays a song once through the sound card, with the game's
// own engine and its SDL device, and returns when it has finished.
#include <chrono>
#include <iostream>
#include <thread>

#include "command.h"
#include "music/engine/ym_engine.h"
#include "song_input.h"
#include "sound/sdl_wave_out.h"

namespace {

int Play(const std::vector<std::string>& args)
{
    std::string input;
    int volume = 255;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--volume") {
            std::optional<int> v = i + 1 < args.size() ? ParseVolume(args[++i]) : std::nullopt;
            if (!v)
                return UsageError("play", "--volume takes 0 to 255");
            volume = *v;
        } else if (input.empty() && !args[i].empty() && args[i][0] != '-') {
            input = args[i];
        } else {
            return UsageError("play", "unexpected '" + args[i] + "'");
        }
    }
    if (input.empty())
        return UsageError("play", "play takes one song");

    CYmEngine engine;
    engine.SetDeviceFactory(SdlWaveOutFactory());
    std::string problem;
    if (!LoadSongInput(engine, input, problem))
        return DataError(input, problem);
    if (engine.ParseResult() != ypOk)
        return DataError(input, YmParseProblem(engine.ParseResult()));
    engine.SetVolume(static_cast<std::uint8_t>(volume));
    engine.SetLoop(false);
    const CYmSong song = engine.Song();
    std::cout << "playing " << song.fileName << " (" << engine.FrameCount() / 50.0 << " s)";
    if (!song.title.empty())
        std::cout << ": " << song.title;
    if (!song.author.empty())
        std::cout << " by " << song.author;
    std::cout << std::endl;
    try {
        engine.Play();
        while (engine.Playing())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The last buffer has been handed back; let the card play out what it still holds.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        engine.Stop();
    } catch (const CYmEngineError& e) {
        std::cerr << "ymtool: sound device: " << e.what() << "\n";
        return ExitDataError;
    }
    return ExitOk;
}

const TRegisterCommand registered("play", "play INPUT [--volume V]",
                                  "play a song once through the sound card (volume 0-255, "
                                  "default 255)",
                                  Play);

} // namespace
