// Our own LH5 packer: match finding, Huffman code building, and the block format.
#include "music/compiler/lh5_packer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <queue>
#include <cstring>

#include "music/lh5/lha_archive.h"

namespace {

constexpr unsigned WindowSize = 8192;
constexpr unsigned MinMatch = 3;
constexpr unsigned MaxMatch = 256;
constexpr unsigned CharCount = 510;   // literals 0..255, match lengths 3..256 as 256..509
constexpr unsigned DistCount = 14;    // distance symbols: 0, then bit lengths 1..13
constexpr unsigned LengthCount = 19;  // code-length symbols
constexpr unsigned MaxCodeLength = 16;
constexpr unsigned HashBits = 15;
// The optimal parse takes a match this long as it stands.
constexpr unsigned NiceLength = 128;

// A literal (sym < 256) or a match (sym = length + 253, dist = offset - 1).
struct TToken {
    std::uint16_t sym;
    std::uint16_t dist;
};

// Writes bits most significant first; without an output it only counts them (to price a block).
class TBitWriter {
public:
    TBitWriter() = default;
    explicit TBitWriter(std::vector<std::uint8_t>& out) : m_out(&out) {}

    // Appends the low `n` bits of `value` (n <= 32).
    void Put(unsigned n, std::uint32_t value)
    {
        m_total += n;
        if (n == 0 || m_out == nullptr)
            return;
        m_acc = (m_acc << n) | (value & ((std::uint64_t{1} << n) - 1));
        m_count += n;
        while (m_count >= 8) {
            m_count -= 8;
            m_out->push_back(static_cast<std::uint8_t>(m_acc >> m_count));
        }
        m_acc &= (std::uint64_t{1} << m_count) - 1;
    }
    // Pads the last byte with zero bits.
    void Flush()
    {
        if (m_count > 0 && m_out != nullptr)
            m_out->push_back(static_cast<std::uint8_t>(m_acc << (8 - m_count)));
        m_acc = 0;
        m_count = 0;
    }
    std::uint64_t Total() const { return m_total; }

private:
    std::vector<std::uint8_t>* m_out = nullptr;
    std::uint64_t m_acc = 0;
    unsigned m_count = 0;
    std::uint64_t m_total = 0;
};

// 0 for distance 0, else the distance's bit length 1..13.
unsigned DistSymbol(unsigned dist)
{
    return static_cast<unsigned>(std::bit_width(dist));
}

// Huffman code lengths for `n` symbols, none longer than MaxCodeLength. Symbols with frequency
// 0 get length 0. Needs at least two used symbols.
void MakeLengths(const std::uint32_t* freq, unsigned n, std::uint8_t* len)
{
    std::fill(len, len + n, 0);
    std::vector<unsigned> symbols;
    for (unsigned i = 0; i < n; ++i)
        if (freq[i] != 0)
            symbols.push_back(i);
    const unsigned m = static_cast<unsigned>(symbols.size());

    // The tree: leaves 0..m-1, inner nodes m..2m-2 in the order they are made.
    std::vector<std::uint64_t> weight(2 * m - 1);
    std::vector<unsigned> parent(2 * m - 1, 0);
    using TEntry = std::pair<std::uint64_t, unsigned>;
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<TEntry>> heap;
    for (unsigned i = 0; i < m; ++i) {
        weight[i] = freq[symbols[i]];
        heap.push({weight[i], i});
    }
    for (unsigned node = m; node < 2 * m - 1; ++node) {
        const TEntry a = heap.top();
        heap.pop();
        const TEntry b = heap.top();
        heap.pop();
        weight[node] = a.first + b.first;
        parent[a.second] = parent[b.second] = node;
        heap.push({weight[node], node});
    }
    std::vector<unsigned> depth(2 * m - 1, 0);
    std::array<unsigned, 64> lengthCount{};
    for (unsigned node = 2 * m - 1; node-- > 0;) {
        if (node != 2 * m - 2)
            depth[node] = depth[parent[node]] + 1;
        if (node < m)
            ++lengthCount[std::min(depth[node], 63u)];
    }

    // Codes deeper than the limit move up to it; the over-full code is then repaired one unit
    // of code space at a time by splitting a shorter code.
    for (unsigned d = MaxCodeLength + 1; d < lengthCount.size(); ++d) {
        lengthCount[MaxCodeLength] += lengthCount[d];
        lengthCount[d] = 0;
    }
    std::uint64_t kraft = 0;
    for (unsigned d = 1; d <= MaxCodeLength; ++d)
        kraft += std::uint64_t{lengthCount[d]} << (MaxCodeLength - d);
    while (kraft > (std::uint64_t{1} << MaxCodeLength)) {
        --lengthCount[MaxCodeLength];
        for (unsigned d = MaxCodeLength - 1; d > 0; --d) {
            if (lengthCount[d] != 0) {
                --lengthCount[d];
                lengthCount[d + 1] += 2;
                break;
            }
        }
        --kraft;
    }

    // Shortest codes to the most frequent symbols.
    std::vector<unsigned> order = symbols;
    std::stable_sort(order.begin(), order.end(),
                     [&](unsigned a, unsigned b) { return freq[a] > freq[b]; });
    unsigned next = 0;
    for (unsigned d = 1; d <= MaxCodeLength; ++d)
        for (unsigned k = 0; k < lengthCount[d]; ++k)
            len[order[next++]] = static_cast<std::uint8_t>(d);
}

// Canonical codes: shorter codes first, symbols in order within one length (as the decoder
// fills its tables).
void MakeCodes(const std::uint8_t* len, unsigned n, std::uint16_t* code)
{
    std::array<unsigned, MaxCodeLength + 2> count{};
    for (unsigned i = 0; i < n; ++i)
        ++count[len[i]];
    count[0] = 0;
    std::array<unsigned, MaxCodeLength + 2> next{};
    for (unsigned d = 1; d < MaxCodeLength; ++d)
        next[d + 1] = (next[d] + count[d]) << 1;
    for (unsigned i = 0; i < n; ++i)
        code[i] = len[i] ? static_cast<std::uint16_t>(next[len[i]]++) : 0;
}

unsigned UsedSymbols(const std::uint32_t* freq, unsigned n, unsigned& last)
{
    unsigned used = 0;
    for (unsigned i = 0; i < n; ++i)
        if (freq[i] != 0) {
            ++used;
            last = i;
        }
    return used;
}

class TBlockEncoder {
public:
    explicit TBlockEncoder(TBitWriter& bits) : m_bits(bits) {}

