// The default device factory, borrowed devices and the offline device.
#include "music/engine/wave_out.h"

namespace {

// A function-local static, so the factory exists from its first use; both SetDefaultWaveOutFactory
// and DefaultWaveOutFactory read and write this one object.
TWaveOutFactory& DefaultFactory()
{
    static TWaveOutFactory factory;
    return factory;
}

// Forwards to a device that lives elsewhere.
class TBorrowedWaveOut : public TWaveOut {
public:
    explicit TBorrowedWaveOut(TWaveOut& device) : m_device(device) {}
    bool Open(const TWaveFormat& format, TWaveDone done) override
    {
        return m_device.Open(format, std::move(done));
    }
    bool Write(TWaveHeader& header) override { return m_device.Write(header); }
    bool Reset() override { return m_device.Reset(); }
    bool Close() override { return m_device.Close(); }
    std::string ErrorText() const override { return m_device.ErrorText(); }

private:
    TWaveOut& m_device;
};

} // namespace

void SetDefaultWaveOutFactory(TWaveOutFactory factory) { DefaultFactory() = std::move(factory); }

TWaveOutFactory DefaultWaveOutFactory() { return DefaultFactory(); }

TWaveOutFactory BorrowWaveOut(TWaveOut& device)
{
    // Captures only a reference, so every call makes a new wrapper around the same device.
    return [&device] { return std::make_unique<TBorrowedWaveOut>(device); };
}

bool TOfflineWaveOut::Open(const TWaveFormat& format, TWaveDone done)
{
    if (m_open) {
        m_error = WaveOutTexts::AlreadyOpen;
        return false;
    }
    // Matches the defaults of TWaveFormat, the one format the engine asks for.
    if (format.sampleRate != 44100 || format.bitsPerSample != 16 || format.channels != 2) {
        m_error = "Only 44,100 Hz 16-bit stereo is supported.";
        return false;
    }
    ++opens;
    m_open = true;
    m_done = std::move(done);
    // Headers still queued when the device was closed without a Reset are dropped here, with no
    // completion.
    m_first = m_count = 0;
    return true;
}

bool TOfflineWaveOut::Write(TWaveHeader& header)
{
    // At most four headers wait; a fifth Write fails until PlayNext or Reset frees a slot.
    if (!m_open || m_count == QueueCapacity) {
        m_error = m_open ? WaveOutTexts::TooManyBuffers : WaveOutTexts::NotOpen;
        return false;
    }
    ++writes;
    // A ring: with m_first 3 and m_count 2 the new header goes to slot (3 + 2) % 4 = 1.
    m_queue[(m_first + m_count++) % QueueCapacity] = &header;
    return true;
}

TWaveHeader& TOfflineWaveOut::PopOldest()
{
    // Callers check m_count first, as an empty queue leaves no header here.
    TWaveHeader& header = *m_queue[m_first];
    m_first = (m_first + 1) % QueueCapacity;
    --m_count;
    return header;
}

bool TOfflineWaveOut::PlayNext(const std::function<void(const std::int16_t*, std::size_t)>& sink)
{
    if (m_count == 0)
        return false;
    TWaveHeader& header = PopOldest();
    if (sink)
        sink(header.data, header.length / 2);
    m_done(header);
    return true;
}

bool TOfflineWaveOut::Reset()
{
    if (!m_open) {
        m_error = WaveOutTexts::NotOpen;
        return false;
    }
    ++resets;
    // Oldest first, each through the completion, all before Reset returns.
    while (m_count > 0)
        m_done(PopOldest());
    return true;
}

bool TOfflineWaveOut::Close()
{
    if (!m_open) {
        m_error = WaveOutTexts::NotOpen;
        return false;
    }
    ++closes;
    m_open = false;
    m_done = nullptr;
    return true;
}
