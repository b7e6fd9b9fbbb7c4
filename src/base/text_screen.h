// The character screen: 80 x 25 cells, each a character and a palette index. Every screen of
// the game is drawn with WriteAt into this buffer; the window turns it into pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;
constexpr int CellWidth = 8;
constexpr int CellHeight = 16;
constexpr int ScreenPixelWidth = ScreenColumns * CellWidth;   // 640
constexpr int ScreenPixelHeight = ScreenRows * CellHeight;    // 400

struct TCell {
    char ch = ' ';
    std::uint8_t colour = 0;
    bool operator==(const TCell&) const = default;
};

class TTextScreen {
public:
    // Writes text from (column, row) to the right; characters past column 79 are lost.
    void WriteAt(int column, int row, std::string_view text, std::uint8_t colour);
    // WriteAt of a single character: the map draws two thousand of them at every repaint.
    void Put(int column, int row, char ch, std::uint8_t colour)
    {
        if (row >= 0 && row < ScreenRows && column >= 0 && column < ScreenColumns)
            m_cells[row][column] = TCell{ch, colour};
    }
    // Every cell a space in colour 0: the all-black screen every paint starts from.
    void Clear();

    const TCell& At(int column, int row) const { return m_cells[row][column]; }
    // The characters of one row as a string of 80 (for tests and text screenshots).
    std::string RowText(int row) const;

private:
    std::array<std::array<TCell, ScreenColumns>, ScreenRows> m_cells{};
};
