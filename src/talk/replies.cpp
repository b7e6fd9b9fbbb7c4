// The chat's texts and the keyword search.
#include "talk/replies.h"

#include <cctype>
#include <string>

#include "world/dungeon.h"
#include "world/quests.h"

const std::array<const char*, ChatReplyCount> ChatReplies = {
    // greeting: friendly, neutral, hostile
    "Hello", "Hi", "Greets",
    "There", "Hiyas", "Yo, adventurer",
    "Arrrrrg", "Harrrr", "Grrrrr",
    // farewell
    "Good bye", "Bye", "See you later",
    "Later", "I must go home", "Now go, stranger",
    "Back off", "I kill you first", "Grrrrrrrrr",
    // threat
    "Beware, stranger", "Oh please no!", "You are too weak for that",
    "Back off, stranger", "Same to you", "You weak pathetic fool!",
    "I KILL YOU!", "DIE DIE DIE DIE DIE!", "ARRRRRRRRRRRRRRGGG!!!!",
    // advance
    ":-*", "Mommy said don't make sex with strangers", "Not now, maybe tommorow",
    "Try yourself", "You are too ugly", "Nah! Thanks!",
    "I don't like you", "I rape you!", "Beware I may slay you",
    // gift
    "Now this is yours (item dropped)", "I give you valuable thing (item dropped)",
    "Take this item, stranger (item dropped)",
    // request: friendly and neutral, hostile
    "Perhaps I can help you", "No I can't help you", "I'll consider it",
    "Maybe I kill you first pet! HAR-HAR-HAR!", "Do you think so?", "Nah, I give you nothing",
    // question
    "Oh, no! I know nothing", "Ask da boss, maybe he knows something", "I know nothing about quests",
    "Can't help you", "Me know nothing about quests", "Nah, you asking da wrong person",
    "What?", "In my quest I must kill all strangers", "I must slay you!",
    // chatter: goblin
    "Me smart", "Me strong", "Grr...", "<munch-munch>", "Aww..", "Me kill", "I slay",
    // kobold
    "Me have big bow", "KOBOLDS RULE!", "My bow is veeery long", "<grunt>", "<snort>",
    "ss-s-ss-s-ss", "Me can kill you",
    // skeleton
    "<opens jaw>", "Ve-e-e-e-er-y-y-y ba-a-ad", "Fo-o-o-gi-i-ive-e me-e-e A-a-a-ne-e-epha-a-as",
    "<points finger at you>", "<closes jaw>", "<drops bone>", "<chomps>",
    // zombie
    "Mmmooooooo", "Boooooo", "Ooooooooh", "Aaaaaaah", "Wwhoooooo", "Eeeeeeeeeh", "Goooooooo",
    // berserker
    "AARRRRGGGGHHH", "SSSSSSLAAAAAAAAAAY!", "AAAAAAAA!", "GRRRREEERREEE", "AAAARRRRRRRR!",
    "GGGGGGGGGGAAAAAAA", "HHHEEAAAAAA!",
    // ogre
    "OGRES ARE STRONGEST", "ME SLAY MANY HUMANS", "ME EAT YOU", "ME STRONG", "ME WANT MEAT",
    "ME BIG", "OGRE KILL!",
    // death knight
    "Once, I was a Great Knight", "Come Get Some", "My Blade is Sharp", "My Skills Are High",
    "I Have Black Sword", "I Forgive you Pet", "I Want to Slay Someone",
    // dwarf renegade
    "Dwarwes uses axes", "I like my axe", "I can make great axe", "HATE ELVES!", "He is too stupid",
    "I LOVE MY AXE", "GO AWAY!",
    // troll chief
    "TROLL KILL!", "DUH?", "HUH?", "EEH?", "<stomp>", "<munch>", "<bang>",
    // dark elf
    "I may hurt you, mortal", "I sense a poison in my blood", "I like darkness", "Stupid Dwarves!",
    "I leave you, mortal", "You are a fat pig!", "Now talk, mortal!",
};

