// Compiling a song: each pattern's channels are turned into per-frame voice states (level,
// tone period, mixer, noise and envelope wishes), then the three voices of every frame are
// merged into the chip's sixteen registers.
#include "music/compiler/song_compiler.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "music/compiler/song_music_reader.h"
#include "music/ym/ym_song.h"

// Turns a parsed song source into one set of chip registers per frame. Run walks the order list,
// and for each entry Render produces per-channel voice frames, cached by pattern name and
// transpose; Merge then folds the three channels of every frame into one register set appended to
// the song. Render maps ticks to frames through the groove with FrameAt and drives RenderChannel,
// which keeps one TVoice per channel and asks VoiceAt what it wants each frame. Merge carries the
// registers and the last envelope shape from frame to frame, so patterns must be merged in song
// order. SongClock gives 2000000 Hz for format 5 and 1773400 Hz for any other format.
std::uint32_t SongClock(int format)
{
    return format == 5 ? 2000000u : 1773400u;
}

namespace {

// Merge splits a period into a low byte and a high byte, and this limit keeps the high byte at 15
// or below.
constexpr int MaxTonePeriod = 4095;

// What one channel wants from the chip in one frame.
struct TVoiceFrame {
    // LevelFromEnvelope hands the channel's volume to the hardware envelope, and Merge writes it
    // as 0x10.
    int level = 0;  // 0..15 or LevelFromEnvelope
    bool tone = false;
    bool noise = false;
    int period = 0;
    int noisePeriod = 0;
    bool envelope = false;
    int envShape = 0;
    int envPeriod = 0;
    // Set only on the first envelope frame of a note, so that Merge restarts the shape there.
    bool envTrigger = false;
    TSourcePos pos;
};

struct TRenderedPattern {
    std::string name;
    // After RenderChannel, each vector holds exactly `frames` entries, and a channel the pattern
    // leaves out is silent.
    std::vector<TVoiceFrame> channel[ChannelCount];
    int frames = 0;
};

// The voice that sounds: the last note and where its envelopes stand.
struct TVoice {
    bool active = false;
    // Points into the events that Render read for this channel, so it is valid only while
    // RenderChannel runs.
    const TMusicEvent* event = nullptr;
    int note = 0;
    int origin = 0;    // frame where its envelopes started
    int gateEnd = 0;   // frame where its release starts
    bool envStarted = false;
};

class TCompiler {
public:
    explicit TCompiler(const TSongSource& source) : m_src(source) {}
    TCompiledSong Run();

private:
    [[noreturn]] void Fail(TSourcePos pos, const std::string& message) const
    {
        throw ESongError(m_src.file, pos, message);
    }
    // One warning per pattern and kind of clash, at the first place it happens.
    void Warn(const std::string& key, TSourcePos pos, const std::string& message)
    {
        // The key names the pattern, the kind of clash and the channel pair, so a clash that
        // repeats every frame is reported once.
        if (m_warned.insert(key).second)
            m_song.warnings.push_back(m_src.file + ":" + std::to_string(pos.line) + ":" +
                                      std::to_string(pos.col) + ": warning: " + message);
    }

    const TRenderedPattern& Render(const TPatternSource& pattern, int transpose);
    std::vector<TVoiceFrame> RenderChannel(const std::vector<TMusicEvent>& events,
                                           const std::vector<int>& groove, int transpose,
                                           int frames);
    TVoiceFrame VoiceAt(TVoice& voice, int frame, int transpose);
    int FrameAt(const std::vector<int>& groove, int tick, TSourcePos pos) const;
    void Merge(const TRenderedPattern& pattern, bool loopStartsHere);

