// Reading the title picture from its text form.
#include "game/title.h"

#include <sstream>
#include <stdexcept>
#include <vector>

// The picture's text bytes and their count. BuiltinTitlePicture copies exactly TitleText_size
// bytes into a string, so no terminating NUL is relied on.
extern const unsigned char TitleText[];
extern const std::size_t TitleText_size;

namespace {

// Every parse error goes through here, so each message carries the 1-based line number in the
// text. Comment lines are counted in that number too.
[[noreturn]] void Fail(int lineNumber, const std::string& what)
{
    throw std::runtime_error("title picture, line " + std::to_string(lineNumber) + ": " + what);
}

// Turns a colour-map character into its value: '0'..'9' give 0..9 and 'a'..'g' give 10..16 (so 'c'
// is 12). Capitals and any other character give -1, which the caller rejects.
int ColourDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'g')
        return c - 'a' + 10;
    return -1;
}

} // namespace

TTitlePicture ParseTitlePicture(const std::string& text)
{
    TTitlePicture picture;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0, pictureRows = 0, colourRows = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Drops the carriage return of a CRLF line end, so the '|' search and the 80-digit length
        // check give the same result for both line endings.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Comment lines are skipped in every section. An empty line is not skipped here: in the
        // picture it fails for lacking '|', and in the colour map it fails the length check.
        if (!line.empty() && line[0] == ';')
            continue;
        if (pictureRows < ScreenRows) {
            // The last '|' closes the line, so the picture itself may contain '|'. Anything after
            // the last one is dropped. A '|' at index 83 keeps 83 characters; one at index 84
            // fails.
            std::size_t end = line.rfind('|');
            if (end == std::string::npos)
                Fail(lineNumber, "picture line without its closing '|'");
            if (end > 83)
                Fail(lineNumber, "picture line longer than 83 characters");
            picture.lines[pictureRows++] = line.substr(0, end);
        } else if (colourRows < ScreenRows) {
            if (line.size() != static_cast<std::size_t>(ScreenColumns))
                Fail(lineNumber, "colour row must have 80 digits");
            for (int c = 0; c < ScreenColumns; ++c) {
                int colour = ColourDigit(line[c]);
                if (colour < 0)
                    Fail(lineNumber, "bad colour digit '" + std::string(1, line[c]) + "'");
                picture.colours[colourRows][c] = static_cast<std::uint8_t>(colour);
            }
            ++colourRows;
        } else if (!line.empty()) {
            Fail(lineNumber, "text after the colour map");
        }
    }
    if (colourRows < ScreenRows)
        Fail(lineNumber, "the picture needs 25 lines and 25 colour rows");
    return picture;
}

const TTitlePicture& BuiltinTitlePicture()
{
    // The static is initialised on the first call only. If that parse throws, the exception leaves
    // the first call and the next call parses again.
    static const TTitlePicture picture = ParseTitlePicture(
        std::string(reinterpret_cast<const char*>(TitleText), TitleText_size));
    return picture;
}