    void Encode(const TToken* tokens, std::size_t count)
    {
        std::array<std::uint32_t, CharCount> charFreq{};
        std::array<std::uint32_t, DistCount> distFreq{};
        for (std::size_t i = 0; i < count; ++i) {
            ++charFreq[tokens[i].sym];
            if (tokens[i].sym >= 256)
                ++distFreq[DistSymbol(tokens[i].dist)];
        }
        m_bits.Put(16, static_cast<std::uint32_t>(count));

        unsigned onlyChar = 0;
        if (UsedSymbols(charFreq.data(), CharCount, onlyChar) == 1) {
            // One symbol: no code-length code (count 0, symbol 0), then count 0 + the symbol.
            m_bits.Put(5, 0);
            m_bits.Put(5, 0);
            m_bits.Put(9, 0);
            m_bits.Put(9, onlyChar);
            m_charLen.fill(0);
        } else {
            MakeLengths(charFreq.data(), CharCount, m_charLen.data());
            WriteCharLengths();
        }
        MakeCodes(m_charLen.data(), CharCount, m_charCode.data());

        unsigned onlyDist = 0;
        if (UsedSymbols(distFreq.data(), DistCount, onlyDist) <= 1) {
            m_bits.Put(4, 0);
            m_bits.Put(4, onlyDist);
            m_distLen.fill(0);
        } else {
            MakeLengths(distFreq.data(), DistCount, m_distLen.data());
            WritePtLengths(m_distLen.data(), DistCount, 4, -1);
        }
        MakeCodes(m_distLen.data(), DistCount, m_distCode.data());

        for (std::size_t i = 0; i < count; ++i) {
            const TToken t = tokens[i];
            m_bits.Put(m_charLen[t.sym], m_charCode[t.sym]);
            if (t.sym >= 256) {
                const unsigned p = DistSymbol(t.dist);
                m_bits.Put(m_distLen[p], m_distCode[p]);
                if (p > 1)
                    m_bits.Put(p - 1, t.dist - (1u << (p - 1)));
            }
        }
    }

private:
    void WritePtLengths(const std::uint8_t* len, unsigned nn, unsigned nbit, int special)
    {
        unsigned n = nn;
        while (n > 0 && len[n - 1] == 0)
            --n;
        m_bits.Put(nbit, n);
        unsigned i = 0;
        while (i < n) {
            const unsigned k = len[i++];
            if (k <= 6)
                m_bits.Put(3, k);
            else
                m_bits.Put(k - 3, (1u << (k - 3)) - 2); // 7 + (k - 7) one bits, then a zero
            if (static_cast<int>(i) == special) {
                while (i < 6 && len[i] == 0)
                    ++i;
                m_bits.Put(2, i - 3);
            }
        }
    }

