// The playback engine against a device without a sound card: double buffering, the end of a
// song, looping, buffers that end mid-frame, volume changes, effects and device failures.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>

#include "music/engine/ym_engine.h"
#include "music/song_store.h"
#include "ym_builder.h"

// Every allocation of this test program is counted, so a test can show that playing a song
// allocates nothing. (The replacement pairs malloc with free, which GCC cannot see through.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> allocations{0};

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Amplitude of voice A alone at fixed level 1..6 (volume 255, left side).
const std::map<std::int16_t, int> LevelOfAmplitude = {{131, 1}, {240, 2}, {361, 3},
                                                      {559, 4}, {764, 5}, {1100, 6}};
constexpr int SamplesPerFrame = 882;  // 5,000 ticks at 5.669 ticks per sample
constexpr std::size_t BufferSamples = ChipBufferCapacity / 2;

class TFlakyWaveOut : public TOfflineWaveOut {
public:
    bool failOpen = false;
    int failWrite = -1;  // the write (0, 1, ...) that fails
    bool Open(const TWaveFormat& format, TWaveDone done) override
    {
        return !failOpen && TOfflineWaveOut::Open(format, std::move(done));
    }
    bool Write(TWaveHeader& header) override
    {
        return m_writes++ != failWrite && TOfflineWaveOut::Write(header);
    }
    std::string ErrorText() const override { return "The device broke."; }

private:
    int m_writes = 0;
};

struct TEngineRig {
    TFlakyWaveOut device;  // outlives the engine, which closes it on destruction
    CYmEngine engine;
    std::vector<std::int16_t> left;      // the left samples played so far
    std::vector<std::size_t> bufferEnds; // where each played buffer ended in `left`

    TEngineRig() { engine.SetDeviceFactory(BorrowWaveOut(device)); }

    void Load(const std::vector<std::uint8_t>& file, bool loop)
    {
        ASSERT_TRUE(engine.LoadSongFromMemory("TEST.YM", file.data(), file.size()));
        engine.SetLoop(loop);
    }
    // Plays up to `count` queued buffers; returns how many were played.
    int PlayBuffers(int count)
    {
        int played = 0;
        while (played < count && device.PlayNext([this](const std::int16_t* data, std::size_t n) {
            for (std::size_t i = 0; i < n; i += 2)
                left.push_back(data[i]);
            bufferEnds.push_back(left.size());
        }))
            ++played;
        return played;
    }
};

struct TRun {
    int level;
    int length;
};

// The left samples as runs of one level; samples that straddle two frames belong to none.
std::vector<TRun> Runs(const std::vector<std::int16_t>& samples)
{
    std::vector<TRun> runs;
    for (std::int16_t s : samples) {
        auto it = LevelOfAmplitude.find(s);
        if (it == LevelOfAmplitude.end())
            continue;
        if (runs.empty() || runs.back().level != it->second)
            runs.push_back({it->second, 0});
        ++runs.back().length;
    }
    return runs;
}

std::vector<TFrame> CyclingFrames(int count)
{
    std::vector<TFrame> frames;
    for (int f = 0; f < count; ++f)
        frames.push_back(ConstantFrame(1 + f % 6));
    return frames;
}

TEST(Engine, ASongShorterThanOneBufferStopsByItself)
{
    TEngineRig rig;
    rig.Load(MakeYm3("YM3!", CyclingFrames(10)), false);
    rig.engine.Play();
    EXPECT_TRUE(rig.engine.Playing());
    EXPECT_EQ(rig.device.writes, 1);  // the whole song in buffer 1; buffer 2 never written
    EXPECT_EQ(rig.PlayBuffers(10), 1);
    EXPECT_FALSE(rig.engine.Playing());
    EXPECT_TRUE(rig.engine.Ended());
    EXPECT_EQ(rig.left.size(), 8820u);  // 50,000 ticks
    EXPECT_EQ(rig.device.resets, 0);
    rig.engine.Stop();  // closes the drained device without waiting for anything
    EXPECT_EQ(rig.device.closes, 1);
    EXPECT_FALSE(rig.device.IsOpen());
}

