// The saved game: one file, "savegame.dat", holding the whole game state — a 1050-byte header
// with the character, the quest statuses, the dungeon's build mark and current level and the
// cheater flag, then every one of the 100 levels as its 6016-byte block followed by its monster
// and pile records. All integers are little-endian.
//
// Saving builds the whole file in memory and replaces the old one only once the new one is
// safely on the disk. Loading reads and checks the whole file before it touches the running
// game, so a damaged file changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TFileStore;
class TNotices;
struct TWorld;

inline constexpr const char* SavedGameFileName = "savegame.dat";
constexpr int SaveHeaderSize = 1050;
constexpr std::uint8_t SaveFormatByte1 = 0x30;
constexpr std::uint8_t SaveFormatByte2 = 0x34;
// The most monster or pile records one level of an accepted file may hold; no game comes near
// it, and a larger count can only be damage.
constexpr std::int32_t MaxStoredRecords = 10000;

// The largest file the format holds: the header and every level with the most records an
// accepted file may hold. A bigger file is refused before it is read.
std::uint64_t MaxSavedGameSize();

// The messages of a failed load, shown in a "Load error" box.
inline constexpr const char* LoadErrorCaption = "Load error";
inline constexpr const char* NoSavedGameText = "There are no saved game available.";
inline constexpr const char* CantLoadText = "Can't load a saved game.";
inline constexpr const char* UnknownFormatText = "Unknown saved game format.";

// The file's bytes for the game as it stands. Bytes that carry no value are written as zero:
// the tail of every name, a name whose named flag is 0, the numbers an item's sort does not use
// (and the upper bytes of a count), and every byte of an empty item slot, a free monster slot
// or a free pile slot.
std::vector<std::uint8_t> SavedGameBytes(const TWorld& world);

// The world from a saved game's bytes, read and checked whole: false, with the world untouched,
// when they are no saved game this program reads.
bool ReadSavedGameBytes(const std::vector<std::uint8_t>& bytes, TWorld& world);

// Writes the saved game, showing the progress bar meanwhile. A write error is reported through
// the error handler; the previous saved game then stays as it was. True on success.
bool SaveGame(const TWorld& world, TNotices& notices, TFileStore& files);
bool SaveGame(const TWorld& world, TNotices& notices);  // in the working directory

// Reads the saved game into the world, showing the progress bar meanwhile. A missing, short,
// damaged or foreign file is refused with its message in a "Load error" box and the world stays
// exactly as it was. True when the world was replaced.
bool LoadGame(TWorld& world, TNotices& notices, TFileStore& files);
bool LoadGame(TWorld& world, TNotices& notices);  // from the working directory

// The checks of LoadGame on a file's bytes: null when they hold a game it would load, else the
// text of its "Load error" box.
const char* CheckSavedGame(const std::vector<std::uint8_t>& bytes);

// A saved game from outside the game (a file of `size` bytes the player hands in) put in place
// of the saved game: refused, with its message in the "Load error" box, by the checks of
// LoadGame (a file bigger than the format holds before `read` reads it whole), and written by
// the store's replacing write (a failure goes to the error handler). A refused file leaves the
// previous saved game as it was. True when it is in place.
bool PutSavedGame(std::uint64_t size, const std::function<std::vector<std::uint8_t>()>& read,
                  TNotices& notices, TFileStore& files);
