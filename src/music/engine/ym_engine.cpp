// The engine's life, loading, the device protocol and the two render routines. The frame
// decoders and the effect channels are in ym_frames.cpp.
//
// The buffers circulate like this: Play renders and writes buffer 1, then buffer 2. Each
// time the device hands one back, BufferDone renders the next part of the song into it and
// writes it again. A header's user word is 1 while its buffer is back and idle; Stop clears
// the playing flag first (so returning buffers are parked instead of refilled), resets the
// device, waits for both user words and closes the device. A buffer that was never written
// counts as idle, so Stop never waits for it.
#include "music/engine/ym_engine.h"

#include <chrono>
#include <cmath>

namespace {

// A level-0 LHA member header starts with its size, a checksum and a method id "-lh?-".
bool IsLhaArchive(const std::uint8_t* bytes, std::size_t size)
{
    return size >= 22 && bytes[2] == '-' && bytes[3] == 'l' && bytes[4] == 'h' && bytes[6] == '-';
}

} // namespace

CYmEngine::CYmEngine()
{
    for (int i = 0; i < 2; ++i) {
        m_buffers[i] = std::make_unique<std::int16_t[]>(ChipBufferCapacity);
        m_headers[i].data = m_buffers[i].get();
    }
    InitEngine();
}

CYmEngine::~CYmEngine()
{
    try {
        Stop();
    } catch (const CYmEngineError&) {
        // Shutting down: a device that fails to stop has nothing left to play anyway.
    }
}

// What the member initialisers leave to do: clear the chip, derive its timing from the clock
// and build its volume tables.
void CYmEngine::InitEngine()
{
    std::lock_guard lock(m_mutex);
    ResetPlayback();
    SetClock(1773400);  // the chip of the songs' origin, until a song sets 2 MHz
    m_chip.BuildVolumeTables(Panning, m_volume);
}

void CYmEngine::SetClock(std::uint32_t clock)
{
    if (clock < 1000000 || clock > 3000000)
        return;
    m_chipClock = clock;
    m_timerClock = static_cast<std::uint32_t>(std::lround(1.25 * clock));
    m_chip.step = SampleStep(clock);
    m_chip.sampler = m_chip.step;
    // Eight clock periods make one tick, 50 frames a second.
    m_framePeriod = clock / 400.0;
    m_ticksPerFrame = static_cast<std::uint16_t>(std::nearbyint(m_framePeriod));
}

void CYmEngine::ForgetSong()
{
    m_song.Clear();
    m_layout = TYmLayout();
    m_drumLevels.clear();
    m_rawSong.clear();
    m_data = nullptr;
    m_dataSize = 0;
    m_parseResult = ypUnsupported;
    m_loaded = false;
}

bool CYmEngine::LoadSong(const std::string& fileName, const std::uint8_t* archive, std::size_t size)
{
    Stop();
    std::lock_guard lock(m_mutex);
    ForgetSong();
    if (!m_decruncher.LoadFromMemory(archive, size))
        return false;
    m_data = m_decruncher.OutputBlock();
    m_dataSize = m_decruncher.UnpackedSize();
    m_song.fileName = fileName;
    ParseSong();
    m_loaded = true;
    return true;
}

bool CYmEngine::LoadSongFromMemory(const std::string& fileName, const std::uint8_t* bytes,
                                   std::size_t size)
{
    Stop();
    std::lock_guard lock(m_mutex);
    ForgetSong();
    if (IsLhaArchive(bytes, size)) {
        if (!m_decruncher.LoadFromMemory(bytes, size))
            return false;
        m_data = m_decruncher.OutputBlock();
        m_dataSize = m_decruncher.UnpackedSize();
    } else {
        m_decruncher.Clear();
        m_rawSong.assign(bytes, bytes + size);
        m_data = m_rawSong.data();
        m_dataSize = m_rawSong.size();
    }
    m_song.fileName = fileName;
    ParseSong();
    m_loaded = true;
    return true;
}

void CYmEngine::ParseSong()
{
    m_parseResult = ParseYmSong(m_data, m_dataSize, m_song, m_layout, m_drumLevels);
    if (m_parseResult != ypOk)
        return;
    switch (m_layout.kind) {
    case ykYm5:
        m_render = &CYmEngine::RenderEffects;
        m_decode = &CYmEngine::DecodeYm5Frame;
        break;
    case ykYm6:
        m_render = &CYmEngine::RenderEffects;
        m_decode = &CYmEngine::DecodeYm6Frame;
        break;
    default:
        m_render = &CYmEngine::RenderPlain;
        m_decode = &CYmEngine::DecodePlainFrame;
        break;
    }
    // Whatever the header says, songs play at 2 MHz and 50 frames a second.
    SetClock(YmPlaybackClock);
    m_chip.BuildVolumeTables(Panning, m_volume);
    // A loop frame outside the song (or none, as in "YM2!") loops to the start.
    if (m_song.loopFrame < 0 || m_song.loopFrame >= m_layout.frameCount)
        m_song.loopFrame = 0;
    m_loopFrame = m_song.loopFrame;
    m_endFrame = m_song.length != 0 ? m_song.length : m_layout.frameCount;
    m_song.length = m_endFrame;
}

