// Reading the song notation: lines of keywords, instrument properties, pattern channels and the
// order list. The music text of channels and defines is kept with its positions and read by the
// compiler, which knows the instruments and the tempo.
#include "music/compiler/song_notation.h"

#include <algorithm>
#include <cctype>
#include <set>

// what() carries the combined 'file:line:col: message' text; the parts are also kept separately
// for callers.
ESongError::ESongError(const std::string& file, TSourcePos pos, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.col) +
                         ": " + message),
      file(file), pos(pos), message(message)
{
}

// Gives a sequence's value at a frame. An empty sequence gives fallback. Past the end, a sequence
// with no loop holds its last value; one with a loop cycles from loopStart. With {15 12 10 8} and
// loopStart 2, frame 4 gives values[2] = 10, frame 5 gives 8 and frame 6 gives 10 again.
int TFrameSeq::At(int frame, int fallback) const
{
    if (values.empty())
        return fallback;
    const int size = static_cast<int>(values.size());
    if (frame < size)
        return values[static_cast<std::size_t>(frame)];
    if (loopStart < 0)
        return values.back();
    const int loopLength = size - loopStart;
    return values[static_cast<std::size_t>(loopStart + (frame - size) % loopLength)];
}

// Semitones above C within the octave, indexed from 'a'. The letter must be a..g; the callers
// check this before calling.
int NoteLetterSemitone(char letter)
{
    static const int semitones[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    return semitones[letter - 'a'];
}

// Parses a note name with a single octave digit at the very end: 'c4' is 0 + 12 * 5 = 60 and 'f#2'
// is 6 + 12 * 3 = 42. Any other form, or a result below 0, gives -1.
int ParseNoteName(const std::string& text)
{
    if (text.empty() || text[0] < 'a' || text[0] > 'g')
        return -1;
    int note = NoteLetterSemitone(text[0]);
    std::size_t i = 1;
    while (i < text.size() && (text[i] == '#' || text[i] == '+' || text[i] == '-'))
        note += text[i++] == '-' ? -1 : 1;
    // i stands on the octave digit, which must also be the last character.
    if (i >= text.size() || i + 1 < text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return -1;
    note += 12 * (text[i] - '0' + 1);
    return note >= 0 ? note : -1;
}

namespace {

// One word of a line, with its 1-based column. Quoted words have their quotes removed and never
// match keywords, loop marks or numbers.
struct TWord {
    std::string text;
    TSourcePos pos;
    bool quoted = false;
};

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsName(const std::string& s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (!IsNameChar(c))
            return false;
    return true;
}

// A top-level keyword starts its own line and closes whatever block the lines before it belonged
// to.
const std::set<std::string> TopKeywords = {"title", "author", "comment", "format", "speed", "bar",
                                           "instrument", "pattern", "define", "order"};
// These are accepted only while an instrument block is open.
const std::set<std::string> InstrumentKeywords = {"vol",   "release", "arp",  "pitch",
                                                  "mix",   "noise",   "vibrato", "env",
                                                  "note",  "arpspeed"};

// Reads the source line by line. m_block records which block later lines continue, and
// m_instrument, m_pattern and m_define point at the entry inside m_song that such lines extend.
class TReader {
public:
    TReader(const std::string& text, const std::string& file) : m_text(text), m_file(file)
    {
        m_song.file = file;
    }

    TSongSource Run();

private:
    enum class TBlock { None, Instrument, Pattern, Define, Order };

    [[noreturn]] void Fail(TSourcePos pos, const std::string& message) const
    {
        throw ESongError(m_file, pos, message);
    }

    std::vector<TWord> SplitWords(const std::string& line, int lineNumber, std::size_t from) const;
    void ReadLine(const std::string& line, int lineNumber);
    void AppendMusic(TLocText& target, const std::string& line, int lineNumber, std::size_t from);
    void ReadTopLine(const std::vector<TWord>& words, const std::string& line, int lineNumber);
    void ReadInstrumentLine(const std::vector<TWord>& words);
    void ReadOrderWords(const std::vector<TWord>& words, std::size_t from);

    int Number(const TWord& w, int lo, int hi, const std::string& what) const;
    TFrameSeq Sequence(const std::vector<TWord>& words, int lo, int hi, bool allowLoop,
                       bool envelopeLevels) const;
    TFrameSeq MixSequence(const std::vector<TWord>& words) const;
    std::vector<int> Groove(const std::vector<TWord>& words, std::size_t& i) const;
    void NeedCount(const std::vector<TWord>& words, std::size_t n, const std::string& usage) const;

    // Only a reference is held, so the text must outlive the reader; ParseSongSource keeps it
    // alive for the single Run call.
    const std::string& m_text;
    std::string m_file;
    TSongSource m_song;
    TBlock m_block = TBlock::None;
    TInstrument* m_instrument = nullptr;
    // Pointed again at the newest pattern each time one is added, so earlier positions of the
    // collection never matter.
    TPatternSource* m_pattern = nullptr;
    // -1 until an 'A:', 'B:' or 'C:' label appears in the current pattern; unlabelled lines before
    // that are rejected.
    int m_channel = -1;
    TDefine* m_define = nullptr;
    std::set<std::string> m_patternNames;
    // Counts loop marks across every order line, not just the first one.
    bool m_sawLoop = false;
};

// Splits on blanks, tabs and CR. A quoted string becomes one word without its quotes and has no
// escapes. '|' is always a word of its own, even when touching others, so '15 12|10' gives 15, 12,
// |, 10.
std::vector<TWord> TReader::SplitWords(const std::string& line, int lineNumber,
                                       std::size_t from) const
{
    std::vector<TWord> words;
    std::size_t i = from;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        const TSourcePos pos{lineNumber, static_cast<int>(i) + 1};
        if (c == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos)
                Fail(pos, "unterminated string");
            words.push_back({line.substr(i + 1, end - i - 1), pos, true});
            i = end + 1;
            continue;
        }
        if (c == '|') {
            words.push_back({"|", pos, false});
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
               line[end] != '|' && line[end] != '"')
            ++end;
        words.push_back({line.substr(i, end - i), pos, false});
        i = end;
    }
    return words;
}

// Accepts an optional sign and then digits only. Accumulation stops past 1000000 to keep long from
// overflowing, and only then is the range checked. '+5' passes; '-', '' and a quoted "5" fail.
int TReader::Number(const TWord& w, int lo, int hi, const std::string& what) const
{
    const std::string& s = w.text;
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (w.quoted || i >= s.size())
        Fail(w.pos, "expected " + what + ", found '" + s + "'");
    long value = 0;
    for (std::size_t k = i; k < s.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(s[k])))
            Fail(w.pos, "expected " + what + ", found '" + s + "'");
        value = value * 10 + (s[k] - '0');
        if (value > 1000000)
            Fail(w.pos, what + " out of range");
    }
    if (s[0] == '-')
        value = -value;
    if (value < lo || value > hi)
        Fail(w.pos, what + " must be " + std::to_string(lo) + ".." + std::to_string(hi) +
                        ", not " + std::to_string(value));
    return static_cast<int>(value);
}

