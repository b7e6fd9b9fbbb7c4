// CYmEngine, the music player: loads a song from its archive (or its YM file) in memory,
// decodes its frames into sound-chip register writes and renders them into two PCM
// buffers of 65,280 bytes that circulate through a wave-out device. The device hands a
// played buffer back on its own thread; the engine refills it from the song and writes it
// again.
//
// Two threads meet here: the user-interface thread (load, Play, Stop, SetVolume, and the
// first two renders inside Play) and the device's thread (the completion and every later
// render). A mutex guards the song, the chip and the playback position; the flags are
// atomics. Nothing is allocated while a song plays. The engine never closes its device from
// the device's thread: a song that ends by itself stops playing there, and the idle device is
// closed by the next Play, Stop or load.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "music/chip/ym_chip.h"
#include "music/engine/wave_out.h"
#include "music/lh5/ym_decruncher.h"
#include "music/ym/ym_song.h"

// A failing device operation: "[" + step + "]" + CR LF + the device's text.
class CYmEngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TEffectType : std::uint8_t { etSid = 0, etDigiDrum = 1, etSinusSid = 2, etSyncBuzzer = 3 };

// One of the two special-effect channels of "YM5!" and "YM6!" songs.
struct TEffectSlot {
    std::uint8_t voice = 0;      // 0 idle; 1, 2, 3 = channel A, B, C
    TEffectType type = etSid;
    std::uint8_t prescaler = 0;  // index 0-7
    std::uint8_t parameter = 0;  // volume, digidrum number or envelope shape
    double timerPeriod = 0;      // chip ticks between events
    double timerPosition = 0;
    std::uint8_t sidState = 0;
    std::uint32_t samplePosition = 0;
    std::uint8_t sinusStep = 0;
};

class CYmEngine {
public:
    CYmEngine();
    ~CYmEngine();
    CYmEngine(const CYmEngine&) = delete;
    CYmEngine& operator=(const CYmEngine&) = delete;

    // Stops playback and loads a song from its LHA archive, found by the caller (the game's
    // song store, see LoadStoredSong). False (and no song) when the archive is null (no such
    // song) or corrupt; an unplayable song loads but Play ignores it.
    bool LoadSong(const std::string& fileName, const std::uint8_t* archive, std::size_t size);
    // The same from memory: an LHA archive holding the song, or the YM file itself.
    bool LoadSongFromMemory(const std::string& fileName, const std::uint8_t* bytes,
                            std::size_t size);
    std::string GetSongFileName() const;

    // Starts the loaded song from its first frame; nothing when there is none, it cannot be
    // played or it already plays. Throws CYmEngineError when the device fails.
    void Play();
    // Ends playback and closes the device; nothing when idle. Throws CYmEngineError.
    void Stop();
    // 0-255; takes effect from the next rendered samples, also while playing.
    void SetVolume(std::uint8_t volume);
    std::uint8_t Volume() const { return m_volume.load(); }
    void SetLoop(bool loop);

    // The device of this engine; an empty factory means the program's default one.
    void SetDeviceFactory(TWaveOutFactory factory) { m_factory = std::move(factory); }

    bool Playing() const { return m_playing.load(); }
    bool Ended() const { return m_ended.load(); }
    bool Loaded() const { return m_loaded.load(); }
    // Whether the loaded song can be played, and why not.
    TYmParseResult ParseResult() const;
    CYmSong Song() const;
    std::int32_t FrameCount() const;
    std::int32_t LoopFrame() const;
    std::int32_t FramesPlayed() const;
    std::size_t DigiDrumCount() const;

private:
    using TRenderRoutine = void (CYmEngine::*)(std::int16_t* buffer);
    using TFrameDecoder = void (CYmEngine::*)();

    void InitEngine();
    void SetClock(std::uint32_t clock);
    void ParseSong();
    void ResetPlayback();
    void ForgetSong();

    // Points the chip at `buffer` and finishes what the previous buffer cut off; false when
    // nothing more goes into this buffer (it is full, or a non-looping song has ended).
    bool StartBuffer(std::int16_t* buffer);
    void RenderPlain(std::int16_t* buffer);
    void RenderEffects(std::int16_t* buffer);
    // The end of a song: true when a non-looping song has ended.
    bool ReachedEnd();
    void WrapFramePosition();
    void ReadFrame(std::uint8_t regs[16]);
    void DecodePlainFrame();
    void DecodeYm5Frame();
    void DecodeYm6Frame();
    void EffectSlice();
    void FireEffect(TEffectSlot& slot);
    void StartTimer(TEffectSlot& slot, std::uint8_t count);
    void WriteToneRegisters(const std::uint8_t regs[16]);
    void WriteEnvelopeRegisters(const std::uint8_t regs[16]);
    bool DrumPlaysOn(int voice) const;

    // The device's completion for one buffer.
    void BufferDone(TWaveHeader& header);
    std::int16_t* BufferOf(const TWaveHeader& header);
    // Writes a rendered buffer to the device; false when the device refuses it.
    bool Submit(TWaveHeader& header);
    void CloseDevice(const char* step);
    [[noreturn]] void Raise(const char* step, const std::string& text) const;

    // Where each voice stands in the stereo field: left and right of A, B and C.
    static constexpr std::uint8_t Panning[6] = {255, 13, 170, 170, 13, 255};

    mutable std::mutex m_mutex;
    std::condition_variable m_returned;

    CYmSong m_song;
    CYmDecruncher m_decruncher;
    std::vector<std::uint8_t> m_rawSong;    // a song loaded from memory without an archive
    const std::uint8_t* m_data = nullptr;   // the song file: the decruncher's block or m_rawSong
    std::size_t m_dataSize = 0;
    TYmLayout m_layout;
    std::vector<std::uint8_t> m_drumLevels;
    TYmParseResult m_parseResult = ypUnsupported;

    TWaveOutFactory m_factory;
    std::unique_ptr<TWaveOut> m_device;
    std::unique_ptr<std::int16_t[]> m_buffers[2];
    TWaveHeader m_headers[2];

    TYmChip m_chip;
    std::atomic<bool> m_loaded{false};
    std::atomic<bool> m_playing{false};
    std::atomic<bool> m_ended{false};
    std::atomic<std::uint8_t> m_volume{ChipMaxVolume};
    bool m_loop = false;

    std::uint32_t m_chipClock = 1773400;
    std::uint32_t m_timerClock = 2216750;
    std::uint16_t m_ticksPerFrame = 0;
    double m_framePeriod = 0;          // chip ticks per frame
    double m_frameTime = 0;            // ticks of the current frame already rendered
    std::uint64_t m_sliceLength = 0;   // 32.32 ticks

    std::int32_t m_framePosition = 0;
    std::int32_t m_loopFrame = 0;
    std::int32_t m_framesPlayed = 0;
    std::int32_t m_endFrame = 0;
    TEffectSlot m_slots[2];
    std::uint8_t m_sinusTable[128] = {};  // the sinus-SID effect's levels; all silent

    TRenderRoutine m_render = &CYmEngine::RenderPlain;
    TFrameDecoder m_decode = &CYmEngine::DecodePlainFrame;
};