    const TSongSource& m_src;
    TCompiledSong m_song;
    std::set<std::string> m_warned;
    // Rendering depends only on the pattern and the transpose, so an order list that repeats a
    // pattern reuses it. Map nodes never move, so the references that Render returns stay valid.
    std::map<std::pair<std::string, int>, TRenderedPattern> m_rendered;
    // Lives across frames and patterns: a register that a frame does not write keeps the value it
    // had in the previous frame.
    TYmRegisters m_regs{};
    // Starts at -1 so that the first envelope the song uses always writes its shape.
    int m_chipShape = -1;
};

int TCompiler::FrameAt(const std::vector<int>& groove, int tick, TSourcePos pos) const
{
    // Example with groove {6,5} at row 3, part 0: cycle 2, sum 11, frame = 1·11 + groove[0] = 17.
    const int row = tick / TicksPerRow;
    const int part = tick % TicksPerRow;
    const int cycle = static_cast<int>(groove.size());
    int sum = 0;
    for (int g : groove)
        sum += g;
    int frame = (row / cycle) * sum;
    for (int k = 0; k < row % cycle; ++k)
        frame += groove[static_cast<std::size_t>(k)];
    const int rowFrames = groove[static_cast<std::size_t>(row % cycle)];
    // The fraction of the row has to land on a whole frame. For example, a note that starts
    // halfway into a row of 5 frames fails here.
    if (part * rowFrames % TicksPerRow != 0)
        Fail(pos, "this note does not start or end on a frame at " + std::to_string(rowFrames) +
                      " frames per row");
    return frame + part * rowFrames / TicksPerRow;
}

TVoiceFrame TCompiler::VoiceAt(TVoice& voice, int frame, int transpose)
{
    TVoiceFrame out;
    if (!voice.active)
        return out;
    const TMusicEvent& e = *voice.event;
    const TInstrument& in = *e.instrument;
    out.pos = e.pos;
    // Frames since the envelopes started, which legato notes do not reset.
    const int i = frame - voice.origin;
    int raw;
    if (frame < voice.gateEnd) {
        raw = in.vol.At(i, 15);
    } else {
        const int r = frame - voice.gateEnd;
        raw = r < static_cast<int>(in.release.values.size())
                  ? in.release.values[static_cast<std::size_t>(r)]
                  : 0;
        // Once the release has run out, the voice goes quiet, and it stays quiet until a new note
        // arrives.
        if (r >= static_cast<int>(in.release.values.size())) {
            voice.active = false;
            return out;
        }
    }
    if (raw == LevelFromEnvelope)
        out.level = e.volume == 0 ? 0 : LevelFromEnvelope;
    else
        out.level = (raw * e.volume + 7) / 15;

    // Fixed notes ignore the pattern's transpose. A chord adds its next interval every arpSpeed
    // frames, in a cycle.
    int semis = voice.note + (e.fixed ? 0 : transpose) + in.arp.At(i, 0);
    if (!e.chord.empty())
        semis += e.chord[static_cast<std::size_t>((i / in.arpSpeed) % static_cast<int>(e.chord.size()))];
    double cents = in.pitch.At(i, 0);
    if (in.vibratoCycle > 0 && in.vibratoDepth > 0 && i >= in.vibratoDelay) {
        // A triangle wave: the same on every machine, and smooth enough at 50 frames a second.
        const double x = static_cast<double>((i - in.vibratoDelay) % in.vibratoCycle) / in.vibratoCycle;
        // x runs 0 → 0.25 → 0.75 → 1, so tri runs 0 → 1 → −1 → 0, and the depth in cents is the
        // peak swing.
        const double tri = x < 0.25 ? 4 * x : x < 0.75 ? 2 - 4 * x : 4 * x - 4;
        cents += in.vibratoDepth * tri;
    }
    // Semitone 69 with no cents gives 440 Hz. At 2 MHz this becomes a period of 2000000/(16·440) ≈
    // 284.
    const double freq = 440.0 * std::pow(2.0, (semis - 69) / 12.0 + cents / 1200.0);
    const int mix = in.mix.At(i, MixTone);
    out.tone = (mix & MixTone) != 0;
    out.noise = (mix & MixNoise) != 0;
    out.noisePeriod = in.noise.At(i, 0);
    // The header carries the clock of the format, but the game plays every song at 2 MHz, so
    // the periods are worked out for that clock.
    const long period = std::lround(YmPlaybackClock / (16.0 * freq));
    // A silent channel or one without tone has its period clamped rather than rejected.
    if (out.tone && out.level != 0 && (period < 1 || period > MaxTonePeriod))
        Fail(e.pos, "note out of the chip's range (tone period " + std::to_string(period) + ")");
    out.period = static_cast<int>(std::clamp(period, 1L, static_cast<long>(MaxTonePeriod)));

    if (in.envShape >= 0 && out.level == LevelFromEnvelope) {
        out.envelope = true;
        out.envShape = in.envShape;
        if (in.envFollows) {
            // One sawtooth ramp lasts 32 steps, one triangle 64; a step is 8 clock periods
            // times the envelope period.
            const double steps = (in.envShape == 10 || in.envShape == 14) ? 64.0 : 32.0;
            // Example for a sawtooth following 440 Hz at envOctave 0: 2000000/(8·32·440) ≈ 17.8,
            // which rounds to 18.
            const long p = std::lround(YmPlaybackClock / (8.0 * steps * freq * std::pow(2.0, in.envOctave)));
            if (p < 1 || p > 65535)
                Fail(e.pos, "the envelope cannot follow this note (period " + std::to_string(p) + ")");
            out.envPeriod = static_cast<int>(p);
        } else {
            out.envPeriod = in.envPeriod;
        }
        // envStarted is cleared only when a note is not legato, so a legato note keeps the shape
        // running without a restart.
        out.envTrigger = !voice.envStarted;
        voice.envStarted = true;
    }
    return out;
}

std::vector<TVoiceFrame> TCompiler::RenderChannel(const std::vector<TMusicEvent>& events,
                                                  const std::vector<int>& groove, int transpose,
                                                  int frames)
{
    std::vector<TVoiceFrame> out;
    out.reserve(static_cast<std::size_t>(frames));
    TVoice voice;
    // Events are taken as consecutive, because frames are appended in order. A rest leaves the
    // last voice in place, so the voice plays its release through the rest.
    for (const TMusicEvent& e : events) {
        const int start = FrameAt(groove, e.start, e.pos);
        const int end = FrameAt(groove, e.start + e.length, e.pos);
        if (!e.rest) {
            if (!e.legato || !voice.active) {
                voice.origin = start;
                voice.envStarted = false;
            }
            voice.active = true;
            voice.event = &e;
            voice.note = e.note;
            const int length = end - start;
            // gate counts eighths of the note and holds for at least one frame. For example, 12
            // frames at gate 6 hold 9.
            const int held = (e.heldIntoNext || e.gate == 8) ? length : std::max(1, length * e.gate / 8);
            voice.gateEnd = start + held;
        }
        for (int f = start; f < end; ++f)
            out.push_back(VoiceAt(voice, f, transpose));
    }
    // Pads with silent frames to the pattern's length. For a missing channel this is all of it.
    out.resize(static_cast<std::size_t>(frames));
    return out;
}

const TRenderedPattern& TCompiler::Render(const TPatternSource& pattern, int transpose)
{
    const auto key = std::make_pair(pattern.name, transpose);
    auto found = m_rendered.find(key);
    if (found != m_rendered.end())
        return found->second;

    // A pattern without its own groove or bar uses the song's.
    const std::vector<int>& groove = pattern.groove.empty() ? m_src.groove : pattern.groove;
    const int bar = pattern.bar ? pattern.bar : m_src.bar;
    std::vector<TMusicEvent> events[ChannelCount];
    int ticks = -1;
    int firstChannel = 0;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        if (!pattern.hasChannel[ch])
            continue;
        events[ch] = ReadChannelMusic(m_src, pattern.channel[ch], bar * TicksPerRow);
        int length = 0;
        // A channel's length is the end of its last event.
        for (const TMusicEvent& e : events[ch])
            length = e.start + e.length;
        // Every present channel must span the same number of ticks, and the first present channel
        // is the reference.
        if (ticks >= 0 && length != ticks)
            Fail(pattern.pos, "the channels of pattern '" + pattern.name + "' differ in length (" +
                                  std::string(1, static_cast<char>('A' + firstChannel)) + ": " +
                                  std::to_string(ticks / TicksPerRow) + " rows, " +
                                  std::string(1, static_cast<char>('A' + ch)) + ": " +
                                  std::to_string(length / TicksPerRow) + " rows)");
        if (ticks < 0) {
            ticks = length;
            firstChannel = ch;
        }
    }
    if (ticks <= 0)
        Fail(pattern.pos, "pattern '" + pattern.name + "' is empty");

