// The gift rule and the Give Item window's model.
#include "talk/gift.h"

#include "talk/replies.h"
#include "world/level_monsters.h"

namespace {

// Erik's ending needs both this monster name and this item name, each compared as an exact whole
// string.
constexpr const char* ErikName = "Erik Deerhorn";
constexpr const char* ErikSword = "Erik's Choice";

constexpr const char* AnswerCaption = "NPC question";
constexpr const char* ThankYou = "Thank you, stranger.";
constexpr const char* AfraidThanks = "Gee.. Thanx!";
constexpr const char* HostileRefusal =
    "Taste my blade, you abominable dung breathing pighouse keeper!";
constexpr const char* Pacified = "Leave me now, stranger.";

// Says the first two ErikSword story lines as the addressee, shows the third in parentheses, then
// removes the monster with that same line as its death text and finishes ErikQuest.
void ErikTakesHisSword(TPlay& play, TChatSink& chat, int addressee, const std::string& addresseeText)
{
    // His two last lines and the word of his death.
    const char* const ErikDies = StoryLines[story::ErikSword + 2];
    for (const char* line : {StoryLines[story::ErikSword], StoryLines[story::ErikSword + 1]})
        chat.ChatSay(addresseeText + ": " + line);
    chat.ChatSay(std::string("(") + ErikDies + ")");
    RemoveMonster(play, addressee, true, ErikDies);
    FinishQuest(play.world.quests, ErikQuest, play.messages);
}

} // namespace

void GiveItem(TPlay& play, TChatSink& chat, int addressee, const std::string& addresseeText,
              int slot)
{
    TPC& pc = play.pc();
    TLevel& level = play.level();
    if (slot < 0 || slot >= BackpackSize)
        return;
    // Copied before the slot is emptied below; the copy is what the monster receives and what the
    // sword check reads.
    const TItem item = pc.backpack[slot];
    if (item.present == 0 || item.equipped != 0 || !IsLiveMonster(level, addressee))
        return;
    GiveMonsterItem(level, addressee, item);
    pc.backpack[slot].present = 0;

    const std::string name = MonsterName(level, addressee);
    // The sword given to Erik ends the quest whatever his attitude, with no mood roll and no
    // answer box.
    if (name == ErikName && item.named != 0 && item.name == ErikSword) {
        ErikTakesHisSword(play, chat, addressee, addresseeText);
        return;
    }
    // Threshold for the mood roll, rising with Will: Will 40 gives 30, so a Random(100) result of
    // 30 or less succeeds.
    const int chance = pc.Will() / 2 + 10;
    const std::uint8_t movementMode = level.Monsters[static_cast<std::size_t>(addressee)].movementMode;
    const char* answer = nullptr;
    switch (MonsterAttitude(level, addressee)) {
    case atNeutral:
    case atFriendly: {
        const std::uint8_t attitude = MonsterAttitude(level, addressee);
        if (play.Random(100) <= chance) {
            // Raises the attitude's value by one from its current neutral or friendly value.
            SetMonsterAttitude(level, addressee, static_cast<std::uint8_t>(attitude + 1), movementMode);
            chat.FillChatUsers();
        }
        answer = ThankYou;
        break;
    }
    case atAfraid: answer = AfraidThanks; break;
    case atHostile:
        // Erik is never pacified by a gift; any other hostile monster is when the roll is at or
        // below the threshold.
        if (play.Random(100) > chance || name == ErikName) {
            answer = HostileRefusal;
        } else {
            SetMonsterAttitude(level, addressee, atNeutral, movementMode);
            chat.FillChatUsers();
            answer = Pacified;
        }
        break;
    default: break;
    }
    if (answer)
        play.notices.ShowMsgBox(answer, AnswerCaption, mbOk);
}

std::string TGiveModel::Prompt() const
{
    return "Which item do you want to give to " + m_addresseeText + "?";
}

std::vector<TGiveChoice> TGiveModel::Choices() const
{
    std::vector<TGiveChoice> choices;
    const TPC& pc = m_play.pc();
    // Each line keeps its backpack index, so Give receives a slot, not a list position.
    for (int i = 0; i < BackpackSize; ++i) {
        const TItem& item = pc.backpack[i];
        if (item.present != 0 && item.equipped == 0)
            choices.push_back({i, ItemText(item)});
    }
    return choices;
}

void TGiveModel::Give(int slot)
{
    // Records this Give and its slot in the replay log; the record object lives until GiveItem
    // returns.
    TRecordedOp op(log, rt::Give, slot);
    GiveItem(m_play, m_chat, m_addressee, m_addresseeText, slot);
}