TEST(Engine, BuffersThatEndMidFrameContinueTheFrame)
{
    TEngineRig rig;
    rig.Load(MakeYm3("YM3!", CyclingFrames(40)), false);
    rig.engine.Play();
    EXPECT_EQ(rig.PlayBuffers(10), 3);
    EXPECT_FALSE(rig.engine.Playing());
    // 40 frames of 5,000 ticks make exactly 35,280 samples: none lost or doubled where
    // 16,320-sample buffers cut frames in two.
    EXPECT_EQ(rig.left.size(), 35280u);
    EXPECT_EQ(rig.bufferEnds[0], BufferSamples);
    std::vector<TRun> runs = Runs(rig.left);
    ASSERT_EQ(runs.size(), 40u);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].level, 1 + int(i) % 6);
        EXPECT_NEAR(runs[i].length, SamplesPerFrame, 2) << "frame " << i;
    }
}

TEST(Engine, LoopingSongsWrapToTheirLoopFrameWithoutAGap)
{
    struct TCase {
        const char* what;
        std::vector<std::uint8_t> file;
        int loopFrame;
    };
    auto header = [](const char* tag, std::uint32_t loop) {
        TYmFileSpec spec;
        spec.tag = tag;
        spec.frames = CyclingFrames(6);
        spec.loopFrame = loop;
        return MakeYm56(spec);
    };
    const std::vector<TCase> cases = {{"YM3!", MakeYm3("YM3!", CyclingFrames(6)), 0},
                                      {"YM3b", MakeYm3("YM3b", CyclingFrames(6), 3), 3},
                                      {"YM5!", header("YM5!", 0), 0},
                                      {"YM6!", header("YM6!", 2), 2}};
    for (const TCase& c : cases) {
        TEngineRig rig;
        rig.Load(c.file, true);
        rig.engine.Play();
        for (int buffer = 0; buffer < 3; ++buffer) {
            EXPECT_EQ(rig.PlayBuffers(1), 1) << c.what;
            // Held at the end frame; one more while a frame is cut by the buffer's end.
            EXPECT_GE(rig.engine.FramesPlayed(), 6) << c.what;
            EXPECT_LE(rig.engine.FramesPlayed(), 7) << c.what;
        }
        EXPECT_TRUE(rig.engine.Playing()) << c.what;
        std::vector<TRun> runs = Runs(rig.left);
        ASSERT_GT(runs.size(), 40u) << c.what;
        int expected = 1;
        for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
            EXPECT_EQ(runs[i].level, expected) << c.what << " run " << i;
            EXPECT_NEAR(runs[i].length, SamplesPerFrame, 2) << c.what << " run " << i;
            expected = expected == 6 ? c.loopFrame + 1 : expected + 1;
        }
        rig.engine.Stop();
        EXPECT_EQ(rig.device.resets, 1);
        EXPECT_EQ(rig.device.Pending(), 0u);
        EXPECT_FALSE(rig.device.IsOpen()) << c.what;
    }
}

TEST(Engine, PlayTwiceStartsOnceAndStopWhenIdleDoesNothing)
{
    TEngineRig rig;
    rig.engine.Stop();
    rig.Load(MakeYm3("YM3!", CyclingFrames(60)), true);
    rig.engine.Stop();
    EXPECT_EQ(rig.device.opens + rig.device.resets + rig.device.closes, 0);

    rig.engine.Play();
    rig.engine.Play();
    EXPECT_EQ(rig.device.opens, 1);
    EXPECT_EQ(rig.device.writes, 2);
    rig.PlayBuffers(1);
    const std::vector<std::int16_t> first = rig.left;
    rig.engine.Stop();
    EXPECT_FALSE(rig.engine.Playing());
    EXPECT_EQ(rig.device.closes, 1);

    // Playing again starts the song over from its first frame.
    rig.left.clear();
    rig.engine.Play();
    rig.PlayBuffers(1);
    EXPECT_EQ(rig.left, first);
}

TEST(Engine, VolumeChangesReachTheNextRenderedBuffer)
{
    TEngineRig rig;
    rig.Load(MakeYm3("YM3!", std::vector<TFrame>(100, ConstantFrame(15))), true);
    rig.engine.SetVolume(255);
    rig.engine.Play();  // buffers 1 and 2 are rendered at full volume
    rig.engine.SetVolume(128);
    rig.PlayBuffers(3);  // buffer 1 comes back and is refilled at the new volume
    ASSERT_EQ(rig.left.size(), 3 * BufferSamples);
    EXPECT_EQ(rig.left[BufferSamples + 5], 19076);
    EXPECT_EQ(rig.left[2 * BufferSamples + 5], 7938);
    EXPECT_EQ(rig.engine.Volume(), 128);
}

