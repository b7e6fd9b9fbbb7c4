// Latin-1 game strings to UTF-8 and back.
#include <gtest/gtest.h>

#include "base/text_encoding.h"

namespace {

// Bytes 0x80 to 0xFF become two-byte sequences. The string_view with an explicit length keeps the
// embedded zero, which a plain C string would end at.
TEST(TextEncoding, Latin1ToUtf8EncodesTheUpperHalfInTwoBytes)
{
    EXPECT_EQ(Latin1ToUtf8("Erik Deerhorn"), "Erik Deerhorn");
    EXPECT_EQ(Latin1ToUtf8("J\xFCrgen"), "J\xC3\xBCrgen");
    EXPECT_EQ(Latin1ToUtf8("\xA0\xFF"), "\xC2\xA0\xC3\xBF");
    EXPECT_EQ(Latin1ToUtf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(Latin1ToUtf8(""), "");
}

TEST(TextEncoding, Utf8ToLatin1KeepsLatin1AndMarksTheRest)
{
    struct TCase {
        const char* what;
        std::string utf8;
        std::string latin1;
    };
    const TCase cases[] = {
        {"ASCII", "Torumak", "Torumak"},
        {"a Latin-1 letter", "J\xC3\xBCrgen", "J\xFCrgen"},
        {"the last Latin-1 character", "\xC3\xBF", "\xFF"},
        {"beyond Latin-1 (euro sign)", "5\xE2\x82\xAC", "5?"},
        {"beyond the basic plane", "\xF0\x9F\x98\x80!", "?!"},
        {"a lone continuation byte", "a\x80z", "a?z"},
        {"a cut sequence at the end", "ab\xC3", "ab?"},
        {"a cut sequence before ASCII", "\xE2\x82z", "??z"},
        {"an overlong slash", "\xC0\xAF", "??"},
        {"a surrogate", "\xED\xA0\x80", "???"},
        {"a Latin-1 byte that is no UTF-8", "J\xFCrgen", "J?rgen"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.what;
}

// All 256 codes, zero included, must come back unchanged after encoding and decoding.
TEST(TextEncoding, EveryLatin1StringSurvivesTheRoundTrip)
{
    std::string all;
    for (int code = 0; code < 256; ++code)
        all += static_cast<char>(code);
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(all)), all);
}

} // namespace
