// Screenshots: the free file name, the text form of a crafted level, the bitmap against the
// character screen, the formats and a write error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/screen_renderer.h"
#include "game/commands.h"
#include "game/game.h"
#include "game/screenshot.h"
#include "game/status.h"
#include "items/item.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so CR LF pairs and bitmap bytes come back unchanged.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Screenshots : public testing::Test {
protected:
    TScriptedFrontend frontend;
    TGame game{frontend, SeededRandom()};
    fs::path dir;

    void SetUp() override
    {
        // Per-process directory, emptied first so that files left by an earlier run cannot change
        // the free numbers.
        dir = fs::temp_directory_path() / ("vestmoor-shots-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        game.files = TFileStore(dir.string());
        game.gamma = 64;
        game.ResetToTitle();
        // Every test starts from the crafted level in play.
        CraftLevel();
    }
    void TearDown() override { fs::remove_all(dir); }

    // A floor of '.' over the map rows, known only in columns 30..39 of rows 5..14; the
    // character at (40, 12) with a sight radius of 4.
    void CraftLevel()
    {
        // Playing mode, since screenshots are taken only in play.
        game.mode = gmPlaying;
        TPC& pc = game.world.pc;
        pc.SetName("Ann");
        pc.SetQuality(qlIntelligence, 10);
        pc.SetQuality(qlHitPoints, 10);
        pc.SetQuality(qlMaxHitPoints, 10);
        pc.SetPosition(40, 12);
        TLevel& level = game.world.CurrentLevel();
        // Every map cell gets floor, but only the 10 by 10 block at columns 30 to 39, rows 5 to
        // 14, is marked known.
        for (int x = 0; x < MapColumns; ++x)
            for (int y = MapTopRow; y <= MapBottomRow; ++y) {
                level.Tile(x, y) = TTile{'.', 7, 0};
                if (x >= 30 && x < 40 && y >= 5 && y < 15)
                    level.Tile(x, y).Known = 1;
            }
        // A wall inside the known block shows that the tile's own glyph is copied, not only '.'.
        level.Tile(33, 6).Glyph = '#';
        // Adds a live pile at (x, y) that holds one iron item of the given sort in its first slot.
        auto pile = [&](int x, int y, TItmSort sort) {
            TItemPile p;
            p.alive = 1;
            p.column = x;
            p.row = y;
            p.slots[0] = MakeItem("", sort, moIron, 0, 0, 0, 1, 1, 1, 0);
            level.Piles.push_back(p);
        };
        pile(31, 5, isWeapon);  // known
        pile(31, 5, isPotion);  // the later pile on the same cell shows
        pile(50, 5, isPotion);  // unknown cell: blank
        // Adds a live monster with the given glyph; its position and glyph are stored as bytes.
        auto monster = [&](int x, int y, char glyph) {
            TMonster m;
            m.alive = 1;
            m.column = static_cast<std::uint8_t>(x);
            m.row = static_cast<std::uint8_t>(y);
            m.glyph = static_cast<std::uint8_t>(glyph);
            level.Monsters.push_back(m);
        };
        monster(42, 12, 'g');  // unknown cell, in view
        monster(60, 12, 'o');  // far away
        // These two lines become the first two rows of the text form.
        game.previousMessage = "Old news.";
        game.currentMessage = "Fresh news.";
    }
};

TEST_F(Screenshots, NamesTakeTheLowestFreeNumberWithFiveDigits)
{
    // Five digits padded with zeros, and an extension chosen by the picture flag.
    EXPECT_EQ(ScreenshotName(7, false), "scr00007.txt");
    EXPECT_EQ(ScreenshotName(12345, true), "scr12345.bmp");
    // An empty directory gives number 0.
    EXPECT_EQ(FreeScreenshotName(game.files, true), "scr00000.bmp");

    for (int n : {0, 1, 2})
        std::ofstream(dir / ScreenshotName(n, false)) << "x";
    EXPECT_EQ(FreeScreenshotName(game.files, false), "scr00003.txt");
    EXPECT_EQ(FreeScreenshotName(game.files, true), "scr00000.bmp") << "each extension counts apart";
    fs::remove(dir / "scr00001.txt");
    // The lowest gap is reused rather than the number after the highest.
    EXPECT_EQ(FreeScreenshotName(game.files, false), "scr00001.txt");

    EXPECT_TRUE(IsScreenshotName("scr00042.bmp") && IsScreenshotPicture("scr00042.bmp"));
    EXPECT_TRUE(IsScreenshotName("scr99999.txt") && !IsScreenshotPicture("scr99999.txt"));
    // Refused: four digits, another extension, another name, a letter among the digits, a prefix
    // and six digits.
    for (const char* name : {"scr0042.bmp", "scr00042.png", "savegame.dat", "scr0004x.txt", "xscr00042.bmp", "scr100000.txt"})
        EXPECT_FALSE(IsScreenshotName(name)) << name;
}

