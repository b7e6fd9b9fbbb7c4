// Dropping and selling from the backpack, picking up and buying from the pile on the
// character's cell, and the Pick Up Items window's model.
#include <gtest/gtest.h>

#include <limits>

#include "game/windows/pick_up_model.h"
#include "creatures/inventory.h"
#include "persist/saved_game.h"
#include "play_fixture.h"
#include "world/floor_items.h"
#include "world/level_piles.h"

namespace {

using FloorItemsTest = TPlayFixture;

// A potion whose drink count tells the items apart.
TItem Numbered(int n) { return Potion(ptIntellect, static_cast<std::uint8_t>(n)); }

// Turns a list of backpack slot indices into the tick array that DropItems takes. Each index must
// be below BackpackSize.
std::array<bool, BackpackSize> TickBackpack(std::initializer_list<int> slots)
{
    std::array<bool, BackpackSize> ticked{};
    for (int s : slots)
        ticked[s] = true;
    return ticked;
}
// The same for the pile's slots, in the form that PickUpItems and TPickUpModel::Take take.
std::array<bool, PileSlotCount> TickPile(std::initializer_list<int> slots)
{
    std::array<bool, PileSlotCount> ticked{};
    for (int s : slots)
        ticked[s] = true;
    return ticked;
}

// The drink counts in the first pile on the character's cell, 0 for an empty slot; empty
// when no pile lies there.
std::vector<int> PileNumbers(TLevel& level)
{
    std::vector<int> numbers;
    // FindPile gives a negative index when no pile lies on the cell.
    int p = FindPile(level, TPlayFixture::X, TPlayFixture::Y);
    if (p < 0)
        return numbers;
    for (const TItem& item : level.Piles[p].slots)
        numbers.push_back(item.present ? ItemCount(item) : 0);
    return numbers;
}

TEST_F(FloorItemsTest, DroppingStartsAPileAndKeepsEquippedItems)
{
    pc().backpack[0] = Numbered(1);
    pc().backpack[1] = Weapon(1);
    pc().backpack[2] = Numbered(2);
    // Wields the weapon in slot 1, and the test then expects equipment[eqHand] to hold 2.
    UseItem(pc(), 1);
    // Only slots 0 and 2 move, because the wielded slot 1 stays and the empty slot 3 adds nothing.
    // The pile therefore holds 1 and then 2, in backpack order, with no gap.
    DropItems(world, frontend, TickBackpack({0, 1, 2, 3}));  // 1 is wielded, 3 is empty

    EXPECT_EQ(PileNumbers(level()), (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pc().backpack[0].present, 0);
    EXPECT_EQ(pc().backpack[1].present, 1);
    EXPECT_EQ(pc().backpack[2].present, 0);
    EXPECT_EQ(pc().equipment[eqHand], 2);
    // No question is asked, because the floor here is no shop.
    EXPECT_TRUE(frontend.boxes.empty());
}

TEST_F(FloorItemsTest, OntoAFullPileNothingLeavesTheBackpack)
{
    // Ten items fill every slot of the pile, as PileNumbers' ten entries show.
    for (int n = 1; n <= 10; ++n)
        AddItemAt(level(), X, Y, Numbered(n));
    pc().backpack[4] = Numbered(11);
    DropItems(world, frontend, TickBackpack({4}));
    // With no room on the pile, the item stays in its slot unchanged and no message box is shown.
    EXPECT_EQ(pc().backpack[4], Numbered(11));
    EXPECT_EQ(PileNumbers(level()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(frontend.boxes.empty());
}

struct TSaleCase {
    const char* name;
    // ownerKind is a monster kind, and -1 means no monster is added.
    int ownerKind;     // -1: nobody near
    int ownerColumn;   // where the owner stands
    std::uint8_t floorColour;
    int answer;        // to the question, when one is asked
    int offer;         // named in the question; 0: no question
    int goldGained;
    bool sold;         // the item left the backpack
    // The floor item's unpaid mark after the drop: 1 when a shop bought it, 0 when it was only
    // dropped.
    std::uint8_t unpaid;
};

class SaleTest : public TPlayFixture, public ::testing::WithParamInterface<TSaleCase> {};

// A mithril dagger (+1, +2) costs 700 on level 0.
TEST_P(SaleTest, AShopBuysAtAFifthOrATenthOfThePrice)
{
    const TSaleCase& c = GetParam();
    Floor(c.floorColour);
    // The owner stands five rows below the character, at column ownerColumn.
    if (c.ownerKind >= 0)
        AddMonster(static_cast<std::uint8_t>(c.ownerKind), c.ownerColumn, Y + 5);
    pc().gold = 100;
    const TItem dagger = MakeItem("", isWeapon, moMithril, 1, 1, 2, 1, 4, 0, 0);
    // The offers derive from this price: a shopkeeper offers a fifth (700 / 5 = 140) and a
    // half-elven healer a tenth (700 / 10 = 70).
    ASSERT_EQ(ItemPrice(dagger, 0), 700);
    pc().backpack[6] = dagger;
    const bool asked = c.offer > 0;
    if (asked)
        frontend.answers.push_back(c.answer);

    DropItems(world, frontend, TickBackpack({6}));

    // Exactly one question is asked when an owner is near on a shop floor. Otherwise the drop is
    // plain and asks nothing.
    ASSERT_EQ(frontend.boxes.size(), asked ? 1u : 0u);
    if (asked) {
        EXPECT_EQ(frontend.boxes[0].text,
                  "Do you accept " + std::to_string(c.offer) + " gold for your mithril dagger (+1,1d4+2)?");
        EXPECT_EQ(frontend.boxes[0].caption, "Sell item");
        EXPECT_EQ(frontend.boxes[0].kind, mbYesNo);
    }
    EXPECT_EQ(pc().gold, 100 + c.goldGained);
    EXPECT_EQ(pc().backpack[6].present, c.sold ? 0 : 1);
    const TItem onFloor = PileSlot(level(), X, Y, 0);
    EXPECT_EQ(onFloor.present, c.sold ? 1 : 0);
    if (c.sold) {
        EXPECT_EQ(onFloor.unpaid, c.unpaid);
    }
}

// Three changes each turn the sale into a plain drop with no gold and an unmarked item: moving the
// shopkeeper from column 50 to 51, using floor colour 8 instead of 7, or having a farmer nearby.
INSTANTIATE_TEST_SUITE_P(
    Shops, SaleTest,
    ::testing::Values(
        TSaleCase{"shopkeeper_yes", mkShopkeeper, 50, 7, mrYes, 140, 140, true, 1},
        TSaleCase{"shopkeeper_no", mkShopkeeper, 50, 7, mrNo, 140, 0, false, 0},
        TSaleCase{"healer_yes", mkHalfElvenHealer, 30, 7, mrYes, 70, 70, true, 1},
        TSaleCase{"healer_no", mkHalfElvenHealer, 30, 7, mrNo, 70, 0, false, 0},
        TSaleCase{"owner_too_far", mkShopkeeper, 51, 7, 0, 0, 0, true, 0},
        TSaleCase{"no_shop_floor", mkShopkeeper, 50, 8, 0, 0, 0, true, 0},
        TSaleCase{"farmer_is_no_owner", mkFarmer, 40, 7, 0, 0, 0, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused sale leaves the game exactly as it was, down to the saved game's bytes: no empty
// pile on a bare shop cell, and a pile that holds items (a gap included) keeps them in place.
struct TRefusedSaleCase {
    const char* name;
    std::vector<int> pile;  // drink counts of the pile on the cell before, 0 a gap; empty: none
};

class RefusedSaleTest : public TPlayFixture, public ::testing::WithParamInterface<TRefusedSaleCase> {};

TEST_P(RefusedSaleTest, LeavesNoEmptyPileAndKeepsAPileAsItWas)
{
    // A shop floor with a shopkeeper three columns away makes every drop a sale offer.
    Floor(ShopFloorColour);
    AddMonster(mkShopkeeper, X + 3, Y);
    // AddItemAt fills the pile's next slot, so a gap is made by adding an item and then clearing
    // its present flag. std::max gives a placeholder item a count of 1.
    for (int n : GetParam().pile)
        AddItemAt(level(), X, Y, Numbered(std::max(n, 1)));
    for (std::size_t s = 0; s < GetParam().pile.size(); ++s)
        if (GetParam().pile[s] == 0)
            level().Piles[0].slots[s].present = 0;
    pc().backpack[0] = Numbered(7);
    pc().backpack[1] = Numbered(8);
    // The saved game's bytes before the drops are the reference for an unchanged world.
    const std::vector<std::uint8_t> before = SavedGameBytes(world);
    // One refusal for each of the two items offered.
    frontend.answers = {mrNo, mrNo};

    DropItems(world, frontend, TickBackpack({0, 1}));

    EXPECT_EQ(frontend.boxes.size(), 2u);
    // A bare cell must still have no pile afterwards, because refused items may not leave an empty
    // pile behind.
    EXPECT_EQ(level().PileCount(), GetParam().pile.empty() ? 0 : 1);
    EXPECT_TRUE(SavedGameBytes(world) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Shops, RefusedSaleTest,
    ::testing::Values(TRefusedSaleCase{"bare_cell", {}}, TRefusedSaleCase{"pile_with_a_gap", {1, 0, 3}},
                      TRefusedSaleCase{"full_front", {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloorItemsTest, AnAcceptedSaleAfterARefusedOneKeepsOnePile)
{
    Floor(ShopFloorColour);
    AddMonster(mkHalfElvenHealer, X - 2, Y + 1);
    pc().backpack[0] = Numbered(7);
    pc().backpack[1] = Numbered(8);
    // The first offer is refused and the second accepted. Item 8 is sold onto a new pile at slot
    // 0, and item 7 stays in backpack slot 0.
    frontend.answers = {mrNo, mrYes};
    DropItems(world, frontend, TickBackpack({0, 1}));
    ASSERT_EQ(level().PileCount(), 1);
    EXPECT_EQ(PileNumbers(level()), (std::vector<int>{8, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pc().backpack[0].present, 1);
}

TEST_F(FloorItemsTest, ASaleNearTheTopOfTheGoldRangeStopsThere)
{
    Floor(ShopFloorColour);
    AddMonster(mkShopkeeper, X, Y + 1);
    // Adding the 140 offered to gold 10 below the int32 maximum would overflow. Gold stops at the
    // maximum, and the item is still sold.
    pc().gold = std::numeric_limits<std::int32_t>::max() - 10;
    pc().backpack[0] = MakeItem("", isWeapon, moMithril, 1, 1, 2, 1, 4, 0, 0);  // offered 140
    frontend.answers = {mrYes};
    DropItems(world, frontend, TickBackpack({0}));
    EXPECT_EQ(pc().gold, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(pc().backpack[0].present, 0);
}

TEST_F(FloorItemsTest, TakingTwoOfSixClosesUpThePileInOrder)
{
    for (int n = 1; n <= 6; ++n)
        AddItemAt(level(), X, Y, Numbered(n));
    pc().backpack[0] = Weapon(1);
    // Slots 2 and 5 hold items 3 and 6. The rest of the pile closes up in order, and the taken
    // items fill backpack slots 1 and 2 in pile order.
    PickUpItems(world, frontend, TickPile({2, 5}));
    EXPECT_EQ(PileNumbers(level()), (std::vector<int>{1, 2, 4, 5, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pc().backpack[1], Numbered(3));
    EXPECT_EQ(pc().backpack[2], Numbered(6));
}

TEST_F(FloorItemsTest, TakingEverythingRemovesThePileAndAFullBackpackLeavesItems)
{
    AddItemAt(level(), X, Y, Numbered(1));
    AddItemAt(level(), X, Y, Numbered(2));
    // Fills every backpack slot but the last, index 19.
    for (int i = 0; i < BackpackSize - 1; ++i)
        pc().backpack[i] = Weapon(0);
    // Only the first ticked item fits. The second stays behind and moves to the pile's front.
    PickUpItems(world, frontend, TickPile({0, 1}));  // room for one only
    EXPECT_EQ(pc().backpack[19], Numbered(1));
    EXPECT_EQ(PileNumbers(level()), (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    pc().backpack[19].present = 0;
    // Taking the last item removes the pile itself.
    PickUpItems(world, frontend, TickPile({0}));
    EXPECT_FALSE(HasPileAt(level(), X, Y));
}

struct TBuyCase {
    const char* name;
    // Near places the healer at (X-10, Y-5), and not near places it at (X-11, Y).
    bool ownerNear;
    int answer;
    int gold;
    int depth;
    bool asked;
    int price;
    bool taken;
    // The unpaid mark expected on the taken item: it is cleared by paying, and it stays 1 when it
    // is taken with nobody to pay.
    std::uint8_t unpaidAfter;
};

class BuyTest : public TPlayFixture, public ::testing::WithParamInterface<TBuyCase> {};

// A healing potion with 3 drinks: 310 gold above level 20, 155 from there.
TEST_P(BuyTest, UnpaidGoodsAreBoughtWhenTheirOwnerIsNear)
{
    const TBuyCase& c = GetParam();
    world.dungeon.CurrentLevel = c.depth;
    world.pc.SetPosition(X, Y);
    Floor(7);
    if (c.ownerNear)
        AddMonster(mkHalfElvenHealer, X - 10, Y - 5);
    else
        AddMonster(mkHalfElvenHealer, X - 11, Y);
    pc().gold = c.gold;
    TItem potion = Potion(ptHealing, 3);
    potion.unpaid = 1;
    AddItemAt(level(), X, Y, potion);
    if (c.asked)
        frontend.answers.push_back(c.answer);

    PickUpItems(world, frontend, TickPile({0}));

    ASSERT_EQ(frontend.boxes.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        EXPECT_EQ(frontend.boxes[0].text,
                  "Do you pay " + std::to_string(c.price) + " gold for this healing potion (drinks 3)?");
        EXPECT_EQ(frontend.boxes[0].caption, "Buy item");
        EXPECT_EQ(frontend.boxes[0].kind, mbYesNo);
    }
    // Gold falls only when a question was asked and the item was taken. A free take costs nothing.
    const bool paid = c.taken && c.asked;
    EXPECT_EQ(pc().gold, c.gold - (paid ? c.price : 0));
    EXPECT_EQ(pc().backpack[0].present, c.taken ? 1 : 0);
    if (c.taken) {
        EXPECT_EQ(pc().backpack[0].unpaid, c.unpaidAfter);
    }
    // The pile disappears exactly when its single item leaves.
    EXPECT_EQ(HasPileAt(level(), X, Y), !c.taken);
}

// The price is 310, with 309 gold too little even after Yes. From level 20 the price halves to
// 155. With no owner near, the potion is taken free and still unpaid.
INSTANTIATE_TEST_SUITE_P(
    Shop, BuyTest,
    ::testing::Values(TBuyCase{"paid", true, mrYes, 400, 0, true, 310, true, 0},
                      TBuyCase{"exact_gold", true, mrYes, 310, 0, true, 310, true, 0},
                      TBuyCase{"too_little_gold", true, mrYes, 309, 0, true, 310, false, 0},
                      TBuyCase{"refused", true, mrNo, 400, 0, true, 310, false, 0},
                      TBuyCase{"deeper_half_price", true, mrYes, 400, 20, true, 155, true, 0},
                      TBuyCase{"nobody_to_pay", false, 0, 0, 0, false, 0, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloorItemsTest, ThePickUpWindowShowsShopPricesAndLeavesNoEmptyPileBehind)
{
    TPickUpModel model(Play());
    // Looking at a bare cell lists every slot as "nothing" and disabled, and it leaves an empty
    // pile on the cell.
    auto bare = model.Activate();
    EXPECT_EQ(bare[0].caption, "nothing");
    EXPECT_FALSE(bare[0].enabled);
    EXPECT_TRUE(HasPileAt(level(), X, Y));  // looking left an empty pile
    // Taking with nothing ticked removes the empty pile that looking made, and the status is drawn
    // once.
    model.Take({});
    EXPECT_FALSE(HasPileAt(level(), X, Y));
    EXPECT_EQ(map.statusDraws, 1);

    TItem goods = Potion(ptHealing, 3);
    goods.unpaid = 1;
    AddItemAt(level(), X, Y, goods);
    AddItemAt(level(), X, Y, Weapon(7));
    auto view = model.Activate();
    // Unpaid goods show their price after the description, and empty slots after the last item
    // read "nothing".
    EXPECT_EQ(view[0].caption, "healing potion (drinks 3) (unpaid 310 gold)");
    EXPECT_EQ(view[1].caption, "iron longsword (+1,1d6+2)");
    EXPECT_TRUE(view[1].enabled);
    EXPECT_EQ(view[2].caption, "nothing");
    EXPECT_FALSE(view[2].enabled);
    // Taking slot 1 leaves the potion alone at the pile's front.
    model.Take(TickPile({1}));
    EXPECT_EQ(pc().backpack[0], Weapon(7));
    EXPECT_EQ(PileNumbers(level()), (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

} // namespace
