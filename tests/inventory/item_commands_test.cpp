// The Inventory and Pick Up menu commands in a running game: the window runs on its model and
// the status rows show the result as soon as it closes.
#include <gtest/gtest.h>

#include "game/commands.h"
#include "game/game.h"
#include "game/windows/inventory_model.h"
#include "game/windows/pick_up_model.h"
#include "scripted_frontend.h"
#include "scripted_random.h"
#include "world/level_piles.h"

namespace {

struct ItemCommandsTest : ::testing::Test {
    TScriptedFrontend frontend;
    // A whole game on the scripted frontend, seeded with 7, started once per test in the
    // constructor.
    std::unique_ptr<TGame> game = std::make_unique<TGame>(frontend, SeededRandom(7));

    ItemCommandsTest() { StartPlay(*game, false); }
    TPC& pc() { return game->world.pc; }
};

TEST_F(ItemCommandsTest, WieldingInTheInventoryShowsInTheStatusRow)
{
    // With the backpack and equipment emptied, slot 0 is the only item; its 3, 8 dice arguments
    // give the "3d8+" the status row must show.
    for (TItem& item : pc().backpack)
        item.present = 0;
    pc().equipment = {};
    pc().backpack[0] = MakeItem("", isWeapon, moIron, 5, 3, 4, 3, 8, 0, 0);
    game->Repaint();
    // Row 23 is the status row; it is read before and after the command.
    const std::string before = game->screen.RowText(23);
    int uses = 0;
    // The frontend runs this in place of showing the window; Use returns whether the item was
    // used.
    frontend.inventoryWindow = [&](TInventoryModel& model) {
        uses += model.Use(0) ? 1 : 0;
    };
    RunCommand(*game, TMenuEntry::Inventory1);
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(pc().equipment[eqHand], 1);
    const std::string after = game->screen.RowText(23);
    EXPECT_NE(after, before);
    EXPECT_NE(after.find("Hit:+"), std::string::npos);
    EXPECT_NE(after.find("3d8+"), std::string::npos);
}

TEST_F(ItemCommandsTest, PickingUpTakesTheTickedItemsFromTheCharactersCell)
{
    for (TItem& item : pc().backpack)
        item.present = 0;
    TLevel& level = game->world.CurrentLevel();
    const TItem wand = MakeItem("", isWand, moMithril, 2, 0, 0, 0, 0, 5, 0);
    AddItemAt(level, pc().column, pc().row, wand);
    // Take({true}) ticks only the first row, which is the wand.
    frontend.pickUpWindow = [](TPickUpModel& model) {
        auto view = model.Activate();
        EXPECT_EQ(view[0].caption, "mithril lightning wand (charges 5)");
        model.Take({true});
    };
    RunCommand(*game, TMenuEntry::PickUpp1);
    EXPECT_EQ(pc().backpack[0], wand);
    // Taking the pile's only item leaves no pile behind.
    EXPECT_FALSE(HasPileAt(level, pc().column, pc().row));
}

} // namespace
