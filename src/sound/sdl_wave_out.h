// The sound card as the music engine's wave-out device, through SDL's audio subsystem:
// 44,100 Hz, 16-bit, stereo. Written buffers wait in a small fixed queue; SDL's audio thread
// copies from the oldest one and, when it has played it all, hands it back through the
// completion callback, on that thread, where the engine refills and writes it again; while
// the queue is empty it plays silence.
//
// Uses nothing but SDL and the engine's device interface: the library vestmoor_sound, which the
// window, the terminal and ymtool link.
#pragma once

#include <SDL.h>

#include <mutex>
#include <string>

#include "music/engine/wave_out.h"

class TSdlWaveOut : public TWaveOut {
public:
    ~TSdlWaveOut() override;

    bool Open(const TWaveFormat& format, TWaveDone done) override;
    bool Write(TWaveHeader& header) override;
    bool Reset() override;
    bool Close() override;
    std::string ErrorText() const override { return m_error; }

private:
    static void SDLCALL AudioCallback(void* self, Uint8* stream, int length);
    void Fill(Uint8* stream, int length);
    bool Fail(const std::string& what);

    static constexpr int QueueCapacity = 4;

    SDL_AudioDeviceID m_device = 0;
    TWaveDone m_done;
    std::mutex m_queueLock;  // guards the queue; never held while the completion runs
    TWaveHeader* m_queue[QueueCapacity] = {};
    int m_first = 0;
    int m_count = 0;
    std::uint32_t m_offset = 0;  // bytes of the oldest buffer already played (audio thread)
    std::string m_error;
};

// The factory the program installs: a new SDL device for every start of the music.
TWaveOutFactory SdlWaveOutFactory();
