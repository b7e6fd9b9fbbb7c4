// Frame decoding: one frame of a song becomes writes to the chip's registers and, for
// "YM5!" and "YM6!" songs, commands for the two special-effect channels. The effects (SID
// voice, digidrum, sinus-SID, sync-buzzer) fire on timers of their own, so a frame is
// rendered in slices that end at the next effect event.
#include <algorithm>
#include <cmath>

#include "music/engine/ym_engine.h"

namespace {

// The tone and noise disable bits of a voice in the mixer register.
constexpr std::uint8_t VoiceMask[4] = {0, 0x09, 0x12, 0x24};
// Timer prescalers by index; index 0 stops the timer.
constexpr int Prescalers[8] = {0, 4, 10, 16, 50, 64, 100, 200};

} // namespace

// Every decoder calls this first, so each decode consumes exactly one frame from m_data and
// advances both the read position and the played-frame count.
void CYmEngine::ReadFrame(std::uint8_t regs[16])
{
    ReadYmFrame(m_data, m_layout, m_framePosition, regs);
    ++m_framePosition;
    ++m_framesPlayed;
}

void CYmEngine::WriteToneRegisters(const std::uint8_t R[16])
{
    // In YM5 and YM6 frames the upper bits of R[1] and R[3] carry the effect voice and type, and
    // the upper bits of R[6] carry a prescaler. The decoders read these from R themselves, so the
    // trimming here only keeps them off the chip.
    for (int r = 0; r <= 6; ++r)
        m_chip.SetRegister(r, R[r]);  // trims 1, 3, 5 to four bits and 6 to five
}

// The envelope period goes straight into Regs. The shape register R[13] is written only when it
// differs from 0xFF.
void CYmEngine::WriteEnvelopeRegisters(const std::uint8_t R[16])
{
    m_chip.Regs[11] = R[11];
    m_chip.Regs[12] = R[12];
    // 0xFF leaves a running envelope undisturbed; any other value restarts it.
    if (R[13] != 0xFF)
        m_chip.SetEnvelopeShape(R[13] & 0x0F);
}

// Voices are 1 to 3 and a slot voice of 0 means idle. The decoders use this so that a drum started
// in an earlier frame keeps its channel volume.
bool CYmEngine::DrumPlaysOn(int voice) const
{
    for (const TEffectSlot& slot : m_slots)
        if (slot.type == etDigiDrum && slot.voice == voice)
            return true;
    return false;
}

// A zero count or prescaler index 0 stops the slot by clearing its voice. Otherwise the period is
// in the units of m_framePeriod: count 10 with index 4 gives 10 * 50 = 500 timer cycles, scaled by
// (m_chipClock / 8) / m_timerClock.
void CYmEngine::StartTimer(TEffectSlot& slot, std::uint8_t count)
{
    if (count == 0 || slot.prescaler == 0) {
        slot.voice = 0;
        return;
    }
    slot.timerPeriod =
        double(count) * Prescalers[slot.prescaler] * (m_chipClock / 8.0) / m_timerClock;
    // A phase at or past a shorter new period is reset to 0, so the event fires at the next slice
    // instead of making the slice length in EffectSlice negative.
    if (slot.timerPosition >= slot.timerPeriod)
        slot.timerPosition = 0;
}

void CYmEngine::DecodePlainFrame()
{
    std::uint8_t R[16] = {};
    ReadFrame(R);
    WriteToneRegisters(R);
    // Without effects, the mixer keeps six bits and each volume keeps five, bit 4 being the
    // envelope-mode flag.
    m_chip.SetMixer(R[7] & 0x3F);
    m_chip.SetVolumeA(R[8] & 0x1F);
    m_chip.SetVolumeB(R[9] & 0x1F);
    m_chip.SetVolumeC(R[10] & 0x1F);
    WriteEnvelopeRegisters(R);
}

