// The song notation: the text form in which the soundtrack is written, and its reader.
//
// A song source names its instruments (per-frame volume, pitch, mixer and noise sequences, a
// vibrato and the chip's hardware envelope), a few patterns written in a music macro language,
// one line per channel, and an order list that plays the patterns in turn and marks the loop
// point. The reader turns the text into a TSongSource; song_compiler.h turns that into register
// frames. Every error names the file, line and column.
//
// Example:
//
//     title  "Little Tune"
//     format YM6          ; YM6 (chip clock 1,773,400 Hz) or YM5 (2,000,000 Hz)
//     speed  6            ; frames per row; a row is a sixteenth note
//     instrument lead
//       vol 15 13 12 | 11 10      ; '|' starts the part that repeats while the note is held
//       vibrato 12 8 20           ; delay frames, cycle frames, depth cents
//     instrument bass
//       vol e                     ; the hardware envelope sets the level...
//       mix -                     ; ...with tone and noise off: a sawtooth "buzzer"
//       env 8 follow 0            ; shape 8, its period follows the note
//     instrument hat
//       vol 10 6 3 0
//       mix n
//       noise 1
//       note c5                   ; the pitch that 'x' plays
//     pattern verse
//       A: @lead o5 l8 e d c d e e e4 | d d d4 e g g4 |
//       B: @bass o2 l4 c c g g | c c g g |
//       C: @hat l8 [x x x x]4 |
//     order verse loop verse verse+5
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

struct TSourcePos {
    int line = 0;
    int col = 0;
};

// A mistake in a song source. what() reads "FILE:LINE:COL: message".
class ESongError : public std::runtime_error {
public:
    ESongError(const std::string& file, TSourcePos pos, const std::string& message);
    std::string file;
    TSourcePos pos;
    std::string message;
};

// A per-frame sequence of an instrument. Frame i takes values[i]; past the end it repeats the
// part from loopStart, or holds the last value when there is no loop.
struct TFrameSeq {
    std::vector<int> values;
    int loopStart = -1;
    int At(int frame, int fallback) const;
    bool Empty() const { return values.empty(); }
};

// A value of the volume sequence that hands the level to the hardware envelope.
constexpr int LevelFromEnvelope = 16;
// Mixer values of an instrument frame.
constexpr int MixTone = 1;
constexpr int MixNoise = 2;

struct TInstrument {
    std::string name;
    TSourcePos pos;
    TFrameSeq vol;       // 0..15 or LevelFromEnvelope; empty = 15
    TFrameSeq release;   // levels after the note's gate closes, then silence; no loop
    TFrameSeq arp;       // semitones added to the note
    TFrameSeq pitch;     // cents added to the note
    TFrameSeq mix;       // MixTone | MixNoise; empty = tone
    TFrameSeq noise;     // noise period 0..31
    int vibratoDelay = 0;
    int vibratoCycle = 0;  // frames per cycle; 0 = no vibrato
    int vibratoDepth = 0;  // cents either side
    int envShape = -1;     // hardware envelope shape 0..15, -1 = none
    bool envFollows = false;  // the envelope period follows the note...
    int envOctave = 0;        // ...this many octaves up (negative: down)
    int envPeriod = 0;        // otherwise a fixed period
    int fixedNote = -1;       // the note 'x' plays (0 = C of octave -1), -1 = none
    int arpSpeed = 1;         // frames per step of a channel chord
};

// A character of music text with the place it came from, so expanded macros still report
// their own line and column.
struct TLocChar {
    char c;
    TSourcePos pos;
};
using TLocText = std::vector<TLocChar>;

constexpr int ChannelCount = 3;

struct TPatternSource {
    std::string name;
    TSourcePos pos;
    std::vector<int> groove;  // frames per row, cycling; empty = the song's
    int bar = 0;              // rows per bar for bar checks; 0 = the song's
    TLocText channel[ChannelCount];
    bool hasChannel[ChannelCount] = {false, false, false};
};

struct TOrderEntry {
    std::string pattern;
    int transpose = 0;
    TSourcePos pos;
};

struct TDefine {
    TSourcePos pos;
    TLocText text;
};

struct TSongSource {
    std::string file;
    std::string title, author, comment;
    int format = 6;               // 5: "YM5!" at 2,000,000 Hz; 6: "YM6!" at 1,773,400 Hz
    std::vector<int> groove{6};   // frames per row, cycling
    int bar = 16;                 // rows per bar
    std::map<std::string, TInstrument> instruments;
    std::map<std::string, TDefine> defines;
    std::vector<TPatternSource> patterns;
    std::vector<TOrderEntry> order;
    int loopEntry = 0;            // index into order where the loop starts
    TSourcePos orderPos;
    bool hasOrder = false;
};

// Reads a song source. Throws ESongError.
TSongSource ParseSongSource(const std::string& text, const std::string& fileName);

// Semitones above C of a note letter 'a'..'g' (c 0, d 2, e 4, f 5, g 7, a 9, b 11).
int NoteLetterSemitone(char letter);

// Reads a note name with octave such as "c4", "f#2" or "b-3" (o4 c is middle C, note 60).
// Returns -1 when the text is not a note.
int ParseNoteName(const std::string& text);
