// The song decruncher: LH5 decoding into the song block.
//
// The decoder keeps every table as a fixed array in the object and allocates nothing per
// symbol. The hot loop (DepackChunk) works on a local copy of the bit reader so the compiler
// can keep it in registers while bytes are stored into the window.
#include "music/lh5/ym_decruncher.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

std::uint32_t Le32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t LoadBigEndian64(const std::uint8_t* p)
{
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}

// The fields a song load reads from the level-0 member header.
constexpr std::size_t HeaderFieldsSize = 22;

} // namespace

CYmDecruncher::CYmDecruncher() = default;
CYmDecruncher::~CYmDecruncher() = default;

void CYmDecruncher::Clear()
{
    outputBlock.reset();
    unpackedSize = 0;
}

bool CYmDecruncher::LoadFromMemory(const std::uint8_t* archive, std::size_t size)
{
    depackError = true;
    packedLeft = 0;
    ranPastData = false;
    Clear();
    if (archive == nullptr || size < HeaderFieldsSize)
        return false;
    // Header size H counts the bytes after the first two; the compressed data follows it.
    const std::size_t dataStart = std::size_t{archive[0]} + 2;
    const std::uint32_t packedSize = Le32(archive + 7);
    const std::uint32_t size32 = Le32(archive + 11);
    if (dataStart < HeaderFieldsSize || dataStart > size)
        return false;
    if (size32 > MaxSongSize)
        return false;
    // Packed data that ends before the header says is not noticed as such: the bytes that are
    // there are decoded, and the reader supplies zero bits after them.
    const std::size_t available = std::min<std::size_t>(packedSize, size - dataStart);

    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[std::max(size32, 1u)]);
    if (!block)
        return false;
    resource = archive;
    readPos = dataStart;
    readEnd = dataStart + available;
    packedLeft = available;
    streamSize = size32;
    stopAtDataEnd = false;

    struct TAppend {
        std::uint8_t* out;
        std::size_t written;
    } append{block.get(), 0};
    DepackAll(
        [](void* context, const std::uint8_t* data, std::size_t n) {
            auto* a = static_cast<TAppend*>(context);
            std::memcpy(a->out + a->written, data, n);
            a->written += n;
            return true;
        },
        &append);
    resource = nullptr;
    if (depackError)
        return false;
    outputBlock = std::move(block);
    unpackedSize = size32;
    return true;
}

bool CYmDecruncher::DepackStream(const std::uint8_t* packed, std::size_t packedSize,
                                 std::uint32_t size, const TChunkSink& sink, bool stopAtEnd)
{
    depackError = true;
    ranPastData = false;
    if (packed == nullptr && packedSize != 0)
        return false;
    resource = packed;
    readPos = 0;
    readEnd = packedSize;
    packedLeft = packedSize;
    streamSize = size;
    stopAtDataEnd = stopAtEnd;
    DepackAll(
        [](void* context, const std::uint8_t* data, std::size_t n) {
            return (*static_cast<const TChunkSink*>(context))(data, n);
        },
        const_cast<TChunkSink*>(&sink));
    resource = nullptr;
    return !depackError;
}

bool CYmDecruncher::DepackAll(TSink sink, void* context)
{
    depackError = false;
    inIndex = 0;
    zeroBytes = 0;
    // A match reaching before the first byte reads these zeros.
    std::memset(work, 0, sizeof work);
    InitBitReader();
    blockSize = 0;
    copyLeft = 0;
    copyFrom = 0;
    std::uint32_t remaining = streamSize;
    while (remaining > 0) {
        const unsigned n = std::min<std::uint32_t>(remaining, WindowSize);
        DepackChunk(n, work);
        if (depackError)
            break;
        if (!sink(context, work, n)) {
            depackError = true;
            break;
        }
        remaining -= n;
    }
    if (zeroBytes * 8 > static_cast<std::uint64_t>(m_bits.count)) {
        ranPastData = true;
        if (stopAtDataEnd)
            depackError = true;
    }
    return !depackError;
}

// ---------------------------------------------------------------------------------------------
// Bit reader

void CYmDecruncher::InitBitReader()
{
    m_bits = Refill(TBits{0, 0});
}

std::uint8_t CYmDecruncher::NextInputByte()
{
    if (inIndex == 0) {
        const std::size_t n = std::min<std::size_t>(InputBufferSize, readEnd - readPos);
        std::memcpy(inputBuffer, resource + readPos, n);
        readPos += n;
    }
    const std::uint8_t b = inputBuffer[inIndex];
    inIndex = (inIndex + 1) & (InputBufferSize - 1);
    return b;
}

