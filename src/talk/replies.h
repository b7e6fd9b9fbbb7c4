// What creatures say in the chat: the reply lines by block, the story lines of the named
// characters, the keyword groups a typed line is searched for, and the chatter rows that make
// some kinds talk on their own. The rules that choose among them are in talk/chat.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

constexpr std::size_t ChatReplyCount = 124;
constexpr std::size_t StoryLineCount = 55;
extern const std::array<const char*, ChatReplyCount> ChatReplies;
extern const std::array<const char*, StoryLineCount> StoryLines;

// First lines of the blocks of ChatReplies; a block of answers by attitude holds three lines,
// a chatter block seven.
namespace reply {
constexpr int GreetFriendly = 0, GreetNeutral = 3, GreetHostile = 6;
constexpr int ByeFriendly = 9, ByeNeutral = 12, ByeHostile = 15;
constexpr int ThreatFriendly = 18, ThreatNeutral = 21, ThreatHostile = 24;
constexpr int AdvanceFriendly = 27, AdvanceNeutral = 30, AdvanceHostile = 33;
constexpr int Gift = 36;
constexpr int RequestFriendly = 39, RequestHostile = 42;
constexpr int GiveNothing = 44;  // "Nah, I give you nothing"
constexpr int QuestionFriendly = 45, QuestionNeutral = 48, QuestionHostile = 51;
constexpr int AttitudeBlock = 3;
constexpr int ChatterBlock = 7;
} // namespace reply

// Lines of StoryLines.
namespace story {
constexpr int NoKeyword = 0, NoKeywordCount = 6;
constexpr int Places = 6;
constexpr int ErikWife = 11;
constexpr int ErikSword = 13;
constexpr int Wizard = 16, WizardCount = 5;
constexpr int Leprechaun = 21;
constexpr int GirlAsked = 23, GirlRunning = 25, GirlThanks = 28;
constexpr int ElderAsked = 30, ElderDagger = 36, ElderRunning = 37, ElderDone = 39, ElderPray = 42;
constexpr int Shopkeeper = 44, Healer = 47, GoblinChief = 50, StoryBlock = 3;
constexpr int QuestCompleted = 53;
constexpr int FirstQuestTitle = 54;
} // namespace story

// Whether the text holds the word: blanks and full stops end words, and each word is compared
// without regard to case. Other punctuation belongs to the word ("hi!" is not "hi").
bool HasWord(std::string_view text, std::string_view word);

// The keyword groups in the order they are tried; the first with a word in the line answers.
enum class TKeywordGroup { None, Greeting, Threat, Farewell, Advance, Erik, Request, Question };
TKeywordGroup FindKeywordGroup(std::string_view line);

// A kind that chatters: a user whose display text holds the word speaks, every fifth second,
// when Random(101) exceeds the threshold, a random line of its block.
struct TChatterRow {
    const char* word;
    int threshold;
    int firstLine;
};
extern const std::array<TChatterRow, 9> ChatterRows;
