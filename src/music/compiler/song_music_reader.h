// Reading the music text of one pattern channel into timed events: notes, rests and drum hits
// with the instrument, volume, gate and chord in force when each was written.
//
// Time is counted in ticks of 1/12 row, so sixteenths (one row), thirty-seconds and triplets
// are all whole numbers; the compiler turns ticks into frames with the pattern's speed.
#pragma once

#include <vector>

#include "music/compiler/song_notation.h"

constexpr int TicksPerRow = 12;

struct TMusicEvent {
    int start = 0;    // ticks from the pattern start
    int length = 0;   // ticks
    bool rest = true;
    int note = 0;     // 60 = middle C, before the order list's transposition
    bool fixed = false;  // a drum hit at the instrument's own note: never transposed
    const TInstrument* instrument = nullptr;
    int volume = 15;  // channel volume 0..15
    int gate = 8;     // eighths of the length that the note is held before its release
    std::vector<int> chord;  // channel arpeggio in semitones, empty = none
    bool legato = false;     // joined to the previous note: its envelopes run on
    bool heldIntoNext = false;  // the next note is joined to this one
    TSourcePos pos;
};

// Reads a channel's text. barTicks is the length of a bar for the '|' checks. Throws ESongError.
std::vector<TMusicEvent> ReadChannelMusic(const TSongSource& song, const TLocText& text,
                                          int barTicks);