// n includes the keyword itself. With too many words the error points at the first extra one; with
// too few it points at the keyword.
void TReader::NeedCount(const std::vector<TWord>& words, std::size_t n,
                        const std::string& usage) const
{
    if (words.size() != n) {
        const TSourcePos pos = words.size() > n ? words[n].pos : words[0].pos;
        Fail(pos, "expected: " + usage);
    }
}

// Reads the values after the keyword; '|' records the index of the next value as the loop start.
// 'vol 15 12 | 10 8' gives {15 12 10 8} with loopStart 2. A mark at the very end is refused
// because At would then take a remainder by a loop length of 0. A mark at the start loops the
// whole sequence.
TFrameSeq TReader::Sequence(const std::vector<TWord>& words, int lo, int hi, bool allowLoop,
                            bool envelopeLevels) const
{
    TFrameSeq seq;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const TWord& w = words[i];
        if (w.text == "|" && !w.quoted) {
            if (!allowLoop)
                Fail(w.pos, "'" + words[0].text + "' does not loop");
            if (seq.loopStart >= 0)
                Fail(w.pos, "a sequence has one loop mark");
            seq.loopStart = static_cast<int>(seq.values.size());
            continue;
        }
        if (envelopeLevels && w.text == "e") {
            seq.values.push_back(LevelFromEnvelope);
            continue;
        }
        // With envelopeLevels, 'e' stands for LevelFromEnvelope instead of a number.
        seq.values.push_back(Number(w, lo, hi, envelopeLevels ? "a level 0..15 or 'e'" : "a number"));
    }
    if (seq.values.empty())
        Fail(words[0].pos, "'" + words[0].text + "' needs at least one value");
    if (seq.loopStart == static_cast<int>(seq.values.size()))
        Fail(words.back().pos, "nothing follows the loop mark");
    return seq;
}

