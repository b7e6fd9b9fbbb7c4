// The Mindcraft window's model (the rules are in mind/powers.h): the heading, the sensed monsters, the powers offered and the
// cast-time label for the character as it is now, and the cast a power button starts. The
// window hides itself while the cast runs its turns.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "mind/powers.h"

class TGame;

// The power buttons, left to right: each control's name and the power it casts.
struct TPowerButton {
    const char* name;
    TPower power;
};
inline constexpr std::array<TPowerButton, 4> MindcraftPowerButtons{{
    {"Button1", pwMindBlast}, {"Button2", pwSlowFiend}, {"Button3", pwWillBash}, {"Button4", pwCalmBeast},
}};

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

    // The ticks of the monster list and the "(Un) Check All" box. The box keeps a state of
    // its own: clicking it ticks or clears every entry as the box becomes ticked or clear,
    // and ticking entries by hand leaves the box as it is.
    void Tick(int entry, bool ticked);  // an entry outside the list is ignored
    void CheckAll(bool ticked);
    bool CheckAllTicked() const { return m_checkAll; }
    bool Ticked(int entry) const;
    // The ticked entries in list order, as Cast takes them, and their number.
    std::vector<int> TickedEntries() const;
    // The cast-time label: empty until the first tick or Check All, then the cast time of
    // the ticked entries.
    std::string CastTime() const;

    // A power button: the power on the checked entries (indices into Entries, in list order).
    // An entry index outside the list, or a power not offered, does nothing.
    void Cast(TPower power, const std::vector<int>& checkedEntries);

private:
    TGame& m_game;
    int m_senseLevel = 0;
    std::string m_heading;
    std::vector<TSensedMonster> m_entries;
    std::vector<bool> m_ticked;
    bool m_checkAll = false;
    bool m_ticksChanged = false;
};

// The Mindcraft command: the window on a fresh model.
void OpenMindcraft(TGame& game);
