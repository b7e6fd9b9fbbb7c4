// What must hold after every action of a game, whatever the player did: the checks the
// autoplayer runs. Each broken promise is one line of text; none means the state is sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TFileStore;
class TGame;

// The character, the mode, the screen and the current level; every level when asked (the
// others change only while the character is on them, so checking them now and then suffices).
// In a cheater's game the editor's teleport may put the character on any cell of the map, a
// creature's included, and a creature swapped with it then stands where it stood; so only
// their being on the map is checked there.
std::vector<std::string> BrokenInvariants(const TGame& game, bool everyLevel, bool cheaterGame);

// The second half of a save round trip: the saved game now in the file store must load into a
// fresh game that saves to exactly `first`, the bytes the playing game saved. On failure `why`
// says which step went wrong.
bool ReloadsToTheSameBytes(TFileStore& files, const std::vector<std::uint8_t>& first, std::string& why);
