// The music macro language of pattern channels:
//
//   c d e f g a b   a note in the current octave; '#' or '+' raises, '-' lowers; a length may
//                   follow: 1 2 4 8 16 32 (whole to thirty-second), 3 6 12 24 48 (triplets),
//                   with dots, or ':N' for N rows
//   r               a rest;  x  a drum hit at the instrument's own note
//   ^LEN            ties LEN to the previous note or rest
//   &               joins the next note to the previous one without restarting its envelopes
//   oN > <          octave (o4 c is middle C), one octave up, one down
//   lLEN            default length
//   @NAME           instrument;  vN  channel volume 0..15;  qN  hold N eighths of each note
//   {0 4 7} {}      channel chord arpeggio in semitones, or none
//   K+N K-N K0      transpose the channel
//   [ ... ]N        repeat N times (2 when N is left out)
//   $NAME           the music of a define
//   |               bar check: a bar must end here
#include "music/compiler/song_music_reader.h"

#include <cctype>

namespace {

// A whole note is 16 rows of 12 ticks, so 192 ticks. ReadLength accepts any note value that
// divides 192 evenly: 4 gives 48 ticks, 3 gives 64 (a triplet half note), 64 gives 3, and 96 or
// 192 also pass.
constexpr int WholeNoteTicks = 16 * TicksPerRow;
// Caps how deeply '$NAME' may recurse, so a define that uses itself fails with a message instead
// of recursing without end.
constexpr int MaxDefineDepth = 16;

// One reader handles one channel. Repeats and defines call Run again on the same object, so the
// tick, octave, default length, instrument, volume, gate, transposition and chord carry across
// them. A setting changed inside a define or a repeat stays in force after it.
class TChannelReader {
public:
    TChannelReader(const TSongSource& song, int barTicks) : m_song(song), m_barTicks(barTicks) {}

    void Run(const TLocText& text, std::size_t from, std::size_t to, int depth);
    // Call once after the whole text has been run. It catches a trailing '&' that no note
    // followed, because Add only checks a join when a note arrives.
    void Finish() const
    {
        if (m_joinNext)
            Fail(m_joinPos, "'&' must join two notes");
    }
    std::vector<TMusicEvent> events;

private:
    [[noreturn]] void Fail(TSourcePos pos, const std::string& message) const
    {
        throw ESongError(m_song.file, pos, message);
    }

    void SkipBlanks(const TLocText& t, std::size_t& i, std::size_t to) const
    {
        while (i < to && t[i].c == ' ')
            ++i;
    }
    bool Digit(const TLocText& t, std::size_t i, std::size_t to) const
    {
        return i < to && std::isdigit(static_cast<unsigned char>(t[i].c));
    }
    // These readers advance i past what they consume and call Fail on bad input; they never return
    // an error value.
    int ReadNumber(const TLocText& t, std::size_t& i, std::size_t to, TSourcePos pos) const;
    int ReadSigned(const TLocText& t, std::size_t& i, std::size_t to, TSourcePos pos) const;
    std::string ReadName(const TLocText& t, std::size_t& i, std::size_t to) const;
    int ReadLength(const TLocText& t, std::size_t& i, std::size_t to) const;
    void Add(TMusicEvent e);

