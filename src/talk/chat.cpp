// The chat's rules: the user lists, the answers to a typed line, trading, healing, gifts, the
// two quests' conversations, the chatter and the clock.
#include "talk/chat.h"

#include <charconv>

#include "base/saturating.h"
#include "talk/replies.h"
#include "world/fixed_levels.h"
#include "world/level_monsters.h"
#include "world/populate.h"
#include "world/quests.h"

namespace {

// What the chat says and asks besides the reply tables.
namespace text {
// The caption of every message box that Ask shows.
constexpr const char* AskCaption = "NPC question";
constexpr const char* NoHealingNeeded = "You don't need my help at the moment.";
constexpr const char* HealOffer = "I heal you for ";
constexpr const char* HealOfferEnd = " gold. Do you agree?";
// The amount in this question is written out, not taken from LeprechaunGold, so the two change
// together.
constexpr const char* TakeGold = "Do you take 5000 gold?";
// Passed to RemoveMonster when the leprechaun is taken off the level, not said in the chat.
constexpr const char* LeprechaunGone = "The leprechaun mysteriously disappear.";
constexpr const char* RareOffer = "Fate smile upon you, stranger. I sell you very rare thing for ";
constexpr const char* RareOfferEnd = " gold. Do you agree?";
constexpr const char* HardTimes = ": Life is hard these days, sorry.";
constexpr const char* TorumakLeavesChat = "(Torumak mumble some words and disappear)";
constexpr const char* TorumakGone = "Torumak mumble some words and disappear.";
// Said by Tick without the addressee prefix that Say adds, framed by empty lines.
constexpr const char* TimeIsUp = "Russian Hacker: Time is up, guys ;-)))";
} // namespace text

// Added to the character's gold with SaturatingAdd when the leprechaun's offer is taken.
constexpr int LeprechaunGold = 5000;
// The rare item's price is this base plus Random(RareItemPriceRange), drawn in FriendlyRequest.
constexpr int RareItemBasePrice = 500;
constexpr int RareItemPriceRange = 1500;

// The whole text must be a number, since from_chars has to reach its end: "12" gives 12, while "",
// " 12", "12a" or a value out of int range give -1; "-3" parses as -3.
int ParseSlot(const std::string& text)
{
    int slot = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), slot);
    return error == std::errc() && end == text.data() + text.size() ? slot : -1;
}

} // namespace

TChatModel::TChatModel(const TPlay& play, TUserSource users)
    : m_play(play), m_userSource(std::move(users))
{
}

// FillChatUsers also sets the clock to 0 and clears the ended flag, so a chat the clock has ended
// runs its clock again after a window over it closes, though its input stays hidden.
void TChatModel::Activate()
{
    TRecordedOp op(log, rt::ChatActivate);
    FillChatUsers();
    // The input controls show when the window opens; once hidden (the chat has ended, or
    // nobody is left to address) they stay hidden, also when the window becomes active again
    // after a message box or the Give Item window: after its end a chat keeps only Cancel.
    m_inputVisible = (m_activated ? m_inputVisible : true) && !m_users.empty();
    // Set after the visibility test, so only the first activation forces the input to show.
    m_activated = true;
}

void TChatModel::Deactivate()
{
    TRecordedOp op(log, rt::ChatDeactivate);
    m_play.map.DrawStatus();
    if (statusDrawn)
        statusDrawn();
}

// An entry such as "3$Goblin (hostile)" gives slot "3" and the display text in both the user and
// addressee lists; the split is at the first '$', entries without one are skipped, and with no
// source every list ends empty.
void TChatModel::FillChatUsers()
{
    m_ended = false;
    m_clock = 0;
    m_users.clear();
    m_addressees.clear();
    m_slots.clear();
    for (const std::string& entry : m_userSource ? m_userSource() : std::vector<std::string>()) {
        const std::size_t split = entry.find('$');
        if (split == std::string::npos)
            continue;
        m_slots.push_back(entry.substr(0, split));
        m_users.push_back(entry.substr(split + 1));
        m_addressees.push_back(entry.substr(split + 1));
    }
    m_selection = m_addressees.empty() ? -1 : 0;
}

void TChatModel::Select(int index)
{
    TRecordedOp op(log, rt::ChatSelect, index);
    if (index >= 0 && index < static_cast<int>(m_addressees.size()))
        m_selection = index;
}

