// The replay encoding: writing, reading and checking records.
#include "base/replay_format.h"

#include <algorithm>
#include <cstring>

namespace {

// Caps one text at 1 MiB (1 << 20 bytes), so a damaged length cannot make String build a huge
// string.
constexpr std::size_t MaxString = 1u << 20;
constexpr std::size_t CrcSize = 4;
// The end record is its tag byte, two 64-bit digests and the CRC: 1 + 8 + 8 + 4 = 21 bytes.
constexpr std::size_t EndSize = 1 + 8 + 8 + CrcSize;

} // namespace

// FNV-1a: each byte is XORed into the hash, which is then multiplied by the 64-bit FNV prime;
// passing an earlier result as hash chains several ranges into one digest.
std::uint64_t Fnv1a64(const std::uint8_t* data, std::size_t size, std::uint64_t hash)
{
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// The common reflected CRC-32 (polynomial 0xedb88320, all-ones start, final inversion); the
// 256-entry table is built once, on the first call.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

std::string_view ReplayTagName(std::uint8_t tag)
{
    // Tags below RecentKeyCount are indexes into the recent-key list, so they name the same input
    // as a full key record.
    if (tag < rt::RecentKeyCount || tag == rt::Key)
        return "key";
    switch (tag) {
    case rt::KeyDown: return "key down";
    case rt::KeyPress: return "key press";
    case rt::Command: return "menu command";
    case rt::MessageBufferClosed: return "message buffer closed";
    case rt::CheaterFlag: return "cheater flag";
    case rt::HangUp: return "hang-up";
    case rt::Answer: case rt::Answer + 1: case rt::Answer + 2: case rt::Answer + 3: return "answer";
    case rt::Closed: case rt::ClosedOk: return "window closed";
    case rt::GenerateOk: return "Generate window closed";
    case rt::Ticks: return "chat clock ticks";
    case rt::FileCanOpen: case rt::FileFirstFree: case rt::FileRead: case rt::FileReplace: return "file result";
    case rt::Clock: return "clock";
    case rt::End: return "end";
    default: break;
    }
    // Indexed by tag minus rt::GenerateRoll, so the entries must follow the tag values from
    // GenerateRoll to EditorHaraKiri one for one.
    static constexpr std::string_view WindowOperations[] = {
        "Roll", "volume bar moved", "music test", "OK", "Cancel", "inventory shown", "Use", "Drop",
        "pile shown", "OK", "Give", "chat entered", "chat left", "addressee chosen", "line sent", "Give Item",
        "power cast", "Set quest", "Teleport", "Jump", "Set", "Set attributes", "Set points", "Set skill",
        "Set other", "Generate", "Open Map", "Kill'em All", "Hara-kiri"};
    if (tag >= rt::GenerateRoll && tag <= rt::EditorHaraKiri)
        return WindowOperations[tag - rt::GenerateRoll];
    return "unknown record";
}

std::string ReplayTagWithArticle(std::uint8_t tag)
{
    const std::string_view name = ReplayTagName(tag);
    // Every name that begins with a vowel sound begins with one of these letters; "Use" does not.
    const bool vowel = !name.empty() && std::string_view("aeioAEIO").find(name[0]) != std::string_view::npos;
    // "unknown record" starts with 'u', which the vowel list leaves out, so it needs its own test
    // to get "an".
    const bool unknown = name.rfind("unknown", 0) == 0;
    return std::string(vowel || unknown ? "an " : "a ") + std::string(name);
}

// Printable ASCII passes through; every other byte, and the backslash itself, becomes \xHH, so an
// escape is never mistaken for text. "a\n" gives "a\x0a".
std::string PrintableText(std::string_view text, std::size_t limit)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        std::string piece;
        if (byte >= 0x20 && byte < 0x7f && c != '\\')
            piece = std::string(1, c);
        else
            piece = std::string{'\\', 'x', digits[byte >> 4], digits[byte & 15]};
        // Checked before appending, so an escape is never cut in half; the trailing "..." is not
        // counted against limit.
        if (out.size() + piece.size() > limit)
            return out + "...";
        out += piece;
    }
    return out;
}

