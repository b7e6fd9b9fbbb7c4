// The song decruncher: unpacks a one-member LHA archive compressed with "-lh5-" (LZ77 over an
// 8 KB window, static Huffman codes sent per block) into one memory block that holds the
// whole YM song file. The playback engine owns one decruncher for its life and reads the song
// straight out of OutputBlock(); the block stays valid until the next load or Clear().
//
// Output is produced in chunks of 8192 bytes through a work buffer that doubles as the sliding
// window, so a match may carry over from one chunk into the next. A stream that runs out of
// bits reads zeros, also when the archive ends before the packed size its header gives. Corrupt code tables (lengths that do not fill the code space exactly,
// counts larger than their table, zero runs past the alphabet, lengths above 16) fail the
// load and leave no block; nothing is ever written outside the fixed tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class CYmDecruncher {
public:
    // The largest unpacked size a song archive may announce; anything larger is refused.
    static constexpr std::uint32_t MaxSongSize = 16u << 20;
    static constexpr unsigned WindowSize = 8192;

    CYmDecruncher();
    ~CYmDecruncher();
    CYmDecruncher(const CYmDecruncher&) = delete;
    CYmDecruncher& operator=(const CYmDecruncher&) = delete;

    // Unpacks a level-0 member (header + compressed data) from memory; the caller finds the
    // archive (the game takes it from its song store). A null archive is a missing song. Any
    // failure frees the previous block and leaves none.
    bool LoadFromMemory(const std::uint8_t* archive, std::size_t size);
    const std::uint8_t* OutputBlock() const { return outputBlock.get(); } // nullptr when no block
    std::uint32_t UnpackedSize() const { return unpackedSize; }
    bool DepackError() const { return depackError; }
    void Clear(); // frees the block

    // For the song tool and benchmarks: unpacks `packedSize` bytes of raw LH5 data (no header)
    // into `unpackedSize` bytes, handing each chunk (up to 8192 bytes) to `sink`, which returns
    // false to stop. No size cap and no block; OutputBlock() is left alone. With
    // `stopAtDataEnd` a stream that needs bits past its packed bytes fails instead of reading
    // zeros. Returns true when every byte was produced.
    using TChunkSink = std::function<bool(const std::uint8_t* data, std::size_t size)>;
    bool DepackStream(const std::uint8_t* packed, std::size_t packedSize,
                      std::uint32_t unpackedSize, const TChunkSink& sink,
                      bool stopAtDataEnd = false);
    // True when the last load or stream consumed bits beyond its packed bytes.
    bool RanPastData() const { return ranPastData; }

private:
    static constexpr unsigned InputBufferSize = 8192;
    static constexpr unsigned CharCount = 510;    // literal/length alphabet
    static constexpr unsigned DistCount = 14;     // distance alphabet
    static constexpr unsigned LengthCount = 19;   // code-length alphabet
    static constexpr unsigned NodeCount = 2 * CharCount - 1;
    static constexpr unsigned CharTableBits = 12;
    static constexpr unsigned PtTableBits = 8;

    // The bit reader's state. `buf` holds the next bits of the stream left-aligned; its top 16
    // bits are the look-ahead the lookup tables are indexed with. `count` (at least 16 between
    // reads) says how many bits of `buf` are stream bits; the rest are zeros.
    struct TBits {
        std::uint64_t buf;
        int count;
    };
    using TSink = bool (*)(void* context, const std::uint8_t* data, std::size_t size);

    bool DepackAll(TSink sink, void* context);
    void DepackChunk(unsigned count, std::uint8_t* buf);
    unsigned CopyMatch(std::uint8_t* buf, unsigned r, unsigned count);
    bool ReadBlockHeader();
    bool ReadPtLengths(unsigned nn, unsigned nbit, int special);
    bool ReadCharLengths();
    bool BuildDecodeTable(unsigned nchar, const std::uint8_t* bitlen, unsigned tablebits,
                          std::uint16_t* table);

    void InitBitReader();
    TBits Refill(TBits bits);
    std::uint8_t NextInputByte();
    static unsigned TopBits(const TBits& bits, unsigned n)
    {
        return static_cast<unsigned>((bits.buf >> 1) >> (63 - n)); // n may be 0
    }
    TBits Consume(TBits bits, unsigned n)
    {
        bits.buf <<= n;
        bits.count -= static_cast<int>(n);
        return bits.count < 16 ? Refill(bits) : bits;
    }
    unsigned Peek16() const { return static_cast<unsigned>(m_bits.buf >> 48); }
    void FillBits(unsigned n) { m_bits = Consume(m_bits, n); }
    unsigned GetBits(unsigned n)
    {
        unsigned v = TopBits(m_bits, n);
        FillBits(n);
        return v;
    }

    // Input side.
    const std::uint8_t* resource = nullptr;
    std::size_t readPos = 0;
    std::size_t readEnd = 0;
    std::size_t packedLeft = 0;
    unsigned inIndex = 0;
    std::uint64_t zeroBytes = 0;  // zero bytes the reader supplied after the packed data
    bool stopAtDataEnd = false;
    bool ranPastData = false;
    TBits m_bits{0, 0};

    // Huffman tables.
    std::uint16_t left[NodeCount];
    std::uint16_t right[NodeCount];
    std::uint16_t ptTable[1u << PtTableBits];
    std::uint8_t ptLen[20];
    std::uint16_t charTable[1u << CharTableBits];
    std::uint8_t charLen[CharCount];
    std::uint16_t blockSize = 0;

    // Output.
    std::unique_ptr<std::uint8_t[]> outputBlock;
    std::uint32_t unpackedSize = 0;
    std::uint32_t streamSize = 0;  // bytes the running depack must produce
    bool depackError = false;
    int copyLeft = 0;        // match bytes still to copy, carried from one chunk to the next
    unsigned copyFrom = 0;   // window index of the next match byte

    std::uint8_t inputBuffer[InputBufferSize];
    std::uint8_t work[WindowSize];  // output chunk and sliding window
};