    // Walks the character lengths as the code-length alphabet sends them: 0 = one zero,
    // 1 = 3..18 zeros (4 more bits), 2 = 20..531 zeros (9 more bits), k+2 = length k.
    template <typename TEmit>
    void WalkCharLengths(unsigned n, TEmit emit)
    {
        unsigned i = 0;
        while (i < n) {
            const unsigned k = m_charLen[i++];
            if (k != 0) {
                emit(k + 2, 0, 0);
                continue;
            }
            unsigned run = 1;
            while (i < n && m_charLen[i] == 0) {
                ++i;
                ++run;
            }
            if (run <= 2) {
                for (unsigned j = 0; j < run; ++j)
                    emit(0, 0, 0);
            } else if (run <= 18) {
                emit(1, 4, run - 3);
            } else if (run == 19) {
                emit(0, 0, 0);
                emit(1, 4, 15);
            } else {
                emit(2, 9, run - 20);
            }
        }
    }

    void WriteCharLengths()
    {
        unsigned n = CharCount;
        while (n > 0 && m_charLen[n - 1] == 0)
            --n;
        std::array<std::uint32_t, LengthCount> lengthFreq{};
        WalkCharLengths(n, [&](unsigned sym, unsigned, unsigned) { ++lengthFreq[sym]; });

        std::array<std::uint8_t, LengthCount> lengthLen{};
        unsigned onlyLength = 0;
        if (UsedSymbols(lengthFreq.data(), LengthCount, onlyLength) == 1) {
            // Every code length is the same symbol: send it as a constant, it costs no bits.
            m_bits.Put(5, 0);
            m_bits.Put(5, onlyLength);
        } else {
            MakeLengths(lengthFreq.data(), LengthCount, lengthLen.data());
            WritePtLengths(lengthLen.data(), LengthCount, 5, 3);
        }
        std::array<std::uint16_t, LengthCount> lengthCode{};
        MakeCodes(lengthLen.data(), LengthCount, lengthCode.data());

        m_bits.Put(9, n);
        WalkCharLengths(n, [&](unsigned sym, unsigned extraBits, unsigned extra) {
            m_bits.Put(lengthLen[sym], lengthCode[sym]);
            m_bits.Put(extraBits, extra);
        });
    }

    TBitWriter& m_bits;
    std::array<std::uint8_t, CharCount> m_charLen{};
    std::array<std::uint16_t, CharCount> m_charCode{};
    std::array<std::uint8_t, DistCount> m_distLen{};
    std::array<std::uint16_t, DistCount> m_distCode{};
};

struct TMatch {
    unsigned length;
    unsigned dist;
};

// Hash chains over the window: head per hash of three bytes, and per window position the
// previous position with the same hash. Positions are stored plus one (0 = none).
class TMatchFinder {
public:
    TMatchFinder(const std::uint8_t* data, std::size_t size, unsigned maxChain)
        : m_data(data), m_size(size), m_maxChain(maxChain), m_head(1u << HashBits, 0),
          m_prev(WindowSize, 0)
    {
    }