// Like Sequence, but its words are tone/noise flags rather than numbers, and a loop mark is always
// allowed.
TFrameSeq TReader::MixSequence(const std::vector<TWord>& words) const
{
    TFrameSeq seq;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const TWord& w = words[i];
        if (w.text == "|") {
            if (seq.loopStart >= 0)
                Fail(w.pos, "a sequence has one loop mark");
            seq.loopStart = static_cast<int>(seq.values.size());
        } else if (w.text == "t") {
            seq.values.push_back(MixTone);
        } else if (w.text == "n") {
            seq.values.push_back(MixNoise);
        } else if (w.text == "tn" || w.text == "nt") {
            seq.values.push_back(MixTone | MixNoise);
        } else if (w.text == "-") {
            seq.values.push_back(0);
        } else {
            Fail(w.pos, "expected t, n, tn or -, found '" + w.text + "'");
        }
    }
    if (seq.values.empty())
        Fail(words[0].pos, "'mix' needs at least one value");
    if (seq.loopStart == static_cast<int>(seq.values.size()))
        Fail(words.back().pos, "nothing follows the loop mark");
    return seq;
}

// Takes consecutive words that start with a digit, each 1..255 frames per row, so 'speed 6 5'
// gives {6 5}. It stops at the first other word so 'bar' can follow on a pattern line. Both
// callers start with i of at least 1, so words[i - 1] exists.
std::vector<int> TReader::Groove(const std::vector<TWord>& words, std::size_t& i) const
{
    std::vector<int> groove;
    while (i < words.size() && !words[i].text.empty() &&
           std::isdigit(static_cast<unsigned char>(words[i].text[0])))
        groove.push_back(Number(words[i++], 1, 255, "frames per row"));
    if (groove.empty())
        Fail(i < words.size() ? words[i].pos : words[i - 1].pos, "expected frames per row");
    return groove;
}

// Stores one character per entry, each with its own position, and turns tabs and CR into blanks. A
// blank is put between lines so the end of one line cannot merge with the start of the next, as
// 'c4' and '8' would read as 'c48'.
void TReader::AppendMusic(TLocText& target, const std::string& line, int lineNumber,
                          std::size_t from)
{
    if (!target.empty())
        target.push_back({' ', {lineNumber, static_cast<int>(from) + 1}});
    for (std::size_t i = from; i < line.size(); ++i)
        target.push_back({line[i] == '\t' || line[i] == '\r' ? ' ' : line[i],
                          {lineNumber, static_cast<int>(i) + 1}});
}