std::string TChatModel::AddresseeText() const
{
    return m_selection >= 0 ? m_addressees[static_cast<std::size_t>(m_selection)] : std::string();
}

int TChatModel::AddresseeSlot() const
{
    return m_selection >= 0 ? ParseSlot(m_slots[static_cast<std::size_t>(m_selection)]) : -1;
}

// Null when nobody is addressed, when the slot text is no number, or when IsLiveMonster rejects
// the slot.
TMonster* TChatModel::Addressee()
{
    TLevel& level = m_play.level();
    const int slot = AddresseeSlot();
    return IsLiveMonster(level, slot) ? &level.Monsters[static_cast<std::size_t>(slot)] : nullptr;
}

// At 17 lines the oldest goes before the new one is added, so the deque never grows past
// ChatLineLimit.
void TChatModel::ChatSay(const std::string& line)
{
    if (m_lines.size() >= ChatLineLimit)
        m_lines.pop_front();
    m_lines.push_back(line);
}

// With nobody addressed the prefix is empty and the line starts with ": ".
void TChatModel::Say(const std::string& line) { ChatSay(AddresseeText() + ": " + line); }
void TChatModel::SayReply(int line) { Say(ChatReplies[static_cast<std::size_t>(line)]); }
void TChatModel::SayStory(int line) { Say(StoryLines[static_cast<std::size_t>(line)]); }

// The attitude is read from the display text as the lists were filled: a change made during
// the chat shows only after the next activation. An afraid user passes none of the tests.
bool TChatModel::AddresseeIs(const char* attitudeWord) const
{
    return m_selection >= 0 && HasWord(AddresseeText(), attitudeWord);
}

// With dropEach, users A friendly, B neutral, C hostile and A addressed: A replies and is dropped,
// B becomes addressee 0 and passes the neutral test, then C the hostile one, giving three replies,
// each prefixed with its own speaker.
void TChatModel::SayAttitudeBlock(int friendlyLine, int neutralLine, int hostileLine, bool dropEach)
{
    // Each test looks at the addressee of the moment, so after a drop the next user may
    // answer too.
    const std::pair<const char*, int> blocks[3] = {
        {"(friendly)", friendlyLine}, {"(neutral)", neutralLine}, {"(hostile)", hostileLine}};
    for (const auto& [word, line] : blocks) {
        if (!AddresseeIs(word))
            continue;
        // The reply is the block's first line plus a random offset within reply::AttitudeBlock.
        SayReply(line + m_play.Random(reply::AttitudeBlock));
        if (dropEach)
            DropAddressee();
    }
}

// The same index leaves all three lists, which keeps them aligned: the users outgrow the
// addressees only by the stranger Tick appends at the end. The selection goes back to the first
// addressee, and while the stranger is listed the input stays shown even with nobody to address.
void TChatModel::DropAddressee()
{
    if (m_selection < 0)
        return;
    const auto k = static_cast<std::size_t>(m_selection);
    m_addressees.erase(m_addressees.begin() + static_cast<std::ptrdiff_t>(k));
    m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(k));
    if (k < m_users.size())
        m_users.erase(m_users.begin() + static_cast<std::ptrdiff_t>(k));
    m_selection = m_addressees.empty() ? -1 : 0;
    if (m_users.empty())
        m_inputVisible = false;
}

void TChatModel::RemoveAddresseeFromLevel(bool dropItem, const std::string& message)
{
    TLevel& level = m_play.level();
    const int removed = AddresseeSlot();
    // Nothing changes, the slot list included, when the addressee is no living monster.
    if (!IsLiveMonster(level, removed))
        return;
    // Taking a monster off closes the gap in the level's array, so every living monster moves
    // to the place given by the number of living monsters before it. The other users' slot
    // numbers follow, or they would name the wrong creature.
    std::vector<std::string> renumbered = m_slots;
    for (std::string& entry : renumbered) {
        const int slot = ParseSlot(entry);
        // The removed entry keeps its old text; the callers drop it with DropAddressee right
        // after.
        if (slot < 0 || slot == removed)
            continue;
        // Example: living monsters at 0, 2 and 5, slot 2 removed: for slot 5 only slot 0 counts,
        // so it becomes 1; slot 0 stays 0.
        int before = 0;
        for (int i = 0; i < slot && i < static_cast<int>(level.Monsters.size()); ++i)
            before += i != removed && level.Monsters[static_cast<std::size_t>(i)].alive != 0 ? 1 : 0;
        entry = std::to_string(before);
    }
    RemoveMonster(m_play, removed, dropItem, message);
    m_slots = std::move(renumbered);
}

