// What the Pick Up Items window shows and what its OK button does.
#include "game/windows/pick_up_model.h"

#include "game/game.h"
#include "game/windows/inventory_model.h"
#include "world/floor_items.h"
#include "world/level_piles.h"

std::array<TPileSlotView, PileSlotCount> TPickUpModel::Activate()
{
    // Each slot is read through PileSlot at the character's cell. An empty slot shows NothingText
    // and stays disabled so it cannot be ticked, and unpaid goods show their price for the current
    // level.
    TRecordedOp op(log, rt::PickUpActivate);
    std::array<TPileSlotView, PileSlotCount> view;
    TPC& pc = m_play.pc();
    for (int i = 0; i < PileSlotCount; ++i) {
        const TItem item = PileSlot(m_play.level(), pc.column, pc.row, i);
        if (item.present == 0) {
            view[i] = {NothingText, false};
            continue;
        }
        view[i].caption = item.unpaid != 0 ? ShopItemText(item, m_play.world.dungeon.CurrentLevel)
                                           : ItemText(item);
        view[i].enabled = true;
    }
    return view;
}

void TPickUpModel::Take(const std::array<bool, PileSlotCount>& ticked)
{
    // The ticked slots are logged as one mask before PickUpItems changes the pile. The status rows
    // are redrawn after the pickup.
    TRecordedOp op(log, rt::PickUpTake, MaskOf(ticked));
    PickUpItems(m_play.world, m_play.notices, ticked);
    m_play.map.DrawStatus();
}

void OpenPickUp(TGame& game)
{
    TPickUpModel model(game.Play());
    // The log is set before the window runs, so Activate and Take can record.
    model.log = game.recording.Log();
    game.frontend.RunPickUpWindow(model);
}