// Each word adds entries to the order list. 'loop' makes the next entry the loop entry.
// 'verse+2*3' adds three entries of 'verse' transposed up 2. '*' is split off first, so the count
// must come last: 'verse*3+2' fails.
void TReader::ReadOrderWords(const std::vector<TWord>& words, std::size_t from)
{
    for (std::size_t i = from; i < words.size(); ++i) {
        const TWord& w = words[i];
        if (w.text == "loop") {
            if (m_sawLoop)
                Fail(w.pos, "the order list has one loop mark");
            m_sawLoop = true;
            m_song.loopEntry = static_cast<int>(m_song.order.size());
            continue;
        }
        // NAME, NAME+N, NAME-N, each optionally followed by *COUNT
        std::string text = w.text;
        int count = 1;
        const std::size_t star = text.find('*');
        if (star != std::string::npos) {
            // The substring is wrapped in a word with the original position, so errors point at
            // the whole order word.
            count = Number({text.substr(star + 1), w.pos, false}, 1, 256, "a repeat count");
            text = text.substr(0, star);
        }
        int transpose = 0;
        // Name characters include neither sign, so the first '+' or '-' starts the transposition,
        // and Number reads the sign with it.
        const std::size_t sign = text.find_first_of("+-");
        if (sign != std::string::npos) {
            transpose = Number({text.substr(sign), w.pos, false}, -48, 48, "a transposition");
            text = text.substr(0, sign);
        }
        if (!IsName(text))
            Fail(w.pos, "expected a pattern name, found '" + w.text + "'");
        for (int k = 0; k < count; ++k)
            m_song.order.push_back({text, transpose, w.pos});
    }
}

// Only called with a key from InstrumentKeywords inside an instrument block. A repeated key
// replaces the earlier value. Only 'release' refuses a loop mark, and only 'vol' accepts 'e'.
void TReader::ReadInstrumentLine(const std::vector<TWord>& words)
{
    TInstrument& in = *m_instrument;
    const std::string& key = words[0].text;
    if (key == "vol") {
        in.vol = Sequence(words, 0, 15, true, true);
    } else if (key == "release") {
        in.release = Sequence(words, 0, 15, false, false);
    } else if (key == "arp") {
        in.arp = Sequence(words, -48, 48, true, false);
    } else if (key == "pitch") {
        in.pitch = Sequence(words, -2400, 2400, true, false);
    } else if (key == "mix") {
        in.mix = MixSequence(words);
    } else if (key == "noise") {
        in.noise = Sequence(words, 0, 31, true, false);
    } else if (key == "vibrato") {
        NeedCount(words, 4, "vibrato DELAY CYCLE DEPTH");
        in.vibratoDelay = Number(words[1], 0, 1000, "a delay in frames");
        in.vibratoCycle = Number(words[2], 1, 1000, "a cycle in frames");
        in.vibratoDepth = Number(words[3], 0, 1200, "a depth in cents");
    } else if (key == "env") {
        // Two forms: 'env 8 follow 1' ties the envelope period to the note, shifted by an octave
        // count of -4..4 (0 when left out); 'env 10 period 300' fixes the period.
        if (words.size() < 3)
            Fail(words[0].pos, "expected: env SHAPE follow [OCTAVES] | env SHAPE period PERIOD");
        in.envShape = Number(words[1], 0, 15, "an envelope shape");
        if (words[2].text == "follow") {
            if (words.size() > 4)
                Fail(words[4].pos, "expected: env SHAPE follow [OCTAVES]");
            in.envFollows = true;
            in.envOctave = words.size() == 4 ? Number(words[3], -4, 4, "octaves") : 0;
        } else if (words[2].text == "period") {
            NeedCount(words, 4, "env SHAPE period PERIOD");
            in.envFollows = false;
            in.envPeriod = Number(words[3], 1, 65535, "an envelope period");
        } else {
            Fail(words[2].pos, "expected 'follow' or 'period'");
        }
    } else if (key == "note") {
        NeedCount(words, 2, "note NAME (such as c4 or f#2)");
        in.fixedNote = ParseNoteName(words[1].text);
        if (in.fixedNote < 0)
            Fail(words[1].pos, "expected a note with octave such as c4, found '" + words[1].text + "'");
    } else if (key == "arpspeed") {
        NeedCount(words, 2, "arpspeed FRAMES");
        in.arpSpeed = Number(words[1], 1, 255, "frames per step");
    }
}