std::string CYmEngine::GetSongFileName() const
{
    std::lock_guard lock(m_mutex);
    return m_song.fileName;
}

TYmParseResult CYmEngine::ParseResult() const
{
    std::lock_guard lock(m_mutex);
    return m_parseResult;
}

CYmSong CYmEngine::Song() const
{
    std::lock_guard lock(m_mutex);
    return m_song;
}

std::int32_t CYmEngine::FrameCount() const
{
    std::lock_guard lock(m_mutex);
    return m_layout.frameCount;
}

std::int32_t CYmEngine::LoopFrame() const
{
    std::lock_guard lock(m_mutex);
    return m_loopFrame;
}

std::int32_t CYmEngine::FramesPlayed() const
{
    std::lock_guard lock(m_mutex);
    return m_framesPlayed;
}

std::size_t CYmEngine::DigiDrumCount() const
{
    std::lock_guard lock(m_mutex);
    return m_layout.digiDrums.size();
}

void CYmEngine::SetVolume(std::uint8_t volume)
{
    std::lock_guard lock(m_mutex);
    m_volume = volume;
    m_chip.BuildVolumeTables(Panning, volume);
}

void CYmEngine::SetLoop(bool loop)
{
    std::lock_guard lock(m_mutex);
    m_loop = loop;
}

void CYmEngine::ResetPlayback()
{
    m_framePosition = 0;
    if (m_layout.kind == ykYm5 || m_layout.kind == ykYm6) {
        m_slots[0] = TEffectSlot();
        m_slots[1] = TEffectSlot();
        m_frameTime = m_framePeriod;  // the first render decodes frame 0 at once
    }
    for (int r = 0; r <= 12; ++r)
        m_chip.Regs[r] = 0;
    m_chip.SetEnvelopeShape(0);
    m_chip.SetMixer(0);
    m_chip.SetVolumeA(0);
    m_chip.SetVolumeB(0);
    m_chip.SetVolumeC(0);
    m_chip.envLevel = 0;
    m_chip.envRunning = false;
    m_chip.ResetGenerator(m_buffers[0].get());
    m_framesPlayed = 0;
    m_ended = false;
}

// ---- Rendering -------------------------------------------------------------------------

bool CYmEngine::ReachedEnd()
{
    if (m_framesPlayed < m_endFrame)
        return false;
    if (!m_loop) {
        m_ended = true;
        return true;
    }
    m_framesPlayed = m_endFrame;
    return false;
}

void CYmEngine::WrapFramePosition()
{
    if (m_framePosition >= m_layout.frameCount)
        m_framePosition = m_loopFrame;
}

bool CYmEngine::StartBuffer(std::int16_t* buffer)
{
    TYmChip& chip = m_chip;
    chip.output = buffer;
    chip.outputCount = 0;
    // The previous buffer filled in the middle of a frame or slice: finish it first.
    if (chip.pending) {
        chip.pending = false;
        chip.RenderTicks();
        if (chip.outputCount >= chip.outputCapacity)
            return false;
    }
    return !ReachedEnd();
}

void CYmEngine::RenderPlain(std::int16_t* buffer)
{
    if (!StartBuffer(buffer))
        return;
    TYmChip& chip = m_chip;
    do {
        WrapFramePosition();
        (this->*m_decode)();
        chip.tickTarget = std::uint64_t(m_ticksPerFrame) << 32;
        chip.RenderTicks();
        if (!chip.pending && ReachedEnd())
            return;
        WrapFramePosition();
    } while (chip.outputCount < chip.outputCapacity);
}

void CYmEngine::RenderEffects(std::int16_t* buffer)
{
    if (!StartBuffer(buffer))
        return;
    TYmChip& chip = m_chip;
    WrapFramePosition();
    for (;;) {
        if (m_frameTime >= m_framePeriod) {
            m_frameTime -= m_framePeriod;
            (this->*m_decode)();
        }
        EffectSlice();
        chip.tickTarget += m_sliceLength;
        if ((chip.tickTarget >> 32) != 0)
            chip.RenderTicks();
        if (!chip.pending && ReachedEnd())
            return;
        WrapFramePosition();
        if (chip.outputCount >= chip.outputCapacity)
            return;
    }
}