// Read through the story:: offsets. The gift code says the ErikSword line and the one after it,
// and uses the third as Erik's death text. The place, quest-completed and quest-title entries
// reuse strings from the world data.
const std::array<const char*, StoryLineCount> StoryLines = {
    // no keyword found
    "huh?", "duh?", "Go away!", "Me know nothing about that", "aww?", "eeh?",
    // the places, as the death line names them
    PlaceNames[0], PlaceNames[1], PlaceNames[2], PlaceNames[3], PlaceNames[4],
    // Erik Deerhorn, about his wife, and given his sword
    "I kill you, wife of another lover!", "You fuck my wife?",
    "What? It's my sword? From where you got it?",
    "Yeah, you will die from this blade! AARRRGG-G-G-G-g-g-gggg...",
    "It seems that Erik drops dead. Hurray! You definitely can't deal with him.",
    // the great wizard
    "You are one of those freaks trying to save the land of",
    "Vestmoor from *C*H*A*O*S*? Don't say anything, I already know!",
    "Nicey. Hee-he-he-he-he-he-he-he-he. Very nice.",
    "Sorry, but so weak pathetic fool like you will never pass beyond",
    "this point! HAR-HAR-HAR-HAR! FINISH HIM, BOYS!",
    // leprechaun
    "Eh.. Life is hard these days. Even so clumpsy human like you",
    "can sometimes catch a leprechaun. I give you 5000 gold. Ok?",
    // wondergirl: quest not taken, running, over
    "My beloved husband Erik Deerhorn is gone. Find him please.",
    "Return successfully and ye will be rewarded. :-*",
    "Oh, you may take some equipment. There are nice goods",
    "in the husband's chamber. Please take all you need.",
    "Return successfully and ye will be *rewarded*.",
    "Thank you very much, noble one. Now my heart is yours.",
    "Return quickly and ye will be rewarded as always.",
    // village elder: quest not taken, running, over
    "Listen, stranger. The chaos comes in our peaceful village.",
    "We don't know exactly where and when it happens.",
    "Our protector - the great wizard Torumak is gone.",
    "Methink, he was captured and held by unknown forces deep",
    "into the dungeon on south from here.",
    "Help us, noble one.",
    "And take this dagger as an useful addition to yer equipment.",
    "Hurry, noble hero. It is no time to talk. Descend into",
    "the dungeon. Find the wizard and return. Please hurry!",
    "I sense ye have found demented Torumak. Thank you, stranger.",
    "We can't help him. It seems that he is only chaos minion now.",
    "",
    "You have done well, noble one. Please descend deep into the caves.",
    "Find and destroy the chaos source. I'll pray for you.",
    // shopkeeper, healer, goblin chief
    "All my goods are cheap, but very quality!", "Buy an item, noble one.",
    "Yes. You need this item in your quest.",
    "I can sell any potions you need, stranger.", "I allways can heal you, just ask me.",
    "You need much healing potions to survive in the dungeon.",
    "Me just guarding da armory. Me don't care about you.", "Me is good goblin. Me dont't kill ye.",
    "Stay away from my armory.",
    QuestCompletedText,
    QuestTitles[TorumakQuest],
};

namespace {

// Equal length and the same bytes once ASCII letters are uppercased: "Hello" and "HELLO" match,
// "hi" and "hi!" do not.
bool SameWord(std::string_view a, std::string_view b)
{
    // Differing lengths fail at once, before any byte is compared.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Bytes outside ASCII (other scripts, UTF-8 parts) compare as they are.
        auto upper = [](char c) {
            unsigned char u = static_cast<unsigned char>(c);
            // Bytes of 128 and above skip toupper, so the result does not depend on how the C
            // locale maps those values.
            return u < 128 ? static_cast<char>(std::toupper(u)) : c;
        };
        if (upper(a[i]) != upper(b[i]))
            return false;
    }
    return true;
}

// One keyword group with room for nine words; shorter groups leave the rest as empty views, which
// FindKeywordGroup skips.
struct TGroupWords {
    TKeywordGroup group;
    std::array<std::string_view, 9> words;  // unused places are empty
};

// Tried in this order and the first hit wins, so a line with words of two groups answers as the
// earlier one: "give me the sword" is an Erik line, not a request.
constexpr std::array<TGroupWords, 7> KeywordGroups = {{
    {TKeywordGroup::Greeting, {"hi", "hello", "greetings"}},
    {TKeywordGroup::Threat, {"kill", "slay", "dumb", "hurt", "hack", "stupid"}},
    {TKeywordGroup::Farewell, {"bye", "quit", "later", "end"}},
    {TKeywordGroup::Advance, {"sex", "love", "fuck"}},
    {TKeywordGroup::Erik, {"paulina", "wife", "deerhorn", "husband", "divorce", "erik", "sword"}},
    {TKeywordGroup::Request, {"give", "help", "heal", "item", "healing", "gold", "pot"}},
    {TKeywordGroup::Question,
     {"quest", "information", "rumors", "buy", "info", "sell", "rumor", "chaos", "adventure"}},
}};

} // namespace

// Walks the text once, treating each blank or full stop as the end of a word and comparing the
// bytes since the previous end with word: "Hi. bye" yields "Hi", an empty piece and "bye", so it
// holds "bye".
bool HasWord(std::string_view text, std::string_view word)
{
    std::size_t start = 0;
    // Runs one past the last byte so the final word, which has no separator after it, is compared
    // too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ' && text[i] != '.')
            continue;
        // Adjacent separators, a leading one or an empty text produce empty pieces here, which
        // match only an empty word.
        if (SameWord(text.substr(start, i - start), word))
            return true;
        // The next word starts after the separator, which belongs to no word.
        start = i + 1;
    }
    return false;
}

TKeywordGroup FindKeywordGroup(std::string_view line)
{
    // Groups first, then their words in order; the first match ends the search.
    for (const TGroupWords& group : KeywordGroups)
        for (std::string_view word : group.words)
            if (!word.empty() && HasWord(line, word))
                return group.group;
    // No group matched, which includes every empty line.
    return TKeywordGroup::None;
}

// The seven rows of the old table, then the dark elves with their own block and the dwarf
// renegade with his: each chatter block is spoken by the kind it was written for.
const std::array<TChatterRow, 9> ChatterRows = {{
    {"goblin", 70, 54},
    {"kobold", 70, 61},
    {"skeleton", 80, 68},
    {"zombie", 80, 75},
    {"berserker", 50, 82},
    {"ogre", 40, 89},
    {"death", 80, 96},
    {"elf", 80, 117},
    {"dwarf", 80, 103},
}};