    // Makes every position before `pos` findable.
    void InsertUpTo(std::size_t pos)
    {
        for (; m_inserted < pos; ++m_inserted) {
            if (m_inserted + MinMatch > m_size)
                continue;
            const unsigned h = Hash(m_inserted);
            m_prev[m_inserted & (WindowSize - 1)] = m_head[h];
            m_head[h] = static_cast<std::uint32_t>(m_inserted + 1);
        }
    }

    // The matches for `pos`, nearest first, each longer than the one before: for any length
    // up to a match's length, its distance is the nearest that reaches it. Returns the count.
    unsigned FindAll(std::size_t pos, TMatch* matches) const
    {
        const std::size_t limit = std::min<std::size_t>(MaxMatch, m_size - pos);
        if (limit < MinMatch)
            return 0;
        const std::uint8_t* cur = m_data + pos;
        unsigned found = 0;
        unsigned bestLength = MinMatch - 1;
        std::uint32_t candidate = m_head[Hash(pos)];
        for (unsigned chain = m_maxChain; candidate != 0 && chain != 0; --chain) {
            const std::size_t from = candidate - 1;
            if (pos - from > WindowSize)
                break;
            const std::uint8_t* old = m_data + from;
            if (old[bestLength] == cur[bestLength] && old[0] == cur[0]) {
                const unsigned length = MatchLength(old, cur, static_cast<unsigned>(limit));
                if (length > bestLength) {
                    bestLength = length;
                    matches[found++] = {length, static_cast<unsigned>(pos - from - 1)};
                    if (length == limit)
                        break;
                }
            }
            candidate = m_prev[from & (WindowSize - 1)];
        }
        return found;
    }

    // The longest match for `pos` (length 0 when there is none worth sending).
    TMatch Find(std::size_t pos) const
    {
        TMatch matches[MaxMatch];
        const unsigned found = FindAll(pos, matches);
        if (found == 0)
            return {0, 0};
        const TMatch best = matches[found - 1];
        // A three-byte match far back costs more than three literals.
        if (best.length == MinMatch && best.dist >= 2048)
            return {0, 0};
        return best;
    }

private:
    // Equal bytes at `old` and `cur`, at most `limit`; eight at a time while they last.
    static unsigned MatchLength(const std::uint8_t* old, const std::uint8_t* cur, unsigned limit)
    {
        unsigned length = 0;
        while (length + 8 <= limit) {
            std::uint64_t a;
            std::uint64_t b;
            std::memcpy(&a, old + length, 8);
            std::memcpy(&b, cur + length, 8);
            if (a != b) {
                const std::uint64_t diff = a ^ b;
                if constexpr (std::endian::native == std::endian::little)
                    return length + static_cast<unsigned>(std::countr_zero(diff)) / 8;
                else
                    return length + static_cast<unsigned>(std::countl_zero(diff)) / 8;
            }
            length += 8;
        }
        while (length < limit && old[length] == cur[length])
            ++length;
        return length;
    }

    unsigned Hash(std::size_t pos) const
    {
        const std::uint32_t v = m_data[pos] << 16 | m_data[pos + 1] << 8 | m_data[pos + 2];
        return (v * 2654435761u) >> (32 - HashBits);
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    unsigned m_maxChain;
    std::vector<std::uint32_t> m_head;
    std::vector<std::uint32_t> m_prev;
    std::size_t m_inserted = 0;
};

TToken Literal(std::uint8_t byte)
{
    return {byte, 0};
}

TToken MatchToken(TMatch m)
{
    return {static_cast<std::uint16_t>(m.length + 253), static_cast<std::uint16_t>(m.dist)};
}

// Greedy or one-step lazy parsing: a longer match at the next byte wins over this one.
template <typename TEmit>
void ParseLazy(const std::uint8_t* data, std::size_t size, const TLh5PackOptions& options,
               TEmit emit)
{
    const bool lazy = options.parse != TLh5PackOptions::TParse::Greedy;
    TMatchFinder finder(data, size, std::max(options.maxChain, 1u));
    std::size_t pos = 0;
    while (pos < size) {
        finder.InsertUpTo(pos);
        TMatch match = finder.Find(pos);
        if (match.length == 0) {
            emit(Literal(data[pos]));
            ++pos;
            continue;
        }
        while (lazy && match.length < MaxMatch && pos + 1 < size) {
            finder.InsertUpTo(pos + 1);
            const TMatch next = finder.Find(pos + 1);
            if (next.length <= match.length)
                break;
            emit(Literal(data[pos]));
            ++pos;
            match = next;
        }
        emit(MatchToken(match));
        pos += match.length;
    }
}

// What a symbol costs, in sixteenths of a bit, from the statistics of an earlier pass.
struct TCostModel {
    std::array<std::uint32_t, CharCount> symbol{};
    std::array<std::uint32_t, DistCount> dist{}; // with the extra bits

