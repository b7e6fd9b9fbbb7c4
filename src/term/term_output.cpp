// The frame writer: compares the next frame with the last one, row by row, and writes the runs
// of changed cells. A short gap of unchanged cells in the same colours inside a run is written
// over rather than jumped, where that is cheaper than the cursor move.
#include "term/term_output.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// The standard colours as the Linux console and most terminals show them.
constexpr std::array<TRgb, 16> Standard = {{
    {0, 0, 0},     {170, 0, 0},    {0, 170, 0},    {170, 85, 0},
    {0, 0, 170},   {170, 0, 170},  {0, 170, 170},  {170, 170, 170},
    {85, 85, 85},  {255, 85, 85},  {85, 255, 85},  {255, 255, 85},
    {85, 85, 255}, {255, 85, 255}, {85, 255, 255}, {255, 255, 255},
}};
constexpr std::array<int, 6> CubeLevels = {0, 95, 135, 175, 215, 255};

int Distance(TRgb a, TRgb b)
{
    const int r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
    return r * r + g * g + bl * bl;
}

TRgb Entry256(int index)
{
    if (index < 16)
        return Standard[index];
    if (index >= 232) {
        const auto v = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return {v, v, v};
    }
    const int i = index - 16;
    return {static_cast<std::uint8_t>(CubeLevels[i / 36]), static_cast<std::uint8_t>(CubeLevels[i / 6 % 6]),
            static_cast<std::uint8_t>(CubeLevels[i % 6])};
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The ASCII stand-ins of the lines and marks the dialogs draw, for terminals without UTF-8.
char AsciiOf(char32_t c)
{
    if (c < 0x7F)
        return static_cast<char>(c);
    switch (c) {
    case U'\u2500': case U'\u2550': case U'\u2581': return '-';
    case U'\u2502': case U'\u2551': return '|';
    case U'\u2571': return '/';
    case U'\u2572': return '\\';
    case U'\u2588': case U'\u2592': return '#';
    default:
        if (c >= 0x2500 && c < 0x2580)
            return '+';
        return '?';
    }
}

void Number(std::string& out, int n)
{
    char text[12];
    const int length = std::snprintf(text, sizeof text, "%d", n);
    out.append(text, static_cast<std::size_t>(length));
}

// The SGR parameters of one colour, foreground (base 30) or background (base 40).
void ColourParameters(std::string& out, TRgb c, bool background, TColourMode mode, bool& bold)
{
    switch (mode) {
    case TColourMode::Direct:
        out += background ? "48;2;" : "38;2;";
        Number(out, c.r);
        out += ';';
        Number(out, c.g);
        out += ';';
        Number(out, c.b);
        return;
    case TColourMode::Indexed256:
        out += background ? "48;5;" : "38;5;";
        Number(out, Nearest256(c));
        return;
    case TColourMode::Standard16: {
        const int n = Nearest16(c);
        Number(out, (n < 8 ? (background ? 40 : 30) : (background ? 100 : 90)) + n % 8);
        return;
    }
    case TColourMode::Standard8: {
        const int n = Nearest16(c);
        if (n >= 8 && !background)
            bold = true;
        Number(out, (background ? 40 : 30) + n % 8);
        return;
    }
    case TColourMode::None:
        return;
    }
}

} // namespace

void TTermCanvas::Resize(int columns, int rows)
{
    m_columns = std::max(0, columns);
    m_rows = std::max(0, rows);
    m_cells.assign(static_cast<std::size_t>(m_columns) * m_rows, TTermCell{});
}

void TTermCanvas::Clear() { std::fill(m_cells.begin(), m_cells.end(), TTermCell{}); }

void TTermCanvas::Text(int x, int y, std::string_view latin1, TRgb fg, TRgb bg, int width)
{
    for (std::size_t i = 0; i < latin1.size(); ++i) {
        if (width >= 0 && static_cast<int>(i) >= width)
            break;
        const auto c = static_cast<unsigned char>(latin1[i]);
        Put(x + static_cast<int>(i), y, c < 32 || (c >= 127 && c < 160) ? U' ' : char32_t(c), fg, bg);
    }
}

void TTermCanvas::Fill(int x, int y, int width, int height, TRgb fg, TRgb bg, char32_t ch)
{
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            Put(column, row, ch, fg, bg);
}

int Nearest256(TRgb colour)
{
    // The nearest of the cube and of the grey ramp; the first 16 are left out because every
    // terminal lets its user change them.
    auto level = [](int v) {
        int best = 0;
        for (int i = 1; i < 6; ++i)
            if (std::abs(CubeLevels[i] - v) < std::abs(CubeLevels[best] - v))
                best = i;
        return best;
    };
    const int cube = 16 + 36 * level(colour.r) + 6 * level(colour.g) + level(colour.b);
    const int grey = 232 + std::clamp(((colour.r + colour.g + colour.b) / 3 - 8 + 5) / 10, 0, 23);
    return Distance(colour, Entry256(grey)) < Distance(colour, Entry256(cube)) ? grey : cube;
}

