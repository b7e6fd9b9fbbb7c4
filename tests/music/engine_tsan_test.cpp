// The engine under ThreadSanitizer: a device thread plays and hands back buffers as fast as it
// can while this thread starts and stops the music, changes the volume, reloads songs and lets
// songs end by themselves; then the same through the SDL device on SDL's dummy driver. The
// engine's, the chip's and the SDL device's sources are built into this program with
// -fsanitize=thread, so any data race between the two threads fails the run.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "music/engine/ym_engine.h"
#include "sound/sdl_wave_out.h"
#include "ym_builder.h"

namespace {

// A sound card of its own thread: each written buffer is "played" in a millisecond and handed
// back from that thread, possibly while the engine's owner is stopping it.
class TThreadedWaveOut : public TWaveOut {
public:
    ~TThreadedWaveOut() override { Close(); }

    bool Open(const TWaveFormat&, TWaveDone done) override
    {
        m_done = std::move(done);
        m_closing = false;
        m_player = std::thread([this] { Run(); });
        return true;
    }
    bool Write(TWaveHeader& header) override
    {
        std::lock_guard lock(m_lock);
        m_queue.push_back(&header);
        m_wake.notify_one();
        return true;
    }
    bool Reset() override
    {
        std::deque<TWaveHeader*> returned;
        {
            std::lock_guard lock(m_lock);
            returned.swap(m_queue);
        }
        for (TWaveHeader* header : returned)
            m_done(*header);
        return true;
    }
    bool Close() override
    {
        if (m_player.joinable()) {
            {
                std::lock_guard lock(m_lock);
                m_closing = true;
                m_wake.notify_one();
            }
            m_player.join();
        }
        return true;
    }
    std::string ErrorText() const override { return ""; }

private:
    void Run()
    {
        for (;;) {
            TWaveHeader* header;
            {
                std::unique_lock lock(m_lock);
                m_wake.wait(lock, [this] { return m_closing || !m_queue.empty(); });
                if (m_closing)
                    return;
                header = m_queue.front();
                m_queue.pop_front();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            m_done(*header);
        }
    }

    TWaveDone m_done;
    std::thread m_player;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<TWaveHeader*> m_queue;
    bool m_closing = false;
};

std::vector<std::uint8_t> BusyFile(int frames)
{
    TYmFileSpec spec;
    for (int f = 0; f < frames; ++f) {
        TFrame frame{};
        frame[0] = static_cast<std::uint8_t>(50 + f);
        frame[2] = 120;
        frame[4] = 77;
        frame[6] = 9;
        frame[7] = 0x28;
        frame[8] = 0x10;
        frame[9] = 11;
        frame[10] = 0x10;
        frame[11] = 5;
        frame[13] = f % 4 == 0 ? 10 : 0xFF;
        // A SID voice on C and a digidrum on B keep the effect channels busy.
        frame[1] = 0x30;
        frame[6] |= 3 << 5;
        frame[14] = 40;
        frame[3] = 0x60;
        frame[8] = static_cast<std::uint8_t>((4 << 5) | 0x10);
        frame[9] = 0;
        frame[15] = 30;
        spec.frames.push_back(frame);
    }
    spec.drums = {std::vector<std::uint8_t>(400, 200)};
    return MakeYm56(spec);
}

TEST(EngineThreads, VolumeAndStartStopWhileTheDeviceThreadRenders)
{
    TThreadedWaveOut device;
    CYmEngine engine;
    engine.SetDeviceFactory(BorrowWaveOut(device));
    const std::vector<std::uint8_t> looping = BusyFile(40);
    const std::vector<std::uint8_t> shortSong = MakeYm3("YM3!", ConstantFrames(25, 9));
    int rounds = 0;
    for (int round = 0; round < 12; ++round) {
        const bool ends = round % 3 == 2;
        const std::vector<std::uint8_t>& file = ends ? shortSong : looping;
        ASSERT_TRUE(engine.LoadSongFromMemory("STRESS.YM", file.data(), file.size()));
        engine.SetLoop(!ends);
        engine.Play();
        // Volume changes while the device thread renders buffer after buffer.
        for (int step = 0; step < 100; ++step) {
            engine.SetVolume(static_cast<std::uint8_t>((round * 37 + step * 11) % 256));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            (void)engine.FramesPlayed();
            (void)engine.Playing();
        }
        if (ends) {
            // The song ends by itself on the device thread; the next start closes the device.
            for (int wait = 0; wait < 2000 && engine.Playing(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_FALSE(engine.Playing());
        }
        engine.Stop();
        EXPECT_FALSE(engine.Playing());
        ++rounds;
    }
    EXPECT_EQ(rounds, 12);
}

TEST(EngineThreads, ReloadingAndReplayingWhilePlaying)
{
    TThreadedWaveOut device;
    CYmEngine engine;
    engine.SetDeviceFactory(BorrowWaveOut(device));
    const std::vector<std::uint8_t> a = BusyFile(30);
    const std::vector<std::uint8_t> b = MakeYm3("YM3b", ConstantFrames(30, 4), 7);
    for (int round = 0; round < 10; ++round) {
        const std::vector<std::uint8_t>& file = round % 2 ? a : b;
        engine.LoadSongFromMemory(round % 2 ? "A.YM" : "B.YM", file.data(), file.size());
        engine.SetLoop(true);
        engine.Play();
        engine.Play();
        engine.SetLoop(round % 4 == 0);
        EXPECT_EQ(engine.GetSongFileName(), round % 2 ? "A.YM" : "B.YM");
        (void)engine.Song();
    }
    engine.Stop();
}

TEST(EngineThreads, TheSdlDeviceStartsAndStopsUnderLoad)
{
    CYmEngine engine;
    engine.SetDeviceFactory(SdlWaveOutFactory());
    const std::vector<std::uint8_t> looping = BusyFile(20);
    const std::vector<std::uint8_t> shortSong = MakeYm3("YM3!", ConstantFrames(3, 9));
    for (int round = 0; round < 6; ++round) {
        const bool ends = round % 2 == 1;
        const std::vector<std::uint8_t>& file = ends ? shortSong : looping;
        ASSERT_TRUE(engine.LoadSongFromMemory("SDL.YM", file.data(), file.size()));
        engine.SetLoop(!ends);
        engine.Play();
        for (int step = 0; step < 40; ++step) {
            engine.SetVolume(static_cast<std::uint8_t>(step * 6));
            std::this_thread::sleep_for(std::chrono::milliseconds(ends ? 10 : 3));
        }
        engine.Stop();
        EXPECT_FALSE(engine.Playing());
    }
}

} // namespace
