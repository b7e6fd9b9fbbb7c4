// The settings store: defaults, round trip, bad values.
#include <gtest/gtest.h>

#include <map>

#include "game/game.h"
#include "game/settings.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

namespace {

// A settings store kept in a map, whose Open result each test chooses.
class TMemoryStore : public TSettingsStore {
public:
    // Set to false to make Open fail, which tests the path where nothing is read or written.
    bool opens = true;
    std::map<std::string, std::string> values;
    bool Open() override { return opens; }
    std::optional<std::string> Read(const std::string& name) override
    {
        auto it = values.find(name);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    // Writing a name that already exists replaces its value.
    void Write(const std::string& name, const std::string& value) override { values[name] = value; }
};

class Settings : public testing::Test {
protected:
    TScriptedFrontend frontend;
    TGame game{frontend, SeededRandom()};
    TMemoryStore store;
};

TEST_F(Settings, EmptyStoreGivesTheDefaults)
{
    ReadSettings(store, game);
    EXPECT_EQ(game.gamma, 64);
    EXPECT_EQ(game.volume, 128);
    EXPECT_EQ(game.screenshotFormat, 0);
    EXPECT_EQ(game.notebookKeys, 0);
}

TEST_F(Settings, EmptyOrNonDecimalTextTakesTheDefault)
{
    // ParseDecimal rejects each of these: the empty text, letters, a number with a trailing
    // letter, and a lone sign.
    store.values = {{"Gamma", ""}, {"Volume", "loud"}, {"Screenshot", "2x"}, {"NBKeys", "-"}};
    ReadSettings(store, game);
    EXPECT_EQ(game.gamma, 64);
    EXPECT_EQ(game.volume, 128);
    EXPECT_EQ(game.screenshotFormat, 0);
    EXPECT_EQ(game.notebookKeys, 0);
}

TEST_F(Settings, NumbersAreReadAndEightBitFieldsKeepTheLowBits)
{
    store.values = {{"Gamma", "300"}, {"Volume", "0"}, {"Screenshot", "3"}, {"NBKeys", "7"}};
    ReadSettings(store, game);
    // Gamma keeps only eight bits, so 300 reads as 300 % 256 = 44.
    EXPECT_EQ(game.gamma, 300 % 256);
    EXPECT_EQ(game.volume, 0);
    EXPECT_EQ(game.screenshotFormat, 3);
    EXPECT_EQ(game.notebookKeys, 7);
}

TEST_F(Settings, WrittenAsDecimalStringsAndReadBack)
{
    game.gamma = 100;
    game.volume = 7;
    game.screenshotFormat = 1;
    game.notebookKeys = 1;
    WriteSettings(store, game);
    // Resolution is written too, as 0, although the test sets no value for it.
    EXPECT_EQ(store.values,
              (std::map<std::string, std::string>{{"Gamma", "100"}, {"Volume", "7"},
                                                  {"Screenshot", "1"}, {"NBKeys", "1"},
                                                  {"Resolution", "0"}}));
    TGame other{frontend, SeededRandom()};
    ReadSettings(store, other);
    EXPECT_EQ(other.gamma, 100);
    EXPECT_EQ(other.volume, 7);
    EXPECT_EQ(other.screenshotFormat, 1);
    EXPECT_EQ(other.notebookKeys, 1);
}

TEST_F(Settings, AStoreThatCannotBeOpenedLeavesTheInitialValues)
{
    store.opens = false;
    store.values = {{"Gamma", "10"}};
    ReadSettings(store, game);
    // When Open fails, ReadSettings applies no defaults. Gamma and volume stay at the 0 they had
    // after construction, not 64 and 128, and the stored 10 is ignored.
    EXPECT_EQ(game.gamma, 0);
    EXPECT_EQ(game.volume, 0);
    WriteSettings(store, game);
    // WriteSettings writes nothing either, so the map keeps only its one entry.
    EXPECT_EQ(store.values.size(), 1u);
}

TEST(ParseDecimal, AcceptsSignedIntegersOnly)
{
    EXPECT_EQ(ParseDecimal("42"), 42);
    EXPECT_EQ(ParseDecimal("-5"), -5);
    EXPECT_EQ(ParseDecimal("+5"), 5);
    EXPECT_EQ(ParseDecimal(""), std::nullopt);
    // A leading space is rejected, not skipped.
    EXPECT_EQ(ParseDecimal(" 4"), std::nullopt);
    EXPECT_EQ(ParseDecimal("4.0"), std::nullopt);
    // A number too large for the result type is refused, not wrapped.
    EXPECT_EQ(ParseDecimal("99999999999999999999999"), std::nullopt);
}

} // namespace
