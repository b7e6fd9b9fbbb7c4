// What the terminal shows, cell by cell, and the writer that brings the terminal from what it
// showed to what it should show by writing only the cells that changed: cursor moves, colour
// changes and characters, as ECMA-48 sequences that every terminal in use understands. The
// colours go out in 24-bit where the terminal has them, else as the nearest of the 256-colour
// cube or of the 16 (or 8, bright ones in bold) standard colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/palette.h"

enum class TColourMode : std::uint8_t { Direct, Indexed256, Standard16, Standard8, None };

struct TTermCell {
    char32_t ch = U' ';
    TRgb fg{}, bg{};
    // The terminal's own colours (the area around the game and what a cleared screen shows).
    bool plain = true;
    bool operator==(const TTermCell&) const = default;
};

// The cells the next frame should show, the size of the terminal.
class TTermCanvas {
public:
    void Resize(int columns, int rows);
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    // Every cell plain and blank.
    void Clear();
    void Put(int x, int y, char32_t ch, TRgb fg, TRgb bg)
    {
        if (x >= 0 && y >= 0 && x < m_columns && y < m_rows)
            m_cells[y * m_columns + x] = TTermCell{ch, fg, bg, false};
    }
    void Set(int x, int y, const TTermCell& cell)
    {
        if (x >= 0 && y >= 0 && x < m_columns && y < m_rows)
            m_cells[y * m_columns + x] = cell;
    }
    // The game's Latin-1 text from (x, y) rightwards, at most `width` cells (no limit when < 0).
    void Text(int x, int y, std::string_view latin1, TRgb fg, TRgb bg, int width = -1);
    void Fill(int x, int y, int width, int height, TRgb fg, TRgb bg, char32_t ch = U' ');
    const TTermCell& At(int x, int y) const { return m_cells[y * m_columns + x]; }

private:
    int m_columns = 0, m_rows = 0;
    std::vector<TTermCell> m_cells;
};

// The nearest entry of the 256-colour cube and grey ramp (16..255) and of the 16 standard
// colours.
int Nearest256(TRgb colour);
int Nearest16(TRgb colour);

class TTermWriter {
public:
    TTermWriter(TColourMode mode, bool utf8) : m_mode(mode), m_utf8(utf8) {}
    TColourMode Mode() const { return m_mode; }

    // The terminal shows nothing we know of: the next frame clears it and draws every cell.
    void Invalidate() { m_valid = false; }
    // The bytes that bring the terminal from the last frame to `next`, appended to `out`.
    void Frame(const TTermCanvas& next, std::string& out);

private:
    void MoveTo(int x, int y, std::string& out);
    bool Fits(const TTermCell& cell) const;
    void Pen(const TTermCell& cell, std::string& out);
    void Glyph(char32_t ch, std::string& out) const;

    TColourMode m_mode;
    bool m_utf8;
    bool m_valid = false;
    TTermCanvas m_shown;
    int m_x = -1, m_y = -1;  // the cursor, -1 when not known
    TTermCell m_pen;         // the colours in effect; plain after a reset
    bool m_penKnown = false;
};

// What a cell would cost alone: a cursor move, its colours and its character, as the writer
// spells them (the yardstick of the benchmarks).
std::size_t LoneCellCost(const TTermCell& cell, int x, int y, TColourMode mode, bool utf8);
