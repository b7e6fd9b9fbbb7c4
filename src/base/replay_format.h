// The replay file's bytes: the header, the record tags and the compact encoding of what the
// core took from outside during one game. TReplayWriter appends records as the game receives
// its inputs; TReplayReader walks them back and reports damage instead of reading past the end.
// docs/replay-format.md describes the layout for people.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::array<std::uint8_t, 8> ReplayMagic = {'V', 'M', 'R', 'E', 'P', 'L', 'A', 'Y'};
// The layout of the file. Format 1 had no rules number and no carried-over world.
inline constexpr std::uint16_t ReplayFormatVersion = 2;
// The meaning of a replay: raise it whenever a change to the game's rules or to what is recorded
// and how it is played back would make a replay recorded before it play differently. A replay of
// other rules is refused with the reason, not played out of step.
inline constexpr std::uint16_t ReplayRules = 2;
inline constexpr const char* ReplayFileExtension = ".vmr";

// The reader's limits: a file larger than this is not read at all; one stored file may unpack to
// at most MaxStoredFileSize bytes, and all the stored files of one replay together (the carried-over
// world included) to at most MaxUnpackedSize.
inline constexpr std::uint64_t MaxReplayFileSize = 256ull << 20;
inline constexpr std::uint64_t MaxStoredFileSize = 64ull << 20;
inline constexpr std::uint64_t MaxUnpackedSize = 256ull << 20;

// What the game was set to when the recording began.
struct TReplayHeader {
    std::uint16_t formatVersion = ReplayFormatVersion;
    std::uint16_t rules = ReplayRules;
    std::string gameVersion;
    std::uint32_t seed = 0;
    std::uint8_t volume = 0;
    std::uint8_t gamma = 0;
    std::uint8_t notebookKeys = 0;
    std::uint8_t screenshotFormat = 0;
    std::uint8_t messageBufferChecked = 0;
    // What the game object carried over from an earlier game when this one began (the stair
    // cells survive a new game): the world's saved form then, XOR the saved form of a fresh
    // game's world. Empty when nothing was carried over.
    std::vector<std::uint8_t> carriedOver;
};

// The end of a game: digests of the saved game it would write and of the character screen.
struct TReplayDigests {
    std::uint64_t savedGame = 0;
    std::uint64_t screen = 0;
    bool operator==(const TReplayDigests&) const = default;
};

// 64-bit FNV-1a.
std::uint64_t Fnv1a64(const std::uint8_t* data, std::size_t size,
                      std::uint64_t hash = 0xcbf29ce484222325ull);
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);

