// The frame writer: only changed cells are written, in the colours the terminal has.
#include <gtest/gtest.h>

#include <string>

#include "term/term_output.h"

namespace {

constexpr TRgb Grey{192, 192, 192};
constexpr TRgb Black{0, 0, 0};

TTermCanvas Screen(int columns = 80, int rows = 26)
{
    TTermCanvas canvas;
    canvas.Resize(columns, rows);
    canvas.Fill(0, 0, columns, rows, Black, Black);
    return canvas;
}

TEST(TermWriter, WritesOnlyWhatChanged)
{
    TTermWriter writer(TColourMode::Direct, true);
    TTermCanvas canvas = Screen();
    canvas.Text(0, 24, "HP:84/84", Grey, Black);
    std::string first;
    writer.Frame(canvas, first);
    EXPECT_EQ(first.rfind("\x1b[m\x1b[H\x1b[2J", 0), 0u) << "the first frame clears the screen";

    std::string same;
    writer.Frame(canvas, same);
    EXPECT_EQ(same, "") << "an unchanged frame writes nothing";

    canvas.Text(3, 24, "79", Grey, Black);
    std::string step;
    writer.Frame(canvas, step);
    EXPECT_EQ(step, "\x1b[25;4H79");

    // A cell two to the right, in the same colours: the unchanged cell between is written over
    // rather than jumped with a cursor move.
    canvas.Put(3, 24, U'8', Grey, Black);
    canvas.Put(5, 24, U'0', Grey, Black);
    std::string bridged;
    writer.Frame(canvas, bridged);
    EXPECT_EQ(bridged, "\x1b[25;4H890");

    // A colour change, and back to the plain colours for a plain cell.
    canvas.Put(10, 2, U'@', TRgb{255, 255, 255}, Black);
    canvas.Set(79, 25, TTermCell{});
    std::string coloured;
    writer.Frame(canvas, coloured);
    EXPECT_EQ(coloured, "\x1b[3;11H\x1b[38;2;255;255;255m@\x1b[26;80H\x1b[m ");

    writer.Invalidate();
    std::string again;
    writer.Frame(canvas, again);
    EXPECT_GT(again.size(), 80u * 26u) << "after a resize every cell is drawn again";
}

TEST(TermWriter, ColoursInEachMode)
{
    struct TCase {
        TColourMode mode;
        const char* expected;
    };
    const TCase cases[] = {
        {TColourMode::Direct, "\x1b[38;2;255;85;85m"},
        {TColourMode::Indexed256, "\x1b[38;5;203m"},
        {TColourMode::Standard16, "\x1b[91m"},
        {TColourMode::Standard8, "\x1b[0;1;31;40m"},
    };
    // Only the foreground changes: the background stays black from the first frame, except on
    // the eight colours, where bold is set afresh with both.
    for (const TCase& c : cases) {
        TTermWriter writer(c.mode, true);
        TTermCanvas canvas = Screen(4, 1);
        std::string first;
        writer.Frame(canvas, first);
        canvas.Put(0, 0, U'x', TRgb{255, 85, 85}, Black);
        std::string out;
        writer.Frame(canvas, out);
        EXPECT_NE(out.find(c.expected), std::string::npos) << static_cast<int>(c.mode) << ": " << out.substr(1);
    }
}

TEST(TermWriter, NearestColours)
{
    EXPECT_EQ(Nearest256(TRgb{0, 0, 0}), 16);
    EXPECT_EQ(Nearest256(TRgb{255, 255, 255}), 231);
    EXPECT_EQ(Nearest256(TRgb{128, 128, 128}), 244);  // the grey ramp is nearer than the cube
    EXPECT_EQ(Nearest256(TRgb{0, 95, 215}), 26);
    EXPECT_EQ(Nearest16(TRgb{64, 64, 192}), 12);
    EXPECT_EQ(Nearest16(TRgb{192, 192, 192}), 7);
    EXPECT_EQ(Nearest16(TRgb{250, 250, 250}), 15);
}

TEST(TermWriter, WithoutUtf8TheLinesAreAscii)
{
    TTermWriter writer(TColourMode::None, false);
    TTermCanvas canvas = Screen(4, 1);
    std::string first;
    writer.Frame(canvas, first);
    canvas.Put(0, 0, U'\u2502', Grey, Black);
    canvas.Put(1, 0, U'\u2554', Grey, Black);
    canvas.Put(2, 0, U'\u2571', Grey, Black);
    std::string out;
    writer.Frame(canvas, out);
    EXPECT_EQ(out, "\x1b[1H|+/");
}

} // namespace