int Nearest16(TRgb colour)
{
    int best = 0;
    for (int i = 1; i < 16; ++i)
        if (Distance(colour, Standard[i]) < Distance(colour, Standard[best]))
            best = i;
    return best;
}

void TTermWriter::MoveTo(int x, int y, std::string& out)
{
    if (x == m_x && y == m_y)
        return;
    if (y == m_y && m_x >= 0 && x > m_x) {
        // Forward on the same row: "CSI n C" is shorter than the full address.
        out += "\x1b[";
        if (x - m_x > 1)
            Number(out, x - m_x);
        out += 'C';
    } else {
        out += "\x1b[";
        Number(out, y + 1);
        if (x > 0) {
            out += ';';
            Number(out, x + 1);
        }
        out += 'H';
    }
    m_x = x;
    m_y = y;
}

// A cell the pen in effect draws as it should: the same colours, or a blank on the same
// background (a blank shows no foreground).
bool TTermWriter::Fits(const TTermCell& cell) const
{
    if (!m_penKnown || m_pen.plain != cell.plain)
        return false;
    return cell.plain || (m_pen.bg == cell.bg && (m_pen.fg == cell.fg || cell.ch == U' '));
}

void TTermWriter::Pen(const TTermCell& cell, std::string& out)
{
    const bool same = Fits(cell);
    if (same || m_mode == TColourMode::None)
        return;
    out += "\x1b[";
    if (cell.plain) {
        out += 'm';
    } else {
        bool bold = false;
        std::string parameters;
        if (!m_penKnown || m_pen.plain || !(m_pen.fg == cell.fg)) {
            ColourParameters(parameters, cell.fg, false, m_mode, bold);
        }
        if (!m_penKnown || m_pen.plain || !(m_pen.bg == cell.bg)) {
            if (!parameters.empty())
                parameters += ';';
            ColourParameters(parameters, cell.bg, true, m_mode, bold);
        }
        if (m_mode == TColourMode::Standard8) {
            // Bold is the bright half of the eight colours: set afresh with both colours.
            parameters.clear();
            bold = false;
            ColourParameters(parameters, cell.fg, false, m_mode, bold);
            parameters += ';';
            ColourParameters(parameters, cell.bg, true, m_mode, bold);
            out += bold ? "0;1;" : "0;";
        }
        out += parameters;
        out += 'm';
    }
    m_pen = cell;
    m_penKnown = true;
}

void TTermWriter::Glyph(char32_t ch, std::string& out) const
{
    if (m_utf8)
        AppendUtf8(out, ch);
    else
        out += AsciiOf(ch);
}

void TTermWriter::Frame(const TTermCanvas& next, std::string& out)
{
    if (!m_valid || m_shown.Columns() != next.Columns() || m_shown.Rows() != next.Rows()) {
        // Plain colours, cleared screen, cursor home: the shown frame is all plain blanks.
        out += "\x1b[m\x1b[H\x1b[2J";
        m_shown.Resize(next.Columns(), next.Rows());
        m_pen = TTermCell{};
        m_penKnown = true;
        m_x = m_y = 0;
        m_valid = true;
    }
    const int columns = next.Columns();
    for (int y = 0; y < next.Rows(); ++y) {
        int x = 0;
        while (x < columns) {
            if (next.At(x, y) == m_shown.At(x, y)) {
                ++x;
                continue;
            }
            // Bridge a short run of unchanged cells in the pen's colours instead of moving.
            if (y == m_y && m_x >= 0 && x > m_x && x - m_x <= 3) {
                bool bridge = true;
                for (int gap = m_x; gap < x && bridge; ++gap)
                    bridge = Fits(next.At(gap, y));
                if (bridge)
                    for (int gap = m_x; gap < x; ++gap)
                        Glyph(next.At(gap, y).ch, out);
                if (bridge)
                    m_x = x;
            }
            MoveTo(x, y, out);
            const TTermCell& cell = next.At(x, y);
            Pen(cell, out);
            Glyph(cell.ch, out);
            m_shown.Set(x, y, cell);
            ++x;
            // After the last column the cursor's place differs between terminals.
            m_x = x < columns ? x : -1;
            if (m_x < 0)
                m_y = -1;
        }
    }
}

std::size_t LoneCellCost(const TTermCell& cell, int x, int y, TColourMode mode, bool utf8)
{
    TTermWriter writer(mode, utf8);
    TTermCanvas canvas;
    canvas.Resize(x + 1, y + 1);
    std::string first;
    writer.Frame(canvas, first);
    // From a cursor elsewhere and colours of another cell.
    TTermCanvas other = canvas;
    other.Put(0, 0, U'?', TRgb{1, 2, 3}, TRgb{4, 5, 6});
    std::string ignored;
    writer.Frame(other, ignored);
    TTermCanvas next = other;
    next.Put(x, y, cell.ch, cell.fg, cell.bg);
    std::string out;
    writer.Frame(next, out);
    return out.size();
}
