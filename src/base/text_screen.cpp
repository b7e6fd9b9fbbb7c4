// Cell buffer of the character screen.
#include "base/text_screen.h"

void TTextScreen::WriteAt(int column, int row, std::string_view text, std::uint8_t colour)
{
    // A row outside 0..24 or a negative column writes nothing at all, even when part of the text
    // would land on the screen.
    if (row < 0 || row >= ScreenRows || column < 0)
        return;
    auto& cells = m_cells[row];
    for (char ch : text) {
        // Text past column 79 is dropped, so 10 characters written at column 75 fill only columns
        // 75..79.
        if (column >= ScreenColumns)
            break;
        cells[column++] = TCell{ch, colour};
    }
}

void TTextScreen::Clear()
{
    for (auto& row : m_cells)
        row.fill(TCell{});
}

std::string TTextScreen::RowText(int row) const
{
    std::string text(ScreenColumns, ' ');
    for (int c = 0; c < ScreenColumns; ++c)
        text[c] = m_cells[row][c].ch;
    return text;
}