void CYmEngine::DecodeYm6Frame()
{
    std::uint8_t R[16];
    ReadFrame(R);
    TEffectSlot& s1 = m_slots[0];
    TEffectSlot& s2 = m_slots[1];
    // Bits 4-5 pick the voice (0 means no effect this frame) and bits 6-7 pick the effect type,
    // independently for each slot.
    const int e1 = (R[1] >> 4) & 3;
    const int e2 = (R[3] >> 4) & 3;
    const auto t1 = static_cast<TEffectType>(R[1] >> 6);
    const auto t2 = static_cast<TEffectType>(R[3] >> 6);

    WriteToneRegisters(R);
    if (e1 != 0)
        s1.prescaler = R[6] >> 5;

    // A drum voice has its tone and noise disabled, so only the stored volume levels sound. For
    // example, voice 2 ORs in 0x12.
    std::uint8_t mixer = R[7] & 0x3F;
    if (t1 == etDigiDrum && e1 != 0)
        mixer |= VoiceMask[e1];
    if (t2 == etDigiDrum && e2 != 0)
        mixer |= VoiceMask[e2];
    // A drum goes quiet as soon as its voice's tone or noise is switched on again.
    for (TEffectSlot& slot : m_slots)
        if (slot.type == etDigiDrum && slot.voice != 0 &&
            (mixer & VoiceMask[slot.voice]) != VoiceMask[slot.voice])
            slot.voice = 0;
    m_chip.SetMixer(mixer);

    if (e2 != 0)
        s2.prescaler = R[8] >> 5;

    // R[8 + channel] is either the parameter of the effect on that voice or a plain volume. If e1
    // and e2 name the same voice, slot 1 takes it.
    for (int channel = 0; channel < 3; ++channel) {
        const int voice = channel + 1;
        const std::uint8_t value = R[8 + channel];
        TEffectSlot* slot = e1 == voice ? &s1 : e2 == voice ? &s2 : nullptr;
        if (slot) {
            switch (slot == &s1 ? t1 : t2) {
            case etDigiDrum:
                slot->parameter = value & 0x1F;
                m_chip.SetFixedVolumeMode(channel);
                break;
            case etSyncBuzzer:
                slot->parameter = value & 0x0F;
                // The sync buzzer keeps only the envelope-mode bit as volume. Its low four bits
                // are the shape that FireEffect reloads on each timer event.
                m_chip.SetVolume(channel, value & 0x10);
                break;
            case etSid:
            case etSinusSid:
                slot->parameter = value & 0x0F;
                m_chip.SetFixedVolumeMode(channel);
                break;
            }
        } else if (!DrumPlaysOn(voice)) {
            m_chip.SetVolume(channel, value & 0x1F);
        }
    }

    WriteEnvelopeRegisters(R);

    // Each activation restarts a drum sample at 0, and then StartTimer may stop the slot again for
    // a zero count or prescaler.
    const int voices[2] = {e1, e2};
    const TEffectType types[2] = {t1, t2};
    const std::uint8_t counts[2] = {R[14], R[15]};
    for (int i = 0; i < 2; ++i) {
        TEffectSlot& slot = m_slots[i];
        if (voices[i] != 0) {
            slot.type = types[i];
            slot.voice = static_cast<std::uint8_t>(voices[i]);
            slot.samplePosition = 0;
            StartTimer(slot, counts[i]);
        } else {
            if (slot.type != etDigiDrum)  // a running digidrum plays on
                slot.voice = 0;
            // Clearing the phase and SID state means the next activation fires at once, and a SID
            // first toggles to its parameter.
            slot.timerPosition = 0;
            slot.sidState = 0;
        }
    }
}

