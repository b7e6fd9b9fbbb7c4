// The quiet device.
#include "sound/quiet_wave_out.h"

#include "sound/sdl_wave_out.h"

TQuietWaveOut::TQuietWaveOut(bool mute) : m_mute(mute) {}

TQuietWaveOut::~TQuietWaveOut() { Close(); }

// Unless muted, the device tries the real sound card, and if the card opens, every later call goes
// to it. Otherwise it keeps the buffers itself and still returns true, so opening never fails.
bool TQuietWaveOut::Open(const TWaveFormat& format, TWaveDone done)
{
    if (!m_mute) {
        auto card = std::make_unique<TSdlWaveOut>();
        if (card->Open(format, done)) {
            m_card = std::move(card);
            return true;
        }
    }
    m_done = std::move(done);
    return true;
}

bool TQuietWaveOut::Write(TWaveHeader& header)
{
    if (m_card)
        return m_card->Write(header);
    std::lock_guard<std::mutex> lock(m_lock);
    // Without a card, the header is only held until the next Reset or Close hands it back.
    m_kept.push_back(&header);
    return true;
}

bool TQuietWaveOut::Reset()
{
    if (m_card)
        return m_card->Reset();
    // The held list is taken under the lock but handed back outside it. A done callback that
    // writes again would otherwise deadlock on m_lock.
    std::vector<TWaveHeader*> kept;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        kept.swap(m_kept);
    }
    for (TWaveHeader* header : kept) {
        if (m_done)
            m_done(*header);
    }
    return true;
}

bool TQuietWaveOut::Close()
{
    if (m_card) {
        const bool closed = m_card->Close();
        m_card.reset();
        return closed;
    }
    // Hands back the held buffers while the callback is still set, and only then drops the
    // callback.
    Reset();
    m_done = nullptr;
    return true;
}

std::string TQuietWaveOut::ErrorText() const { return m_card ? m_card->ErrorText() : std::string(); }

TWaveOutFactory QuietWaveOutFactory(bool mute)
{
    return [mute] { return std::make_unique<TQuietWaveOut>(mute); };
}
