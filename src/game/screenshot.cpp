// The Screenshot command and the two forms it writes.
#include "game/screenshot.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/byte_io.h"
#include "base/screen_renderer.h"
#include "game/game.h"
#include "game/status.h"
#include "items/pile.h"
#include "persist/file_store.h"
#include "world/sight.h"

// The %05d pads to at least five digits, so 7 gives "scr00007.bmp" or "scr00007.txt"; a larger
// number just gets more digits, and the 16-byte buffer holds any int.
std::string ScreenshotName(int number, bool picture)
{
    char base[16];
    std::snprintf(base, sizeof base, "scr%05d", number);
    return std::string(base) + (picture ? ".bmp" : ".txt");
}

bool IsScreenshotName(const std::string& name)
{
    // Accepts only what ScreenshotName builds: the "scr" prefix, exactly five ASCII digits and one
    // of the two suffixes, with a rebuild through ScreenshotName as the last check.
    constexpr std::size_t Prefix = 3, Suffix = 4, Digits = 5;
    if (name.size() < Prefix + Digits + Suffix || name.compare(0, Prefix, "scr") != 0)
        return false;
    const std::string suffix = name.substr(name.size() - Suffix);
    if (suffix != ".bmp" && suffix != ".txt")
        return false;
    // Since the size is already at least 12, the middle part has size minus 7 characters, so only
    // a 12-character name passes; "scr123456.txt" fails here.
    const std::string digits = name.substr(Prefix, name.size() - Prefix - Suffix);
    if (digits.size() != Digits)
        return false;
    for (char c : digits)
        if (c < '0' || c > '9')
            return false;
    // The parsed number and the suffix are fed back through ScreenshotName and must give the same
    // name, e.g. "scr00042.txt" parses to 42 and rebuilds identically.
    const long number = std::strtol(digits.c_str(), nullptr, 10);
    return number <= ScreenshotLastNumber && ScreenshotName(static_cast<int>(number), suffix == ".bmp") == name;
}

bool IsScreenshotPicture(const std::string& name)
{
    // The suffix is tested again so that only the bitmap form counts; "scr00001.txt" is a
    // screenshot name but gives false here.
    return IsScreenshotName(name) && name.ends_with(".bmp");
}

std::string FreeScreenshotName(const TFileStore& files, bool picture)
{
    // A name is taken by anything that exists there, readable or not.
    return ScreenshotName(files.FirstFree(ScreenshotName, picture, ScreenshotLastNumber), picture);
}