void CYmEngine::DecodeYm5Frame()
{
    std::uint8_t R[16];
    ReadFrame(R);
    TEffectSlot& sid = m_slots[0];
    TEffectSlot& drum = m_slots[1];

    WriteToneRegisters(R);
    // In YM5 the roles are fixed: slot 0 is always the SID and slot 1 always the digidrum. Only
    // the voices come from the frame.
    sid.voice = static_cast<std::uint8_t>((R[1] >> 4) & 3);
    sid.type = etSid;
    // Bit 6 of R[1] restarts the SID phase, so its first toggle fires at the start of the frame.
    if (sid.voice != 0 && (R[1] & 0x40))
        sid.timerPosition = 0;
    drum.type = etDigiDrum;
    if (sid.voice != 0)
        sid.prescaler = R[6] >> 5;

    const int d = (R[3] >> 4) & 3;
    std::uint8_t mixer = R[7] & 0x3F;
    // The silencing test for an older drum runs only when no new drum starts. A new drum masks its
    // voice instead.
    if (d == 0) {
        if (drum.voice != 0 && (mixer & VoiceMask[drum.voice]) != VoiceMask[drum.voice])
            drum.voice = 0;
    } else {
        mixer |= VoiceMask[d];
    }
    m_chip.SetMixer(mixer);
    if (d != 0)
        drum.prescaler = R[8] >> 5;

    for (int channel = 0; channel < 3; ++channel) {
        const int voice = channel + 1;
        const std::uint8_t value = R[8 + channel];
        if (sid.voice == voice) {
            sid.parameter = value & 0x0F;
            m_chip.SetFixedVolumeMode(channel);
        } else if (d == voice) {
            drum.parameter = value & 0x1F;
            m_chip.SetFixedVolumeMode(channel);
        } else if (drum.voice != voice) {
            m_chip.SetVolume(channel, value & 0x1F);
        }
    }

    WriteEnvelopeRegisters(R);

    if (sid.voice != 0) {
        StartTimer(sid, R[14]);
    } else {
        sid.timerPosition = 0;
        sid.sidState = 0;
    }
    if (d != 0) {
        drum.voice = static_cast<std::uint8_t>(d);
        drum.samplePosition = 0;
        StartTimer(drum, R[15]);
    } else {
        drum.timerPosition = 0;  // a running digidrum continues
    }
}

// Called by EffectSlice whenever a slot's phase is 0, so each call is one timer event for one
// slot.
void CYmEngine::FireEffect(TEffectSlot& slot)
{
    const int channel = slot.voice - 1;
    switch (slot.type) {
    case etSid:
        // The SID alternates between 0 and its parameter. Parameter 12 gives 12, 0, 12, 0 and so
        // on.
        slot.sidState = slot.sidState != 0 ? 0 : slot.parameter;
        m_chip.StoreVolumeLevel(channel, slot.sidState);
        break;
    case etDigiDrum: {
        // A drum number the song does not have, or an empty drum, stays silent.
        if (slot.parameter >= m_layout.digiDrums.size()) {
            slot.voice = 0;
            break;
        }
        const TDigiDrum& drum = m_layout.digiDrums[slot.parameter];
        // A drum of size 0 writes nothing and stops at once. Otherwise one 4-bit sample is written
        // per event until the last one.
        if (slot.samplePosition < static_cast<std::uint32_t>(drum.size))
            m_chip.StoreVolumeLevel(channel, drum.data[slot.samplePosition++] & 0x0F);
        if (slot.samplePosition >= static_cast<std::uint32_t>(drum.size))
            slot.voice = 0;
        break;
    }
    case etSinusSid:
        // Each parameter selects an 8-entry row of the table. Parameter 3 at step 5 reads entry
        // 29, and the step then wraps from 7 back to 0.
        m_chip.StoreVolumeLevel(channel, m_sinusTable[8 * (slot.parameter & 0x0F) + slot.sinusStep]);
        slot.sinusStep = (slot.sinusStep + 1) & 7;
        break;
    case etSyncBuzzer:
        m_chip.SetEnvelopeShape(slot.parameter);
        break;
    }
}

void CYmEngine::EffectSlice()
{
    // The slice ends at the frame end or at the nearest pending effect event. For example, with
    // 100 units left in the frame and a slot at position 10 of period 30, the slice is 20.
    double slice = m_framePeriod - m_frameTime;
    for (TEffectSlot& slot : m_slots) {
        if (slot.voice == 0)
            continue;
        if (slot.timerPosition == 0)
            FireEffect(slot);
        // FireEffect can stop a drum, so the voice is tested again before its timer may shorten
        // the slice.
        if (slot.voice != 0)
            slice = std::min(slice, slot.timerPeriod - slot.timerPosition);
    }
    // The slice length is stored as 32.32 fixed point, so 1.5 becomes 6442450944.
    m_sliceLength = static_cast<std::uint64_t>(std::llround(slice * 4294967296.0));
    for (TEffectSlot& slot : m_slots) {
        if (slot.voice == 0)
            continue;
        slot.timerPosition += slice;
        // In the example above, the position reaches 30 of 30 and resets to 0, so the effect fires
        // on the next call.
        if (slot.timerPeriod <= slot.timerPosition)
            slot.timerPosition = 0;  // the event fires at the start of the next slice
    }
    m_frameTime += slice;
}
