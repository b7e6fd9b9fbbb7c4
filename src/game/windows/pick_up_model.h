// The Pick Up Items window's model: the ten slots of the pile on the character's cell as the
// window shows them, and its OK button, which takes (or buys) the ticked items.
#pragma once

#include <array>
#include <string>

#include "items/pile.h"
#include "world/world.h"

class TGame;

struct TPileSlotView {
    std::string caption;  // ShopItemText for unpaid goods, ItemText otherwise, or "nothing"
    bool enabled = false; // the slot holds an item
};

class TReplayWriter;

class TPickUpModel {
public:
    // Where the window's operations are recorded for the game's replay; null when not recording.
    TReplayWriter* log = nullptr;
    explicit TPickUpModel(TPlay play) : m_play(play) {}

    // The window is shown: the pile's slots. Looking starts an empty pile on a bare cell;
    // Take removes it again.
    std::array<TPileSlotView, PileSlotCount> Activate();
    // OK (also Enter and Escape): takes or buys the ticked slots, closes up the pile and redraws
    // the status rows.
    void Take(const std::array<bool, PileSlotCount>& ticked);

private:
    TPlay m_play;
};

// The Pick Up command.
void OpenPickUp(TGame& game);