void TChatModel::SetAddresseeAttitude(std::uint8_t attitude)
{
    // The creature keeps its movement mode; only the attitude changes.
    if (TMonster* m = Addressee())
        SetMonsterAttitude(m_play.level(), AddresseeSlot(), attitude, m->movementMode);
}

int TChatModel::Ask(const std::string& question, int kind)
{
    // The message box takes the focus from the chat: the status rows are drawn, and when the
    // box closes the chat is activated afresh once the answer has been dealt with.
    Deactivate();
    // Makes Send call Activate once the rule has run, refilling the lists and restarting the
    // clock.
    m_reactivate = true;
    return m_play.notices.ShowMsgBox(question, text::AskCaption, kind);
}

void TChatModel::Send(const std::string& line)
{
    TRecordedOp op(log, rt::ChatSend, line);
    // A hidden input also ignores the line, so nothing is answered after the clock has ended the
    // chat.
    if (line.empty() || m_selection < 0 || !m_inputVisible)
        return;
    m_reactivate = false;
    ChatSay(m_play.pc().Name() + "->" + AddresseeText() + ": " + line);
    switch (FindKeywordGroup(line)) {
    case TKeywordGroup::Greeting: Greeting(); break;
    case TKeywordGroup::Threat: Threat(); break;
    case TKeywordGroup::Farewell: Farewell(); break;
    case TKeywordGroup::Advance: Advance(); break;
    case TKeywordGroup::Erik: AboutErik(); break;
    case TKeywordGroup::Request: Request(); break;
    case TKeywordGroup::Question: Question(); break;
    case TKeywordGroup::None: NoKeyword(); break;
    }
    // A rule that asked to close the window skips the reactivation its question called for.
    if (m_reactivate && !m_closeRequested)
        Activate();
    m_reactivate = false;
}

void TChatModel::Greeting()
{
    SayAttitudeBlock(reply::GreetFriendly, reply::GreetNeutral, reply::GreetHostile, false);
}

void TChatModel::Threat()
{
    SayAttitudeBlock(reply::ThreatFriendly, reply::ThreatNeutral, reply::ThreatHostile, false);
    // Only a draw above 90 goes on to the turn below.
    if (m_play.Random(101) <= 90)
        return;
    // A creature that stands a chance turns on the character and runs to come back later.
    const TMonster* m = Addressee();
    // A creature of level 14 against a character of level 5 turns (14 < 15); one of level 15 does
    // not.
    if (m && m->level < m_play.pc().experienceLevel + 10) {
        SetMonsterAttitude(m_play.level(), AddresseeSlot(), atHostile, mmFlee);
        DropAddressee();
    }
}

void TChatModel::Farewell()
{
    SayAttitudeBlock(reply::ByeFriendly, reply::ByeNeutral, reply::ByeHostile, true);
}

void TChatModel::Advance()
{
    SayAttitudeBlock(reply::AdvanceFriendly, reply::AdvanceNeutral, reply::AdvanceHostile, false);
}

void TChatModel::AboutErik()
{
    const TMonster* m = Addressee();
    // Anyone else, including another renegade dwarf, says nothing at all.
    if (m && m->kind == mkDwarfRenegade && m->named == 1 && m->name == "Erik Deerhorn")
        SayStory(story::ErikWife + m_play.Random(2));
}

void TChatModel::Request()
{
    const TMonster* m = Addressee();
    // With no living addressee the kind is -1 and falls through to FriendlyRequest.
    switch (m ? m->kind : -1) {
    case mkHalfElvenHealer: Heal(); break;
    case mkLeprechaun: LeprechaunOffer(); break;
    case mkGreatWizard: TorumakEvent(); break;
    default: FriendlyRequest(); break;
    }
}

void TChatModel::Heal()
{
    TPC& pc = m_play.pc();
    // One gold per missing hit point: at 40 of 55 the price is 15.
    const std::int32_t cost = pc.MaxHitPoints() - pc.HitPoints();
    if (cost <= 0) {
        Ask(text::NoHealingNeeded, mbOk);
        return;
    }
    // The question is asked before the gold is checked, so a yes with too little gold ends with
    // neither healing nor charge, and no message.
    if (Ask(text::HealOffer + std::to_string(cost) + text::HealOfferEnd, mbYesNo) == mrYes &&
        pc.gold >= cost) {
        pc.SetPoints(0, pc.MaxHitPoints());
        pc.gold -= cost;
    }
}

