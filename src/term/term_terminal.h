// The terminal through ncurses: its set-up and tear-down, its size, the colours and character
// set it has, and its input as events (keys named as the terminal reports them, mouse clicks,
// resizes). What it shows goes out through the frame writer of term_output.h, written straight
// to the terminal, so only the cells that changed are sent.
#pragma once

#include <cstdint>
#include <string>

#include "term/term_output.h"

// A key as the terminal reports it: a named key (the ncurses code) or a character, with Alt
// when it came as Escape and the key together.
struct TTermKey {
    int code = 0;         // an ncurses KEY_* code, or 0 for a character
    char32_t ch = 0;      // the character typed (code 0)
    bool alt = false;
};

struct TTermEvent {
    enum TKind : std::uint8_t { None, Key, Mouse, Resize, Timeout } kind = None;
    TTermKey key;
    int x = 0, y = 0;     // a mouse click's cell
    bool doubleClick = false;
};

// The colours the terminal has: COLORTERM ("truecolor", "24bit") or the terminfo entry's RGB
// flag give 24 bits; else the terminfo colour count (256, 16, 8).
TColourMode DetectColourMode(const char* colorterm, bool rgbFlag, int colours);

class TTerminal {
public:
    // Sets up the terminal (Escape without delay, keypad and mouse reports, the cursor
    // hidden). False when standard input or output is no terminal.
    bool Start();
    // Gives the terminal back as it was.
    void Stop();
    // A terminal of this size that writes nowhere but counts its bytes and keeps the last
    // frame, and whose only key is Escape (the benchmarks).
    void Offline(int columns, int rows, TColourMode mode, bool utf8);
    const std::string& LastFrame() const { return m_out; }
    // The keys an offline terminal has given (each closed a window).
    std::uint64_t OfflineKeys() const { return m_offlineKeys; }
    ~TTerminal() { Stop(); }

    int Columns() const;
    int Rows() const;
    TTermCanvas& Canvas() { return m_canvas; }
    // Writes the canvas's changed cells. The canvas is kept the terminal's size.
    void Present();
    // The next event, waiting at most `timeoutMs` (< 0: until one comes). A resize comes as an
    // event of its own, with the canvas already at the new size.
    TTermEvent Next(int timeoutMs);
    // The bytes written to the terminal so far.
    std::uint64_t BytesWritten() const { return m_bytes; }
    TColourMode ColourMode() const { return m_writer.Mode(); }

private:
    bool m_started = false;
    TTermCanvas m_canvas;
    TTermWriter m_writer{TColourMode::None, false};
    std::string m_out;
    std::uint64_t m_bytes = 0;
    std::uint64_t m_offlineKeys = 0;
};