// ---- The device ------------------------------------------------------------------------

void CYmEngine::Raise(const char* step, const std::string& text) const
{
    throw CYmEngineError("[" + std::string(step) + "]\r\n" + text.substr(0, 255));
}

std::int16_t* CYmEngine::BufferOf(const TWaveHeader& header)
{
    return &header == &m_headers[0] ? m_buffers[0].get() : m_buffers[1].get();
}

bool CYmEngine::Submit(TWaveHeader& header)
{
    header.length = m_chip.outputCount * 2;
    header.flags = 0;
    header.user = 0;
    if (m_device->Write(header))
        return true;
    header.flags = WaveHeaderDone;
    header.user = 1;
    return false;
}

void CYmEngine::CloseDevice(const char* step)
{
    std::unique_ptr<TWaveOut> device = std::move(m_device);
    if (device && !device->Close())
        Raise(step, device->ErrorText());
}

void CYmEngine::Play()
{
    if (!m_loaded || m_playing)
        return;
    {
        std::lock_guard lock(m_mutex);
        if (m_parseResult != ypOk)
            return;
    }
    // A song that ended by itself left its device open and idle.
    CloseDevice("WaveOutClose(Stop)");

    TWaveOutFactory factory = m_factory ? m_factory : DefaultWaveOutFactory();
    std::unique_ptr<TWaveOut> device = factory ? factory() : nullptr;
    if (!device)
        Raise("WaveOutOpen", "No sound device is available.");
    if (!device->Open(TWaveFormat{}, [this](TWaveHeader& header) { BufferDone(header); }))
        Raise("WaveOutOpen", device->ErrorText());
    m_device = std::move(device);

    std::unique_lock lock(m_mutex);
    ResetPlayback();
    for (TWaveHeader& header : m_headers) {
        header.flags = 0;
        header.user = 1;
    }
    m_playing = true;

    (this->*m_render)(m_buffers[0].get());
    if (m_chip.outputCount == 0) {
        m_playing = false;
        lock.unlock();
        CloseDevice("WaveOutClose(Init)");
        return;
    }
    if (!Submit(m_headers[0])) {
        m_playing = false;
        Raise("WaveOutWriteN1", m_device->ErrorText());
    }
    if (m_ended) {
        m_headers[1].flags = WaveHeaderDone;
        return;
    }
    (this->*m_render)(m_buffers[1].get());
    if (m_chip.outputCount == 0) {
        m_headers[1].flags = WaveHeaderDone;
        return;
    }
    if (!Submit(m_headers[1]))
        Raise("WaveOutWriteN2", m_device->ErrorText());
}

void CYmEngine::BufferDone(TWaveHeader& header)
{
    std::lock_guard lock(m_mutex);
    if (header.user == 1)
        return;
    header.flags |= WaveHeaderDone;
    if (!m_playing) {
        header.user = 1;
        m_returned.notify_all();
        return;
    }
    if (!m_ended) {
        (this->*m_render)(BufferOf(header));
        // A failed write is not reported: that buffer simply stops circulating.
        if (m_chip.outputCount > 0 && Submit(header))
            return;
        header.user = 1;
    }
    if (m_ended) {
        const bool bothDone = (m_headers[0].flags & WaveHeaderDone) &&
                              (m_headers[1].flags & WaveHeaderDone);
        for (TWaveHeader& h : m_headers)
            if (bothDone || (h.flags & WaveHeaderDone))
                h.user = 1;
        // The song has drained: it stops here, the device is closed by the next Play,
        // Stop or load on the user-interface thread.
        if (bothDone)
            m_playing = false;
    }
    m_returned.notify_all();
}

void CYmEngine::Stop()
{
    bool wasPlaying;
    {
        std::lock_guard lock(m_mutex);
        wasPlaying = m_playing;
        // Idle and no device: nothing to do. Idle with a device: a song that ended by
        // itself left it open, and it is closed now.
        if (!wasPlaying && !m_device)
            return;
        m_playing = false;
    }
    if (wasPlaying) {
        if (!m_device->Reset())
            Raise("WaveOutReset", m_device->ErrorText());
        // Every written buffer comes back through the reset; the wait only guards against
        // a device that is late with one.
        std::unique_lock lock(m_mutex);
        m_returned.wait_for(lock, std::chrono::seconds(2), [this] {
            return m_headers[0].user == 1 && m_headers[1].user == 1;
        });
    }
    CloseDevice("WaveOutClose(Stop)");
}
