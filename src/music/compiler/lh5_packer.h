// Our own LH5 packer, used by the song tool to build the song archives. LZ77 over the 8 KB
// window with hash chains; by default a first lazy pass measures the symbol statistics and a
// second pass chooses, per stretch of input, the cheapest sequence of literals and matches
// under those costs. Then per block Huffman codes of at most 16 bits for literals/lengths and
// distances, sent in the form every LH5 decoder reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TLh5PackOptions {
    enum class TParse { Greedy, Lazy, Optimal };
    TParse parse = TParse::Optimal;
    // Symbols (literals and matches) per block, 1..65535. The format's 16-bit size field would
    // send 65536 as 0, which some decoders read as an empty block, so we never write it.
    unsigned maxBlockSymbols = 65535;
    // Split blocks further wherever separate codes come out smaller.
    bool splitBlocks = true;
    // Candidates looked at per position; the default walks the whole window.
    unsigned maxChain = 8192;
};

// The date and time stamped into every archive we write (MS-DOS format, 2000-01-01 00:00:00),
// so the same input always gives the same archive.
constexpr std::uint32_t Lh5ArchiveTimeStamp = (((2000u - 1980u) << 9 | 1u << 5 | 1u) << 16) | 0u;

// Compresses `size` bytes to a raw LH5 stream (no archive header).
std::vector<std::uint8_t> Lh5Compress(const std::uint8_t* data, std::size_t size,
                                      const TLh5PackOptions& options = {});

// Huffman code lengths for the given symbol frequencies, none longer than 16 bits, filling the
// code space exactly; unused symbols get 0. Needs at least two used symbols (a code of one
// symbol is sent as that symbol alone).
std::vector<std::uint8_t> Lh5CodeLengths(const std::vector<std::uint32_t>& freq);

// A level-0 LHA archive holding `data` as one "-lh5-" member named `memberName` (at most 233
// bytes; longer names are cut), followed by the end-of-archive zero byte.
std::vector<std::uint8_t> Lh5PackArchive(const std::uint8_t* data, std::size_t size,
                                         const std::string& memberName,
                                         const TLh5PackOptions& options = {});
