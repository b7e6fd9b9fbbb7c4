// What the Inventory window shows and what its buttons do.
#include "game/windows/inventory_model.h"

#include "creatures/combat_text.h"
#include "creatures/inventory.h"
#include "game/game.h"
#include "world/floor_items.h"

// The caption of an empty slot. It is declared extern in the header, so the tick boxes, the
// selector and the equipment labels all share this one text.
const char* const NothingText = "nothing";

namespace {

// Indexed by equipment position e in Refresh, in the order Head, Hand, Body, Feet. The array holds
// EquipmentCount entries, so every position has a word.
constexpr std::array<const char*, EquipmentCount> EquipmentWords = {"Head: ", "Hand: ", "Body: ",
                                                                     "Feet: "};

// Only the present flag decides: a slot whose present is 0 shows "nothing", whatever else its item
// holds.
std::string Caption(const TItem& item) { return item.present != 0 ? ItemText(item) : NothingText; }

} // namespace

TInventoryView TInventoryModel::Refresh()
{
    TRecordedOp op(log, rt::InventoryRefresh);
    TPC& pc = m_play.pc();
    TInventoryView view;
    view.name = pc.Name();
    view.race = "Race: " + pc.RaceText();
    view.cls = "Class: " + pc.ClassText();
    view.sex = "Sex: " + pc.SexText();
    view.armourClass = "AC: " + std::to_string(pc.ArmourClass());
    view.level = "Exp Level: " + pc.ExperienceLevelText();
    view.experience = "Exp: " + pc.ExperienceText();
    view.attributes = pc.AttributeText();
    view.hitPoints = "HP: " + std::to_string(pc.HitPoints()) + "/" + std::to_string(pc.MaxHitPoints());
    view.mindPoints = "MP: " + std::to_string(pc.Points(1)) + "/" + std::to_string(pc.MaxPoints(1));
    view.skills = pc.SkillText();
    view.gold = "Gold: " + std::to_string(pc.gold);
    view.attack = "Hit: " + AttackText(pc);
    view.speed = "Speed: " + std::to_string(pc.ActionDelay());
    for (int i = 0; i < BackpackSize; ++i) {
        const TItem& item = pc.backpack[i];
        TBackpackSlotView& slot = view.slots[i];
        slot.caption = Caption(item);
        slot.equipped = item.equipped != 0;
        // A box can be ticked only for a present item that is not equipped, so Drop cannot take
        // away worn gear.
        slot.enabled = item.present != 0 && item.equipped == 0;
    }
    for (int e = 0; e < EquipmentCount; ++e) {
        const int entry = pc.equipment[e];
        // The equipment entry is a 1-based backpack index, and 0 or any value outside
        // 1..BackpackSize means nothing is worn. For example, entry 3 shows backpack[2], and entry
        // 0 shows "Head: nothing".
        const bool worn = entry >= 1 && entry <= BackpackSize;
        view.equipment[e] = EquipmentWords[e] + (worn ? ItemText(pc.backpack[entry - 1]) : NothingText);
    }
    return view;
}

bool TInventoryModel::Use(int slot)
{
    TRecordedOp op(log, rt::InventoryUse, slot);
    return UseItem(m_play.pc(), slot);
}

void TInventoryModel::Drop(const std::array<bool, BackpackSize>& ticked)
{
    // The ticked boxes are recorded as one mask value before the drop runs.
    TRecordedOp op(log, rt::InventoryDrop, MaskOf(ticked));
    DropItems(m_play.world, m_play.notices, ticked);
}

void OpenInventory(TGame& game)
{
    TInventoryModel model(game.Play());
    // The log is set before the window runs, so each Refresh, Use and Drop is recorded.
    model.log = game.recording.Log();
    game.frontend.RunInventoryWindow(model);
    // This runs after the window closes, so the status rows catch up with every Use and Drop at
    // once.
    game.DrawStatus();
}