void TChatModel::LeprechaunOffer()
{
    SayStory(story::Leprechaun);
    SayStory(story::Leprechaun + 1);
    if (Ask(text::TakeGold, mbYesNo) != mrYes)
        return;
    m_play.pc().gold = SaturatingAdd(m_play.pc().gold, LeprechaunGold);
    // Set before the removal so that Send does not reactivate the chat and the window closes.
    m_closeRequested = true;
    // The removal reads the addressee's slot, so it must come before DropAddressee.
    RemoveAddresseeFromLevel(true, text::LeprechaunGone);
    DropAddressee();
}

void TChatModel::DropNewItem(int band)
{
    const TMonster* m = Addressee();
    // The sort is drawn even with no addressee, so the random sequence advances the same either
    // way.
    const int sort = m_play.Random(4);
    if (m)
        AddRandomItem(m_play.random, m_play.level(), m->column, m->row, sort, band, false);
}

void TChatModel::FriendlyRequest()
{
    if (AddresseeIs("(friendly)")) {
        // One draw picks the friendly outcome: 55 to 57 the rare offer, 33 to 54 a refusal, up to
        // 32 a gift, 58 and above a plain reply.
        const int v = m_play.Random(101);
        if (v >= 55 && v <= 57) {
            SetAddresseeAttitude(atNeutral);
            const int price = m_play.Random(RareItemPriceRange) + RareItemBasePrice;
            const int answer =
                Ask(text::RareOffer + std::to_string(price) + text::RareOfferEnd, mbYesNo);
            // A no, or a yes without enough gold, still drops the creature, now neutral, without
            // any item.
            if (answer == mrYes && m_play.pc().gold >= price) {
                const TMonster* m = Addressee();
                const int sort = m_play.Random(4);
                const int band = 7 + m_play.Random(2);
                if (m)
                    AddRandomItem(m_play.random, m_play.level(), m->column, m->row, sort, band, false);
                m_play.pc().gold -= price;
            }
            DropAddressee();
        } else if (v >= 33 && v <= 54) {
            if (m_play.Random(2) == 1)
                ChatSay(AddresseeText() + text::HardTimes);
            else
                SayReply(reply::GiveNothing);
            SetAddresseeAttitude(atNeutral);
            DropAddressee();
        } else if (v <= 32) {
            SayReply(reply::Gift + m_play.Random(reply::AttitudeBlock));
            SetAddresseeAttitude(atNeutral);
            DropNewItem(0);
            DropAddressee();
        } else {
            SayReply(reply::RequestFriendly + m_play.Random(reply::AttitudeBlock));
        }
    }
    // These tests run after the friendly branch, so once a friendly addressee is dropped the next
    // addressee may answer as neutral or hostile.
    if (AddresseeIs("(neutral)"))
        SayReply(reply::RequestFriendly + m_play.Random(reply::AttitudeBlock));
    if (AddresseeIs("(hostile)"))
        SayReply(reply::RequestHostile + m_play.Random(reply::AttitudeBlock));
}

void TChatModel::Question()
{
    const TMonster* m = Addressee();
    switch (m ? m->kind : -1) {
    case mkShopkeeper: SayStory(story::Shopkeeper + m_play.Random(story::StoryBlock)); break;
    case mkWondergirl: WondergirlQuestion(); break;
    case mkVillageElder: ElderQuestion(); break;
    case mkHalfElvenHealer: SayStory(story::Healer + m_play.Random(story::StoryBlock)); break;
    case mkGoblinChief: SayStory(story::GoblinChief + m_play.Random(story::StoryBlock)); break;
    case mkGreatWizard: TorumakEvent(); break;
    default:
        SayAttitudeBlock(reply::QuestionFriendly, reply::QuestionNeutral, reply::QuestionHostile,
                         false);
        break;
    }
}

void TChatModel::WondergirlQuestion()
{
    TQuest& quest = m_play.world.quests[ErikQuest];
    switch (quest.status) {
    case qsNotTaken:
        SayStory(story::GirlAsked);
        SayStory(story::GirlAsked + 1);
        quest.status = qsRunning;
        break;
    case qsRunning:
        // While the quest runs she says every line from GirlRunning up to, but not including,
        // GirlThanks.
        for (int line = story::GirlRunning; line < story::GirlThanks; ++line)
            SayStory(line);
        break;
    case qsCompleted:
    case qsDoneUnasked: SayStory(story::GirlThanks + m_play.Random(2)); break;
    default: break;  // a status only the editor sets: she is silent on it
    }
}