// m_block is reset first, so any top-level line ends the open block. Only the instrument, pattern,
// define and order keywords open a new one.
void TReader::ReadTopLine(const std::vector<TWord>& words, const std::string& line, int lineNumber)
{
    const std::string& key = words[0].text;
    m_block = TBlock::None;
    if (key == "title" || key == "author" || key == "comment") {
        if (words.size() != 2 || !words[1].quoted)
            Fail(words.size() > 1 ? words[1].pos : words[0].pos,
                 "expected: " + key + " \"TEXT\"");
        (key == "title" ? m_song.title : key == "author" ? m_song.author : m_song.comment) =
            words[1].text;
    } else if (key == "format") {
        NeedCount(words, 2, "format YM5 | YM6");
        if (words[1].text == "YM5")
            m_song.format = 5;
        else if (words[1].text == "YM6")
            m_song.format = 6;
        else
            Fail(words[1].pos, "expected YM5 or YM6, found '" + words[1].text + "'");
    } else if (key == "speed") {
        std::size_t i = 1;
        m_song.groove = Groove(words, i);
        if (i < words.size())
            Fail(words[i].pos, "expected frames per row");
    } else if (key == "bar") {
        NeedCount(words, 2, "bar ROWS");
        m_song.bar = Number(words[1], 1, 1024, "rows per bar");
    } else if (key == "instrument") {
        NeedCount(words, 2, "instrument NAME");
        if (!IsName(words[1].text))
            Fail(words[1].pos, "'" + words[1].text + "' is not a name");
        // The duplicate check comes before operator[], which would otherwise create the entry and
        // hide a second definition.
        if (m_song.instruments.count(words[1].text))
            Fail(words[1].pos, "instrument '" + words[1].text + "' is defined twice");
        m_instrument = &m_song.instruments[words[1].text];
        m_instrument->name = words[1].text;
        m_instrument->pos = words[1].pos;
        m_block = TBlock::Instrument;
    } else if (key == "pattern") {
        if (words.size() < 2 || !IsName(words[1].text))
            Fail(words.size() > 1 ? words[1].pos : words[0].pos, "expected: pattern NAME");
        // Patterns are kept in order of appearance, so a separate name set detects duplicates.
        if (!m_patternNames.insert(words[1].text).second)
            Fail(words[1].pos, "pattern '" + words[1].text + "' is defined twice");
        m_song.patterns.emplace_back();
        m_pattern = &m_song.patterns.back();
        m_pattern->name = words[1].text;
        m_pattern->pos = words[1].pos;
        // Options after the pattern name, in any order: 'pattern intro speed 6 5 bar 12'. A 'bar'
        // with nothing after it falls through to the error.
        for (std::size_t i = 2; i < words.size();) {
            if (words[i].text == "speed") {
                ++i;
                m_pattern->groove = Groove(words, i);
            } else if (words[i].text == "bar" && i + 1 < words.size()) {
                m_pattern->bar = Number(words[i + 1], 1, 1024, "rows per bar");
                i += 2;
            } else {
                Fail(words[i].pos, "expected 'speed FRAMES...' or 'bar ROWS'");
            }
        }
        m_channel = -1;
        m_block = TBlock::Pattern;
    } else if (key == "define") {
        if (words.size() < 2 || !IsName(words[1].text))
            Fail(words.size() > 1 ? words[1].pos : words[0].pos, "expected: define NAME MUSIC");
        if (m_song.defines.count(words[1].text))
            Fail(words[1].pos, "'" + words[1].text + "' is defined twice");
        m_define = &m_song.defines[words[1].text];
        m_define->pos = words[1].pos;
        // Music starts right after the define name, so 'define riff c d e' stores ' c d e'. More
        // lines are added while the define block stays open.
        const std::size_t from = static_cast<std::size_t>(words[1].pos.col - 1) + words[1].text.size();
        AppendMusic(m_define->text, line, lineNumber, from);
        m_block = TBlock::Define;
    } else if (key == "order") {
        // Only one order keyword is allowed. Following lines that are not keywords continue the
        // list through TBlock::Order.
        if (m_song.hasOrder)
            Fail(words[0].pos, "the order list is given twice");
        m_song.hasOrder = true;
        m_song.orderPos = words[0].pos;
        ReadOrderWords(words, 1);
        m_block = TBlock::Order;
    }
}