// Record tags. A key press seen lately is one byte: its place in the list of recent keys.
namespace rt {
constexpr std::uint8_t RecentKeyCount = 0x40;  // tags 0x00..0x3f
constexpr std::uint8_t Key = 0x40;             // varint key, u8 modifiers, u8 character
constexpr std::uint8_t KeyDown = 0x41;         // varint key
constexpr std::uint8_t KeyPress = 0x42;        // u8 character
constexpr std::uint8_t Command = 0x43;         // u8 menu entry
constexpr std::uint8_t MessageBufferClosed = 0x44;
constexpr std::uint8_t CheaterFlag = 0x45;
constexpr std::uint8_t HangUp = 0x46;          // the player went away without a word (see HangUp)
constexpr std::uint8_t Answer = 0x48;          // 0x48..0x4b: the TMsgResult 0..3
constexpr std::uint8_t Closed = 0x4c;          // a window closed, returning false
constexpr std::uint8_t ClosedOk = 0x4d;        // a window closed, returning true
constexpr std::uint8_t GenerateOk = 0x4e;      // the Generate window closed with OK: string name
constexpr std::uint8_t Ticks = 0x50;           // u8 count 1..255 of chat clock ticks
// Window operations, each with its arguments (zz: zig-zag varint; s: string).
constexpr std::uint8_t GenerateRoll = 0x51;     // zz race, zz class, zz sex
constexpr std::uint8_t OptionsVolume = 0x52;    // zz position
constexpr std::uint8_t OptionsMusicTest = 0x53; // zz volume, zz row
constexpr std::uint8_t OptionsApply = 0x54;     // zz gamma, zz volume, zz format, u8 interface II
constexpr std::uint8_t OptionsCancel = 0x55;
constexpr std::uint8_t InventoryRefresh = 0x56;
constexpr std::uint8_t InventoryUse = 0x57;     // zz slot
constexpr std::uint8_t InventoryDrop = 0x58;    // varint mask
constexpr std::uint8_t PickUpActivate = 0x59;
constexpr std::uint8_t PickUpTake = 0x5a;       // varint mask
constexpr std::uint8_t Give = 0x5b;             // zz slot
constexpr std::uint8_t ChatActivate = 0x5c;
constexpr std::uint8_t ChatDeactivate = 0x5d;
constexpr std::uint8_t ChatSelect = 0x5e;       // zz index
constexpr std::uint8_t ChatSend = 0x5f;         // s line
constexpr std::uint8_t ChatGiveItem = 0x60;
constexpr std::uint8_t MindcraftCast = 0x61;    // zz power, varint n, n x zz entry
constexpr std::uint8_t EditorQuest = 0x62;      // zz index, s text
constexpr std::uint8_t EditorTeleport = 0x63;   // s column, s row
constexpr std::uint8_t EditorJump = 0x64;       // zz level
constexpr std::uint8_t EditorCommon = 0x65;     // s name, zz race, zz class, zz sex
constexpr std::uint8_t EditorAttribute = 0x66;  // zz index, s text
constexpr std::uint8_t EditorPoints = 0x67;     // zz index, s text
constexpr std::uint8_t EditorSkill = 0x68;      // zz index, s text
constexpr std::uint8_t EditorOther = 0x69;      // zz index, s text
constexpr std::uint8_t EditorGenerate = 0x6a;   // 10 x s
constexpr std::uint8_t EditorOpenMap = 0x6b;
constexpr std::uint8_t EditorKillAll = 0x6c;
constexpr std::uint8_t EditorHaraKiri = 0x6d;
// Results from outside.
constexpr std::uint8_t FileCanOpen = 0x70;      // s name, u8 result
constexpr std::uint8_t FileRead = 0x71;         // s name, u8 status, then packed bytes or s error
constexpr std::uint8_t FileReplace = 0x72;      // s name, u64 digest of the bytes, u8 ok, s error when not ok
constexpr std::uint8_t FileFirstFree = 0x74;   // s first name, varint result
constexpr std::uint8_t Clock = 0x73;            // u64 bits of the day count
constexpr std::uint8_t End = 0x7f;              // u64 saved game digest, u64 screen digest, u32 CRC
} // namespace rt

// The name of a record tag, for messages ("key", "chat tick", ...).
std::string_view ReplayTagName(std::uint8_t tag);
// The name with its article: "a key", "an answer", "an OK".
std::string ReplayTagWithArticle(std::uint8_t tag);
// Text from a replay for a one-line message: printable ASCII as it is, a backslash and any other
// byte as \xNN, cut to at most `limit` characters with "..." after the cut.
std::string PrintableText(std::string_view text, std::size_t limit = 60);

// Appends records. Keys are kept in a list of recent ones, most recent first, so a repeated key
// costs one byte; runs of chat ticks share one record.
class TReplayWriter {
public:
    void Start(const TReplayHeader& header);
    std::vector<std::uint8_t>& Bytes() { return m_bytes; }
    // The number of inputs recorded (a tick run counts each tick).
    std::uint64_t Inputs() const { return m_inputs; }
    // How deep the window operations under way are nested (see TRecordedOp); a window that opens
    // starts again from 0.
    int opDepth = 0;

    void Key(int key, std::uint8_t modifiers, char ch);
    void Tag(std::uint8_t tag);
    void Tick();
    void U8(std::uint8_t v) { m_bytes.push_back(v); }
    void VarUint(std::uint64_t v);
    void Int(std::int64_t v) { VarUint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    void String(std::string_view text);
    void U64(std::uint64_t v);
    // File contents: runs of a repeated byte are shortened (a saved game is mostly zeros).
    void Packed(const std::vector<std::uint8_t>& bytes);
    // The end record with the digests and the CRC of everything before the CRC.
    void Finish(const TReplayDigests& digests);

private:
    struct TRecentKey {
        std::int32_t key;
        std::uint8_t modifiers;
        char ch;
    };
    std::vector<std::uint8_t> m_bytes;
    std::array<TRecentKey, rt::RecentKeyCount> m_recent{};
    int m_recentCount = 0;
    std::size_t m_tickRun = SIZE_MAX;  // where the count of the last tick run is, while it is last
    std::uint64_t m_inputs = 0;
};

// Reads records back. Any read past the end or any value out of range sets the error (the first
// one wins) and returns zeros, so a caller checks Failed() once after a record.
class TReplayReader {
public:
    TReplayReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    explicit TReplayReader(const std::vector<std::uint8_t>& bytes) : TReplayReader(bytes.data(), bytes.size()) {}

