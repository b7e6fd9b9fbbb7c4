// ymtool render INPUT OUTPUT.wav [--seconds S] [--volume V] [--no-loop]: plays a song through
// the game's own engine and sound chip into a 16-bit stereo 44,100 Hz WAV file, with no sound
// device. Without --seconds the song plays once; with it the song loops (unless --no-loop)
// and the file holds S seconds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "base/byte_io.h"
#include "command.h"
#include "music/engine/wave_out.h"
#include "music/engine/ym_engine.h"
#include "song_input.h"

namespace {

// A WAV file's sizes are 32-bit: at most this many bytes of samples (a little over 6.7 hours).
constexpr std::uint64_t MaxWavDataBytes = 0xffffffffull - 36;
constexpr double MaxWavSeconds = static_cast<double>(MaxWavDataBytes / 4) / 44100;

// Writes the samples to the file as they come, so a long song never sits whole in memory; the
// header's two sizes are put in once the last sample is written. A file that fails is removed.
class TWavWriter {
public:
    explicit TWavWriter(const std::string& path) : m_path(path), m_file(std::fopen(path.c_str(), "wb"))
    {
        m_ok = m_file != nullptr;
        Header(0);
    }
    ~TWavWriter()
    {
        if (m_file)
            std::fclose(m_file);
    }
    TWavWriter(const TWavWriter&) = delete;
    TWavWriter& operator=(const TWavWriter&) = delete;

    void Append(const std::int16_t* data, std::size_t count)
    {
        m_buffer.clear();
        TByteWriter out(m_buffer);  // little-endian on every machine
        for (std::size_t i = 0; i < count; ++i)
            out.I16(data[i]);
        Write(m_buffer);
        m_dataBytes += 2 * count;
    }
    // The header's sizes, and the file closed; false (and no file left) when anything failed.
    bool Ok() const { return m_ok; }
    bool Finish()
    {
        if (!m_file)
            return false;
        if (m_ok)
            m_ok = std::fseek(m_file, 0, SEEK_SET) == 0;
        Header(static_cast<std::uint32_t>(m_dataBytes));
        const bool closed = std::fclose(m_file) == 0;
        m_file = nullptr;
        if (!(m_ok && closed))
            std::remove(m_path.c_str());
        return m_ok && closed;
    }
    std::uint64_t Values() const { return m_dataBytes / 2; }

private:
    void Header(std::uint32_t dataBytes)
    {
        std::vector<std::uint8_t> header;
        TByteWriter out(header);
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
        Write(header);
    }
    void Write(const std::vector<std::uint8_t>& bytes)
    {
        if (m_ok)
            m_ok = std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size();
    }

    std::string m_path;
    std::FILE* m_file;
    bool m_ok = false;
    std::uint64_t m_dataBytes = 0;
    std::vector<std::uint8_t> m_buffer;
};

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
                    seconds > MaxWavSeconds)
                    return UsageError("render", "--seconds takes a positive number up to " +
                                                    std::to_string(static_cast<int>(MaxWavSeconds)) +
                                                    " (what a WAV file holds)");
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

    // The values (two per stereo sample) to write: the song once, or the seconds asked for, and
    // never more than a WAV file holds.
    const std::uint64_t most = MaxWavDataBytes / 4 * 2;
    const std::uint64_t limit =
        seconds > 0 ? std::min<std::uint64_t>(2 * static_cast<std::uint64_t>(std::llround(seconds * 44100)), most)
                    : most;
    TWavWriter wav(files[1]);
    if (!wav.Ok())
        return DataError(files[1], "cannot write the file");
    try {
        engine.Play();
        while (engine.Playing() && wav.Values() < limit)
            device.PlayNext([&](const std::int16_t* data, std::size_t count) {
                wav.Append(data, static_cast<std::size_t>(std::min<std::uint64_t>(count, limit - wav.Values())));
            });
        engine.Stop();
    } catch (const CYmEngineError& e) {
        wav.Finish();
        std::remove(files[1].c_str());
        return DataError(files[0], e.what());
    }
    const std::uint64_t values = wav.Values();
    if (!wav.Finish())
        return DataError(files[1], "cannot write the file");
    std::cout << files[1] << ": " << values / 2 << " samples (" << static_cast<double>(values) / 2 / 44100.0
              << " s)\n";
    return ExitOk;
}
const TRegisterCommand registered(
    "render", "render INPUT OUTPUT.wav [--seconds S] [--volume V] [--no-loop]",
    "play a song through the game's engine into a 44,100 Hz 16-bit stereo WAV file (the song "
    "once, or S seconds looping; volume 0-255, default 255)",
    Render);

} // namespace
