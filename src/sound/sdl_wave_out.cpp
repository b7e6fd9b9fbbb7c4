// The SDL wave-out device.
#include "sound/sdl_wave_out.h"

#include "sound/sdl_library.h"

#include <algorithm>
#include <cstring>

TSdlWaveOut::~TSdlWaveOut() { Close(); }

bool TSdlWaveOut::Fail(const std::string& what)
{
    const char* detail = Sdl().Loaded() ? Sdl().GetError() : Sdl().error.c_str();
    m_error = what + (detail && *detail ? std::string(": ") + detail : std::string());
    return false;
}

bool TSdlWaveOut::Open(const TWaveFormat& format, TWaveDone done)
{
    if (m_device != 0) {
        m_error = WaveOutTexts::AlreadyOpen;
        return false;
    }
    if (format.bitsPerSample != 16) {
        m_error = "Only 16-bit samples are supported.";
        return false;
    }
    if (!Sdl().Loaded())
        return Fail("The audio system could not be started");
    // SDL would otherwise take SIGINT and SIGTERM for its own event queue, which nobody reads
    // here: the program could no longer be ended by a signal.
    Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Fail("The audio system could not be started");
    m_done = std::move(done);
    m_first = m_count = 0;
    m_offset = 0;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(format.sampleRate);
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(format.channels);
    want.samples = 2048;
    want.callback = &TSdlWaveOut::AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card takes.
    m_device = Sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        Fail("The sound device could not be opened");
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        m_done = nullptr;
        return false;
    }
    // The device plays silence until the first buffer arrives. It starts here, not at the
    // first write: the engine writes while holding its lock, and the audio thread holds SDL's
    // device lock when it calls back into the engine, so taking SDL's lock in Write could
    // deadlock.
    Sdl().PauseAudioDevice(m_device, 0);
    return true;
}

bool TSdlWaveOut::Write(TWaveHeader& header)
{
    if (m_device == 0) {
        m_error = WaveOutTexts::NotOpen;
        return false;
    }
    {
        std::lock_guard lock(m_queueLock);
        if (m_count == QueueCapacity) {
            m_error = WaveOutTexts::TooManyBuffers;
            return false;
        }
        m_queue[(m_first + m_count++) % QueueCapacity] = &header;
    }
    return true;
}

void SDLCALL TSdlWaveOut::AudioCallback(void* self, Uint8* stream, int length)
{
    static_cast<TSdlWaveOut*>(self)->Fill(stream, length);
}

void TSdlWaveOut::Fill(Uint8* stream, int length)
{
    while (length > 0) {
        TWaveHeader* front;
        {
            std::lock_guard lock(m_queueLock);
            if (m_count == 0) {
                std::memset(stream, 0, static_cast<std::size_t>(length));
                return;
            }
            front = m_queue[m_first];
        }
        const std::uint32_t n =
            std::min<std::uint32_t>(front->length - m_offset, static_cast<std::uint32_t>(length));
        std::memcpy(stream, reinterpret_cast<const Uint8*>(front->data) + m_offset, n);
        stream += n;
        length -= static_cast<int>(n);
        m_offset += n;
        if (m_offset >= front->length) {
            {
                std::lock_guard lock(m_queueLock);
                m_first = (m_first + 1) % QueueCapacity;
                --m_count;
            }
            m_offset = 0;
            m_done(*front);  // the engine refills it and writes it again
        }
    }
}

bool TSdlWaveOut::Reset()
{
    if (m_device == 0) {
        m_error = WaveOutTexts::NotOpen;
        return false;
    }
    TWaveHeader* returned[QueueCapacity];
    int count;
    // With the device locked the audio thread is outside its callback.
    Sdl().LockAudioDevice(m_device);
    {
        std::lock_guard lock(m_queueLock);
        count = m_count;
        for (int i = 0; i < count; ++i)
            returned[i] = m_queue[(m_first + i) % QueueCapacity];
        m_first = m_count = 0;
    }
    m_offset = 0;
    Sdl().UnlockAudioDevice(m_device);
    for (int i = 0; i < count; ++i)
        m_done(*returned[i]);
    return true;
}

bool TSdlWaveOut::Close()
{
    if (m_device == 0)
        return true;
    Sdl().CloseAudioDevice(m_device);  // waits for the audio thread
    m_device = 0;
    m_done = nullptr;
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    return true;
}

TWaveOutFactory SdlWaveOutFactory()
{
    return [] { return std::make_unique<TSdlWaveOut>(); };
}
