// ymtool render INPUT OUTPUT.wav [--seconds S] [--volume V] [--no-loop]: plays a song through
// the game's own engine and sound chip into a 16-bit stereo 44,100 Hz WAV file, with no sound
// device. Without --seconds the song plays once; with it the song loops (unless --no-loop)
// and the file holds S seconds.
#include <cmath>
#include <cstdio>
#include <iostream>

#include "base/byte_io.h"
#include "command.h"
#include "music/engine/wave_out.h"
#include "music/engine/ym_engine.h"
#include "song_input.h"

namespace {

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> file;
    file.reserve(44 + dataBytes);
    TByteWriter out(file);  // little-endian on every machine
    out.Bytes("RIFF", 4);
    out.U32(36 + dataBytes);
    out.Bytes("WAVE", 4);
    out.Bytes("fmt ", 4);
    out.U32(16);
    out.U16(1);          // PCM
    out.U16(2);          // channels
    out.U32(44100);      // samples per second
    out.U32(44100 * 4);  // bytes per second
    out.U16(4);          // block align
    out.U16(16);         // bits per sample
    out.Bytes("data", 4);
    out.U32(dataBytes);
    for (std::int16_t s : samples)
        out.I16(s);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && written;
}

int Render(const std::vector<std::string>& args)
{
    std::vector<std::string> files;
    double seconds = -1;
    int volume = 255;
    bool noLoop = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--no-loop") {
            noLoop = true;
        } else if (args[i] == "--seconds" || args[i] == "--volume") {
            if (i + 1 == args.size())
                return UsageError("render", args[i] + " needs a value");
            const std::string& value = args[++i];
            if (args[i - 1] == "--volume") {
                std::optional<int> v = ParseVolume(value);
                if (!v)
                    return UsageError("render", "--volume takes 0 to 255");
                volume = *v;
            } else {
                char* end = nullptr;
                seconds = std::strtod(value.c_str(), &end);
                if (value.empty() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0 ||
                    seconds > 24 * 3600)
                    return UsageError("render", "--seconds takes a positive number");
            }
        } else if (!args[i].empty() && args[i][0] == '-') {
            return UsageError("render", "unknown option '" + args[i] + "'");
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2)
        return UsageError("render", "render takes a song and an output file");

    TOfflineWaveOut device;
    CYmEngine engine;
    engine.SetDeviceFactory(BorrowWaveOut(device));
    std::string problem;
    if (!LoadSongInput(engine, files[0], problem))
        return DataError(files[0], problem);
    if (engine.ParseResult() != ypOk)
        return DataError(files[0], YmParseProblem(engine.ParseResult()));
    engine.SetVolume(static_cast<std::uint8_t>(volume));
    engine.SetLoop(seconds > 0 && !noLoop);

    // The values (two per stereo sample) to write; no limit when the song plays once.
    const std::size_t limit = seconds > 0 ? 2 * static_cast<std::size_t>(std::llround(seconds * 44100))
                                          : SIZE_MAX;
    std::vector<std::int16_t> samples;
    try {
        engine.Play();
        while (engine.Playing() && samples.size() < limit)
            device.PlayNext([&](const std::int16_t* data, std::size_t count) {
                samples.insert(samples.end(), data, data + count);
            });
        engine.Stop();
    } catch (const CYmEngineError& e) {
        return DataError(files[0], e.what());
    }
    if (samples.size() > limit)
        samples.resize(limit);
    if (!WriteWav(files[1], samples))
        return DataError(files[1], "cannot write the file");
    std::cout << files[1] << ": " << samples.size() / 2 << " samples (" << samples.size() / 2 / 44100.0
              << " s)\n";
    return ExitOk;
}

const TRegisterCommand registered(
    "render", "render INPUT OUTPUT.wav [--seconds S] [--volume V] [--no-loop]",
    "play a song through the game's engine into a 44,100 Hz 16-bit stereo WAV file (the song "
    "once, or S seconds looping; volume 0-255, default 255)",
    Render);

} // namespace