    bool ReadHeader(TReplayHeader& header);

    bool AtEnd() const { return m_pos >= m_size; }
    std::size_t Position() const { return m_pos; }
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    void Fail(const std::string& error);

    std::uint8_t PeekTag() const { return m_pos < m_size ? m_data[m_pos] : rt::End; }
    // The next record's tag; a recent-key tag is resolved to rt::Key with its key in `key`.
    std::uint8_t Tag();
    struct TKey {
        std::int32_t key = 0;
        std::uint8_t modifiers = 0;
        char ch = 0;
    };
    TKey LastKey() const { return m_key; }

    std::uint8_t U8();
    std::uint64_t VarUint();
    std::int64_t Int();
    // An int that must lie in min..max.
    int IntIn(int min, int max);
    std::string String();
    std::uint64_t U64();
    // Packed file contents. The pieces are added up and checked against the size they declare
    // and the reader's limits before anything is unpacked.
    std::vector<std::uint8_t> Packed();
    // The same checks without unpacking; the unpacked size.
    std::uint64_t SkipPacked();

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    std::uint64_t m_unpacked = 0;  // the stored files' sizes so far
    std::string m_error;
    std::array<TKey, rt::RecentKeyCount> m_recent{};
    int m_recentCount = 0;
    TKey m_key;
};

// Checks a whole replay file: the magic, the format version, the header, that every record is
// well formed, that the file ends with the end record, and its CRC. False with a one-line reason
// ("truncated: ...", "not a replay file", ...).
struct TReplayStats {
    std::uint64_t inputs = 0;        // recorded inputs (each tick of a run counts)
    std::uint64_t records = 0;       // records, a run of ticks being one
    std::uint64_t headerBytes = 0;
    std::uint64_t fileBytes = 0;     // records that carry a file's contents
};
bool CheckReplayBytes(const std::vector<std::uint8_t>& bytes, TReplayHeader& header, std::string& error,
                      TReplayStats* stats = nullptr);

// The mask of ticked boxes of a window, recorded as one number.
struct TTickedMask {
    std::uint64_t bits = 0;
};

// One window operation as it reaches a model: the outermost operation since its window opened
// is recorded with its arguments; operations that a model runs on its own (the chat leaving and
// entering its room around a question) are not. A null log records nothing.
class TRecordedOp {
public:
    template <typename... TArgs>
    TRecordedOp(TReplayWriter* log, std::uint8_t tag, const TArgs&... args) : m_log(log)
    {
        if (!m_log)
            return;
        if (m_log->opDepth++ == 0) {
            if (tag == rt::Ticks) {
                m_log->Tick();
                return;
            }
            m_log->Tag(tag);
            (Put(args), ...);
        }
    }
    ~TRecordedOp()
    {
        if (m_log)
            --m_log->opDepth;
    }
    TRecordedOp(const TRecordedOp&) = delete;
    TRecordedOp& operator=(const TRecordedOp&) = delete;

private:
    void Put(int v) { m_log->Int(v); }
    void Put(bool v) { m_log->U8(v ? 1 : 0); }
    void Put(const std::string& v) { m_log->String(v); }
    void Put(TTickedMask v) { m_log->VarUint(v.bits); }
    void Put(const std::vector<int>& v)
    {
        m_log->VarUint(v.size());
        for (int i : v)
            m_log->Int(i);
    }
    TReplayWriter* m_log;
};

template <std::size_t N>
TTickedMask MaskOf(const std::array<bool, N>& ticked)
{
    static_assert(N <= 64);
    TTickedMask mask;
    for (std::size_t i = 0; i < N; ++i)
        if (ticked[i])
            mask.bits |= std::uint64_t{1} << i;
    return mask;
}