// Tops the reader up to more than 56 bits. Past the packed bytes it supplies zeros.
CYmDecruncher::TBits CYmDecruncher::Refill(TBits bits)
{
    if (zeroBytes * 8 > static_cast<std::uint64_t>(bits.count)) {
        // Bits beyond the packed data have been consumed already.
        ranPastData = true;
        if (stopAtDataEnd)
            depackError = true;
    }
    while (bits.count <= 56) {
        const unsigned wanted = static_cast<unsigned>(64 - bits.count) >> 3;
        if (packedLeft >= 8 && inIndex != 0 && inIndex <= InputBufferSize - 8) {
            // Whole bytes from the current input buffer at once.
            std::uint64_t v = LoadBigEndian64(inputBuffer + inIndex) >> (64 - 8 * wanted);
            bits.buf |= v << (64 - bits.count - static_cast<int>(8 * wanted));
            bits.count += static_cast<int>(8 * wanted);
            inIndex = (inIndex + wanted) & (InputBufferSize - 1);
            packedLeft -= wanted;
            continue;
        }
        std::uint8_t b = 0;
        if (packedLeft != 0) {
            --packedLeft;
            b = NextInputByte();
        } else {
            ++zeroBytes;
        }
        bits.buf |= static_cast<std::uint64_t>(b) << (56 - bits.count);
        bits.count += 8;
    }
    return bits;
}

// ---------------------------------------------------------------------------------------------
// Output

// Copies the pending match into buf from index r, up to `count`; returns the new r. The
// source may trail the destination by less than the length (a repeating pattern), so the
// copy runs forward byte for byte in effect.
unsigned CYmDecruncher::CopyMatch(std::uint8_t* buf, unsigned r, unsigned count)
{
    int remaining = copyLeft;
    unsigned from = copyFrom;
    while (remaining > 0 && r < count) {
        const unsigned n = std::min({static_cast<unsigned>(remaining), count - r, WindowSize - from});
        std::uint8_t* dst = buf + r;
        const std::uint8_t* src = buf + from;
        if (from >= r || from + n <= r) {
            std::memmove(dst, src, n);
        } else if (r - from == 1) {
            std::memset(dst, *src, n);
        } else if (r - from >= 8) {
            unsigned i = 0;
            for (; i + 8 <= n; i += 8)
                std::memcpy(dst + i, src + i, 8);
            for (; i < n; ++i)
                dst[i] = src[i];
        } else {
            for (unsigned i = 0; i < n; ++i)
                dst[i] = src[i];
        }
        r += n;
        from = (from + n) & (WindowSize - 1);
        remaining -= static_cast<int>(n);
    }
    copyLeft = remaining;
    copyFrom = from;
    return r;
}

void CYmDecruncher::DepackChunk(unsigned count, std::uint8_t* buf)
{
    unsigned r = CopyMatch(buf, 0, count); // the rest of a match from the previous chunk
    if (r == count)
        return;
    TBits bits = m_bits;
    std::uint16_t symbolsLeft = blockSize;
    for (;;) {
        if (symbolsLeft == 0) {
            m_bits = bits;
            if (!ReadBlockHeader())
                return;
            bits = m_bits;
            symbolsLeft = blockSize;
        }
        --symbolsLeft; // a stored block size of 0 wraps to 65535: 65536 symbols

        unsigned c = charTable[bits.buf >> (64 - CharTableBits)];
        if (c >= CharCount) {
            std::uint64_t mask = std::uint64_t{1} << (63 - CharTableBits);
            do {
                c = (bits.buf & mask) ? right[c] : left[c];
                mask >>= 1;
            } while (c >= CharCount);
        }
        bits = Consume(bits, charLen[c]);
        if (c < 256) {
            buf[r++] = static_cast<std::uint8_t>(c);
            if (r == count)
                break;
            continue;
        }

        unsigned d = ptTable[bits.buf >> (64 - PtTableBits)];
        if (d >= DistCount) {
            std::uint64_t mask = std::uint64_t{1} << (63 - PtTableBits);
            do {
                d = (bits.buf & mask) ? right[d] : left[d];
                mask >>= 1;
            } while (d >= DistCount);
        }
        bits = Consume(bits, ptLen[d]);
        if (d != 0) {
            const unsigned extraBits = d - 1;
            const unsigned extra = TopBits(bits, extraBits);
            bits = Consume(bits, extraBits);
            d = (1u << extraBits) + extra;
        }
        copyLeft = static_cast<int>(c) - 253;
        copyFrom = (r - d - 1) & (WindowSize - 1);
        r = CopyMatch(buf, r, count);
        if (r == count)
            break;
    }
    m_bits = bits;
    blockSize = symbolsLeft;
}

// ---------------------------------------------------------------------------------------------
// Block headers and tables

bool CYmDecruncher::ReadBlockHeader()
{
    blockSize = static_cast<std::uint16_t>(GetBits(16));
    if (!ReadPtLengths(LengthCount, 5, 3) || !ReadCharLengths() || !ReadPtLengths(DistCount, 4, -1)) {
        depackError = true;
        return false;
    }
    return true;
}

