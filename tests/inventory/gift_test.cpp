// Giving a backpack item to the chat's addressee: the mood it buys, Erik's own sword, and the
// Give Item window's model.
#include <gtest/gtest.h>

#include "creatures/inventory.h"
#include "play_fixture.h"
#include "talk/gift.h"
#include "world/level_monsters.h"
#include "world/level_piles.h"

namespace {

// Stands in for the chat: it keeps every line said to it and counts how often its list of users is
// refilled. The mood cases expect a refill only when the gift changes the creature's attitude.
struct TRecordedChat : TChatSink {
    std::vector<std::string> lines;
    int refills = 0;
    void ChatSay(const std::string& line) override { lines.push_back(line); }
    void FillChatUsers() override { ++refills; }
};

// The chat is passed to GiveItem apart from Play(), so lines said in the chat and lines added to
// the message log are checked separately.
struct GiftTest : TPlayFixture {
    TRecordedChat chat;
};

struct TMoodCase {
    const char* name;
    std::uint8_t attitude;
    const char* monsterName;
    // Scripted random values, consumed in order; the test requires every one to be used up, so a
    // case lists exactly the draws its attitude takes.
    std::vector<int> draws;
    std::uint8_t attitudeAfter;
    const char* answer;
    // Expected refills of the chat's user list: 1 when the attitude changes, 0 when it stays.
    int refills;
};

class MoodTest : public GiftTest, public ::testing::WithParamInterface<TMoodCase> {};

// With will 30 a draw of 25 or less out of 100 wins the creature over.
TEST_P(MoodTest, AGiftMayChangeTheMoodAndIsAlwaysAnswered)
{
    const TMoodCase& c = GetParam();
    // The cases use the draws 25 and 26 to sit on either side of the winning line that this will
    // sets.
    pc().SetQuality(qlWill, 30);
    const int slot = AddMonster(mkDwarfRenegade, 45, 10, c.attitude, c.monsterName);
    // The creature already carries a weapon, so the test can see the gift replace it rather than
    // sit beside it.
    level().Monsters[slot].item = Weapon(0);
    random.values.assign(c.draws.begin(), c.draws.end());
    frontend.answers.push_back(mrOk);
    // The whole stack is handed over: both drinks of the vigor potion reach the creature and the
    // slot empties.
    pc().backpack[4] = Potion(ptVigor, 2);
    TPlay play = Play();

    GiveItem(play, chat, slot, "someone", 4);

    // An unused value here means the gift drew fewer times than the case lists.
    EXPECT_TRUE(random.values.empty());
    const TMonster& m = level().Monsters[slot];
    EXPECT_EQ(m.attitude, c.attitudeAfter);
    EXPECT_EQ(m.movementMode, mmRandom);
    EXPECT_EQ(m.item, Potion(ptVigor, 2));  // what it carried before is gone
    EXPECT_EQ(pc().backpack[4].present, 0);
    // Every mood gift is answered in exactly one OK box captioned "NPC question", and nothing is
    // said in the chat.
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_EQ(frontend.boxes[0].text, c.answer);
    EXPECT_EQ(frontend.boxes[0].caption, "NPC question");
    EXPECT_EQ(frontend.boxes[0].kind, mbOk);
    EXPECT_EQ(chat.refills, c.refills);
    EXPECT_TRUE(chat.lines.empty());
}

constexpr const char* Thanks = "Thank you, stranger.";
constexpr const char* Taste = "Taste my blade, you abominable dung breathing pighouse keeper!";

// The neutral creature is won over by 25 but not by 26. A friendly one turns afraid on a draw of 0
// and still says thanks. An afraid one draws nothing and gives its own thanks. A hostile one is
// pacified to neutral by 25 and curses on 26. Erik stays hostile and curses even on the lowest
// draw, 0, although that draw is still consumed.
INSTANTIATE_TEST_SUITE_P(
    Attitudes, MoodTest,
    ::testing::Values(TMoodCase{"neutral_won", atNeutral, "", {25}, atFriendly, Thanks, 1},
                      TMoodCase{"neutral_kept", atNeutral, "", {26}, atNeutral, Thanks, 0},
                      TMoodCase{"friendly_afraid", atFriendly, "", {0}, atAfraid, Thanks, 1},
                      TMoodCase{"afraid", atAfraid, "", {}, atAfraid, "Gee.. Thanx!", 0},
                      TMoodCase{"hostile_pacified", atHostile, "", {25}, atNeutral,
                                "Leave me now, stranger.", 1},
                      TMoodCase{"hostile_kept", atHostile, "", {26}, atHostile, Taste, 0},
                      TMoodCase{"erik_never_pacified", atHostile, "Erik Deerhorn", {0}, atHostile,
                                Taste, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The quest status before and after the kill, and whether the quest-completed message should
// follow the death line.
struct TErikCase {
    std::uint8_t questBefore, questAfter;
    bool message;
};

class ErikTest : public GiftTest, public ::testing::WithParamInterface<TErikCase> {};

TEST_P(ErikTest, HisOwnSwordKillsHimAndEndsTheHusbandQuest)
{
    const TErikCase& c = GetParam();
    world.quests[ErikQuest].status = c.questBefore;
    // The goblin takes the first monster slot, so a live count of 1 afterwards shows that only
    // Erik died.
    AddMonster(mkGoblin, 60, 15, atHostile);
    const int erik = AddMonster(mkDwarfRenegade, 45, 12, atHostile, "Erik Deerhorn");
    // The sword is recognised by its name. The next test gives a name one letter short to Erik,
    // and the full name to another dwarf; neither is treated as his sword.
    const TItem sword = MakeItem("Erik's Choice", isWeapon, moEthernium, 7, 5, 5, 2, 8, 0, 0);
    pc().backpack[2] = sword;
    TPlay play = Play();

    // The chat label prefixes Erik's two spoken lines. The third chat line is in parentheses and
    // has no prefix.
    GiveItem(play, chat, erik, "Erik Deerhorn (hostile)", 2);

    EXPECT_EQ(chat.lines,
              (std::vector<std::string>{
                  "Erik Deerhorn (hostile): What? It's my sword? From where you got it?",
                  "Erik Deerhorn (hostile): Yeah, you will die from this blade! AARRRGG-G-G-G-g-g-gggg...",
                  "(It seems that Erik drops dead. Hurray! You definitely can't deal with him.)"}));
    EXPECT_EQ(pc().backpack[2].present, 0);
    // The sword lands in the first pile slot at Erik's cell (45, 12), not at the character's cell.
    EXPECT_EQ(PileSlot(level(), 45, 12, 0), sword);  // on the floor where Erik stood
    EXPECT_EQ(LiveMonsterCount(level()), 1);
    // A running quest becomes completed and adds a second message. A quest not taken or already
    // completed ends as qsDoneUnasked, with no second message.
    EXPECT_EQ(world.quests[ErikQuest].status, c.questAfter);
    std::vector<std::string> expected{
        "It seems that Erik drops dead. Hurray! You definitely can't deal with him."};
    if (c.message)
        expected.push_back("You just have completed your current quest.");
    EXPECT_EQ(messages.lines, expected);
    // No box is shown and no random value is drawn: the sword kill does not go through the mood
    // path at all.
    EXPECT_TRUE(frontend.boxes.empty());
    EXPECT_EQ(random.draws, 0);
}

INSTANTIATE_TEST_SUITE_P(QuestStatus, ErikTest,
                         ::testing::Values(TErikCase{qsRunning, qsCompleted, true},
                                           TErikCase{qsNotTaken, qsDoneUnasked, false},
                                           TErikCase{qsCompleted, qsDoneUnasked, false}));

TEST_F(GiftTest, AnotherSwordOrAnotherDwarfIsAnOrdinaryGift)
{
    const int erik = AddMonster(mkDwarfRenegade, 45, 12, atFriendly, "Erik Deerhorn");
    const int other = AddMonster(mkDwarfRenegade, 46, 12, atFriendly, "Borin");
    pc().backpack[0] = MakeItem("Erik's Choic", isWeapon, moIron, 7, 1, 1, 1, 8, 0, 0);
    pc().backpack[1] = MakeItem("Erik's Choice", isWeapon, moIron, 7, 1, 1, 1, 8, 0, 0);
    // One draw and one OK answer are queued for each of the two gifts, because both take the
    // ordinary mood path.
    random.values = {99, 99};
    frontend.answers = {mrOk, mrOk};
    TPlay play = Play();
    GiveItem(play, chat, erik, "Erik Deerhorn (friendly)", 0);
    GiveItem(play, chat, other, "Borin (friendly)", 1);
    EXPECT_EQ(LiveMonsterCount(level()), 2);
    EXPECT_EQ(world.quests[ErikQuest].status, qsNotTaken);
    EXPECT_TRUE(chat.lines.empty());
}

TEST_F(GiftTest, AGiftThatNobodyCanReceiveStaysInTheBackpack)
{
    const int slot = AddMonster(mkFarmer, 45, 12);
    pc().backpack[0] = Weapon(3);
    pc().backpack[1] = Weapon(4);
    // Slot 1's weapon is now wielded.
    UseItem(pc(), 1);
    level().Monsters[slot].alive = 0;  // it died while the window was open
    TPlay play = Play();
    GiveItem(play, chat, slot, "farmer (neutral)", 0);
    // The second gift goes to a monster slot that no monster was added to.
    GiveItem(play, chat, 7, "nobody", 0);
    EXPECT_EQ(pc().backpack[0], Weapon(3));

    level().Monsters[slot].alive = 1;
    GiveItem(play, chat, slot, "farmer (neutral)", 1);  // a wielded weapon is not given
    GiveItem(play, chat, slot, "farmer (neutral)", 5);  // an empty slot gives nothing
    EXPECT_EQ(pc().backpack[1].present, 1);
    EXPECT_EQ(level().Monsters[slot].item.present, 0);
    // No gift here reaches the answering step, so no box is shown.
    EXPECT_TRUE(frontend.boxes.empty());
}

TEST_F(GiftTest, TheWindowListsPresentUnequippedItems)
{
    pc().backpack[0] = Weapon(3);
    pc().backpack[2] = Weapon(4);
    pc().backpack[7] = Potion(ptHealing, 1);
    // The wielded slot 0 is left out, so only slots 2 and 7 are offered.
    UseItem(pc(), 0);
    const int slot = AddMonster(mkFarmer, 45, 12);
    TGiveModel model(Play(), chat, slot, "farmer (neutral)");
    EXPECT_EQ(model.Prompt(), "Which item do you want to give to farmer (neutral)?");
    const auto choices = model.Choices();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].slot, 2);
    // The caption follows MakeItem's numbers: Weapon(4) passes 1, 2, 1, 6 and reads "+1,1d6+2".
    EXPECT_EQ(choices[0].text, "iron mace (+1,1d6+2)");
    EXPECT_EQ(choices[1].slot, 7);
    EXPECT_EQ(choices[1].text, "healing potion (drinks 1)");
}

} // namespace
