// LHA member headers (levels 0 and 1) and the archive CRC-16.
#include "music/lh5/lha_archive.h"

#include <array>

#include "base/byte_io.h"

namespace {

// Tables for eight bytes at a time: table k is the CRC of a byte followed by k zero bytes.
using TCrcTables = std::array<std::array<std::uint16_t, 256>, 8>;

// Table 0 is the byte-wise reflected CRC with polynomial 0xA001. Table k runs table k-1's result
// through one more zero byte: it shifts right by 8 and folds the low byte through table 0.
constexpr TCrcTables MakeCrcTables()
{
    TCrcTables tables{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        tables[0][i] = static_cast<std::uint16_t>(crc);
    }
    for (unsigned k = 1; k < 8; ++k)
        for (unsigned i = 0; i < 256; ++i) {
            const unsigned prev = tables[k - 1][i];
            tables[k][i] = static_cast<std::uint16_t>((prev >> 8) ^ tables[0][prev & 0xFF]);
        }
    return tables;
}

// constexpr makes all eight 256-entry tables at compile time, so no setup call is needed before
// LhaCrc16.
constexpr TCrcTables CrcTables = MakeCrcTables();

std::uint32_t Le32(const std::uint8_t* p)
{
    // p[3] is widened before the 24-bit shift, so bytes of 0x80 and above do not overflow int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Level-1 directory names separate their parts with 0xFF.
std::string DirectoryName(const std::uint8_t* p, std::size_t size)
{
    // For example, the bytes "a", 0xFF, "b" become "a/b/". A slash is added only when one is
    // missing, and empty input stays empty, so the name gets no prefix.
    std::string dir;
    for (std::size_t i = 0; i < size; ++i)
        dir += p[i] == 0xFF ? '/' : static_cast<char>(p[i]);
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

} // namespace

// Eight bytes are processed per step. The CRC's two bytes are folded into the first two input
// bytes, and each byte is looked up in the table matching how many bytes follow it. Remaining
// bytes go one at a time, giving the same result as a plain byte-wise loop.
std::uint16_t LhaCrc16(const std::uint8_t* data, std::size_t size, std::uint16_t crc)
{
    unsigned c = crc;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        const std::uint8_t* p = data + i;
        const unsigned b0 = (c ^ p[0]) & 0xFF;
        const unsigned b1 = ((c >> 8) ^ p[1]) & 0xFF;
        c = CrcTables[7][b0] ^ CrcTables[6][b1] ^ CrcTables[5][p[2]] ^ CrcTables[4][p[3]] ^
            CrcTables[3][p[4]] ^ CrcTables[2][p[5]] ^ CrcTables[1][p[6]] ^ CrcTables[0][p[7]];
    }
    for (; i < size; ++i)
        c = (c >> 8) ^ CrcTables[0][(c ^ data[i]) & 0xFF];
    return static_cast<std::uint16_t>(c);
}

bool ReadLhaMember(const std::uint8_t* archive, std::size_t size, std::size_t offset,
                   TLhaMember& member, std::string& error)
{
    member = TLhaMember{};
    member.headerOffset = offset;
    if (offset >= size || archive[offset] == 0) {
        error = "no member";
        return false;
    }
    const std::uint8_t* h = archive + offset;
    const std::size_t left = size - offset;
    // h[0] is the header size minus its first two bytes. At least 22 bytes are needed for the
    // fixed fields up to the name length at offset 21.
    const std::size_t headerSize = std::size_t{h[0]} + 2;
    if (headerSize < 22 || headerSize > left) {
        error = "member header is cut short";
        return false;
    }
    // The checksum is the 8-bit sum, wrapping, of the header bytes after the first two.
    std::uint8_t sum = 0;
    for (std::size_t i = 2; i < headerSize; ++i)
        sum = static_cast<std::uint8_t>(sum + h[i]);
    if (sum != h[1]) {
        error = "header checksum mismatch";
        return false;
    }
    member.method.assign(reinterpret_cast<const char*>(h + 2), 5);
    std::uint32_t skipSize = Le32(h + 7);
    member.unpackedSize = Le32(h + 11);
    member.timeStamp = Le32(h + 15);
    member.attribute = h[19];
    member.level = h[20];
    const std::size_t nameLength = h[21];

    std::size_t dataOffset = headerSize;
    if (member.level == 0) {
        // A level-0 header must hold the name plus its two-byte CRC.
        if (22 + nameLength + 2 > headerSize) {
            error = "member header is cut short";
            return false;
        }
        member.name.assign(reinterpret_cast<const char*>(h + 22), nameLength);
        member.crc = Le16(h + 22 + nameLength);
        member.packedSize = skipSize;
    } else if (member.level == 1) {
        // Base header: name, CRC-16, OS id, then the size of the first extended header in its
        // last two bytes. The extended headers follow it and count towards the skip size.
        if (22 + nameLength + 5 > headerSize) {
            error = "member header is cut short";
            return false;
        }
        member.name.assign(reinterpret_cast<const char*>(h + 22), nameLength);
        member.crc = Le16(h + 22 + nameLength);
        std::string directory;
        // Each extended header holds a type byte, its data, and the size of the next header in its
        // last two bytes. A size of 0 ends the chain.
        std::size_t next = Le16(h + headerSize - 2);
        std::uint64_t extendedTotal = 0;
        while (next != 0) {
            // A size must cover at least the type byte and the next-size field, and must fit in
            // the bytes left. This also keeps dataOffset within left for the check below.
            if (next < 3 || next > left - dataOffset) {
                error = "extended header is cut short";
                return false;
            }
            const std::uint8_t* e = h + dataOffset;
            const std::size_t dataSize = next - 3;
            // Type 1 replaces the name and type 2 sets the directory. Any other type is skipped by
            // its size.
            if (e[0] == 0x01)
                member.name.assign(reinterpret_cast<const char*>(e + 1), dataSize);
            else if (e[0] == 0x02)
                directory = DirectoryName(e + 1, dataSize);
            extendedTotal += next;
            dataOffset += next;
            next = Le16(e + next - 2);
        }
        // The total is 64-bit, so summing cannot wrap. Because the skip size includes the extended
        // headers, the packed size is what remains after subtracting them.
        if (extendedTotal > skipSize) {
            error = "extended headers are larger than the member";
            return false;
        }
        member.name = directory + member.name;
        member.packedSize = static_cast<std::uint32_t>(skipSize - extendedTotal);
    } else {
        error = "unsupported header level " + std::to_string(member.level);
        return false;
    }
    if (member.packedSize > left - dataOffset) {
        error = "compressed data is cut short";
        return false;
    }
    member.dataOffset = offset + dataOffset;
    return true;
}

void WriteLevel0Header(std::vector<std::uint8_t>& out, const char* method, std::uint32_t packedSize,
                       std::uint32_t unpackedSize, std::uint32_t timeStamp, const std::string& name,
                       std::uint16_t crc)
{
    const std::size_t start = out.size();
    const std::size_t nameLength = name.size() > MaxLevel0NameLength ? MaxLevel0NameLength
                                                                    : name.size();
    TByteWriter header(out);
    // 22 + nameLength is the header size minus its first two bytes. The cap of 233 makes this at
    // most 255, so it fits the one byte the reader takes it from.
    header.U8(static_cast<std::uint8_t>(22 + nameLength));
    header.U8(0); // checksum, filled in below
    header.Bytes(method, 5);
    header.U32(packedSize);
    header.U32(unpackedSize);
    header.U32(timeStamp);
    header.U8(0x20); // attribute: archive
    header.U8(0);    // header level
    header.U8(static_cast<std::uint8_t>(nameLength));
    header.Bytes(name.data(), nameLength);
    header.U16(crc);
    std::uint8_t sum = 0;
    // The sum starts at start + 2 and covers only this header, not earlier contents of out. It
    // matches the check in ReadLhaMember.
    for (std::size_t i = start + 2; i < out.size(); ++i)
        sum = static_cast<std::uint8_t>(sum + out[i]);
    out[start + 1] = sum;
}
