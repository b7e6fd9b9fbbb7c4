// The music engine's wave-out device in the browser: written buffers wait in a small queue,
// and the page's audio callback (a script processor of Web Audio, on the page's own thread)
// takes samples from the oldest one through WebAudioFill. A buffer played to its end goes back
// to the engine, which renders the next part of the song into it and writes it again, as the
// sound card's callback does on the desktop. Before the player's first key or click the
// browser keeps the audio context suspended; the buffers then simply wait.
#include "web/web_audio.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

namespace {

EM_JS(int, WebAudioOpen, (), { return Module.page.audio.open() ? 1 : 0; });
EM_JS(void, WebAudioClose, (), { Module.page.audio.close(); });

class TWebWaveOut;
TWebWaveOut* OpenDevice = nullptr;

class TWebWaveOut : public TWaveOut {
public:
    ~TWebWaveOut() override { Close(); }

    bool Open(const TWaveFormat& format, TWaveDone done) override
    {
        if (m_open) {
            m_error = WaveOutTexts::AlreadyOpen;
            return false;
        }
        if (format.sampleRate != 44100 || format.bitsPerSample != 16 || format.channels != 2) {
            m_error = "Only 44,100 Hz 16-bit stereo is supported.";
            return false;
        }
        if (OpenDevice != nullptr) {
            m_error = WaveOutTexts::AlreadyOpen;
            return false;
        }
        // Without Web Audio the device stays silent: the buffers wait and the game plays on.
        WebAudioOpen();
        m_done = std::move(done);
        m_first = m_count = 0;
        m_offset = 0;
        m_open = true;
        OpenDevice = this;
        return true;
    }

    bool Write(TWaveHeader& header) override
    {
        if (!m_open || m_count == QueueCapacity) {
            m_error = m_open ? WaveOutTexts::TooManyBuffers : WaveOutTexts::NotOpen;
            return false;
        }
        m_queue[(m_first + m_count++) % QueueCapacity] = &header;
        return true;
    }

    bool Reset() override
    {
        if (!m_open) {
            m_error = WaveOutTexts::NotOpen;
            return false;
        }
        TWaveHeader* returned[QueueCapacity];
        const int count = m_count;
        for (int i = 0; i < count; ++i)
            returned[i] = m_queue[(m_first + i) % QueueCapacity];
        m_first = m_count = 0;
        m_offset = 0;
        for (int i = 0; i < count; ++i)
            m_done(*returned[i]);
        return true;
    }

    bool Close() override
    {
        if (!m_open)
            return true;
        m_open = false;
        m_done = nullptr;
        if (OpenDevice == this)
            OpenDevice = nullptr;
        WebAudioClose();
        return true;
    }

    std::string ErrorText() const override { return m_error; }

    // Fills `bytes` of 16-bit stereo from the queue, silence where it runs dry.
    void Fill(std::uint8_t* out, std::uint32_t bytes)
    {
        while (bytes > 0) {
            if (m_count == 0) {
                std::memset(out, 0, bytes);
                return;
            }
            TWaveHeader* front = m_queue[m_first];
            const std::uint32_t n = std::min(front->length - m_offset, bytes);
            std::memcpy(out, reinterpret_cast<const std::uint8_t*>(front->data) + m_offset, n);
            out += n;
            bytes -= n;
            m_offset += n;
            if (m_offset >= front->length) {
                m_first = (m_first + 1) % QueueCapacity;
                --m_count;
                m_offset = 0;
                m_done(*front);  // the engine refills it and writes it again
            }
        }
    }

private:
    static constexpr int QueueCapacity = 4;
    bool m_open = false;
    TWaveDone m_done;
    TWaveHeader* m_queue[QueueCapacity] = {};
    int m_first = 0;
    int m_count = 0;
    std::uint32_t m_offset = 0;
    std::string m_error;
};

// Room for the largest block a script processor asks for: 16384 stereo frames.
std::int16_t FillBuffer[16384 * 2];

} // namespace

TWaveOutFactory WebWaveOutFactory()
{
    return [] { return std::make_unique<TWebWaveOut>(); };
}

// The page's audio callback: `frames` stereo frames of 16-bit samples, returned in place.
extern "C" EMSCRIPTEN_KEEPALIVE std::int16_t* WebAudioFill(int frames)
{
    frames = std::clamp(frames, 0, 16384);
    auto* bytes = reinterpret_cast<std::uint8_t*>(FillBuffer);
    if (OpenDevice)
        OpenDevice->Fill(bytes, static_cast<std::uint32_t>(frames) * 4);
    else
        std::memset(bytes, 0, static_cast<std::size_t>(frames) * 4);
    return FillBuffer;
}
