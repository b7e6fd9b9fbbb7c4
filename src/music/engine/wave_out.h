// The wave-out device the music engine plays through: PCM buffers are written to it in order,
// and it hands each one back through a completion callback once it has been played. The
// window program installs a sound-card device (SDL) through the factory; ymtool's render
// command and the tests use devices of their own. No sound library is named here.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The engine's bookkeeping for one buffer in circulation.
struct TWaveHeader {
    std::int16_t* data = nullptr;
    std::uint32_t length = 0;             // bytes to play
    std::atomic<std::uint32_t> flags{0};  // bit 0: done (played, or never to be written)
    std::atomic<std::uint32_t> user{1};   // 1: back and idle
};
constexpr std::uint32_t WaveHeaderDone = 1;

// The output format; the engine always asks for 44,100 Hz, 16-bit, 2 channels.
struct TWaveFormat {
    std::uint32_t sampleRate = 44100;
    std::uint16_t bitsPerSample = 16;
    std::uint16_t channels = 2;
};

// Called once for every written buffer when it has been played (or returned by Reset), on
// whatever thread the device uses.
using TWaveDone = std::function<void(TWaveHeader&)>;

class TWaveOut {
public:
    virtual ~TWaveOut() = default;
    virtual bool Open(const TWaveFormat& format, TWaveDone done) = 0;
    // Queues a buffer behind the ones already written.
    virtual bool Write(TWaveHeader& header) = 0;
    // Stops playing; every buffer still queued comes back through the callback before this
    // returns.
    virtual bool Reset() = 0;
    virtual bool Close() = 0;
    // The device's text for its last failure.
    virtual std::string ErrorText() const = 0;
};

// What a device says of its own misuse, the same on every device.
namespace WaveOutTexts {
constexpr const char* AlreadyOpen = "The sound device is already open.";
constexpr const char* NotOpen = "The sound device is not open.";
constexpr const char* TooManyBuffers = "Too many buffers are queued.";
} // namespace WaveOutTexts

using TWaveOutFactory = std::function<std::unique_ptr<TWaveOut>()>;

// The factory new engines use; the window program sets the sound card's at start-up.
void SetDefaultWaveOutFactory(TWaveOutFactory factory);
TWaveOutFactory DefaultWaveOutFactory();

// A factory that hands out a device owned elsewhere (kept alive by the caller); each device
// made forwards to `device`.
TWaveOutFactory BorrowWaveOut(TWaveOut& device);

// A device without a sound card: written buffers wait in order until the owner plays the
// oldest with PlayNext. Single-threaded: the completion runs inside PlayNext and Reset.
class TOfflineWaveOut : public TWaveOut {
public:
    bool Open(const TWaveFormat& format, TWaveDone done) override;
    bool Write(TWaveHeader& header) override;
    bool Reset() override;
    bool Close() override;
    std::string ErrorText() const override { return m_error; }

    bool IsOpen() const { return m_open; }
    std::size_t Pending() const { return m_count; }
    // Plays the oldest queued buffer: hands its 16-bit values to `sink`, then returns it
    // through the completion. False when nothing is queued.
    bool PlayNext(const std::function<void(const std::int16_t*, std::size_t)>& sink = {});

    int opens = 0, writes = 0, resets = 0, closes = 0;

private:
    static constexpr std::size_t QueueCapacity = 4;
    TWaveHeader& PopOldest();

    bool m_open = false;
    TWaveDone m_done;
    TWaveHeader* m_queue[QueueCapacity] = {};
    std::size_t m_first = 0, m_count = 0;
    std::string m_error;
};