TEST(Engine, RefillingBuffersAllocatesNothing)
{
    TEngineRig rig;
    TYmFileSpec spec;
    spec.frames = CyclingFrames(30);
    spec.frames[3][1] = 0x50;  // a digidrum and a SID voice keep the effect channels busy
    spec.frames[3][6] = 7 << 5;
    spec.frames[3][14] = 20;
    spec.frames[5][3] = 0x20;
    spec.frames[5][8] = 0x60 | 15;
    spec.frames[5][15] = 9;
    spec.drums = {std::vector<std::uint8_t>(300, 77)};
    rig.Load(MakeYm56(spec), true);
    rig.engine.Play();
    const long before = allocations;
    for (int i = 0; i < 12; ++i)
        rig.device.PlayNext();
    rig.engine.SetVolume(99);
    EXPECT_EQ(allocations - before, 0);
    EXPECT_EQ(rig.device.writes, 14);  // 2 at the start, then every buffer played was refilled
}

TEST(Engine, DeviceFailuresNameTheirStep)
{
    {
        TEngineRig rig;
        rig.device.failOpen = true;
        rig.Load(MakeYm3("YM3!", CyclingFrames(6)), true);
        try {
            rig.engine.Play();
            FAIL() << "no error";
        } catch (const CYmEngineError& e) {
            EXPECT_STREQ(e.what(), "[WaveOutOpen]\r\nThe device broke.");
        }
        EXPECT_FALSE(rig.engine.Playing());
    }
    {
        TEngineRig rig;
        rig.device.failWrite = 0;
        rig.Load(MakeYm3("YM3!", CyclingFrames(60)), true);
        EXPECT_THROW(rig.engine.Play(), CYmEngineError);
        EXPECT_FALSE(rig.engine.Playing());
        rig.engine.Stop();  // the open device is closed; nothing is waited for
        EXPECT_FALSE(rig.device.IsOpen());
    }
    {
        TEngineRig rig;
        rig.device.failWrite = 1;
        rig.Load(MakeYm3("YM3!", CyclingFrames(60)), true);
        try {
            rig.engine.Play();
            FAIL() << "no error";
        } catch (const CYmEngineError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, 17), "[WaveOutWriteN2]\r");
        }
        // Buffer 1 goes on alone; Stop does not wait for buffer 2.
        EXPECT_TRUE(rig.engine.Playing());
        EXPECT_EQ(rig.PlayBuffers(2), 2);
        rig.engine.Stop();
        EXPECT_FALSE(rig.device.IsOpen());
    }
    {
        CYmEngine engine;  // no device at all
        engine.SetDeviceFactory([] { return std::unique_ptr<TWaveOut>(); });
        std::vector<std::uint8_t> file = MakeYm3("YM3!", CyclingFrames(6));
        engine.LoadSongFromMemory("TEST.YM", file.data(), file.size());
        EXPECT_THROW(engine.Play(), CYmEngineError);
    }
}

TEST(Engine, SongsThatCannotBePlayedAreIgnoredQuietly)
{
    TEngineRig rig;
    EXPECT_FALSE(LoadStoredSong(rig.engine, "NO SUCH SONG.YM"));
    EXPECT_EQ(rig.engine.GetSongFileName(), "");
    rig.engine.Play();
    TYmFileSpec truncated;
    truncated.frames = CyclingFrames(6);
    truncated.frameCountOverride = 600;
    for (const std::vector<std::uint8_t>& file :
         {MakeYm3("YM4!", CyclingFrames(6)), MakeYm56(truncated)}) {
        rig.Load(file, true);
        EXPECT_TRUE(rig.engine.Loaded());
        EXPECT_NE(rig.engine.ParseResult(), ypOk);
        rig.engine.Play();
    }
    EXPECT_EQ(rig.device.opens, 0);
}