    const TSongSource& m_song;
    int m_barTicks;
    // Running position in ticks from the pattern start. Add and '^' advance it, and the '|' check
    // tests it against the bar length.
    int m_tick = 0;
    int m_octave = 4;
    // The default length starts as an eighth note (24 ticks). A gate of 8 eighths holds each note
    // for its full length.
    int m_length = WholeNoteTicks / 8;
    const TInstrument* m_instrument = nullptr;
    int m_volume = 15;
    int m_gate = 8;
    int m_transpose = 0;
    std::vector<int> m_chord;
    // Set by '&' and cleared by the next Add, which marks that note as legato. m_joinPos is kept
    // so that Finish can point at a dangling '&'.
    bool m_joinNext = false;
    TSourcePos m_joinPos;
};

int TChannelReader::ReadNumber(const TLocText& t, std::size_t& i, std::size_t to,
                               TSourcePos pos) const
{
    // With no digit to read, the error points at the offending character, or at pos when the text
    // has ended.
    if (!Digit(t, i, to))
        Fail(i < to ? t[i].pos : pos, "expected a number");
    int value = 0;
    while (Digit(t, i, to)) {
        value = value * 10 + (t[i].c - '0');
        // Values stop at 100000, which keeps value * 10 well inside int.
        if (value > 100000)
            Fail(pos, "number too large");
        ++i;
    }
    return value;
}

// Reads an optional single '+' or '-' before the digits. A sign with no digits after it fails in
// ReadNumber.
int TChannelReader::ReadSigned(const TLocText& t, std::size_t& i, std::size_t to,
                               TSourcePos pos) const
{
    int sign = 1;
    if (i < to && (t[i].c == '+' || t[i].c == '-')) {
        sign = t[i].c == '-' ? -1 : 1;
        ++i;
    }
    return sign * ReadNumber(t, i, to, pos);
}

// Takes letters, digits and '_' only. The result may be empty, and the '@' and '$' callers turn
// that into their own message.
std::string TChannelReader::ReadName(const TLocText& t, std::size_t& i, std::size_t to) const
{
    std::string name;
    while (i < to && (std::isalnum(static_cast<unsigned char>(t[i].c)) || t[i].c == '_'))
        name += t[i++].c;
    return name;
}

// A length after a note, rest, '^' or 'l': a note value with dots, ':ROWS', or nothing (the
// default length).
int TChannelReader::ReadLength(const TLocText& t, std::size_t& i, std::size_t to) const
{
    // ':ROWS' counts rows directly, so ':3' is 36 ticks; dots are not read after it.
    if (i < to && t[i].c == ':') {
        const TSourcePos at = t[i].pos;
        ++i;
        const int rows = ReadNumber(t, i, to, at);
        if (rows < 1)
            Fail(at, "a length of at least one row");
        return rows * TicksPerRow;
    }
    // With no digits the current default length is used, so 'c.' is a dotted default-length note.
    int ticks = m_length;
    if (Digit(t, i, to)) {
        const TSourcePos at = t[i].pos;
        const int value = ReadNumber(t, i, to, at);
        // '4' gives 192 / 4 = 48 ticks. '5' fails because 192 % 5 is 4.
        if (value < 1 || WholeNoteTicks % value != 0)
            Fail(at, "no note value 1/" + std::to_string(value) +
                         " (use 1 2 4 8 16 32 64, triplets 3 6 12 24 48, or :ROWS)");
        ticks = WholeNoteTicks / value;
    }
    // Each dot adds half of what the previous step added: '4.' is 48 + 24 = 72 and '4..' is 72 +
    // 12 = 84. For '32..' the first dot adds 3 (6 + 3 = 9), then 3 is odd, so the second dot
    // fails.
    int add = ticks;
    while (i < to && t[i].c == '.') {
        if (add % 2 != 0)
            Fail(t[i].pos, "too many dots for this length");
        add /= 2;
        ticks += add;
        ++i;
    }
    return ticks;
}

// Gives the event its start at the running tick and moves the tick past the event's length. A
// pending '&' joins it to the previous event here.
void TChannelReader::Add(TMusicEvent e)
{
    e.start = m_tick;
    m_tick += e.length;
    if (m_joinNext) {
        if (e.rest)
            Fail(e.pos, "'&' must join two notes");
        e.legato = true;
        // events is not empty here: '&' refused to set the flag unless a note came before it.
        events.back().heldIntoNext = true;
        m_joinNext = false;
    }
    events.push_back(std::move(e));
}

// Reads t[from, to). depth counts define nesting only; repeats pass the same depth.
void TChannelReader::Run(const TLocText& t, std::size_t from, std::size_t to, int depth)
{
    std::size_t i = from;
    for (;;) {
        SkipBlanks(t, i, to);
        if (i >= to)
            break;
        const char c = t[i].c;
        const TSourcePos pos = t[i].pos;
        ++i;
        // A rest keeps TMusicEvent's defaults (rest, no instrument) and only gets a length. Notes
        // and drum hits capture the channel state in force at this moment.
        if ((c >= 'a' && c <= 'g') || c == 'x' || c == 'r') {
            TMusicEvent e;
            e.pos = pos;
            if (c != 'r') {
                if (!m_instrument)
                    Fail(pos, "no instrument chosen (use @NAME first)");
                e.rest = false;
                e.instrument = m_instrument;
                e.volume = m_volume;
                e.gate = m_gate;
                e.chord = m_chord;
                if (c == 'x') {
                    if (m_instrument->fixedNote < 0)
                        Fail(pos, "instrument '" + m_instrument->name + "' has no note for 'x'");
                    e.note = m_instrument->fixedNote;
                    e.fixed = true;
                } else {
                    // Accidentals add up: 'c#+' is 2 semitones above C and 'c--' is 2 below.
                    int note = NoteLetterSemitone(c);
                    while (i < to && (t[i].c == '#' || t[i].c == '+' || t[i].c == '-'))
                        note += t[i++].c == '-' ? -1 : 1;
                    // o4 c gives 12 * (4 + 1) + 0 = 60, middle C. The channel transposition is
                    // added here, so 'K' affects only the notes after it.
                    e.note = 12 * (m_octave + 1) + note + m_transpose;
                }
            }
            e.length = ReadLength(t, i, to);
            Add(std::move(e));
        } else if (c == '^') {
            if (events.empty())
                Fail(pos, "'^' needs a note or rest before it");
            const int ticks = ReadLength(t, i, to);
            events.back().length += ticks;
            m_tick += ticks;
        } else if (c == '&') {
            if (events.empty() || events.back().rest)
                Fail(pos, "'&' must follow a note");
            m_joinNext = true;
            m_joinPos = pos;
        } else if (c == 'o') {
            // ReadNumber reads no sign, so only the upper bound needs checking.
            m_octave = ReadNumber(t, i, to, pos);
            if (m_octave > 8)
                Fail(pos, "octave must be 0..8");
        } else if (c == '>' || c == '<') {
            m_octave += c == '>' ? 1 : -1;
            if (m_octave < 0 || m_octave > 8)
                Fail(pos, "octave must stay within 0..8");
        } else if (c == 'l') {
            // 'l' goes through ReadLength, so 'l8.' sets 36 ticks, and a bare 'l.' dots the
            // current default.
            m_length = ReadLength(t, i, to);
        } else if (c == '@') {
            const std::string name = ReadName(t, i, to);
            auto it = m_song.instruments.find(name);
            if (it == m_song.instruments.end())
                Fail(pos, name.empty() ? "expected an instrument name after '@'"
                                       : "unknown instrument '" + name + "'");
            // Keeps a pointer into the song's instrument map. The song is only read here, so the
            // pointer stays valid for as long as the events are used.
            m_instrument = &it->second;
        } else if (c == 'v') {
            m_volume = ReadNumber(t, i, to, pos);
            if (m_volume > 15)
                Fail(pos, "volume must be 0..15");
        } else if (c == 'q') {
            m_gate = ReadNumber(t, i, to, pos);
            if (m_gate < 1 || m_gate > 8)
                Fail(pos, "gate must be 1..8");
        } else if (c == 'K') {
            m_transpose = ReadSigned(t, i, to, pos);
            if (m_transpose < -48 || m_transpose > 48)
                Fail(pos, "transposition must be -48..48");
        } else if (c == '{') {
            // Each '{...}' replaces the chord rather than adding to it. '{}' leaves it empty,
            // which turns the arpeggio off.
            m_chord.clear();
            for (;;) {
                SkipBlanks(t, i, to);
                if (i >= to)
                    Fail(pos, "'{' without '}'");
                if (t[i].c == '}') {
                    ++i;
                    break;
                }
                const int step = ReadSigned(t, i, to, t[i].pos);
                if (step < -48 || step > 48)
                    Fail(pos, "chord steps must be -48..48");
                m_chord.push_back(step);
            }
        } else if (c == '[') {
            // Finds the matching ']' by counting nesting, so inner repeats are skipped over whole.
            // The body is t[i, close).
            int nesting = 1;
            std::size_t close = i;
            for (; close < to; ++close) {
                if (t[close].c == '[')
                    ++nesting;
                else if (t[close].c == ']' && --nesting == 0)
                    break;
            }
            if (close >= to)
                Fail(pos, "'[' without ']'");
            std::size_t after = close + 1;
            int count = 2;
            // The count must follow ']' directly, with no blank before it; without one the body
            // plays twice.
            if (Digit(t, after, to))
                count = ReadNumber(t, after, to, t[after].pos);
            if (count < 1 || count > 256)
                Fail(t[close].pos, "repeat count must be 1..256");
            // Each pass re-reads the body with the state the last pass left, so '[c >]3' climbs an
            // octave on each pass.
            for (int k = 0; k < count; ++k)
                Run(t, i, close, depth);
            i = after;
        } else if (c == ']') {
            Fail(pos, "']' without '['");
        } else if (c == '$') {
            const std::string name = ReadName(t, i, to);
            auto it = m_song.defines.find(name);
            if (it == m_song.defines.end())
                Fail(pos, name.empty() ? "expected a define name after '$'"
                                       : "unknown define '" + name + "'");
            if (depth >= MaxDefineDepth)
                Fail(pos, "defines nest too deeply (does '" + name + "' use itself?)");
            // A define's text keeps its own source positions, so errors inside it point at the
            // define line, not at the '$'.
            Run(it->second.text, 0, it->second.text.size(), depth + 1);
        } else if (c == '|') {
            // With a 16-row bar (192 ticks) and the tick at 210, into is 18. That gives '1 6/12
            // rows into a bar of 16 rows'.
            if (m_tick % m_barTicks != 0) {
                const int into = m_tick % m_barTicks;
                std::string rows = std::to_string(into / TicksPerRow);
                if (into % TicksPerRow)
                    rows += " " + std::to_string(into % TicksPerRow) + "/" +
                            std::to_string(TicksPerRow);
                Fail(pos, "bar check: " + rows + " rows into a bar of " +
                              std::to_string(m_barTicks / TicksPerRow) + " rows");
            }
        } else {
            Fail(pos, std::string("unexpected '") + c + "'");
        }
    }
}

} // namespace

// Runs the whole channel text from depth 0 and checks for a dangling '&' before moving the events
// out.
std::vector<TMusicEvent> ReadChannelMusic(const TSongSource& song, const TLocText& text,
                                          int barTicks)
{
    TChannelReader reader(song, barTicks);
    reader.Run(text, 0, text.size(), 0);
    reader.Finish();
    return std::move(reader.events);
}
