// The Mindcraft window's model (the rules are in mind/powers.h): the heading, the sensed monsters, the powers offered and the
// cast-time label for the character as it is now, and the cast a power button starts. The
// window hides itself while the cast runs its turns.
#pragma once

#include <string>
#include <vector>

#include "mind/powers.h"

class TGame;

class TMindcraftModel {
public:
    explicit TMindcraftModel(TGame& game);

    int Level() const { return m_senseLevel; }
    const std::string& Heading() const { return m_heading; }
    // The monster list and the power buttons are shown from level 2 on.
    bool ListShown() const { return m_senseLevel >= 2; }
    bool Offered(TPower power) const { return PowerOffered(power, m_senseLevel); }
    const std::vector<TSensedMonster>& Entries() const { return m_entries; }
    std::string CastTime(int checked) const;

    // A power button: the power on the checked entries (indices into Entries, in list order).
    // An entry index outside the list, or a power not offered, does nothing.
    void Cast(TPower power, const std::vector<int>& checkedEntries);

private:
    TGame& m_game;
    int m_senseLevel = 0;
    std::string m_heading;
    std::vector<TSensedMonster> m_entries;
};

// The Mindcraft command: the window on a fresh model.
void OpenMindcraft(TGame& game);