bool CYmDecruncher::ReadPtLengths(unsigned nn, unsigned nbit, int special)
{
    const unsigned n = GetBits(nbit);
    if (n == 0) {
        // One symbol only: every lookup yields it and consumes no bits.
        const unsigned c = GetBits(nbit);
        if (c >= nn)
            return false;
        std::fill(ptLen, ptLen + nn, 0);
        std::fill(std::begin(ptTable), std::end(ptTable), static_cast<std::uint16_t>(c));
        return true;
    }
    if (n > nn)
        return false;
    unsigned i = 0;
    while (i < n) {
        unsigned c = Peek16() >> 13;
        if (c == 7) {
            // Lengths of 7 and more: further 1 bits, each adding one, ended by a 0 bit.
            unsigned mask = 1u << 12;
            while (mask & Peek16()) {
                mask >>= 1;
                ++c;
            }
            if (c > 16)
                return false;
        }
        FillBits(c < 7 ? 3 : c - 3);
        ptLen[i++] = static_cast<std::uint8_t>(c);
        if (static_cast<int>(i) == special) {
            unsigned zeros = GetBits(2);
            if (i + zeros > nn)
                return false;
            while (zeros-- > 0)
                ptLen[i++] = 0;
        }
    }
    std::fill(ptLen + i, ptLen + nn, 0);
    return BuildDecodeTable(nn, ptLen, PtTableBits, ptTable);
}

bool CYmDecruncher::ReadCharLengths()
{
    const unsigned n = GetBits(9);
    if (n == 0) {
        const unsigned c = GetBits(9);
        if (c >= CharCount)
            return false;
        std::fill(std::begin(charLen), std::end(charLen), 0);
        std::fill(std::begin(charTable), std::end(charTable), static_cast<std::uint16_t>(c));
        return true;
    }
    if (n > CharCount)
        return false;
    unsigned i = 0;
    while (i < n) {
        unsigned c = ptTable[Peek16() >> 8];
        if (c >= LengthCount) {
            unsigned mask = 1u << 7;
            do {
                c = (Peek16() & mask) ? right[c] : left[c];
                mask >>= 1;
            } while (c >= LengthCount);
        }
        FillBits(ptLen[c]);
        if (c <= 2) {
            unsigned zeros = 1;
            if (c == 1)
                zeros = GetBits(4) + 3;
            else if (c == 2)
                zeros = GetBits(9) + 20;
            if (i + zeros > CharCount)
                return false;
            std::fill(charLen + i, charLen + i + zeros, 0);
            i += zeros;
        } else {
            charLen[i++] = static_cast<std::uint8_t>(c - 2);
        }
    }
    std::fill(charLen + i, charLen + CharCount, 0);
    return BuildDecodeTable(CharCount, charLen, CharTableBits, charTable);
}

// Builds the lookup table for a canonical code: codes up to `tablebits` long fill table slots
// directly, longer ones hang below their slot as a binary tree in left/right. The lengths must
// fill the code space exactly; anything else (over-full, incomplete, empty) is refused, which
// also bounds every slot range and the node count.
bool CYmDecruncher::BuildDecodeTable(unsigned nchar, const std::uint8_t* bitlen,
                                     unsigned tablebits, std::uint16_t* table)
{
    std::uint32_t count[17] = {};
    std::uint32_t start[18];
    std::uint32_t weight[17];
    for (unsigned i = 0; i < nchar; ++i) {
        if (bitlen[i] > 16)
            return false;
        ++count[bitlen[i]];
    }
    start[1] = 0;
    for (unsigned i = 1; i <= 16; ++i)
        start[i + 1] = start[i] + (count[i] << (16 - i));
    if (start[17] != (1u << 16))
        return false;

    const unsigned jut = 16 - tablebits;
    for (unsigned i = 1; i <= tablebits; ++i) {
        start[i] >>= jut;
        weight[i] = 1u << (tablebits - i);
    }
    for (unsigned i = tablebits + 1; i <= 16; ++i)
        weight[i] = 1u << (16 - i);

    const unsigned tableSize = 1u << tablebits;
    for (unsigned i = start[tablebits + 1] >> jut; i < tableSize; ++i)
        table[i] = 0;

    unsigned avail = nchar;
    const std::uint32_t mask = 1u << (15 - tablebits);
    for (unsigned ch = 0; ch < nchar; ++ch) {
        const unsigned len = bitlen[ch];
        if (len == 0)
            continue;
        std::uint32_t k = start[len];
        const std::uint32_t next = k + weight[len];
        if (len <= tablebits) {
            for (std::uint32_t i = k; i < next; ++i)
                table[i] = static_cast<std::uint16_t>(ch);
        } else {
            std::uint16_t* p = &table[k >> jut];
            for (unsigned i = len - tablebits; i != 0; --i) {
                if (*p == 0) {
                    if (avail >= NodeCount)
                        return false;
                    right[avail] = left[avail] = 0;
                    *p = static_cast<std::uint16_t>(avail++);
                }
                p = (k & mask) ? &right[*p] : &left[*p];
                k <<= 1;
            }
            *p = static_cast<std::uint16_t>(ch);
        }
        start[len] = next;
    }
    return true;
}
