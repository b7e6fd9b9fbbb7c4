// The SDL sound device with SDL's disk driver: what reaches the "sound card" is exactly what
// 'ymtool render' writes for the same song, after the silence the device plays before the
// first buffer and followed by silence once the song has ended.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "music/engine/ym_engine.h"
#include "sound/sdl_wave_out.h"
#include "ym_builder.h"

namespace {

// Reads the whole file as bytes, skips the first `skip` of them, and joins each later pair, low
// byte first, into one 16-bit sample; a last odd byte is dropped. For a WAV file, a skip of 44
// passes over the header.
std::vector<std::int16_t> ReadSamples(const std::filesystem::path& path, std::size_t skip)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples;
    for (std::size_t i = skip; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                    (static_cast<std::uint8_t>(bytes[i + 1]) << 8)));
    return samples;
}

// Three voices: A a tone under a triangle envelope, B steady (so no sample is silent), C a
// tone mixed with noise; 60 frames, four buffers' worth.
std::vector<std::uint8_t> TestSong()
{
    TYmFileSpec spec;
    for (int f = 0; f < 60; ++f) {
        // Register values are chosen per frame, so the tone, noise and envelope periods change
        // throughout the song.
        TFrame frame{};
        frame[0] = static_cast<std::uint8_t>(80 + 3 * f);
        frame[4] = static_cast<std::uint8_t>(150 - f);
        frame[6] = static_cast<std::uint8_t>(f % 31);
        frame[7] = 0x1A;
        frame[8] = 0x10;
        frame[9] = 10;
        frame[10] = 13;
        frame[11] = 9;
        // Shape 14 is written every tenth frame and restarts the envelope; 0xFF in the other
        // frames leaves it running.
        frame[13] = f % 10 == 0 ? 14 : 0xFF;
        spec.frames.push_back(frame);
    }
    return MakeYm56(spec);
}

TEST(SdlWaveOut, TheDiskDriverReceivesWhatYmtoolRenders)
{
    // The process id in the folder name keeps test runs that happen at the same time from sharing
    // files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vestmoor_sdl_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::vector<std::uint8_t> song = TestSong();
    {
        std::ofstream out(dir / "song.ym", std::ios::binary);
        out.write(reinterpret_cast<const char*>(song.data()), std::streamsize(song.size()));
    }
    // ymtool renders the same file bytes to a WAV file, which is the reference output; its console
    // output is discarded.
    const std::string command = std::string(YMTOOL_PATH) + " render '" + (dir / "song.ym").string() +
                                "' '" + (dir / "song.wav").string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::int16_t> rendered = ReadSamples(dir / "song.wav", 44);
    // 60 frames × 882 = 52,920 stereo sample pairs, or 105,840 values.
    ASSERT_EQ(rendered.size(), 2u * 52920);  // 60 frames of 882 samples

    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", (dir / "disk.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "5", 1);
    {
        CYmEngine engine;
        engine.SetDeviceFactory(SdlWaveOutFactory());
        ASSERT_TRUE(engine.LoadSongFromMemory("song.ym", song.data(), song.size()));
        engine.SetLoop(false);
        engine.Play();
        // Polls every 10 ms, with a 60-second limit so a device that stalls cannot hang the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (engine.Playing() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(engine.Playing());
        EXPECT_TRUE(engine.Ended());
        engine.Stop();  // closes the device: the file is complete
    }
    const std::vector<std::int16_t> played = ReadSamples(dir / "disk.raw", 0);
    // Leading zeros are the silence played before the first buffer. Voice B never goes quiet, so
    // the first nonzero value is where the song starts.
    std::size_t start = 0;
    while (start < played.size() && played[start] == 0)
        ++start;
    // An even index means the song starts on a left sample.
    ASSERT_EQ(start % 2, 0u);
    ASSERT_GE(played.size(), start + rendered.size());
    EXPECT_TRUE(std::equal(rendered.begin(), rendered.end(), played.begin() + std::ptrdiff_t(start)));
    // Once the song has ended, the device must play only silence.
    for (std::size_t i = start + rendered.size(); i < played.size(); ++i)
        ASSERT_EQ(played[i], 0) << "after the song, at " << i;
    std::filesystem::remove_all(dir);
}

TEST(SdlWaveOut, AFailingDriverIsReportedAtOpen)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    CYmEngine engine;
    engine.SetDeviceFactory(SdlWaveOutFactory());
    const std::vector<std::uint8_t> song = TestSong();
    engine.LoadSongFromMemory("song.ym", song.data(), song.size());
    try {
        // The unknown driver makes the SDL device fail to open, and the engine reports this as a
        // WaveOutOpen error.
        engine.Play();
        FAIL() << "no error";
    } catch (const CYmEngineError& e) {
        // `rfind` from position 0 returns 0 only if the message starts with the tag.
        EXPECT_EQ(std::string(e.what()).rfind("[WaveOutOpen]\r\n", 0), 0u) << e.what();
    }
    EXPECT_FALSE(engine.Playing());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
