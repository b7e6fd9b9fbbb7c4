// The Screenshot command: the playing screen saved under the lowest free "scrNNNNN" name in
// the game's file directory, as a 640 x 400 bitmap (format 0) or as 25 lines of text (any other
// format). The bitmap is the character screen rendered the way the window shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TGame;
class TFileStore;

constexpr int ScreenshotLastNumber = 99999;

// "scr" + the number with at least five digits + ".bmp" (picture) or ".txt".
std::string ScreenshotName(int number, bool picture);
// Whether a file name is one ScreenshotName gives (a front end that hands screenshots on
// finds them by it).
bool IsScreenshotName(const std::string& name);
// A screenshot's name that holds the picture (and not the text).
bool IsScreenshotPicture(const std::string& name);
// The first name, counting from 0, under which no file exists; when every name up to 99999 is
// taken, the one with 99999 (which is then overwritten).
std::string FreeScreenshotName(const TFileStore& files, bool picture);

// The text form: the previous and current message rows, the map rows 2..22 as the character
// knows them (unknown cells and the piles on them blank, monsters in view even on unknown
// cells, the character as "@"), then both status rows; every line ends with CR LF.
std::string ScreenshotText(TGame& game);

// A 24-bit Windows bitmap of pixels given as 0xFFRRGGBB, row by row from the top.
std::vector<std::uint8_t> BmpFile(const std::uint32_t* pixels, int width, int height);
// The bitmap of the character screen as the window shows it now.
std::vector<std::uint8_t> ScreenshotPicture(const TGame& game);

// F12: writes a screenshot when the game is in play and no other one is being written. A write
// error is shown once in an error box; the next screenshot tries again.
void TakeScreenshot(TGame& game);