// Builds the rows in layers, each later one overwriting the earlier: known tiles, then piles, then
// visible monsters, then the character, and finally rows 0, 1, 23 and 24 are replaced whole.
std::string ScreenshotText(TGame& game)
{
    const TWorld& world = game.world;
    const TLevel& level = world.CurrentLevel();
    std::array<std::string, ScreenRows> lines;
    for (int y = 0; y < ScreenRows; ++y) {
        // Every row starts as ScreenColumns spaces so map cells can be written by index.
        lines[y].assign(ScreenColumns, ' ');
        for (int x = 0; x < ScreenColumns; ++x) {
            const TTile& tile = level.Tile(x, y);
            // A cell no builder wrote holds glyph 0; the text shows it blank.
            if (tile.Known && tile.Glyph != 0)
                lines[y][x] = tile.Glyph;
        }
    }
    // In slot order, so of several piles on one cell the last one shows.
    for (const TItemPile& pile : level.Piles) {
        // A pile shows only when alive, its first slot holds an item, and its cell is on the map
        // at or above MapBottomRow; only slot 0's glyph is drawn.
        if (!pile.alive || !pile.slots[0].present || !TLevel::OnMap(pile.column, pile.row) ||
            pile.row > MapBottomRow)
            continue;
        lines[pile.row][pile.column] =
            level.Tile(pile.column, pile.row).Known ? ItemGlyph(pile.slots[0]) : ' ';
    }
    // Monsters must be alive, on the map, within the sight radius and in line of sight; unlike
    // piles, they are drawn whatever the tile's Known flag.
    const int radius = SightRadius(world);
    for (const TMonster& m : level.Monsters)
        if (m.alive && TLevel::OnMap(m.column, m.row) && InRadius(world.pc, radius, m.column, m.row) &&
            LineOfSight(world, m.column, m.row))
            lines[m.row][m.column] = static_cast<char>(m.glyph);
    // The character is drawn last among the map layers, so '@' covers any pile or monster on its
    // cell.
    if (TLevel::OnMap(world.pc.column, world.pc.row))
        lines[world.pc.row][world.pc.column] = '@';

    // These assignments replace the whole row, so these rows keep the length of the message or
    // status string rather than ScreenColumns.
    lines[0] = game.previousMessage;
    lines[1] = game.currentMessage;
    lines[23] = StatusLine1(game.world.pc, game.world.dungeon.CurrentLevel);
    lines[24] = StatusLine2(game.world.pc);
    std::string text;
    // Every row, the last included, ends with CR LF.
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::vector<std::uint8_t> BmpFile(const std::uint32_t* pixels, int width, int height)
{
    // Each BMP row is padded to a multiple of four bytes: width 640 gives 1920 bytes with no
    // padding, width 5 gives 15 bytes rounded up to 16.
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(rowSize * height);
    // A 14-byte file header plus the 40-byte info header; the pixel data starts right after them.
    const std::uint32_t headersSize = 14 + 40;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(headersSize + imageSize);
    TByteWriter out(bytes);
    // File header.
    out.U8('B');
    out.U8('M');
    // Total file size, then both reserved 16-bit fields written as one zero U32, then the offset
    // of the pixel data.
    out.U32(headersSize + imageSize);
    out.U32(0);
    out.U32(headersSize);
    // Bitmap info header: 24 bits per pixel, no compression, rows from the bottom up.
    out.U32(40);
    out.I32(width);
    out.I32(height);
    out.U16(1);
    out.U16(24);
    // Compression 0, then the size of the pixel data including row padding.
    out.U32(0);
    out.U32(imageSize);
    out.I32(2835);  // 72 dots per inch
    out.I32(2835);
    // No palette colours and no important colours, since a 24-bit image has no palette.
    out.U32(0);
    out.U32(0);
    // The input is top-down, so its last row is written first; each pixel goes out as blue, green,
    // red, and the top byte is dropped.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
            out.U8(static_cast<std::uint8_t>(p & 0xFF));
            out.U8(static_cast<std::uint8_t>((p >> 8) & 0xFF));
            out.U8(static_cast<std::uint8_t>((p >> 16) & 0xFF));
        }
        // Fills the row from its 3 * width bytes up to rowSize with zeros.
        for (int pad = width * 3; pad < rowSize; ++pad)
            out.U8(0);
    }
    return bytes;
}

std::vector<std::uint8_t> ScreenshotPicture(const TGame& game)
{
    // BmpFile reads this buffer as ScreenPixelWidth by ScreenPixelHeight pixels, row by row from
    // the top.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(ScreenPixelWidth) * ScreenPixelHeight);
    TScreenRenderer renderer;
    renderer.Render(game.screen, game.palette, pixels.data());
    return BmpFile(pixels.data(), ScreenPixelWidth, ScreenPixelHeight);
}

void TakeScreenshot(TGame& game)
{
    // busy is set before any work and cleared after the write, so a second request during the
    // write is ignored.
    if (game.mode != gmPlaying || game.busy != 0)
        return;
    game.busy = 1;
    game.frontend.SetBusyCursor(true);
    // Format 0 selects the bitmap; any other stored value selects text.
    const bool picture = game.screenshotFormat == 0;
    const std::string name = FreeScreenshotName(game.files, picture);
    std::vector<std::uint8_t> bytes;
    if (picture) {
        bytes = ScreenshotPicture(game);
    } else {
        const std::string text = ScreenshotText(game);
        bytes.assign(text.begin(), text.end());
    }
    std::string error;
    const bool written = game.files.ReplaceWhole(name, bytes, error);
    // Back to normal before the error box, so a later screenshot is taken again.
    game.frontend.SetBusyCursor(false);
    game.busy = 0;
    if (!written)
        game.frontend.ReportError(error);
}
