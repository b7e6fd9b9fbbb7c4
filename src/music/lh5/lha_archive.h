// LHA archive headers and the archive CRC-16. The song archives are one-member LHA files;
// this reads the member header of levels 0 and 1 (the levels common LHA tools write) and
// writes the level-0 header our own packer uses. The game's decruncher reads only the three
// level-0 fields it needs; the song tool uses the full reader to unpack and verify archives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The CRC-16 LHA stores for the unpacked data: polynomial 0xA001 (0x8005 reflected), starting
// at 0, no final inversion. Pass the previous result as `crc` to continue over several pieces.
std::uint16_t LhaCrc16(const std::uint8_t* data, std::size_t size, std::uint16_t crc = 0);

struct TLhaMember {
    int level = 0;
    std::string method;            // five characters, e.g. "-lh5-"
    std::uint32_t packedSize = 0;  // compressed bytes only (extended headers already taken off)
    std::uint32_t unpackedSize = 0;
    std::uint32_t timeStamp = 0;   // MS-DOS date and time as stored
    std::uint8_t attribute = 0;
    std::string name;              // directory part (if any) joined with '/'
    std::uint16_t crc = 0;         // CRC-16 of the unpacked data
    std::size_t headerOffset = 0;  // where the member header starts in the archive
    std::size_t dataOffset = 0;    // where the compressed data starts
};

// Reads the member header that starts at `offset`. On failure returns false and sets `error`
// to a short description ("header checksum mismatch", "unsupported header level 2", ...).
// A zero byte at `offset` is the end-of-archive mark: false with `error` "no member".
// The member's data range is checked against the archive size.
bool ReadLhaMember(const std::uint8_t* archive, std::size_t size, std::size_t offset,
                   TLhaMember& member, std::string& error);

// Writes a level-0 member header for `method` with the given fields; `name` must be at most
// MaxLevel0NameLength bytes. The header checksum is filled in.
constexpr std::size_t MaxLevel0NameLength = 233;
void WriteLevel0Header(std::vector<std::uint8_t>& out, const char* method, std::uint32_t packedSize,
                       std::uint32_t unpackedSize, std::uint32_t timeStamp, const std::string& name,
                       std::uint16_t crc);