// ---- writing ----------------------------------------------------------------------------

void TReplayWriter::Start(const TReplayHeader& header)
{
    // Every piece of writer state is reset, so one writer can record game after game.
    m_bytes.clear();
    m_recentCount = 0;
    // SIZE_MAX means no Ticks record is open; any other record closes the run, so ticks after it
    // start a new Ticks record.
    m_tickRun = SIZE_MAX;
    m_inputs = 0;
    // Layout: magic, format version and rules (low byte first), game version text, seed in four
    // bytes, five setting bytes, then the packed carried-over bytes; ReadHeader reads the same
    // fields in the same order.
    m_bytes.insert(m_bytes.end(), ReplayMagic.begin(), ReplayMagic.end());
    U8(static_cast<std::uint8_t>(header.formatVersion));
    U8(static_cast<std::uint8_t>(header.formatVersion >> 8));
    U8(static_cast<std::uint8_t>(header.rules));
    U8(static_cast<std::uint8_t>(header.rules >> 8));
    String(header.gameVersion);
    for (int i = 0; i < 4; ++i)
        U8(static_cast<std::uint8_t>(header.seed >> (8 * i)));
    U8(header.volume);
    U8(header.gamma);
    U8(header.notebookKeys);
    U8(header.screenshotFormat);
    U8(header.messageBufferChecked);
    Packed(header.carriedOver);
}

void TReplayWriter::Tag(std::uint8_t tag)
{
    m_tickRun = SIZE_MAX;
    // m_inputs counts one per input record and one per tick, as CheckReplayBytes counts them back.
    ++m_inputs;
    m_bytes.push_back(tag);
}

void TReplayWriter::Key(int key, std::uint8_t modifiers, char ch)
{
    m_tickRun = SIZE_MAX;
    ++m_inputs;
    // A key identical in key, modifiers and character to a recent one is written as that entry's
    // index alone, one byte.
    int found = 0;
    while (found < m_recentCount && !(m_recent[found].key == key && m_recent[found].modifiers == modifiers &&
                                      m_recent[found].ch == ch))
        ++found;
    if (found < m_recentCount) {
        m_bytes.push_back(static_cast<std::uint8_t>(found));
    } else {
        m_bytes.push_back(rt::Key);
        VarUint(static_cast<std::uint32_t>(key));
        U8(modifiers);
        U8(static_cast<std::uint8_t>(ch));
        // A new key takes the next free slot, or the last (oldest) slot once the list is full; the
        // shift below then moves it to the front.
        found = m_recentCount < rt::RecentKeyCount ? m_recentCount++ : rt::RecentKeyCount - 1;
    }
    // Most recent first.
    const TRecentKey entry{key, modifiers, ch};
    // Moves entries 0..found-1 back one place over slot found, then puts the key first: list [A,
    // B, C] and key C (found 2) give [C, A, B]. TReplayReader::Tag makes the same move, so both
    // lists stay equal.
    std::copy_backward(m_recent.begin(), m_recent.begin() + found, m_recent.begin() + found + 1);
    m_recent[0] = entry;
}

void TReplayWriter::Tick()
{
    ++m_inputs;
    // m_tickRun is the index of the open Ticks record's count byte; consecutive ticks raise it up
    // to 255, and the next tick starts a new record counting 1.
    if (m_tickRun != SIZE_MAX && m_bytes[m_tickRun] < 255) {
        ++m_bytes[m_tickRun];
        return;
    }
    m_bytes.push_back(rt::Ticks);
    m_bytes.push_back(1);
    m_tickRun = m_bytes.size() - 1;
}