    // A note that falls between frames is reported where it is written.
    for (const std::vector<TMusicEvent>& channel : events)
        for (const TMusicEvent& e : channel) {
            // Doing this before the total is converted below means an off-frame note is reported
            // at its own position rather than at the pattern's.
            FrameAt(groove, e.start, e.pos);
            FrameAt(groove, e.start + e.length, e.pos);
        }
    TRenderedPattern rendered;
    rendered.name = pattern.name;
    rendered.frames = FrameAt(groove, ticks, pattern.pos);
    for (int ch = 0; ch < ChannelCount; ++ch)
        rendered.channel[ch] = RenderChannel(events[ch], groove, transpose, rendered.frames);
    return m_rendered.emplace(key, std::move(rendered)).first->second;
}

void TCompiler::Merge(const TRenderedPattern& pattern, bool loopStartsHere)
{
    static const char* const names[ChannelCount] = {"A", "B", "C"};
    for (int f = 0; f < pattern.frames; ++f) {
        TYmRegisters& r = m_regs;
        // The mixer bits are active-low. Clearing bit ch enables the tone on that channel, and
        // clearing bit 3+ch enables the noise.
        int mixer = 0x3F;
        const TVoiceFrame* noiseOwner = nullptr;
        const TVoiceFrame* envOwner = nullptr;
        int noiseCh = -1, envCh = -1;
        for (int ch = 0; ch < ChannelCount; ++ch) {
            const TVoiceFrame& v = pattern.channel[ch][static_cast<std::size_t>(f)];
            // A tone period is written only while the channel sounds a tone, so a silent channel
            // keeps its old period.
            if (v.level != 0 && v.tone) {
                mixer &= ~(1 << ch);
                r[static_cast<std::size_t>(2 * ch)] = static_cast<std::uint8_t>(v.period & 0xFF);
                r[static_cast<std::size_t>(2 * ch + 1)] = static_cast<std::uint8_t>(v.period >> 8);
            }
            if (v.level != 0 && v.noise) {
                mixer &= ~(8 << ch);
                // When channels clash, the later one overwrites the noise owner and wins, and the
                // clash is warned about once.
                if (noiseOwner && noiseOwner->noisePeriod != v.noisePeriod)
                    Warn(pattern.name + " noise " + names[noiseCh] + names[ch], v.pos,
                         std::string("channels ") + names[noiseCh] + " and " + names[ch] +
                             " want different noise periods at once in pattern '" +
                             pattern.name + "'; " + names[ch] + " wins");
                noiseOwner = &v;
                noiseCh = ch;
            }
            // Written every frame. 0x10 selects envelope mode.
            r[static_cast<std::size_t>(8 + ch)] =
                static_cast<std::uint8_t>(v.level == LevelFromEnvelope ? 0x10 : v.level);
            if (v.envelope) {
                if (envOwner && (envOwner->envPeriod != v.envPeriod || envOwner->envShape != v.envShape))
                    Warn(pattern.name + " envelope " + names[envCh] + names[ch], v.pos,
                         std::string("channels ") + names[envCh] + " and " + names[ch] +
                             " want different hardware envelopes at once in pattern '" +
                             pattern.name + "'; " + names[ch] + " wins");
                envOwner = &v;
                envCh = ch;
            }
        }
        if (noiseOwner)
            r[6] = static_cast<std::uint8_t>(noiseOwner->noisePeriod);
        r[7] = static_cast<std::uint8_t>(mixer);
        // Reset each frame to 0xFF, so the shape register carries a real value only in a frame
        // that restarts the envelope.
        r[13] = 0xFF;
        if (envOwner) {
            r[11] = static_cast<std::uint8_t>(envOwner->envPeriod & 0xFF);
            r[12] = static_cast<std::uint8_t>(envOwner->envPeriod >> 8);
            // Restart the envelope for a new note, for a change of shape, and at the loop
            // point, so that the loop starts the envelope exactly as the first pass did.
            if (envOwner->envTrigger || envOwner->envShape != m_chipShape || (loopStartsHere && f == 0)) {
                r[13] = static_cast<std::uint8_t>(envOwner->envShape);
                m_chipShape = envOwner->envShape;
            }
        }
        // Registers 14 and 15 are always zero.
        r[14] = 0;
        r[15] = 0;
        m_song.frames.push_back(r);
    }
}

