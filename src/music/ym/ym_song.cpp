// Reading YM song files: tags, headers, digidrums, the three strings and frame access.
//
// Kinds 0 and 1 are bare interleaved register dumps after the tag (kind 1 with a little-endian
// loop frame in its last four bytes). Kinds 2 and 3 have a big-endian header:
//   0 tag, 4 check string (8), 12 frame count, 16 attributes, 20 digidrum count, 22 chip
//   clock, 26 frame rate (2), 28 loop frame, 32 size of additional data (2), 34 additional
//   data, then the digidrums (4-byte size, samples), title, author and comment (each ending
//   in a zero byte), then the frames.
// Every read is checked against the end of the data: a file that runs short is kept out of
// playback instead of being read past its end.
#include "music/ym/ym_song.h"

#include <cstring>

#include "music/chip/ym_chip.h"

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

std::uint16_t BigEndian16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

std::uint32_t LittleEndian32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

TYmKind KindOfTag(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return ykUnsupported;
    auto is = [data](const char* tag) { return std::memcmp(data, tag, 4) == 0; };
    if (is("YM2!") || is("YM3!"))
        return ykYm2;
    if (is("YM3b"))
        return ykYm3b;
    if (is("YM5!"))
        return ykYm5;
    if (is("YM6!"))
        return ykYm6;
    return ykUnsupported;
}

// Blanks and control characters at both ends go.
std::string Trimmed(const std::string& text)
{
    std::size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return text.substr(first, last - first);
}

// Reads a zero-terminated string at `pos`; false when no zero byte comes before the end.
bool ReadString(const std::uint8_t* data, std::size_t size, std::size_t& pos, std::string& text)
{
    const void* zero = pos < size ? std::memchr(data + pos, 0, size - pos) : nullptr;
    if (!zero)
        return false;
    std::size_t end = static_cast<const std::uint8_t*>(zero) - data;
    text.assign(reinterpret_cast<const char*>(data + pos), end - pos);
    pos = end + 1;
    return true;
}

} // namespace

std::uint8_t DigiDrumLevel(std::uint8_t x)
{
    const std::uint32_t v = std::uint32_t(x) * 257;  // x / 255 x 65535
    int j = 1;
    while (j < 31 && YmAmplitudes[j] < v)
        j += 2;
    if (j > 1 && (v - YmAmplitudes[j - 2]) < (YmAmplitudes[j] - v))
        j -= 2;
    return static_cast<std::uint8_t>((j - 1) / 2);
}

TYmParseResult ParseYmSong(const std::uint8_t* data, std::size_t size, CYmSong& song,
                           TYmLayout& layout, std::vector<std::uint8_t>& drumLevels)
{
    layout = TYmLayout();
    drumLevels.clear();
    layout.kind = KindOfTag(data, size);
    song.kind = layout.kind;

    switch (layout.kind) {
    case ykUnsupported:
        return ypUnsupported;
    case ykYm2:
    case ykYm3b: {
        const std::size_t tail = layout.kind == ykYm3b ? 8 : 4;
        layout.frameCount = size >= tail ? static_cast<std::int32_t>((size - tail) / 14) : 0;
        layout.dataOffset = 4;
        layout.frameSize = 14;
        layout.interleaved = true;
        if (layout.kind == ykYm3b && size >= 8) {
            layout.loopFrame = static_cast<std::int32_t>(LittleEndian32(data + size - 4));
            if (song.loopFrame == -1)
                song.loopFrame = layout.loopFrame;
        }
        return layout.frameCount > 0 ? ypOk : ypTruncated;
    }
    case ykYm5:
    case ykYm6:
        break;
    }

    if (size < 34)
        return ypTruncated;
    const std::uint32_t frames = BigEndian32(data + 12);
    layout.attributes = BigEndian32(data + 16);
    const std::uint16_t drumCount = BigEndian16(data + 20);
    const std::uint32_t clock = BigEndian32(data + 22);
    const std::uint16_t rate = BigEndian16(data + 26);
    layout.loopFrame = static_cast<std::int32_t>(BigEndian32(data + 28));
    const std::uint16_t extra = BigEndian16(data + 32);
    layout.frameCount = static_cast<std::int32_t>(frames);
    layout.frameSize = 16;
    layout.interleaved = (layout.attributes & 1) != 0;
    if (song.loopFrame == -1)
        song.loopFrame = layout.loopFrame;
    if (song.clock == -2)
        song.clock = static_cast<std::int32_t>(clock);
    if (song.frameRate == -2)
        song.frameRate = rate * 1000;

    std::size_t pos = 34 + std::size_t(extra);
    if (pos > size)
        return ypTruncated;

    // First find every sample, then convert them into one block, so the pointers stay valid.
    struct TSpan {
        std::size_t from, size;
    };
    std::vector<TSpan> spans;
    std::size_t total = 0;
    for (int i = 0; i < drumCount; ++i) {
        if (size - pos < 4)
            return ypTruncated;
        const std::uint32_t samples = BigEndian32(data + pos);
        pos += 4;
        if (samples > size - pos)
            return ypTruncated;
        spans.push_back({pos, samples});
        pos += samples;
        total += samples;
    }
    const unsigned drumFormat = (layout.attributes >> 1) & 3;
    drumLevels.resize(total);
    std::size_t at = 0;
    for (const TSpan& span : spans) {
        for (std::size_t k = 0; k < span.size; ++k) {
            const std::uint8_t s = data[span.from + k];
            std::uint8_t level;
            if (drumFormat & 2)
                level = s;  // already 4-bit levels
            else if (drumFormat == 1)
                level = DigiDrumLevel(static_cast<std::uint8_t>(static_cast<std::int8_t>(s) + 128));
            else
                level = DigiDrumLevel(s);
            drumLevels[at + k] = level;
        }
        layout.digiDrums.push_back({static_cast<std::int32_t>(span.size), drumLevels.data() + at});
        at += span.size;
    }

    std::string title, author, comment;
    if (!ReadString(data, size, pos, title) || !ReadString(data, size, pos, author) ||
        !ReadString(data, size, pos, comment))
        return ypTruncated;
    if (song.title.empty())
        song.title = title;
    if (song.author.empty())
        song.author = author;
    if (song.comment.empty())
        song.comment = Trimmed(comment);

    layout.dataOffset = static_cast<std::uint32_t>(pos);
    if (frames == 0 || frames > (size - pos) / 16)
        return ypTruncated;
    return ypOk;
}

void ReadYmFrame(const std::uint8_t* data, const TYmLayout& layout, std::int32_t frame,
                 std::uint8_t regs[16])
{
    const std::uint8_t* p = data + layout.dataOffset;
    if (layout.interleaved) {
        const std::size_t stride = static_cast<std::size_t>(layout.frameCount);
        for (int r = 0; r < layout.frameSize; ++r)
            regs[r] = p[r * stride + frame];
    } else {
        std::memcpy(regs, p + std::size_t(frame) * 16, 16);
    }
}

const char* YmParseProblem(TYmParseResult result)
{
    switch (result) {
    case ypOk: return "playable";
    case ypUnsupported: return "not a song the game can play (unknown YM version)";
    case ypTruncated: return "the song runs past the end of its data or holds no frames";
    }
    return "";
}
