// The soundtrack as the game holds it: for every row of the soundtrack table, the embedded
// archive unpacks to exactly its size, is the YM file its source compiles to today, reads as
// the kind the source asks for, lasts long enough, and plays through the engine, past its
// loop point, without a gap of silence or a clipped sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "music/compiler/song_compiler.h"
#include "music/engine/wave_out.h"
#include "music/engine/ym_engine.h"
#include "music/lh5/lha_archive.h"
#include "music/lh5/ym_decruncher.h"
#include "music/song_store.h"
#include "game/soundtrack.h"
#include "music/ym/ym_song.h"
#include "music/ym/ym_writer.h"

// Test names show the song's file name rather than the row's bytes.
void PrintTo(const TSoundtrackRow& row, std::ostream* out)
{
    *out << row.fileName;
}

namespace {

constexpr int FramesPerSecond = 50;
constexpr int SampleRate = 44100;

// "INTRO.YM" is written in data/songs/intro.song.
std::string SourceText(const std::string& fileName)
{
    std::string stem = fileName.substr(0, fileName.find('.'));
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const char* root = std::getenv("VESTMOOR_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/data/songs/" + stem + ".song", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Left and right samples of the song played with looping on, for `seconds`.
std::vector<std::int16_t> Render(const std::string& fileName, double seconds)
{
    TOfflineWaveOut device;
    CYmEngine engine;
    engine.SetDeviceFactory(BorrowWaveOut(device));
    std::vector<std::int16_t> samples;
    if (!LoadStoredSong(engine, fileName))
        return samples;
    engine.SetLoop(true);
    const std::size_t limit = 2 * static_cast<std::size_t>(seconds * SampleRate);
    engine.Play();
    while (engine.Playing() && samples.size() < limit)
        device.PlayNext([&samples](const std::int16_t* data, std::size_t count) {
            samples.insert(samples.end(), data, data + count);
        });
    engine.Stop();
    samples.resize(std::min(samples.size(), limit));
    return samples;
}

// The longest stretch, in seconds, over which every 10 ms block of the (left + right) signal
// swings by less than 64: the chip's output then stands still, whatever its level.
double LongestSilence(const std::vector<std::int16_t>& samples)
{
    constexpr std::size_t block = SampleRate / 100;
    std::size_t run = 0, longest = 0;
    for (std::size_t start = 0; start + 2 * block <= samples.size(); start += 2 * block) {
        int lo = 1 << 20, hi = -(1 << 20);
        for (std::size_t i = start; i < start + 2 * block; i += 2) {
            const int v = samples[i] + samples[i + 1];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        run = (hi - lo) / 2 < 64 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest) / 100.0;
}

class BuiltinSongs : public testing::TestWithParam<TSoundtrackRow> {
protected:
    static void SetUpTestSuite() { RegisterBuiltinSongs(); }
};

TEST_P(BuiltinSongs, UnpackToTheirSourceAndPlayWithoutGapsOrClipping)
{
    const std::string fileName(GetParam().fileName);
    const std::vector<std::uint8_t>* archive = TSongStore::Instance().Find(fileName);
    ASSERT_NE(archive, nullptr) << fileName;

    TLhaMember member;
    std::string problem;
    ASSERT_TRUE(ReadLhaMember(archive->data(), archive->size(), 0, member, problem)) << problem;
    EXPECT_EQ(member.method, "-lh5-");
    CYmDecruncher decruncher;
    ASSERT_TRUE(decruncher.LoadFromMemory(archive->data(), archive->size()));
    ASSERT_EQ(decruncher.UnpackedSize(), member.unpackedSize);
    const std::vector<std::uint8_t> ym(decruncher.OutputBlock(), decruncher.OutputBlock() + decruncher.UnpackedSize());
    ASSERT_GE(ym.size(), 4u);
    EXPECT_EQ(std::string(ym.end() - 4, ym.end()), "End!");
    EXPECT_EQ(LhaCrc16(ym.data(), ym.size()), member.crc);

    // What the source compiles to now is what the program holds.
    const std::string text = SourceText(fileName);
    ASSERT_FALSE(text.empty()) << "no source for " << fileName;
    const TSongSource source = ParseSongSource(text, fileName);
    EXPECT_TRUE(WriteYmFile(CompileSong(source)) == ym) << fileName << " is stale";

    CYmSong song;
    TYmLayout layout;
    std::vector<std::uint8_t> drums;
    ASSERT_EQ(ParseYmSong(ym.data(), ym.size(), song, layout, drums), ypOk);
    EXPECT_EQ(song.kind, source.format == 5 ? ykYm5 : ykYm6);
    EXPECT_EQ(song.clock, source.format == 5 ? 2000000 : 1773400);
    EXPECT_EQ(song.frameRate, 50000);
    EXPECT_TRUE(layout.interleaved);
    EXPECT_TRUE(layout.digiDrums.empty());
    EXPECT_FALSE(song.title.empty());
    const bool long_ = fileName == "INTRO.YM" || fileName == "INGAME1.YM";
    EXPECT_GE(layout.frameCount, (long_ ? 90 : 45) * FramesPerSecond);
    EXPECT_LT(layout.loopFrame, layout.frameCount);

    // Once through and three seconds past the loop point.
    const double seconds = static_cast<double>(layout.frameCount) / FramesPerSecond + 3;
    const std::vector<std::int16_t> samples = Render(fileName, seconds);
    ASSERT_EQ(samples.size(), 2 * static_cast<std::size_t>(seconds * SampleRate));
    EXPECT_LE(LongestSilence(samples), 2.0) << fileName;
    EXPECT_EQ(std::count_if(samples.begin(), samples.end(),
                            [](std::int16_t v) { return v == 32767 || v == -32768; }),
              0)
        << fileName;
}

INSTANTIATE_TEST_SUITE_P(Soundtrack, BuiltinSongs, testing::ValuesIn(Soundtrack),
                         [](const testing::TestParamInfo<TSoundtrackRow>& info) {
                             std::string name(info.param.fileName);
                             name.erase(name.find('.'));
                             return "Song_" + name;
                         });

TEST(BuiltinSongs, TwelveAreYm6AndOneIsYm5)
{
    RegisterBuiltinSongs();
    int ym5 = 0, ym6 = 0;
    for (const TSoundtrackRow& row : Soundtrack) {
        const std::vector<std::uint8_t>* archive = TSongStore::Instance().Find(std::string(row.fileName));
        ASSERT_NE(archive, nullptr);
        CYmDecruncher decruncher;
        ASSERT_TRUE(decruncher.LoadFromMemory(archive->data(), archive->size()));
        const std::string tag(decruncher.OutputBlock(), decruncher.OutputBlock() + 4);
        ym5 += tag == "YM5!";
        ym6 += tag == "YM6!";
    }
    EXPECT_EQ(ym5, 1);
    EXPECT_EQ(ym6, 12);
    EXPECT_EQ(TSongStore::Instance().All().size(), Soundtrack.size());
}

} // namespace
