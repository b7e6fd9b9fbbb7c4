// The keyword search and the reply tables' block boundaries.
#include <gtest/gtest.h>

#include "talk/replies.h"
#include "world/dungeon.h"

namespace {

// One HasWord case: the text searched, the word looked for, and whether it should be found.
struct THasWordCase {
    const char* text;
    const char* word;
    bool found;
};

// A match ignores case and must be bounded on both sides by a blank, a full stop or the string's
// end. Any other byte next to the word, such as punctuation, letters, a hyphen, a non-ASCII byte
// or a control byte, prevents the match. Parentheses count as part of a word.
TEST(HasWord, WordsEndAtBlanksAndFullStopsOnly)
{
    const THasWordCase cases[] = {
        {"hello", "hello", true},
        {"HeLLo there", "hello", true},
        {"well. hello.", "hello", true},
        {"hello!", "hello", false},
        {"hello, you", "hello", false},
        {"othello", "hello", false},
        {"", "hello", false},
        {"   ", "hi", false},
        {"goblin (hostile)", "(hostile)", true},
        {"goblin (hostile)", "hostile", false},
        {"half-elven healer (friendly)", "elf", false},
        {"dark elf (neutral)", "elf", true},
        {"\xD0\xBF\xD1\x80\xD0\xB8 hi", "hi", true},
        {"\xE4hi", "hi", false},
        {"hi\x01", "hi", false},
    };
    for (const THasWordCase& c : cases)
        EXPECT_EQ(HasWord(c.text, c.word), c.found) << '"' << c.text << "\" / " << c.word;
}

// FindKeywordGroup returns the first group, in table order, that has a keyword in the line. For
// example, "i kill you hi" is a Greeting, not a Threat. Because "bye," is not a word, that line
// falls through to Question.
TEST(KeywordGroups, FirstGroupInTableOrderWins)
{
    const std::pair<const char*, TKeywordGroup> cases[] = {
        {"Hello.", TKeywordGroup::Greeting},
        {"i kill you hi", TKeywordGroup::Greeting},  // greeting is tried before threat
        {"you are stupid", TKeywordGroup::Threat},
        {"bye, any quest", TKeywordGroup::Question},  // "bye," is no word
        {"bye and quest", TKeywordGroup::Farewell},
        {"I love you", TKeywordGroup::Advance},
        {"where is your husband", TKeywordGroup::Erik},
        {"give me a pot", TKeywordGroup::Request},
        {"any rumors about chaos", TKeywordGroup::Question},
        {"hello!", TKeywordGroup::None},
        {"", TKeywordGroup::None},
    };
    for (const auto& [line, group] : cases)
        EXPECT_EQ(FindKeywordGroup(line), group) << line;
}

// Each check reads the first or a later line of a block at its named index. A shifted table would
// make the reply rules pick lines from the wrong block.
TEST(ReplyTables, BlocksStartWhereTheRulesLookForThem)
{
    EXPECT_STREQ(ChatReplies[reply::GreetHostile], "Arrrrrg");
    EXPECT_STREQ(ChatReplies[reply::Gift + 2], "Take this item, stranger (item dropped)");
    EXPECT_STREQ(ChatReplies[reply::GiveNothing], "Nah, I give you nothing");
    EXPECT_STREQ(ChatReplies[reply::QuestionHostile + 2], "I must slay you!");
    // Index 54 is a literal, not a named block start.
    EXPECT_STREQ(ChatReplies[54], "Me smart");
    EXPECT_STREQ(ChatReplies[ChatReplyCount - 1], "Now talk, mortal!");
    EXPECT_STREQ(StoryLines[story::ErikWife], "I kill you, wife of another lover!");
    EXPECT_STREQ(StoryLines[story::ElderDone + 2], "");
    EXPECT_STREQ(StoryLines[story::QuestCompleted], "You just have completed your current quest.");
    EXPECT_STREQ(StoryLines[story::FirstQuestTitle],
                 "Village elder asked you to find Torumak, the great wizard.");
    // The chat and the death line name the places from one table.
    EXPECT_STREQ(StoryLines[story::Places], "Helia village");
    // For the village, PlaceName prefixes the table's place name with " in the ". The chaos plane
    // gets a fixed phrase instead.
    EXPECT_EQ(PlaceName(VillageLevel), std::string(" in the ") + StoryLines[story::Places]);
    EXPECT_EQ(PlaceName(ChaosPlaneLevel), " on chaos plane");
    // Each chatter row's block, from firstLine through reply::ChatterBlock lines, must end within
    // ChatReplyCount.
    for (const TChatterRow& row : ChatterRows)
        EXPECT_LE(row.firstLine + reply::ChatterBlock, static_cast<int>(ChatReplyCount)) << row.word;
}

} // namespace