    TCostModel(const std::uint32_t* charFreq, const std::uint32_t* distFreq)
    {
        Fill(charFreq, CharCount, symbol.data());
        Fill(distFreq, DistCount, dist.data());
        for (unsigned p = 2; p < DistCount; ++p)
            dist[p] += 16 * (p - 1);
    }
    std::uint32_t Dist(unsigned d) const { return dist[DistSymbol(d)]; }

private:
    static void Fill(const std::uint32_t* freq, unsigned n, std::uint32_t* cost)
    {
        double total = 0;
        for (unsigned i = 0; i < n; ++i)
            total += freq[i];
        total = std::max(total, 1.0);
        for (unsigned i = 0; i < n; ++i) {
            // Unseen symbols are dear but not impossible; no code is shorter than one bit.
            const double bits = freq[i] ? std::log2(total / freq[i]) : std::log2(total) + 2;
            cost[i] = static_cast<std::uint32_t>(16 * std::clamp(bits, 1.0, 20.0) + 0.5);
        }
    }
};

// Optimal parsing under a cost model: over each stretch of input the cheapest sequence of
// literals and matches (shortest path over positions). A match of NiceLength or more is taken
// as it stands, which keeps long repeats fast.
template <typename TEmit>
void ParseOptimal(const std::uint8_t* data, std::size_t size, const TLh5PackOptions& options,
                  const TCostModel& cost, TEmit emit)
{
    constexpr std::size_t Stretch = 4096;
    constexpr std::uint32_t Unreached = ~std::uint32_t{0};
    TMatchFinder finder(data, size, std::max(options.maxChain, 1u));
    std::vector<std::uint32_t> costTo(Stretch + MaxMatch + 1);
    std::vector<TMatch> step(Stretch + MaxMatch + 1); // how each position is best reached
    std::vector<TMatch> path;
    TMatch matches[MaxMatch];

    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t end = std::min(size, pos + Stretch);
        std::fill(costTo.begin(), costTo.begin() + static_cast<std::ptrdiff_t>(end - pos + MaxMatch + 1),
                  Unreached);
        costTo[0] = 0;
        std::size_t stop = end;
        TMatch taken{0, 0};
        for (std::size_t i = pos; i < end; ++i) {
            const std::size_t k = i - pos;
            const std::uint32_t base = costTo[k];
            finder.InsertUpTo(i);
            const unsigned found = finder.FindAll(i, matches);
            if (found != 0 && matches[found - 1].length >= NiceLength) {
                stop = i;
                taken = matches[found - 1];
                break;
            }
            const std::uint32_t literal = base + cost.symbol[data[i]];
            if (literal < costTo[k + 1]) {
                costTo[k + 1] = literal;
                step[k + 1] = {1, 0};
            }
            unsigned length = MinMatch;
            for (unsigned m = 0; m < found; ++m) {
                const std::uint32_t withDist = base + cost.Dist(matches[m].dist);
                for (; length <= matches[m].length; ++length) {
                    const std::uint32_t c = withDist + cost.symbol[length + 253];
                    if (c < costTo[k + length]) {
                        costTo[k + length] = c;
                        step[k + length] = {length, matches[m].dist};
                    }
                }
            }
        }
        path.clear();
        for (std::size_t k = stop - pos; k > 0; k -= step[k].length)
            path.push_back(step[k]);
        std::size_t at = pos;
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            emit(it->length == 1 ? Literal(data[at]) : MatchToken(*it));
            at += it->length;
        }
        if (taken.length != 0) {
            emit(MatchToken(taken));
            stop += taken.length;
        }
        pos = stop;
    }
}