// Renders `frames` of a "YM6!" file as one looping song and returns the left samples of the
// first buffer.
std::vector<std::int16_t> RenderYm6(TYmFileSpec spec)
{
    TEngineRig rig;
    rig.Load(MakeYm56(spec), true);
    rig.engine.Play();
    rig.PlayBuffers(1);
    return rig.left;
}

TEST(Engine, EnvelopeShapeFFLeavesTheEnvelopeRunning)
{
    TFrame rise{};
    rise[7] = 0x3F;
    rise[8] = 0x10;  // voice A follows the envelope
    rise[11] = 200;  // a step every 200 ticks: 25 steps in a frame
    rise[13] = 13;   // rise, then stay high
    TFrame keep = rise, restart = rise;
    keep[13] = 0xFF;

    TYmFileSpec spec;
    spec.frames = {rise, keep, keep, keep};
    std::vector<std::int16_t> kept = RenderYm6(spec);
    spec.frames = {rise, restart, keep, keep};
    std::vector<std::int16_t> restarted = RenderYm6(spec);
    // Early in frame 1: still high (level 25) when kept, back at the bottom when restarted
    // (levels 0 and 1 sound as 0).
    EXPECT_EQ(kept[SamplesPerFrame + 10], 7611);
    EXPECT_EQ(restarted[SamplesPerFrame + 10], 0);
    EXPECT_EQ(std::vector<std::int16_t>(kept.begin(), kept.begin() + SamplesPerFrame - 1),
              std::vector<std::int16_t>(restarted.begin(), restarted.begin() + SamplesPerFrame - 1));
}

TEST(Engine, FrameByFrameFilesSoundLikeInterleavedOnes)
{
    TYmFileSpec spec;
    for (int f = 0; f < 12; ++f) {
        TFrame frame{};
        frame[0] = static_cast<std::uint8_t>(40 + 7 * f);
        frame[2] = static_cast<std::uint8_t>(90 + f);
        frame[4] = 200;
        frame[5] = 1;
        frame[6] = 7;
        frame[7] = 0x38;
        frame[8] = 0xEC;   // only the low five bits count: level 12
        frame[9] = 0x10;
        frame[10] = 0xE7;  // level 7
        frame[11] = 90;
        frame[13] = f % 3 == 0 ? 10 : 0xFF;
        spec.frames.push_back(frame);
    }
    std::vector<std::int16_t> interleaved = RenderYm6(spec);
    spec.interleaved = false;
    std::vector<std::int16_t> linear = RenderYm6(spec);
    EXPECT_EQ(interleaved.size(), BufferSamples);
    EXPECT_EQ(interleaved, linear);
}

TEST(Engine, EffectChannelsFireOnTheirTimers)
{
    // Slot 1 on voice A: R1 bits 4-5 choose the voice, bits 6-7 the effect; R6 bits 5-7 the
    // prescaler (index 7: 200) and R14 the timer count (50): an event every 1,000 ticks,
    // about 176 samples.
    TFrame effect = ConstantFrame(15);
    effect[1] = 0x10;  // SID voice: the volume alternates between 15 and 0
    effect[6] = 7 << 5;
    effect[14] = 50;
    TYmFileSpec spec;
    spec.frames = std::vector<TFrame>(8, effect);
    std::vector<std::int16_t> sid = RenderYm6(spec);
    for (int event = 0; event < 30; ++event) {
        const int middle = 176 * event + 88;
        EXPECT_EQ(sid[middle], event % 2 == 0 ? 19076 : 0) << event;
    }

    // A digidrum (type 1) plays its levels, one per event, then the slot goes quiet; the
    // next frame without an effect sets the volume again.
    effect[1] = 0x50;
    effect[8] = 0;  // drum number 0
    TFrame after = ConstantFrame(9);
    spec.frames = {effect, after, after};
    spec.drums = {{255, 0, 255, 128}};  // levels 15, 0, 15, 13
    std::vector<std::int16_t> drum = RenderYm6(spec);
    const std::int16_t heard[4] = {19076, 0, 19076, 10153};
    for (int event = 0; event < 4; ++event)
        EXPECT_EQ(drum[176 * event + 88], heard[event]) << event;
    EXPECT_EQ(drum[800], 10153);                     // the last level holds to the frame's end
    EXPECT_EQ(drum[SamplesPerFrame + 100], 2801);    // level 9 in frame 1
}

} // namespace