void TReplayWriter::VarUint(std::uint64_t v)
{
    // Seven bits per byte, low bits first, the high bit set on every byte but the last: 300 is
    // written as 0xAC 0x02.
    while (v >= 0x80) {
        m_bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    m_bytes.push_back(static_cast<std::uint8_t>(v));
}

void TReplayWriter::String(std::string_view text)
{
    VarUint(text.size());
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

void TReplayWriter::U64(std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        U8(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Packed bytes: the total size, then pieces until it is reached. A piece is a varint h: an odd h
// is a run of h >> 1 copies of the byte that follows; an even h is h >> 1 bytes as they are.
void TReplayWriter::Packed(const std::vector<std::uint8_t>& bytes)
{
    // Example: {7, 7, 7, 7, 7, 1, 2} is written as total 7, then h = 11 (a run of 5) and the byte
    // 7, then h = 4 (2 bytes as they are) and 1, 2.
    VarUint(bytes.size());
    std::size_t i = 0, literal = 0;
    auto flush = [&](std::size_t end) {
        if (end > literal) {
            VarUint((end - literal) << 1);
            m_bytes.insert(m_bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(literal),
                           bytes.begin() + static_cast<std::ptrdiff_t>(end));
        }
    };
    while (i < bytes.size()) {
        std::size_t run = 1;
        while (i + run < bytes.size() && bytes[i + run] == bytes[i])
            ++run;
        // Runs of 1 to 3 equal bytes stay inside the current literal piece; literal marks where
        // that piece begins.
        if (run >= 4) {
            flush(i);
            VarUint((run << 1) | 1);
            U8(bytes[i]);
            i += run;
            literal = i;
        } else {
            i += run;
        }
    }
    // Writes whatever literal bytes follow the last run.
    flush(bytes.size());
}

void TReplayWriter::Finish(const TReplayDigests& digests)
{
    m_tickRun = SIZE_MAX;
    m_bytes.push_back(rt::End);
    U64(digests.savedGame);
    U64(digests.screen);
    // The CRC covers every byte from the magic through both digests, which is what
    // CheckReplayBytes recomputes over all but the last four bytes.
    const std::uint32_t crc = Crc32(m_bytes.data(), m_bytes.size());
    for (int i = 0; i < 4; ++i)
        U8(static_cast<std::uint8_t>(crc >> (8 * i)));
}

// ---- reading ----------------------------------------------------------------------------

void TReplayReader::Fail(const std::string& error)
{
    // Only the first error is kept, and moving to the end makes every later read fail and return
    // zero instead of reading on through damage.
    if (m_error.empty())
        m_error = error;
    m_pos = m_size;
}

std::uint8_t TReplayReader::U8()
{
    if (m_pos >= m_size) {
        Fail("truncated: the file ends inside a record");
        return 0;
    }
    return m_data[m_pos++];
}

std::uint64_t TReplayReader::VarUint()
{
    std::uint64_t v = 0;
    // Ten bytes at most, as shifts 0 to 63 in steps of 7 allow; a tenth byte that still has its
    // high bit set is reported as damage.
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t b = U8();
        if (Failed())
            return 0;
        v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0)
            return v;
    }
    Fail("damaged: a number is too long");
    return 0;
}

std::int64_t TReplayReader::Int()
{
    const std::uint64_t v = VarUint();
    // Zigzag decoding: 0 gives 0, 1 gives -1, 2 gives 1, 3 gives -2.
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

int TReplayReader::IntIn(int min, int max)
{
    const std::int64_t v = Int();
    if (v < min || v > max) {
        // The byte named is the one just past the bad value.
        Fail("damaged: a value is out of range at byte " + std::to_string(m_pos));
        return 0;
    }
    return static_cast<int>(v);
}

std::string TReplayReader::String()
{
    const std::uint64_t size = VarUint();
    if (Failed())
        return {};
    // The length is checked against both the cap and the bytes left before the string is built, so
    // a copy never runs past the data.
    if (size > MaxString || size > m_size - m_pos) {
        Fail(size > MaxString ? "damaged: a text is too long" : "truncated: the file ends inside a text");
        return {};
    }
    std::string text(reinterpret_cast<const char*>(m_data + m_pos), static_cast<std::size_t>(size));
    m_pos += static_cast<std::size_t>(size);
    return text;
}

std::uint64_t TReplayReader::U64()
{
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<std::uint64_t>(U8()) << (8 * i);
    return v;
}

std::uint64_t TReplayReader::SkipPacked()
{
    const std::uint64_t total = VarUint();
    if (Failed())
        return 0;
    // MaxStoredFileSize bounds one stored file; m_unpacked sums the files already accepted, so
    // MaxUnpackedSize bounds them all together.
    if (total > MaxStoredFileSize) {
        Fail("damaged: a stored file is too large");
        return 0;
    }
    if (total > MaxUnpackedSize - m_unpacked) {
        Fail("damaged: the stored files add up to more than " + std::to_string(MaxUnpackedSize >> 20) + " MiB");
        return 0;
    }
    std::uint64_t sum = 0;
    while (sum < total) {
        const std::uint64_t h = VarUint();
        if (Failed())
            return 0;
        const std::uint64_t count = h >> 1;
        // A zero count would add nothing to sum and loop forever; a count past the remaining total
        // would overshoot it.
        if (count == 0 || count > total - sum) {
            Fail("damaged: a stored file does not add up");
            return 0;
        }
        if (h & 1) {
            U8();
        } else if (count > m_size - m_pos) {
            Fail("truncated: the file ends inside a stored file");
            return 0;
        } else {
            m_pos += static_cast<std::size_t>(count);
        }
        if (Failed())
            return 0;
        sum += count;
    }
    // Only files that pass every check count toward the shared limit.
    m_unpacked += total;
    return total;
}

std::vector<std::uint8_t> TReplayReader::Packed()
{
    // Two passes: SkipPacked proves the pieces fit the total and the data, then the position
    // rewinds to start and the loop below copies without checks, relying on that proof.
    const std::size_t start = m_pos;
    const std::uint64_t total = SkipPacked();
    std::vector<std::uint8_t> bytes;
    if (Failed())
        return bytes;
    // The pieces add up: unpack them.
    const std::size_t end = m_pos;
    m_pos = start;
    // Steps over the total, already read by SkipPacked.
    VarUint();
    bytes.reserve(static_cast<std::size_t>(total));
    while (m_pos < end) {
        const std::uint64_t h = VarUint();
        const auto count = static_cast<std::size_t>(h >> 1);
        if (h & 1) {
            // A run piece is count copies of the single byte that follows it.
            bytes.insert(bytes.end(), count, m_data[m_pos++]);
        } else {
            bytes.insert(bytes.end(), m_data + m_pos, m_data + m_pos + count);
            m_pos += count;
        }
    }
    return bytes;
}

std::uint8_t TReplayReader::Tag()
{
    // Follows TReplayWriter::Key: an index into the recent list or a full key, then the same move
    // to the front, so the lists on both sides stay equal.
    const std::uint8_t tag = U8();
    if (Failed())
        return rt::End;
    int found = -1;
    if (tag < rt::RecentKeyCount) {
        // An index into a slot the writer has not filled yet can only come from damage.
        if (tag >= m_recentCount) {
            Fail("damaged: a key refers to no recent key at byte " + std::to_string(m_pos - 1));
            return rt::End;
        }
        found = tag;
        m_key = m_recent[static_cast<std::size_t>(found)];
    } else if (tag == rt::Key) {
        const std::uint64_t key = VarUint();
        // The key is masked to 31 bits so the cast cannot turn it negative.
        m_key.key = static_cast<std::int32_t>(key & 0x7fffffff);
        m_key.modifiers = U8();
        m_key.ch = static_cast<char>(U8());
        if (Failed())
            return rt::End;
        found = m_recentCount < rt::RecentKeyCount ? m_recentCount++ : rt::RecentKeyCount - 1;
    } else {
        // Any other tag is handed back as is; the caller reads its arguments.
        return tag;
    }
    std::copy_backward(m_recent.begin(), m_recent.begin() + found, m_recent.begin() + found + 1);
    m_recent[0] = m_key;
    return rt::Key;
}

bool TReplayReader::ReadHeader(TReplayHeader& header)
{
    if (m_size < ReplayMagic.size() || std::memcmp(m_data, ReplayMagic.data(), ReplayMagic.size()) != 0) {
        Fail("not a replay file");
        return false;
    }
    m_pos = ReplayMagic.size();
    header.formatVersion = U8();
    header.formatVersion = static_cast<std::uint16_t>(header.formatVersion | (U8() << 8));
    // The header message replaces Fail's general "ends inside a record", which Fail would keep as
    // the first error.
    if (Failed()) {
        m_error = "truncated: the file ends inside the header";
        return false;
    }
    const std::string ours = "this program plays rules " + std::to_string(ReplayRules);
    if (header.formatVersion == 1) {
        Fail("the replay is from other rules: replay format 1 is older than any rules number; " + ours);
        return false;
    }
    if (header.formatVersion != ReplayFormatVersion) {
        Fail("replay format version " + std::to_string(header.formatVersion) + " is not the version " +
             std::to_string(ReplayFormatVersion) + " this program reads");
        return false;
    }
    header.rules = U8();
    header.rules = static_cast<std::uint16_t>(header.rules | (U8() << 8));
    header.gameVersion = String();
    // Rules are compared only after the version text is read, so the message can quote it, escaped
    // and limited to 20 characters by PrintableText.
    if (!Failed() && header.rules != ReplayRules) {
        Fail("the replay is from other rules: recorded by version " + PrintableText(header.gameVersion, 20) +
             " under rules " + std::to_string(header.rules) + "; " + ours);
        return false;
    }
    header.seed = 0;
    for (int i = 0; i < 4; ++i)
        header.seed |= static_cast<std::uint32_t>(U8()) << (8 * i);
    header.volume = U8();
    header.gamma = U8();
    header.notebookKeys = U8();
    header.screenshotFormat = U8();
    header.messageBufferChecked = U8();
    if (Failed()) {
        m_error = "truncated: the file ends inside the header";
        return false;
    }
    header.carriedOver = Packed();
    // Truncation inside the carried-over bytes is reported as truncation of the header; any other
    // message from Packed stays.
    if (Failed() && m_error.rfind("truncated", 0) == 0)
        m_error = "truncated: the file ends inside the header";
    return !Failed();
}

namespace {

// Reads one record's arguments and throws them away; false for an unknown tag.
bool SkipRecord(TReplayReader& in, std::uint8_t tag)
{
    // Each case must read exactly the arguments written for its tag, or every later tag is read
    // from the wrong byte.
    switch (tag) {
    case rt::Key: break;  // read with its tag
    case rt::KeyDown: in.VarUint(); break;
    case rt::KeyPress: in.U8(); break;
    case rt::Command: in.U8(); break;
    case rt::MessageBufferClosed: case rt::CheaterFlag: case rt::HangUp: break;
    case rt::Answer: case rt::Answer + 1: case rt::Answer + 2: case rt::Answer + 3: break;
    case rt::Closed: case rt::ClosedOk: break;
    case rt::GenerateOk: in.String(); break;
    case rt::Ticks:
        // TReplayWriter::Tick starts each run at 1, so a count of 0 is damage.
        if (in.U8() == 0 && !in.Failed())
            in.Fail("damaged: a run of no chat clock ticks at byte " + std::to_string(in.Position() - 1));
        break;
    case rt::GenerateRoll: in.Int(); in.Int(); in.Int(); break;
    case rt::OptionsVolume: in.Int(); break;
    case rt::OptionsMusicTest: in.Int(); in.Int(); break;
    case rt::OptionsApply: in.Int(); in.Int(); in.Int(); in.U8(); break;
    case rt::OptionsCancel: case rt::InventoryRefresh: case rt::PickUpActivate: break;
    case rt::InventoryUse: case rt::Give: case rt::ChatSelect: case rt::EditorJump: in.Int(); break;
    case rt::InventoryDrop: case rt::PickUpTake: in.VarUint(); break;
    case rt::ChatActivate: case rt::ChatDeactivate: case rt::ChatGiveItem: break;
    case rt::ChatSend: in.String(); break;
    case rt::MindcraftCast: {
        in.Int();
        const std::uint64_t n = in.VarUint();
        // The loop also stops once a read fails, so a damaged huge n does not spin through reads
        // that all return zero.
        for (std::uint64_t i = 0; i < n && !in.Failed(); ++i)
            in.Int();
        break;
    }
    case rt::EditorQuest: case rt::EditorAttribute: case rt::EditorPoints: case rt::EditorSkill:
    case rt::EditorOther: in.Int(); in.String(); break;
    case rt::EditorTeleport: in.String(); in.String(); break;
    case rt::EditorCommon: in.String(); in.Int(); in.Int(); in.Int(); break;
    case rt::EditorGenerate: for (int i = 0; i < 10; ++i) in.String(); break;
    case rt::EditorOpenMap: case rt::EditorKillAll: case rt::EditorHaraKiri: break;
    case rt::FileCanOpen: in.String(); in.U8(); break;
    case rt::FileFirstFree: in.String(); in.VarUint(); break;
    case rt::FileRead: {
        in.String();
        const std::uint8_t status = in.U8();
        // Status 0 is followed by packed bytes, any other status by a text.
        if (status == 0)
            in.SkipPacked();
        else
            in.String();
        break;
    }
    case rt::FileReplace: {
        in.String();
        in.U64();
        if (in.U8() == 0)
            in.String();
        break;
    }
    case rt::Clock: in.U64(); break;
    default: return false;
    }
    return true;
}

} // namespace

// Walks every record without playing it: the header, each record's arguments, an end record of
// exact size and the CRC; stats is written only when all of it passes.
bool CheckReplayBytes(const std::vector<std::uint8_t>& bytes, TReplayHeader& header, std::string& error,
                      TReplayStats* stats)
{
    TReplayReader in(bytes);
    if (!in.ReadHeader(header)) {
        error = in.Error();
        return false;
    }
    TReplayStats counted;
    counted.headerBytes = in.Position();
    for (;;) {
        // Checked before each tag, so a file without an end record gets its own message rather
        // than Tag's general one.
        if (in.AtEnd()) {
            error = "truncated: the file ends before its end record";
            return false;
        }
        const std::size_t at = in.Position();
        const std::uint8_t tag = in.Tag();
        if (in.Failed()) {
            error = in.Error();
            return false;
        }
        if (tag == rt::End) {
            // Counting from the end tag at position at, exactly EndSize bytes must remain.
            if (bytes.size() - at < EndSize) {
                error = "truncated: the file ends inside its end record";
                return false;
            }
            if (bytes.size() - at > EndSize) {
                error = "damaged: bytes follow the end record";
                return false;
            }
            const std::size_t crcAt = bytes.size() - CrcSize;
            std::uint32_t stored = 0;
            for (std::size_t i = 0; i < CrcSize; ++i)
                stored |= static_cast<std::uint32_t>(bytes[crcAt + i]) << (8 * i);
            if (stored != Crc32(bytes.data(), crcAt)) {
                error = "damaged: the checksum does not match";
                return false;
            }
            break;
        }
        if (!SkipRecord(in, tag)) {
            // The tag in two hex digits, e.g. 0xfe.
            error = "damaged: unknown record 0x" + [tag] {
                static const char* digits = "0123456789abcdef";
                return std::string{digits[tag >> 4], digits[tag & 15]};
            }() + " at byte " + std::to_string(at);
            return false;
        }
        if (in.Failed()) {
            error = in.Error();
            return false;
        }
        // A Ticks record counts as many inputs as its count byte, the last byte it read; every
        // other record counts one.
        counted.inputs += tag == rt::Ticks ? bytes[in.Position() - 1] : 1;
        ++counted.records;
        if (tag == rt::FileRead)
            counted.fileBytes += in.Position() - at;
    }
    if (stats)
        *stats = counted;
    return true;
}
