// The Inventory window's model: the character sheet and the 20 backpack slots as the window
// shows them, and its two buttons, Use and Drop. The frontend call that opens the window passes
// it; nothing done here takes a turn.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/palette.h"
#include "creatures/pc.h"
#include "world/world.h"

class TGame;

// The colour of the tick box of an equipped item; the others keep the normal button face.
constexpr TRgb EquippedItemColour{0, 200, 200};

// The caption of an empty slot, in the tick boxes, the selector and the equipment labels.
extern const char* const NothingText;

struct TBackpackSlotView {
    std::string caption;   // ItemText, or "nothing"
    bool equipped = false; // shown in EquippedItemColour
    bool enabled = false;  // only present, unequipped items can be ticked
};

// Everything Refresh writes into the window's labels and lists.
struct TInventoryView {
    std::string name;
    std::string race, cls, sex;  // "Race: Human", "Class: Fighter", "Sex: Male"
    std::string armourClass;     // "AC: 3"
    std::string level;           // "Exp Level: 1"
    std::string experience;      // "Exp: 120"
    std::string attributes;      // AttributeText
    std::string hitPoints;       // "HP: 20/24"
    std::string mindPoints;      // "MP: 3/5"
    std::string skills;          // SkillText
    std::string gold;            // "Gold: 250"
    std::string attack;          // "Hit: " + AttackText
    std::string speed;           // "Speed: " + ActionDelay
    std::array<TBackpackSlotView, BackpackSize> slots;
    std::array<std::string, EquipmentCount> equipment;  // "Head: ...", "Hand: ...", ...
};

class TReplayWriter;

class TInventoryModel {
public:
    // Where the window's operations are recorded for the game's replay; null when not recording.
    TReplayWriter* log = nullptr;
    explicit TInventoryModel(TPlay play) : m_play(play) {}

    // What the window shows now; recomputes the armour class.
    TInventoryView Refresh();
    // The Use button with slot `slot` chosen in the selector. False when the slot is empty:
    // then nothing changes and the window is not refreshed.
    bool Use(int slot);
    // The Drop button with the ticked boxes: dropping, or selling in a shop.
    void Drop(const std::array<bool, BackpackSize>& ticked);

private:
    TPlay m_play;
};

// The Inventory command: the window, then the status rows show what changed.
void OpenInventory(TGame& game);