TEST_F(Screenshots, TextFormShowsTheKnownMapPilesMonstersInViewAndTheRows)
{
    // Format 1 writes the text form.
    game.screenshotFormat = 1;
    RunCommand(game, TMenuEntry::Screenshot1);
    const std::string text = ReadFile(dir / "scr00000.txt");

    std::vector<std::string> lines;
    // Splits on CR LF; any text after the last pair fails the assertion.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    // 25 lines: two message rows, map rows 2 to 22 and two status rows.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "Old news.");
    EXPECT_EQ(lines[1], "Fresh news.");
    for (int y = 2; y <= 22; ++y) {
        std::string expected(80, ' ');
        // Only the known block shows floor; unknown cells stay blank even where a pile lies, as at
        // (50, 5).
        if (y >= 5 && y < 15)
            expected.replace(30, 10, "..........");
        if (y == 6)
            expected[33] = '#';
        // Two piles share (31, 5), and the glyph shown is the later potion's, not the weapon's.
        if (y == 5)
            expected[31] = ItemGlyph(MakeItem("", isPotion, moNone, 0, 0, 0, 0, 0, 1, 0));
        // The character shows at (40, 12) although that cell is outside the known block. The 'g'
        // monster two cells away is in view and shows, while the one at (60, 12) stays blank.
        if (y == 12) {
            expected[40] = '@';
            expected[42] = 'g';
        }
        EXPECT_EQ(lines[y], expected) << "row " << y;
    }
    // The status rows hold the same text the status functions build, and the first is exactly 80
    // columns wide.
    EXPECT_EQ(lines[23], StatusLine1(game.world.pc, 0));
    EXPECT_EQ(lines[24], StatusLine2(game.world.pc));
    EXPECT_EQ(lines[23].size(), 80u);
}

TEST_F(Screenshots, EveryFormatButBmpWritesText)
{
    // Formats 1, 2 and 3 each take the next free text number.
    for (int format : {1, 2, 3}) {
        game.screenshotFormat = format;
        TakeScreenshot(game);
    }
    EXPECT_TRUE(fs::exists(dir / "scr00000.txt"));
    EXPECT_TRUE(fs::exists(dir / "scr00001.txt"));
    EXPECT_TRUE(fs::exists(dir / "scr00002.txt"));
    EXPECT_FALSE(fs::exists(dir / "scr00000.bmp"));
    // The file holds exactly what ScreenshotText builds for the current game.
    EXPECT_EQ(ReadFile(dir / "scr00002.txt"), ScreenshotText(game));
}

TEST_F(Screenshots, BitmapHoldsTheCharacterScreenPixelForPixel)
{
    // Format 0 writes a bitmap; Repaint first fills the character screen it is drawn from.
    game.screenshotFormat = 0;
    game.Repaint();
    TakeScreenshot(game);
    const std::string bmp = ReadFile(dir / "scr00000.bmp");
    // A 54-byte header plus 3 bytes for each of 640 by 400 pixels; 640 times 3 is a multiple of 4,
    // so the rows need no padding.
    ASSERT_EQ(bmp.size(), 54u + 640u * 400u * 3u);
    // Reads four bytes starting at the offset as a little-endian unsigned value.
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at])) |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at + 3])) << 24;
    };
    // Header fields: file size at 2, pixel data offset at 10, width at 18, height at 22 and the
    // 16-bit bit count at 28.
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), bmp.size());
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(18), 640u);
    EXPECT_EQ(u32(22), 400u);
    EXPECT_EQ(u32(28) & 0xFFFF, 24u);

    std::vector<std::uint32_t> pixels(640 * 400);
    // The reference image is rendered from the same screen and palette.
    TScreenRenderer().Render(game.screen, game.palette, pixels.data());
    int differing = 0, lit = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            // Rows are stored from the bottom up, blue first.
            std::size_t at = 54 + (static_cast<std::size_t>(399 - y) * 640 + x) * 3;
            std::uint32_t p = pixels[static_cast<std::size_t>(y) * 640 + x];
            // Four bytes read at a pixel give blue, green, red and the next byte; masking to 24
            // bits and adding full alpha puts the value in the renderer's pixel form.
            std::uint32_t stored = 0xFF000000u | (u32(at) & 0xFFFFFF);
            differing += stored != p;
            lit += (p & 0xFFFFFF) != 0;
        }
    EXPECT_EQ(differing, 0);
    // The count of lit pixels rules out two blank images matching each other.
    EXPECT_GT(lit, 1000) << "the screen was drawn";
}

TEST_F(Screenshots, OnlyInPlayAndNotWhileBusy)
{
    game.screenshotFormat = 1;
    // None of these modes takes a screenshot on F12.
    for (TGameMode mode : {gmTitle, gmDead, gmLook, gmDoor, gmQuestInfo}) {
        game.mode = mode;
        HandleKey(game, vk::F12, kmNone, 0);
    }
    game.mode = gmPlaying;
    // busy also blocks a direct call, so the directory stays empty.
    game.busy = 1;
    TakeScreenshot(game);
    EXPECT_TRUE(fs::is_empty(dir));
    game.busy = 0;
    // F12 in play with busy cleared writes the first text file.
    HandleKey(game, vk::F12, kmNone, 0);
    EXPECT_TRUE(fs::exists(dir / "scr00000.txt"));
}

TEST_F(Screenshots, AWriteErrorIsShownOnceAndTheNextScreenshotWorks)
{
    game.screenshotFormat = 1;
    // The directory is missing: creating the file fails (also for the superuser).
    fs::path missing = dir / "gone";
    // The store points at a directory that does not exist.
    game.files = TFileStore(missing.string());
    TakeScreenshot(game);
    // One error is shown, naming the file that could not be created, and busy is cleared again
    // afterwards.
    ASSERT_EQ(frontend.errors.size(), 1u);
    EXPECT_NE(frontend.errors[0].find("scr00000.txt"), std::string::npos);
    EXPECT_EQ(game.busy, 0);

    fs::create_directories(missing);
    // Once the directory exists, the same name is still free and gets written without a new error.
    TakeScreenshot(game);
    EXPECT_EQ(frontend.errors.size(), 1u);
    EXPECT_TRUE(fs::exists(missing / "scr00000.txt"));
}

} // namespace
