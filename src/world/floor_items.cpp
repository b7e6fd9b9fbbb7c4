// Dropping, selling, picking up and buying items on the character's cell.
#include "world/floor_items.h"

#include <string>

#include "base/saturating.h"
#include "base/sinks.h"
#include "creatures/inventory.h"
#include "world/dungeon.h"
#include "world/level_monsters.h"
#include "world/level_piles.h"
#include "world/world.h"

namespace {

// The questions of the shops.
constexpr const char* SellCaption = "Sell item";
constexpr const char* BuyCaption = "Buy item";

std::string SellQuestion(std::int32_t offer, const TItem& item)
{
    return "Do you accept " + std::to_string(offer) + " gold for your " + ItemText(item) + "?";
}

std::string BuyQuestion(std::int32_t price, const TItem& item)
{
    return "Do you pay " + std::to_string(price) + " gold for this " + ItemText(item) + "?";
}

// The first empty slot of the first pile on the cell (a pile is started when none lies there);
// -1 when all ten are taken.
int FreePileSlot(TLevel& level, int x, int y)
{
    for (int j = 0; j < PileSlotCount; ++j)
        if (PileSlot(level, x, y, j).present == 0)
            return j;
    return -1;
}

} // namespace

std::int32_t SaleOffer(const TItem& item, int depth, int ownerKind)
{
    return ItemPrice(item, depth) / (ownerKind == mkShopkeeper ? 5 : 10);
}

void DropItems(TWorld& world, TNotices& notices, const std::array<bool, BackpackSize>& ticked)
{
    TPC& pc = world.pc;
    TLevel& level = world.CurrentLevel();
    const int depth = world.dungeon.CurrentLevel;
    const int x = pc.column;
    const int y = pc.row;
    for (int i = 0; i < BackpackSize; ++i) {
        TItem item = pc.backpack[i];
        // An equipped item would leave its equipment entry naming an empty slot.
        if (!ticked[i] || item.present == 0 || item.equipped != 0)
            continue;
        const TTile& tile = level.Tile(x, y);
        const int owner = FindShopkeeper(level, x, y);
        const bool shop = tile.Glyph == GlyphFloor && tile.Colour == ShopFloorColour && owner >= 0;
        const int j = FreePileSlot(level, x, y);
        if (j < 0)
            continue;  // the pile is full: the item stays in the backpack
        if (shop) {
            const std::int32_t offer =
                SaleOffer(item, depth, level.Monsters[static_cast<std::size_t>(owner)].kind);
            if (notices.ShowMsgBox(SellQuestion(offer, item), SellCaption, mbYesNo) != mrYes)
                continue;
            item.unpaid = 1;
            pc.gold = SaturatingAdd(pc.gold, offer);
        }
        item.present = 1;
        SetPileSlot(level, x, y, j, item);
        pc.backpack[i].present = 0;
    }
    // Looking for a free slot starts a pile on a bare cell; when nothing went into it (a
    // refused sale) it must not stay behind: an invisible pile that is described as lying
    // there, stops the shop's restocking and is saved with the game.
    RemoveEmptyPiles(level, x, y);
}

void PickUpItems(TWorld& world, TNotices& notices, const std::array<bool, PileSlotCount>& ticked)
{
    TPC& pc = world.pc;
    TLevel& level = world.CurrentLevel();
    const int depth = world.dungeon.CurrentLevel;
    const int x = pc.column;
    const int y = pc.row;
    for (int i = 0; i < PileSlotCount; ++i) {
        if (!ticked[i])
            continue;
        TItem item = PileSlot(level, x, y, i);
        if (item.present == 0)
            continue;
        const int free = FirstFreeSlot(pc);
        if (free < 0)
            continue;  // a full backpack: the item stays in the pile
        if (item.unpaid != 0 && FindShopkeeper(level, x, y) >= 0) {
            const std::int32_t price = ItemPrice(item, depth);
            if (notices.ShowMsgBox(BuyQuestion(price, item), BuyCaption, mbYesNo) != mrYes ||
                pc.gold < price)
                continue;
            item.unpaid = 0;
            pc.gold -= price;
        }
        pc.backpack[free] = item;
        TItem taken = item;
        taken.present = 0;
        SetPileSlot(level, x, y, i, taken);
    }
    CompactPile(level, x, y);
}