// Exact size in bits of the tokens sent as one block.
std::uint64_t BlockBits(const TToken* tokens, std::size_t count)
{
    TBitWriter counter;
    TBlockEncoder(counter).Encode(tokens, count);
    return counter.Total();
}

// Sends tokens as blocks, splitting a stretch where two blocks with their own codes come out
// smaller than one: the statistics of a song change from one register stream to the next.
void EncodeSplit(TBlockEncoder& encoder, const TToken* tokens, std::size_t count)
{
    constexpr std::size_t MinSplit = 256;
    if (count >= 2 * MinSplit) {
        std::uint64_t best = BlockBits(tokens, count);
        std::size_t bestSplit = 0;
        for (unsigned part = 1; part < 8; ++part) {
            const std::size_t split = count * part / 8;
            const std::uint64_t bits =
                BlockBits(tokens, split) + BlockBits(tokens + split, count - split);
            if (bits < best) {
                best = bits;
                bestSplit = split;
            }
        }
        if (bestSplit != 0) {
            EncodeSplit(encoder, tokens, bestSplit);
            EncodeSplit(encoder, tokens + bestSplit, count - bestSplit);
            return;
        }
    }
    encoder.Encode(tokens, count);
}

} // namespace

std::vector<std::uint8_t> Lh5Compress(const std::uint8_t* data, std::size_t size,
                                      const TLh5PackOptions& options)
{
    std::vector<TToken> tokens;
    auto emit = [&tokens](TToken t) { tokens.push_back(t); };
    if (options.parse == TLh5PackOptions::TParse::Optimal) {
        std::array<std::uint32_t, CharCount> charFreq{};
        std::array<std::uint32_t, DistCount> distFreq{};
        ParseLazy(data, size, options, [&](TToken t) {
            ++charFreq[t.sym];
            if (t.sym >= 256)
                ++distFreq[DistSymbol(t.dist)];
        });
        ParseOptimal(data, size, options, TCostModel(charFreq.data(), distFreq.data()), emit);
    } else {
        ParseLazy(data, size, options, emit);
    }

    std::vector<std::uint8_t> out;
    TBitWriter bits(out);
    TBlockEncoder encoder(bits);
    const std::size_t blockLimit = std::clamp(options.maxBlockSymbols, 1u, 65535u);
    for (std::size_t first = 0; first < tokens.size(); first += blockLimit) {
        const std::size_t count = std::min(blockLimit, tokens.size() - first);
        if (options.splitBlocks)
            EncodeSplit(encoder, tokens.data() + first, count);
        else
            encoder.Encode(tokens.data() + first, count);
    }
    bits.Flush();
    return out;
}

std::vector<std::uint8_t> Lh5CodeLengths(const std::vector<std::uint32_t>& freq)
{
    std::vector<std::uint8_t> lengths(freq.size(), 0);
    unsigned last = 0;
    if (UsedSymbols(freq.data(), static_cast<unsigned>(freq.size()), last) >= 2)
        MakeLengths(freq.data(), static_cast<unsigned>(freq.size()), lengths.data());
    return lengths;
}

std::vector<std::uint8_t> Lh5PackArchive(const std::uint8_t* data, std::size_t size,
                                         const std::string& memberName,
                                         const TLh5PackOptions& options)
{
    const std::vector<std::uint8_t> packed = Lh5Compress(data, size, options);
    std::vector<std::uint8_t> archive;
    archive.reserve(packed.size() + memberName.size() + 32);
    WriteLevel0Header(archive, "-lh5-", static_cast<std::uint32_t>(packed.size()),
                      static_cast<std::uint32_t>(size), Lh5ArchiveTimeStamp,
                      memberName, LhaCrc16(data, size));
    archive.insert(archive.end(), packed.begin(), packed.end());
    archive.push_back(0); // end of archive
    return archive;
}