TCompiledSong TCompiler::Run()
{
    m_song.format = m_src.format;
    m_song.clock = SongClock(m_src.format);
    m_song.title = m_src.title;
    m_song.author = m_src.author;
    m_song.comment = m_src.comment;
    std::map<std::string, const TPatternSource*> byName;
    for (const TPatternSource& p : m_src.patterns)
        byName[p.name] = &p;
    for (std::size_t k = 0; k < m_src.order.size(); ++k) {
        const TOrderEntry& entry = m_src.order[k];
        auto it = byName.find(entry.pattern);
        if (it == byName.end())
            Fail(entry.pos, "unknown pattern '" + entry.pattern + "'");
        // loopFrame is the index of the first frame that the loop entry adds.
        const bool loopHere = static_cast<int>(k) == m_src.loopEntry;
        if (loopHere)
            m_song.loopFrame = static_cast<std::uint32_t>(m_song.frames.size());
        // Render finishes, or fails, before any of this entry's frames are merged.
        Merge(Render(*it->second, entry.transpose), loopHere);
    }
    return m_song;
}

} // namespace

TCompiledSong CompileSong(const TSongSource& source)
{
    // The compiler is used once per song, because its state accumulates.
    return TCompiler(source).Run();
}

TCompiledSong CompileSongText(const std::string& text, const std::string& fileName)
{
    // Parsing errors come from ParseSongSource, and compilation errors come as ESongError from
    // Fail.
    return CompileSong(ParseSongSource(text, fileName));
}