// Strips the comment, splits the line into words, then chooses by the first word: a top-level
// keyword, an instrument property, or a continuation of the open block.
void TReader::ReadLine(const std::string& rawLine, int lineNumber)
{
    // A ';' outside a string starts a comment.
    std::string line = rawLine;
    bool inString = false;
    // Quotes toggle the string state, so a ';' inside a title stays part of the title.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            inString = !inString;
        else if (line[i] == ';' && !inString) {
            line.resize(i);
            break;
        }
    }
    std::vector<TWord> words = SplitWords(line, lineNumber, 0);
    if (words.empty())
        return;
    const TWord& first = words[0];
    // The first word up to a non-name character decides what the line is.
    std::string head;
    for (char c : first.text) {
        if (!IsNameChar(c))
            break;
        head += c;
    }
    if (!first.quoted && head == first.text && TopKeywords.count(head)) {
        ReadTopLine(words, line, lineNumber);
        return;
    }
    if (!first.quoted && head == first.text && InstrumentKeywords.count(head)) {
        if (m_block != TBlock::Instrument)
            Fail(first.pos, "'" + head + "' belongs to an instrument");
        ReadInstrumentLine(words);
        return;
    }
    // Music begins at the first word's column; the blanks that indent the line are dropped.
    const std::size_t from = static_cast<std::size_t>(first.pos.col - 1);
    switch (m_block) {
    case TBlock::Pattern:
        // An 'A:'..'C:' label selects the channel and may touch the music, as in 'A:c d', where
        // the text after the label is kept. Unlabelled lines continue the last channel, and a
        // repeated label adds to its text.
        if (first.text.size() >= 2 && first.text[1] == ':' && first.text[0] >= 'A' &&
            first.text[0] <= 'C') {
            m_channel = first.text[0] - 'A';
            m_pattern->hasChannel[m_channel] = true;
            AppendMusic(m_pattern->channel[m_channel], line, lineNumber, from + 2);
            return;
        }
        if (m_channel < 0)
            Fail(first.pos, "a pattern line starts with A:, B: or C:");
        AppendMusic(m_pattern->channel[m_channel], line, lineNumber, from);
        return;
    case TBlock::Define:
        AppendMusic(m_define->text, line, lineNumber, from);
        return;
    case TBlock::Order:
        ReadOrderWords(words, 0);
        return;
    // Fail does not return, so control never reaches the None case from here.
    case TBlock::Instrument:
        Fail(first.pos, "unknown instrument property '" + first.text + "'");
    case TBlock::None:
        break;
    }
    Fail(first.pos, "unknown keyword '" + first.text + "'");
}

// Splits on '\n' and numbers lines from 1. Text after the last line break is read as a final line;
// CR left at the end of lines counts as a blank.
TSongSource TReader::Run()
{
    int lineNumber = 0;
    std::size_t start = 0;
    // A final line break ends the last line; it does not start another.
    while (start < m_text.size()) {
        std::size_t end = m_text.find('\n', start);
        if (end == std::string::npos)
            end = m_text.size();
        ReadLine(m_text.substr(start, end - start), ++lineNumber);
        start = end + 1;
    }
    // The order checks run only after every line, because the order list may span several lines.
    if (!m_song.hasOrder)
        Fail({std::max(lineNumber, 1), 1}, "the song has no order list");
    if (m_song.order.empty())
        Fail(m_song.orderPos, "the order list is empty");
    if (m_song.loopEntry >= static_cast<int>(m_song.order.size()))
        Fail(m_song.orderPos, "no pattern follows the loop mark");
    return m_song;
}

} // namespace

// A new reader is used for each parse, so no state carries over between songs.
TSongSource ParseSongSource(const std::string& text, const std::string& fileName)
{
    return TReader(text, fileName).Run();
}
