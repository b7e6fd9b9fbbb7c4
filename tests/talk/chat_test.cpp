// The chat's rules: answers by keyword, attitude and kind with their effects on the world,
// the quests' conversations, trading and healing, the clock, and lines no player should be
// able to break it with.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chat_fixture.h"
#include "talk/replies.h"
#include "world/dungeon.h"
#include "world/fixed_levels.h"
#include "world/level_monsters.h"
#include "world/level_piles.h"

namespace {

// Marks an expected value as not checked. Every "After" field below defaults to it, so a case
// asserts only the outcomes it names.
constexpr int Unchecked = -1;

// One line sent to one creature. Replies are written without the speaker; a reply starting
// with "=" is a line of its own without a speaker.
struct TReplyCase {
    // Passed to SCOPED_TRACE, so a failing expectation inside the shared loop names its case.
    const char* title;
    // kind, attitude, name, monsterLevel and mode describe the single creature the case places.
    // With the default empty name, the expected lines are spoken under the kind's name, as in
    // "goblin (friendly)".
    int kind = mkGoblin;
    int attitude = atFriendly;
    const char* name = "";
    int monsterLevel = 1;
    int mode = mmStay;
    // Start statuses of the Torumak quest (quest0) and the Erik quest (quest1). The loop casts
    // them to std::uint8_t, so the values 7 and 9 in the "editor's status" cases are stored as
    // given even though they match none of the named statuses; those cases expect no reply and the
    // status left unchanged.
    int quest0 = qsNotTaken, quest1 = qsNotTaken;
    const char* line = "";
    // Results the scripted random source hands out in order once Send runs. The first draw picks
    // the outcome. With no keyword, 30 stays silent and 31 answers. After a threat, the second
    // draw decides the turn: 90 keeps a friendly creature, 91 turns a neutral one hostile and
    // fleeing, and a level 10 creature stays put even at 100.
    std::vector<int> draws;
    bool strict = true;  // false: draws past the script come from a seeded source
    // Answers the frontend gives to message boxes, in order. mrYes accepts a price, mrNo refuses
    // it, and mrOk dismisses the full-health notice.
    std::vector<int> answers;
    // Hit points and gold before the line; the default 20 counts as full health. A healer asks one
    // gold per missing point: hp 5 means 15 gold, so 100 gold leaves 85, while 14 gold buys
    // nothing and the points stay at 5.
    int hp = 20, gold = 0;
    // Expected lines after the echo, in order. An empty vector asserts that the creature says
    // nothing at all.
    std::vector<std::string> replies;
    // Read from a copy of the level's first monster after Send, which in these cases is the only
    // creature placed.
    int attitudeAfter = Unchecked, modeAfter = Unchecked;
    // quest0After shows how the wizard ends the Torumak quest: found while it runs gives
    // qsCompleted, found before the elder asked or after completion gives qsDoneUnasked.
    int quest0After = Unchecked, quest1After = Unchecked;
    // goldAfter for the rare thing: in both cases the price is the second draw plus 500. 1000
    // gives 1500, so 1600 gold leaves 100. 1499 gives 1999, one more than the 1998 held, so the
    // gold is untouched. For the leprechaun, 2147480000 plus 5000 would pass INT_MAX, and the case
    // expects the sum to stop at 2147483647.
    int usersAfter = Unchecked, goldAfter = Unchecked, hpAfter = Unchecked;
    // Counted with LiveMonsterCount. It is 0 when the leprechaun or the wizard vanishes, 1 when
    // the leprechaun's offer is refused.
    int monstersAfter = Unchecked;
    // Checked in every case, so the default false also asserts that no pile appeared on the
    // creature's square.
    bool itemDropped = false;
    // Expected text of the only message box, whose caption must be "NPC question". Left null with
    // no answers scripted, it asserts that no box opened.
    const char* box = nullptr;
    // Looked for anywhere in the sink's messages, not only as the last one.
    const char* message = nullptr;
    // Expected value of CloseRequested; only taking the leprechaun's gold sets it among these
    // cases.
    bool closes = false;
    // Cleared for the wizard cases whose reply text is not pinned down; their effects are still
    // checked.
    bool checkReplies = true;
};

// Built once on the first call as a function-local static and then shared by reference.
const std::vector<TReplyCase>& ReplyCases()
{
    // Designated initializers must follow the declaration order of TReplyCase's fields, so every
    // entry lists its fields in that order and leaves the rest at their defaults.
    static const std::vector<TReplyCase> cases = {
        // Greetings by attitude; the afraid get no answer.
        {.title = "greet friendly", .line = "hello", .draws = {1}, .replies = {"Hi"}},
        {.title = "greet neutral, capital and full stop", .attitude = atNeutral, .line = "Hi.",
         .draws = {2}, .replies = {"Yo, adventurer"}},
        {.title = "greet hostile", .attitude = atHostile, .line = "greetings all", .draws = {0},
         .replies = {"Arrrrrg"}},
        {.title = "greet afraid", .attitude = atAfraid, .line = "hello", .replies = {}},
        {.title = "greet with exclamation mark is no greeting", .line = "hello!", .draws = {31, 2},
         .replies = {"Go away!"}},
        // Threats: the answer, then one roll in 101 whether the creature turns and flees.
        {.title = "threat friendly, no turn", .line = "I hurt you", .draws = {0, 90},
         .replies = {"Beware, stranger"}, .attitudeAfter = atFriendly, .usersAfter = 1},
        {.title = "threat neutral turns it", .attitude = atNeutral, .line = "dumb", .draws = {1, 91},
         .replies = {"Same to you"}, .attitudeAfter = atHostile, .modeAfter = mmFlee, .usersAfter = 0},
        {.title = "threat to a much stronger one", .attitude = atHostile, .monsterLevel = 10,
         .line = "slay", .draws = {2, 100}, .replies = {"ARRRRRRRRRRRRRRGGG!!!!"},
         .attitudeAfter = atHostile, .modeAfter = mmStay, .usersAfter = 1},
        {.title = "threat before greeting greets", .attitude = atHostile, .line = "kill hi",
         .draws = {1}, .replies = {"Harrrr"}},
        // Farewells: the creature leaves the chat.
        {.title = "farewell friendly", .line = "bye", .draws = {0}, .replies = {"Good bye"}, .usersAfter = 0},
        {.title = "farewell wins over question", .attitude = atNeutral, .line = "bye quest",
         .draws = {2}, .replies = {"Now go, stranger"}, .usersAfter = 0},
        {.title = "farewell hostile", .attitude = atHostile, .line = "END", .draws = {1},
         .replies = {"I kill you first"}, .usersAfter = 0},
        {.title = "advance hostile", .attitude = atHostile, .line = "love", .draws = {1},
         .replies = {"I rape you!"}},
        {.title = "advance friendly", .line = "sex", .draws = {0}, .replies = {":-*"}},
        // Erik: only Erik Deerhorn answers; to anyone else there is no answer at all.
        {.title = "Erik about his wife", .kind = mkDwarfRenegade, .attitude = atHostile,
         .name = "Erik Deerhorn", .line = "your wife", .draws = {1}, .replies = {"You fuck my wife?"}},
        {.title = "Erik words to a goblin", .line = "erik", .replies = {}},
        {.title = "Erik words to another dwarf", .kind = mkDwarfRenegade, .name = "Erik Deerhorns",
         .line = "sword", .replies = {}},
        // Requests to ordinary creatures: friendly rolls, neutral and hostile answers.
        {.title = "friendly request, no luck", .line = "help", .draws = {58, 1},
         .replies = {"No I can't help you"}, .attitudeAfter = atFriendly, .usersAfter = 1},
        {.title = "friendly request, hard times", .line = "help", .draws = {54, 1},
         .replies = {"=goblin (friendly): Life is hard these days, sorry."},
         .attitudeAfter = atNeutral, .usersAfter = 0},
        {.title = "friendly request, gives nothing", .line = "gold", .draws = {33, 0},
         .replies = {"Nah, I give you nothing"}, .attitudeAfter = atNeutral, .usersAfter = 0},
        {.title = "friendly request, a gift", .line = "item", .draws = {32, 2, 1}, .strict = false,
         .replies = {"Take this item, stranger (item dropped)"}, .attitudeAfter = atNeutral,
         .usersAfter = 0, .itemDropped = true},
        {.title = "friendly request, rare thing bought", .line = "give", .draws = {56, 1000, 3, 1},
         .strict = false, .answers = {mrYes}, .gold = 1600, .replies = {},
         .attitudeAfter = atNeutral, .goldAfter = 100, .itemDropped = true,
         .box = "Fate smile upon you, stranger. I sell you very rare thing for 1500 gold. Do you agree?"},
        {.title = "friendly request, rare thing too dear", .line = "give", .draws = {57, 1499},
         .answers = {mrYes}, .gold = 1998, .replies = {}, .attitudeAfter = atNeutral, .goldAfter = 1998,
         .box = "Fate smile upon you, stranger. I sell you very rare thing for 1999 gold. Do you agree?"},
        {.title = "neutral request", .attitude = atNeutral, .line = "pot", .draws = {0},
         .replies = {"Perhaps I can help you"}},
        {.title = "hostile request", .attitude = atHostile, .line = "healing", .draws = {0},
         .replies = {"Maybe I kill you first pet! HAR-HAR-HAR!"}},
        // Healing.
        {.title = "healer heals for the missing points", .kind = mkHalfElvenHealer, .line = "heal",
         .answers = {mrYes}, .hp = 5, .gold = 100, .replies = {}, .goldAfter = 85, .hpAfter = 20,
         .box = "I heal you for 15 gold. Do you agree?"},
        {.title = "healer, too little gold", .kind = mkHalfElvenHealer, .line = "heal",
         .answers = {mrYes}, .hp = 5, .gold = 14, .replies = {}, .goldAfter = 14, .hpAfter = 5},
        {.title = "healer, refused", .kind = mkHalfElvenHealer, .line = "heal", .answers = {mrNo},
         .hp = 5, .gold = 100, .replies = {}, .goldAfter = 100, .hpAfter = 5},
        {.title = "healer at full health", .kind = mkHalfElvenHealer, .line = "heal",
         .answers = {mrOk}, .gold = 100, .replies = {}, .goldAfter = 100,
         .box = "You don't need my help at the moment."},
        // The leprechaun's gold.
        {.title = "leprechaun paid", .kind = mkLeprechaun, .line = "gold", .answers = {mrYes},
         .gold = 7, .replies = {"Eh.. Life is hard these days. Even so clumpsy human like you",
                                "can sometimes catch a leprechaun. I give you 5000 gold. Ok?"},
         .goldAfter = 5007, .monstersAfter = 0, .box = "Do you take 5000 gold?",
         .message = "The leprechaun mysteriously disappear.", .closes = true},
        {.title = "leprechaun paid at the top of the gold range", .kind = mkLeprechaun, .line = "gold",
         .answers = {mrYes}, .gold = 2147480000,
         .replies = {"Eh.. Life is hard these days. Even so clumpsy human like you",
                     "can sometimes catch a leprechaun. I give you 5000 gold. Ok?"},
         .goldAfter = 2147483647, .monstersAfter = 0, .box = "Do you take 5000 gold?",
         .message = "The leprechaun mysteriously disappear.", .closes = true},
        {.title = "leprechaun refused", .kind = mkLeprechaun, .line = "gold", .answers = {mrNo},
         .replies = {"Eh.. Life is hard these days. Even so clumpsy human like you",
                     "can sometimes catch a leprechaun. I give you 5000 gold. Ok?"},
         .goldAfter = 0, .monstersAfter = 1},
        // Questions by kind.
        {.title = "shopkeeper", .kind = mkShopkeeper, .line = "buy", .draws = {1},
         .replies = {"Buy an item, noble one."}},
        {.title = "healer question", .kind = mkHalfElvenHealer, .line = "sell", .draws = {2},
         .replies = {"You need much healing potions to survive in the dungeon."}},
        {.title = "goblin chief", .kind = mkGoblinChief, .attitude = atNeutral, .line = "info",
         .draws = {0}, .replies = {"Me just guarding da armory. Me don't care about you."}},
        {.title = "friendly question", .line = "quest", .draws = {1},
         .replies = {"Ask da boss, maybe he knows something"}},
        {.title = "neutral question", .attitude = atNeutral, .line = "rumor", .draws = {1},
         .replies = {"Me know nothing about quests"}},
        {.title = "hostile question", .attitude = atHostile, .line = "adventure", .draws = {0},
         .replies = {"What?"}},
        // Paulina before, during and after her quest.
        {.title = "Paulina gives her quest", .kind = mkWondergirl, .name = "Paulina",
         .line = "any quest.", .draws = {},
         .replies = {"My beloved husband Erik Deerhorn is gone. Find him please.",
                     "Return successfully and ye will be rewarded. :-*"},
         .quest1After = qsRunning},
        {.title = "Paulina while running", .kind = mkWondergirl, .name = "Paulina",
         .quest1 = qsRunning, .line = "quest",
         .replies = {"Oh, you may take some equipment. There are nice goods",
                     "in the husband's chamber. Please take all you need.",
                     "Return successfully and ye will be *rewarded*."},
         .quest1After = qsRunning},
        {.title = "Paulina after", .kind = mkWondergirl, .name = "Paulina", .quest1 = qsCompleted,
         .line = "quest", .draws = {1}, .replies = {"Return quickly and ye will be rewarded as always."},
         .quest1After = qsCompleted},
        {.title = "Paulina after, unasked", .kind = mkWondergirl, .name = "Paulina",
         .quest1 = qsDoneUnasked, .line = "quest", .draws = {0},
         .replies = {"Thank you very much, noble one. Now my heart is yours."}},
        {.title = "Paulina, editor's status", .kind = mkWondergirl, .name = "Paulina", .quest1 = 7,
         .line = "quest", .replies = {}, .quest1After = 7},
        // The village elder before, during and after his quest.
        {.title = "elder gives his quest and comes along", .kind = mkVillageElder, .attitude = atNeutral,
         .line = "chaos", .draws = {51},
         .replies = {"Listen, stranger. The chaos comes in our peaceful village.",
                     "We don't know exactly where and when it happens.",
                     "Our protector - the great wizard Torumak is gone.",
                     "Methink, he was captured and held by unknown forces deep",
                     "into the dungeon on south from here.", "Help us, noble one.",
                     "And take this dagger as an useful addition to yer equipment."},
         .attitudeAfter = atFriendly, .modeAfter = mmRandom, .quest0After = qsRunning},
        {.title = "elder gives his quest and stays", .kind = mkVillageElder, .attitude = atNeutral,
         .line = "quest", .draws = {50},
         .replies = {"Listen, stranger. The chaos comes in our peaceful village.",
                     "We don't know exactly where and when it happens.",
                     "Our protector - the great wizard Torumak is gone.",
                     "Methink, he was captured and held by unknown forces deep",
                     "into the dungeon on south from here.", "Help us, noble one."},
         .attitudeAfter = atNeutral, .modeAfter = mmStay, .quest0After = qsRunning},
        {.title = "elder while running", .kind = mkVillageElder, .quest0 = qsRunning, .line = "quest",
         .replies = {"Hurry, noble hero. It is no time to talk. Descend into",
                     "the dungeon. Find the wizard and return. Please hurry!"},
         .quest0After = qsRunning},
        {.title = "elder after, still standing", .kind = mkVillageElder, .attitude = atNeutral,
         .quest0 = qsCompleted, .line = "quest",
         .replies = {"I sense ye have found demented Torumak. Thank you, stranger.",
                     "We can't help him. It seems that he is only chaos minion now.", "",
                     "You have done well, noble one. Please descend deep into the caves.",
                     "Find and destroy the chaos source. I'll pray for you.",
                     "And take this dagger as an useful addition to yer equipment."},
         .attitudeAfter = atFriendly, .modeAfter = mmRandom, .quest0After = qsCompleted},
        {.title = "elder after, unasked and walking", .kind = mkVillageElder, .mode = mmRandom,
         .quest0 = qsDoneUnasked, .line = "quest",
         .replies = {"You have done well, noble one. Please descend deep into the caves.",
                     "Find and destroy the chaos source. I'll pray for you."},
         .quest0After = qsDoneUnasked},
        {.title = "elder, editor's status", .kind = mkVillageElder, .quest0 = 9, .line = "quest",
         .replies = {}, .quest0After = 9},
        // The great wizard: a request or a question ends the Torumak quest.
        {.title = "Torumak found while running", .kind = mkGreatWizard, .attitude = atNeutral,
         .name = "Torumak", .quest0 = qsRunning, .line = "help",
         .replies = {"You are one of those freaks trying to save the land of",
                     "Vestmoor from *C*H*A*O*S*? Don't say anything, I already know!",
                     "Nicey. Hee-he-he-he-he-he-he-he-he. Very nice.",
                     "Sorry, but so weak pathetic fool like you will never pass beyond",
                     "this point! HAR-HAR-HAR-HAR! FINISH HIM, BOYS!",
                     "=(Torumak mumble some words and disappear)"},
         .quest0After = qsCompleted, .usersAfter = 0, .monstersAfter = 0,
         .message = "Torumak mumble some words and disappear."},
        {.title = "Torumak found before the elder asked", .kind = mkGreatWizard, .name = "Torumak",
         .line = "quest", .quest0After = qsDoneUnasked, .monstersAfter = 0, .checkReplies = false},
        {.title = "Torumak found again", .kind = mkGreatWizard, .name = "Torumak",
         .quest0 = qsCompleted, .line = "info", .quest0After = qsDoneUnasked, .monstersAfter = 0,
         .checkReplies = false},
        // No keyword: 70 chances in 101 of a puzzled answer.
        {.title = "no keyword, answered", .line = "what now", .draws = {31, 3},
         .replies = {"Me know nothing about that"}},
        {.title = "no keyword, silence", .line = "what now", .draws = {30}, .replies = {}},
        {.title = "comma spoils the greeting", .line = "hi, there", .draws = {100, 5}, .replies = {"eeh?"}},
    };
    return cases;
}

// Builds the name a creature speaks under: its own name when named, otherwise the kind's name,
// followed by the attitude word in parentheses, e.g. "kobold (neutral)".
std::string Speaker(const TMonster& m)
{
    std::string name = m.named ? m.name : std::string(MonsterKindName(m.kind));
    return name + " (" + AttitudeWord(m.attitude) + ")";
}

// Each case gets a fresh fixture, so attitudes, quests, boxes and lines cannot leak from one case
// into the next.
TEST(ChatReplies, KeywordAttitudeAndKind)
{
    for (const TReplyCase& c : ReplyCases()) {
        SCOPED_TRACE(c.title);
        TChatFixture f;
        TMonster& m = f.AddMonster(c.kind, c.attitude, c.name, c.monsterLevel, c.mode);
        // Taken before Send, so the expected replies carry the attitude the creature had when the
        // line was typed. A neutral creature turned hostile by a threat still answers as
        // "(neutral)".
        const std::string speaker = Speaker(m);
        // Saved before Send because the creature may vanish or the array may shift; the item pile
        // is looked for on this square.
        const int x = m.column, y = m.row;
        f.world.quests[TorumakQuest].status = static_cast<std::uint8_t>(c.quest0);
        f.world.quests[ErikQuest].status = static_cast<std::uint8_t>(c.quest1);
        f.world.pc.SetPoints(0, c.hp);
        f.world.pc.gold = c.gold;
        // Box answers are set before Activate, but the draw script only after it. Only draws made
        // from Send onward read the script, and the emptiness check below counts Send's draws
        // alone.
        f.frontend.answers.assign(c.answers.begin(), c.answers.end());
        f.chat.Activate();
        f.random.script.assign(c.draws.begin(), c.draws.end());
        f.random.strict = c.strict;

        f.chat.Send(c.line);

        // The echo always comes first: "Hero->", the speaker, then the line exactly as typed,
        // capitals and punctuation kept.
        EXPECT_EQ(f.chat.Lines().front(), "Hero->" + speaker + ": " + c.line);
        std::vector<std::string> expected;
        for (const std::string& reply : c.replies)
            expected.push_back(reply.starts_with("=") ? reply.substr(1) : speaker + ": " + reply);
        if (c.checkReplies) {
            EXPECT_EQ(f.Replies(), expected);
        }
        // A script longer than needed fails the case too, so each case's draws list must match
        // exactly what its Send consumes.
        EXPECT_TRUE(f.random.script.empty()) << f.random.script.size() << " scripted draws unused";

        TLevel& level = f.world.CurrentLevel();
        // Copies the first monster, or takes a default TMonster when the array is empty (e.g.
        // after the leprechaun vanished), so the checks below never index an empty vector.
        const TMonster after = level.Monsters.empty() ? TMonster{} : level.Monsters[0];
        if (c.monstersAfter != Unchecked) {
            EXPECT_EQ(LiveMonsterCount(level), c.monstersAfter);
        }
        if (c.attitudeAfter != Unchecked) {
            EXPECT_EQ(after.attitude, c.attitudeAfter);
        }
        if (c.modeAfter != Unchecked) {
            EXPECT_EQ(after.movementMode, c.modeAfter);
        }
        if (c.quest0After != Unchecked) {
            EXPECT_EQ(f.world.quests[TorumakQuest].status, c.quest0After);
        }
        if (c.quest1After != Unchecked) {
            EXPECT_EQ(f.world.quests[ErikQuest].status, c.quest1After);
        }
        // Checked only for cases without an expected box.
        if (c.usersAfter != Unchecked && c.box == nullptr) {
            EXPECT_EQ(f.chat.Addressees().size(), static_cast<std::size_t>(c.usersAfter));
        }
        if (c.goldAfter != Unchecked) {
            EXPECT_EQ(f.world.pc.gold, c.goldAfter);
        }
        if (c.hpAfter != Unchecked) {
            EXPECT_EQ(f.world.pc.HitPoints(), c.hpAfter);
        }
        // Looked up at the square saved before Send, which also covers items dropped by a buyer's
        // purchase.
        EXPECT_EQ(HasPileAt(level, x, y), c.itemDropped);
        // ASSERT_EQ keeps boxes[0] from being read when no box opened. A failure here ends the
        // whole test function, not just this case.
        if (c.box) {
            ASSERT_EQ(f.frontend.boxes.size(), 1u);
            EXPECT_EQ(f.frontend.boxes[0].text, c.box);
            EXPECT_EQ(f.frontend.boxes[0].caption, "NPC question");
        } else if (c.answers.empty()) {
            EXPECT_TRUE(f.frontend.boxes.empty());
        }
        if (c.message) {
            EXPECT_NE(std::find(f.sinks.messages.begin(), f.sinks.messages.end(), c.message),
                      f.sinks.messages.end());
        }
        // Checked in every case; the default false asserts that an ordinary line never asks to
        // close the window.
        EXPECT_EQ(f.chat.CloseRequested(), c.closes);
    }
}


// Several users: what one line does to the next in the list.
TEST(ChatUsers, FarewellToFriendlyThenNeutralMakesBothLeave)
{
    // Creatures are added in this order, so their slots in the level's array are 0, 1 and 2. The
    // line goes to the goblin, the first addressee.
    TChatFixture f;
    f.AddMonster(mkGoblin, atFriendly);
    f.AddMonster(mkKobold, atNeutral);
    f.AddMonster(mkOgre, atFriendly);
    f.chat.Activate();
    // One draw for each creature that answers: 1 for the goblin's goodbye, 0 for the kobold's. The
    // friendly ogre draws nothing and stays.
    f.random.script = {1, 0};
    f.chat.Send("bye");
    EXPECT_EQ(f.Replies(), (std::vector<std::string>{"goblin (friendly): Bye", "kobold (neutral): Later"}));
    EXPECT_EQ(f.chat.Addressees(), std::vector<std::string>{"ogre (friendly)"});
    EXPECT_EQ(f.chat.Users(), f.chat.Addressees());
    // Slots hold each remaining user's index in the level's array. The ogre was added third, so
    // its slot is "2", not its position in the list.
    EXPECT_EQ(f.chat.Slots(), std::vector<std::string>{"2"});
    EXPECT_TRUE(f.chat.InputVisible());
}

TEST(ChatUsers, FarewellGoesDownTheWholeAttitudeOrder)
{
    TChatFixture f;
    f.AddMonster(mkGoblin, atFriendly);
    f.AddMonster(mkKobold, atNeutral);
    f.AddMonster(mkOgre, atHostile);
    f.chat.Activate();
    // Three draws, one for each creature, so the goodbye passes through friendly, neutral and
    // hostile alike. With no user left, the input is hidden.
    f.random.script = {1, 0, 2};
    f.chat.Send("bye");
    EXPECT_EQ(f.Replies().back(), "ogre (hostile): Grrrrrrrrr");
    EXPECT_TRUE(f.chat.Users().empty());
    EXPECT_FALSE(f.chat.InputVisible());
}

TEST(ChatUsers, FriendlyWhoLeavesOnARequestHandsTheLineToTheNext)
{
    TChatFixture f;
    f.AddMonster(mkGoblin, atFriendly);
    f.AddMonster(mkKobold, atHostile);
    f.chat.Activate();
    // The goblin answers with draws 40 and 0 and turns neutral, as in the "gives nothing" reply
    // case. The test then expects the same line from the hostile kobold next in the list.
    f.random.script = {40, 0, 2};
    f.chat.Send("help");
    EXPECT_EQ(f.Replies(), (std::vector<std::string>{"goblin (friendly): Nah, I give you nothing",
                                                     "kobold (hostile): Nah, I give you nothing"}));
    EXPECT_EQ(f.world.CurrentLevel().Monsters[0].attitude, atNeutral);
}

TEST(ChatUsers, AttitudeChangesShowAfterTheNextActivation)
{
    TChatFixture f;
    f.AddMonster(mkVillageElder, atNeutral);
    f.chat.Activate();
    // Draw 51 makes the elder friendly and start walking, as in the reply cases. Yet the addressee
    // text keeps "neutral" until the next Activate rebuilds the lists.
    f.random.script = {51};
    f.chat.Send("quest");
    EXPECT_EQ(f.chat.Addressees()[0], "village elder (neutral)");
    f.chat.Activate();
    EXPECT_EQ(f.chat.Addressees()[0], "village elder (friendly)");
}

TEST(ChatUsers, AddresseeIsChosenAndTheLastToLeaveHidesTheInput)
{
    TChatFixture f;
    f.AddMonster(mkGoblin, atFriendly);
    f.AddMonster(mkKobold, atNeutral);
    f.chat.Activate();
    // Selects the kobold at index 1. Index 5 is past the two entries, so the selection stays at 1.
    f.chat.Select(1);
    f.chat.Select(5);  // outside the list: ignored
    EXPECT_EQ(f.chat.AddresseeSlot(), 1);
    f.random.script = {0};
    f.chat.Send("bye");
    EXPECT_EQ(f.Replies(), std::vector<std::string>{"kobold (neutral): Later"});
    // With the kobold gone, the selection falls back to index 0, the goblin, whose own goodbye
    // then empties the list.
    EXPECT_EQ(f.chat.Selection(), 0);
    f.random.script = {0};
    f.chat.Send("bye");
    EXPECT_FALSE(f.chat.InputVisible());
    EXPECT_EQ(f.chat.Selection(), -1);
    EXPECT_EQ(f.chat.AddresseeSlot(), -1);
    // With nobody left, Send must add no line, not even the echo.
    const std::size_t lines = f.chat.Lines().size();
    f.chat.Send("hello");  // nobody left: ignored
    EXPECT_EQ(f.chat.Lines().size(), lines);
}

// The wizard leaves the level, and the monsters behind him move up in the level's array: the
// other users must still name the creatures they named before.
TEST(ChatUsers, UsersStillNameTheirCreaturesAfterTheWizardLeaves)
{
    // The goblin added first is then marked dead, so the chat lists only the wizard (slot 1) and
    // the kobold (slot 2), and the wizard is the first addressee.
    TChatFixture f;
    f.AddMonster(mkGoblin, atHostile);
    f.AddMonster(mkGreatWizard, atNeutral, "Torumak");
    f.AddMonster(mkKobold, atFriendly);
    f.world.CurrentLevel().Monsters[0].alive = 0;  // a free slot before the wizard
    f.chat.Activate();
    ASSERT_EQ(f.chat.Slots(), (std::vector<std::string>{"1", "2"}));
    // The quest line reaches the wizard, who leaves the level. The kobold moves down from index 2
    // to 0, and the chat's slot list follows it.
    f.chat.Send("quest");
    EXPECT_EQ(f.world.CurrentLevel().Monsters[0].kind, mkKobold);
    EXPECT_EQ(f.chat.Slots(), std::vector<std::string>{"0"});
    EXPECT_EQ(f.chat.AddresseeSlot(), 0);
    // Every creature on the level turned on the character.
    EXPECT_EQ(f.world.CurrentLevel().Monsters[0].attitude, atHostile);
    EXPECT_EQ(f.world.CurrentLevel().Monsters[0].movementMode, mmApproach);
    // The kobold is still "friendly" in the chat and answers a request for itself.
    f.random.script = {40, 1};
    f.chat.Send("help");
    EXPECT_EQ(f.world.CurrentLevel().Monsters[0].attitude, atNeutral);
    EXPECT_EQ(f.sinks.messages, std::vector<std::string>{"Torumak mumble some words and disappear."});
}

TEST(ChatUsers, ElderRewardOpensTheWizardStairs)
{
    TChatFixture f;
    // An elder walking about after the Torumak quest was done unasked. His reward is expected to
    // put the wizard level's down stairs at the fixed coordinates.
    f.AddMonster(mkVillageElder, atFriendly, "", 1, mmRandom);
    f.world.quests[TorumakQuest].status = qsDoneUnasked;
    f.chat.Activate();
    f.chat.Send("quest");
    EXPECT_EQ(f.world.dungeon.Levels[WizardLevel].DownStairX, WizardDownStairX);
    EXPECT_EQ(f.world.dungeon.Levels[WizardLevel].DownStairY, WizardDownStairY);
}

TEST(ChatUsers, AMessageBoxActivatesTheChatAgainAndDrawsTheStatusRows)
{
    TChatFixture f;
    f.AddMonster(mkHalfElvenHealer, atFriendly);
    f.chat.Activate();
    // Twelve seconds pass first, so the clock reading 0 after the box shows that the box reset it.
    for (int i = 0; i < 12; ++i)
        f.chat.Tick();
    // 10 of 20 hit points, so the heal costs 10 of the 50 gold, leaving 40.
    f.world.pc.SetPoints(0, 10);
    f.world.pc.gold = 50;
    f.frontend.answers = {mrYes};
    f.chat.Send("heal");
    // After the message box the chat is active again: clock at 0 and one status redraw. Deactivate
    // adds the second redraw.
    EXPECT_EQ(f.chat.Clock(), 0u);
    EXPECT_EQ(f.sinks.statusDraws, 1);
    EXPECT_EQ(f.world.pc.gold, 40);
    f.chat.Deactivate();
    EXPECT_EQ(f.sinks.statusDraws, 2);
}

TEST(ChatUsers, GiveItemOpensTheGameWindowForTheAddresseeThenStartsAfresh)
{
    TChatFixture f;
    f.AddMonster(mkFarmer, atFriendly);
    f.AddMonster(mkShopkeeper, atHostile);
    f.chat.Activate();
    f.chat.Select(1);
    // Thirty seconds pass first, so a clock of 0 afterwards shows that the chat restarted when the
    // hook returned.
    for (int i = 0; i < 30; ++i)
        f.chat.Tick();
    std::string partner;
    int slot = -1;
    // The hook receives the chat model while the window is open. It records the addressee and its
    // slot, then writes a line of its own through ChatSay.
    f.chat.giveItemWindow = [&](TChatModel& chat) {
        partner = chat.AddresseeText();
        slot = chat.AddresseeSlot();
        chat.ChatSay(chat.AddresseeText() + ": Thanks");
    };
    // Cleared so that no scripted draw is left waiting when GiveItem runs.
    f.random.script.clear();
    f.chat.GiveItem();
    EXPECT_EQ(partner, "shopkeeper (hostile)");
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(f.chat.Lines().back(), "shopkeeper (hostile): Thanks");
    EXPECT_EQ(f.chat.Clock(), 0u);
    // Afterwards the selection is back at the first entry and the status rows have been drawn
    // once; the line written by the hook survives the restart.
    EXPECT_EQ(f.chat.Selection(), 0);
    EXPECT_EQ(f.sinks.statusDraws, 1);
}

TEST(ChatLines, KeepsTheLast17)
{
    TChatFixture f;
    // Twenty lines into a chat that was never activated. Only the last ChatLineLimit, 17, remain,
    // so the oldest kept is "3" (20 − 17).
    for (int i = 0; i < 20; ++i)
        f.chat.ChatSay(std::to_string(i));
    ASSERT_EQ(f.chat.Lines().size(), ChatLineLimit);
    EXPECT_EQ(f.chat.Lines().front(), "3");
    EXPECT_EQ(f.chat.Lines().back(), "19");
}

// The clock: chatter every fifth second, the stranger, the end.
struct TChatterCase {
    int kind;
    // The highest draw that still keeps the creature quiet on a chatter second; only a draw above
    // it speaks.
    int threshold;
    // Index in ChatReplies of the kind's first chatter line; the second draw is added to it to
    // pick the line spoken.
    int firstLine;
};

TEST(ChatClock, KindsChatterEveryFifthSecondAboveTheirThreshold)
{
    const TChatterCase cases[] = {
        {mkGoblin, 70, 54},   {mkKobold, 70, 61},     {mkSkeleton, 80, 68},
        {mkZombie, 80, 75},   {mkBerserker, 50, 82},  {mkOgre, 40, 89},
        {mkDeathKnight, 80, 96}, {mkDarkElf, 80, 117}, {mkDwarfRenegade, 80, 103},
    };
    for (const TChatterCase& c : cases) {
        SCOPED_TRACE(MonsterKindName(c.kind));
        TChatFixture f;
        f.AddMonster(c.kind, atHostile);
        f.chat.Activate();
        for (int i = 0; i < 4; ++i)
            f.chat.Tick();  // no draw before the fifth second
        // On the fifth second a draw equal to the threshold keeps the creature quiet.
        f.random.script = {c.threshold};
        f.chat.Tick();
        EXPECT_TRUE(f.chat.Lines().empty());
        for (int i = 0; i < 4; ++i)
            f.chat.Tick();
        // On the tenth second one more than the threshold speaks, and the second draw, 6, picks
        // the line. A goblin draws 71 and says ChatReplies[60].
        f.random.script = {c.threshold + 1, 6};
        f.chat.Tick();
        const std::string who = std::string(MonsterKindName(c.kind)) + " (hostile)";
        EXPECT_EQ(f.chat.Lines(), std::deque<std::string>{who + ": " + ChatReplies[c.firstLine + 6]});
    }
}

TEST(ChatClock, QuietKindsDrawNothing)
{
    // Neither kind chatters. f.random.draws counts every draw made, so 150 seconds must pass
    // without a single one, the stranger's arrival included.
    TChatFixture f;
    f.AddMonster(mkWondergirl, atFriendly, "Paulina");
    f.AddMonster(mkTrollChief, atHostile);
    f.chat.Activate();
    for (int i = 0; i < 150; ++i)
        f.chat.Tick();
    EXPECT_EQ(f.random.draws, 0);
    EXPECT_TRUE(f.chat.Lines().empty());
}

TEST(ChatClock, StrangerJoinsAtTwoMinutesAndTheChatEndsAfterTwoAndAHalf)
{
    TChatFixture f;
    f.AddMonster(mkWondergirl, atFriendly, "Paulina");
    f.chat.Activate();
    // After 119 ticks only Paulina is in. The 120th tick adds the stranger to Users, but not to
    // Addressees.
    for (int i = 0; i < 119; ++i)
        f.chat.Tick();
    EXPECT_EQ(f.chat.Users().size(), 1u);
    f.chat.Tick();
    EXPECT_EQ(f.chat.Users(), (std::vector<std::string>{"Paulina (friendly)", "Russian Hacker (hostile)"}));
    EXPECT_EQ(f.chat.Addressees().size(), 1u);  // he cannot be addressed
    // Ticks 121 to 150 keep the chat open. The 151st ends it, hides the input and writes the
    // closing lines, one blank line before and one after.
    for (int i = 120; i < 150; ++i)
        f.chat.Tick();
    EXPECT_TRUE(f.chat.InputVisible());
    EXPECT_FALSE(f.chat.Ended());
    f.chat.Tick();
    EXPECT_FALSE(f.chat.InputVisible());
    EXPECT_TRUE(f.chat.Ended());
    const std::deque<std::string> closing = {"", "Russian Hacker: Time is up, guys ;-)))", ""};
    EXPECT_EQ(f.chat.Lines(), closing);
    // Thirty more ticks must not repeat the closing lines, and Send is ignored once the input is
    // gone.
    for (int i = 0; i < 30; ++i)
        f.chat.Tick();
    EXPECT_EQ(f.chat.Lines(), closing);  // said once
    f.chat.Send("hello");                // the input is gone
    EXPECT_EQ(f.chat.Lines(), closing);

    // A new activation starts the clock and the lists afresh.
    f.chat.Activate();
    EXPECT_EQ(f.chat.Clock(), 0u);
    EXPECT_FALSE(f.chat.Ended());
    EXPECT_TRUE(f.chat.InputVisible());
    EXPECT_EQ(f.chat.Users(), std::vector<std::string>{"Paulina (friendly)"});
}

TEST(ChatClock, TheStrangerKeepsTheInputOpenAfterEveryoneLeft)
{
    TChatFixture f;
    f.AddMonster(mkFarmer, atFriendly);
    f.chat.Activate();
    // The stranger joins on the 120th tick. The farmer then leaves on "bye" with draw 0.
    for (int i = 0; i < 120; ++i)
        f.chat.Tick();
    f.random.script = {0};
    f.chat.Send("bye");
    EXPECT_EQ(f.chat.Users(), std::vector<std::string>{"Russian Hacker (hostile)"});
    EXPECT_TRUE(f.chat.Addressees().empty());
    EXPECT_TRUE(f.chat.InputVisible());
    // With only the stranger left, who cannot be addressed, neither Send nor GiveItem adds a line.
    f.chat.Send("hello?");
    f.chat.GiveItem();
    EXPECT_EQ(f.chat.Lines().size(), 2u);  // the line to the farmer and its answer
}

// Typed text comes from outside: whatever it holds, the answer is a line of the game's own
// tables, or nothing.
bool KnownAnswer(const std::string& line, const std::string& speaker)
{
    if (!line.starts_with(speaker + ": "))
        return false;
    const std::string said = line.substr(speaker.size() + 2);
    for (const char* text : ChatReplies)
        if (said == text)
            return true;
    for (const char* text : StoryLines)
        if (said == text)
            return true;
    return said == "Life is hard these days, sorry.";
}

TEST(ChatInput, HostileLinesGetAnAnswerOrNothing)
{
    // 2^20 = 1048576 letters, with a greeting word only at the very end.
    std::string veryLong(1 << 20, 'x');
    veryLong += " hello";
    // The two std::string(pointer, count) forms keep embedded NUL bytes, which the plain const
    // char* constructor would stop at.
    const std::vector<std::string> lines = {
        "",
        veryLong,
        "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",  // Cyrillic in UTF-8
        "\xC4\xD6\xDC hello \xFF\xFE",                     // Latin-1 bytes, not UTF-8
        std::string("\0hello\x01\x02\x1b[2J\r\n\t", 14),
        std::string(3, '\0'),
        "   ....   ",
        "$$$ 0$goblin",
    };
    TChatFixture f;
    f.random.strict = false;
    // One creature of each kind, with attitude kind % 4, and every third one named Erik Deerhorn
    // so his own answers are reached too.
    for (int kind = 0; kind < MonsterKindCount; ++kind)
        f.AddMonster(kind, kind % 4, kind % 3 == 0 ? "Erik Deerhorn" : "");
    // Enough gold for any price offered. Every box is then refused with mrNo, so no trade changes
    // the state between lines.
    f.world.pc.gold = 100000;
    for (const std::string& line : lines) {
        for (int addressee = 0; addressee < MonsterKindCount; ++addressee) {
            // Activate rebuilds the lists after creatures leave. Once no addressee remains, the
            // rest of this line's rounds are skipped.
            f.chat.Activate();
            if (f.chat.Addressees().empty())
                break;
            // The index wraps with the shrinking list size, so Select always names an existing
            // entry.
            f.chat.Select(addressee % static_cast<int>(f.chat.Addressees().size()));
            const std::string speaker = f.chat.AddresseeText();
            f.frontend.answers = {mrNo, mrNo, mrNo};
            const std::size_t before = f.chat.Lines().size();
            f.chat.Send(line);
            // An empty line is expected to add nothing, not even the echo.
            if (line.empty()) {
                EXPECT_EQ(f.chat.Lines().size(), before);
                continue;
            }
            // The first line after the echo is the addressee's, or its neighbour's after a drop.
            for (const std::string& said : f.chat.Lines()) {
                if (said.starts_with("Hero->") || said.empty() || said.starts_with("("))
                    continue;
                const std::string who = said.substr(0, said.find(": "));
                EXPECT_TRUE(KnownAnswer(said, who)) << said.substr(0, 80);
            }
        }
    }
}

TEST(ChatInput, RandomBytesNeverLeaveTheTables)
{
    TChatFixture f;
    f.random.strict = false;
    f.AddMonster(mkGoblin, atFriendly);
    f.AddMonster(mkKobold, atNeutral);
    f.AddMonster(mkOgre, atHostile);
    f.AddMonster(mkShopkeeper, atFriendly);
    // Draws the test's own lines from a fixed seed, apart from the chat's random source.
    TSeededRandom bytes(4242);
    const char* words[] = {"hi", "kill", "bye", "love", "erik", "help", "quest", ".", " ", "!"};
    for (int round = 0; round < 2000; ++round) {
        f.chat.Activate();
        f.chat.Select(bytes.Random(4));
        std::string line;
        const int length = bytes.Random(40);
        for (int i = 0; i < length; ++i)
            line += bytes.Random(3) == 0 ? std::string(words[bytes.Random(10)])
                                         : std::string(1, static_cast<char>(bytes.Random(256)));
        // Two mrNo answers refuse any price box that a request opens.
        f.frontend.answers = {mrNo, mrNo};
        f.chat.Send(line);
        for (const std::string& said : f.chat.Lines()) {
            if (said.starts_with("Hero->"))
                continue;
            EXPECT_TRUE(KnownAnswer(said, said.substr(0, said.find(": ")))) << round;
        }
        // Whoever left the chat comes back on the next activation.
        for (TMonster& m : f.world.CurrentLevel().Monsters)
            m.attitude = m.kind == mkGoblin ? static_cast<std::uint8_t>(atFriendly) : m.attitude;
    }
}

} // namespace
