// YM songs: the song record, the file layouts the game reads ("YM2!", "YM3!", "YM3b", "YM5!"
// and "YM6!") and the digidrum samples. A YM file is a dump of the sound chip's registers,
// one frame per 1/50 second, behind a small header; ParseYmSong reads the header into the
// song record and a layout that tells the engine where the frames are and how to read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The chip clock every song is played at, whatever its header says: the game's songs are
// tuned for it.
constexpr std::uint32_t YmPlaybackClock = 2000000;

// The version of a song file, from its four-byte tag.
enum TYmKind : std::uint8_t {
    ykYm2 = 0,         // "YM2!" or "YM3!": 14 registers, interleaved, loops to frame 0
    ykYm3b = 1,        // "YM3b": as kind 0 with a loop frame at the end of the file
    ykYm5 = 2,         // "YM5!": full header, 16 registers
    ykYm6 = 3,         // "YM6!": full header, 16 registers, two effect channels
    ykUnsupported = 4, // anything else: nothing can be played
};

// The song record: what a load learned about the song. Strings are filled from the file only
// when empty, numbers only when they hold their "not known" value; Clear runs before every
// load, so the file always supplies them.
class CYmSong {
public:
    std::string author;
    std::string title;
    std::string fileName;        // the name the song was loaded by, such as "VILLAGE.YM"
    std::string comment;         // trimmed of blanks and control characters at both ends
    std::int32_t length = 0;     // 0: take the frame count; else play this many frames
    std::int32_t loopFrame = -1; // -1: take the loop frame from the file
    TYmKind kind = ykYm2;
    std::int32_t clock = -2;     // -2: not known; the header's chip clock in Hz
    std::int32_t frameRate = -2; // -2: not known; frames per second x 1000

    void Clear() { *this = CYmSong(); }
};

// One digidrum sample, converted at load to 4-bit volume levels.
struct TDigiDrum {
    std::int32_t size = 0;
    const std::uint8_t* data = nullptr;
};

// Where a parsed song's frames are.
struct TYmLayout {
    TYmKind kind = ykUnsupported;
    std::int32_t frameCount = 0;
    std::uint32_t dataOffset = 0;    // start of the frame data in the file
    int frameSize = 14;              // registers per frame
    bool interleaved = true;         // register r of frame f at r x frames + f, else f x 16 + r
    std::int32_t loopFrame = 0;      // the file's loop frame (kind 1, 2, 3)
    std::uint32_t attributes = 0;    // kinds 2-3: bit 0 interleaved, bit 1 signed drums, bit 2 4-bit drums
    std::vector<TDigiDrum> digiDrums;
};

enum TYmParseResult {
    ypOk,            // playable
    ypUnsupported,   // a tag the game does not play
    ypTruncated,     // the header, digidrums, strings or frames run past the end of the data
};

// Reads a song file of `size` bytes. Fills the empty fields of `song` and the layout;
// converts the digidrum samples into `drumLevels` (which the layout's digidrums point into).
// A truncated file keeps what was read before the problem and is not playable.
TYmParseResult ParseYmSong(const std::uint8_t* data, std::size_t size, CYmSong& song,
                           TYmLayout& layout, std::vector<std::uint8_t>& drumLevels);

// The 4-bit level whose output amplitude is nearest to an 8-bit sample x (0..255) scaled to
// 0..65535; a tie goes to the higher level.
std::uint8_t DigiDrumLevel(std::uint8_t x);

// The register values of frame `frame` (14 or 16 of them into `regs`).
void ReadYmFrame(const std::uint8_t* data, const TYmLayout& layout, std::int32_t frame,
                 std::uint8_t regs[16]);

// A one-line text for a parse result (ymtool).
const char* YmParseProblem(TYmParseResult result);
