// The sound card where there is one, silence where there is none: the device the terminal
// plays through. It opens the SDL device; when that fails (no sound card, no sound server, a
// login over SSH) it takes the engine's buffers and keeps them, unplayed, until the engine
// resets it, so the game goes on in silence without reporting anything. Muted, it never tries
// the card.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "music/engine/wave_out.h"

class TQuietWaveOut : public TWaveOut {
public:
    explicit TQuietWaveOut(bool mute);
    ~TQuietWaveOut() override;

    bool Open(const TWaveFormat& format, TWaveDone done) override;
    bool Write(TWaveHeader& header) override;
    bool Reset() override;
    bool Close() override;
    std::string ErrorText() const override;

    // True while the card plays; false while silent.
    bool Audible() const { return m_card != nullptr; }

private:
    std::unique_ptr<TWaveOut> m_card;
    bool m_mute;
    TWaveDone m_done;
    std::mutex m_lock;
    std::vector<TWaveHeader*> m_kept;
};

// A new quiet device for every start of the music.
TWaveOutFactory QuietWaveOutFactory(bool mute);