void TChatModel::ElderQuestion()
{
    TQuest& quest = m_play.world.quests[TorumakQuest];
    switch (quest.status) {
    case qsNotTaken:
        // Above 50 the elder goes on through his dagger line and turns friendly and roaming;
        // otherwise the dagger line is left out. Either way the quest starts running.
        if (m_play.Random(101) > 50) {
            for (int line = story::ElderAsked; line <= story::ElderDagger; ++line)
                SayStory(line);
            SetMonsterAttitude(m_play.level(), AddresseeSlot(), atFriendly, mmRandom);
        } else {
            for (int line = story::ElderAsked; line < story::ElderDagger; ++line)
                SayStory(line);
        }
        quest.status = qsRunning;
        break;
    case qsRunning:
        SayStory(story::ElderRunning);
        SayStory(story::ElderRunning + 1);
        break;
    case qsCompleted: ElderRewards(story::ElderDone); break;
    case qsDoneUnasked: ElderRewards(story::ElderPray); break;
    default: break;
    }
}

// The wizard was found: the way below his level opens, and an elder who has not stirred yet
// comes along and hands over his dagger speech.
void TChatModel::ElderRewards(int firstLine)
{
    OpenWizardStairs(m_play.world.dungeon);
    // The speech ends at ElderPray + 1 whichever line it starts from.
    for (int line = firstLine; line <= story::ElderPray + 1; ++line)
        SayStory(line);
    const TMonster* m = Addressee();
    // An elder turned when he took the quest roams already, so he does not get the dagger line a
    // second time.
    if (m && m->movementMode == mmStay) {
        SetMonsterAttitude(m_play.level(), AddresseeSlot(), atFriendly, mmRandom);
        SayStory(story::ElderDagger);
    }
}

void TChatModel::TorumakEvent()
{
    for (int line = story::Wizard; line < story::Wizard + story::WizardCount; ++line)
        SayStory(line);
    // Every living monster, the wizard still among them, turns hostile and approaches before the
    // wizard leaves the level.
    for (TMonster& m : m_play.level().Monsters) {
        if (m.alive != 0) {
            m.attitude = atHostile;
            m.movementMode = mmApproach;
        }
    }
    ChatSay(text::TorumakLeavesChat);
    // Unlike the leprechaun, the wizard is removed with false as the drop-item argument.
    RemoveAddresseeFromLevel(false, text::TorumakGone);
    DropAddressee();
    WizardEvent(m_play.world, m_play.messages);
}

void TChatModel::NoKeyword()
{
    // Only a draw above 30 brings a line.
    if (m_play.Random(101) > 30)
        SayStory(story::NoKeyword + m_play.Random(story::NoKeywordCount));
}

void TChatModel::Tick()
{
    TRecordedOp op(log, rt::Ticks);
    ++m_clock;
    // The stranger joins the user list only, not the addressees, so he chatters but cannot be
    // addressed.
    if (m_clock == StrangerJoinsAt)
        m_users.emplace_back(StrangerName);
    // Ticks 5, 10, up to 150 make 30 rounds; each user whose text holds a row's word gets its own
    // draw for that row.
    if (m_clock <= ChatEndsAfter && m_clock % 5 == 0) {
        for (const std::string& user : m_users)
            for (const TChatterRow& row : ChatterRows)
                if (HasWord(user, row.word) && m_play.Random(101) > row.threshold)
                    ChatSay(user + ": " +
                            ChatReplies[static_cast<std::size_t>(
                                row.firstLine + m_play.Random(reply::ChatterBlock))]);
    }
    // Runs once, at tick 151: the input hides and the time-up notice takes three of the 17 kept
    // lines.
    if (m_clock > ChatEndsAfter && !m_ended) {
        m_inputVisible = false;
        ChatSay("");
        ChatSay(text::TimeIsUp);
        ChatSay("");
        m_ended = true;
    }
}

void TChatModel::GiveItem()
{
    TRecordedOp op(log, rt::ChatGiveItem);
    // Activate runs below even when no giveItemWindow is set, refilling the lists and restarting
    // the clock.
    if (!m_inputVisible || m_selection < 0)
        return;
    Deactivate();
    if (giveItemWindow)
        giveItemWindow(*this);
    Activate();
}
