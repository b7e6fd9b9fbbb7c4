// The desktop's settings file read and written without its toolkit: the game's values in
// [General], every other line kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/game.h"
#include "game/headless_frontend.h"
#include "game/settings.h"
#include "game/settings_file.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, named from the process id and the test's name so that
// no two tests share a file. The settings file lies two folders below it, in folders not yet made.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("vestmoor_settings_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run with the same process id and test name, so every
        // test starts without a file.
        fs::remove_all(m_dir);
        // Only the path is formed here and no folder is made, which the missing-file test depends
        // on.
        m_path = (m_dir / "Tallowen" / "Vodevudev.conf").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void WriteFile(const std::string& text)
    {
        fs::create_directories(fs::path(m_path).parent_path());
        // Binary mode keeps each "\n" as it is, so the expected texts compare byte for byte.
        std::ofstream(m_path, std::ios::binary) << text;
    }
    std::string ReadFile() const
    {
        std::ifstream in(m_path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_dir;
    std::string m_path;
};

TEST_F(SettingsFileTest, KeepsWhatTheDesktopWroteAndChangesOnlyTheGamesValues)
{
    // Gamma also appears under [Other]. Only the [General] one is read and changed, and the
    // [Other] one stays 1.
    WriteFile("[General]\nFullScreen=false\nGamma=80\nVolume=\"12\"\nZoom=3\n\n[Other]\nGamma=1\nkept=yes\n");
    THeadlessFrontend frontend;
    TGame game(frontend);
    TSettingsFile store(m_path);
    ReadSettings(store, game);
    EXPECT_EQ(game.gamma, 80);
    EXPECT_EQ(game.volume, 12) << "a quoted value is read without its quotes";
    EXPECT_EQ(game.notebookKeys, 0) << "a missing value takes its default";
    game.gamma = 70;
    WriteSettings(store, game);
    ASSERT_TRUE(store.Save());
    // Keys already in [General] keep their place and take the new value, and Volume loses its
    // quotes because 12 needs none. Keys not yet there (Screenshot, NBKeys, Resolution) are added
    // at the end of [General], before the blank line that parts it from [Other].
    EXPECT_EQ(ReadFile(), "[General]\nFullScreen=false\nGamma=70\nVolume=12\nZoom=3\nScreenshot=0\nNBKeys=0\n"
                          "Resolution=0\n\n[Other]\nGamma=1\nkept=yes\n");
}

TEST_F(SettingsFileTest, AMissingFileIsMadeWithItsFolder)
{
    THeadlessFrontend frontend;
    TGame game(frontend);
    TSettingsFile store(m_path);
    ReadSettings(store, game);
    EXPECT_EQ(game.gamma, 64);
    WriteSettings(store, game);
    // Save must make the Tallowen folder, which does not exist yet.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(), "[General]\nGamma=64\nVolume=128\nScreenshot=0\nNBKeys=0\nResolution=0\n");
}

TEST_F(SettingsFileTest, AFileWithoutGeneralGetsItAtTheTop)
{
    WriteFile("[Other]\nkept=yes\n");
    TSettingsFile store(m_path);
    ASSERT_TRUE(store.Open());
    store.Write("Gamma", "5");
    ASSERT_TRUE(store.Save());
    // The new [General] goes above the existing section, parted from it by a blank line.
    EXPECT_EQ(ReadFile(), "[General]\nGamma=5\n\n[Other]\nkept=yes\n");
}

TEST_F(SettingsFileTest, AnUnreadableOrUnnamedFileIsNoStore)
{
    EXPECT_FALSE(TSettingsFile("").Open());
    // A folder at the file's path can be neither read nor written, so both Open and Save fail.
    fs::create_directories(m_path);  // a folder where the file should be
    TSettingsFile store(m_path);
    EXPECT_FALSE(store.Open());
    EXPECT_FALSE(store.Save());
}

TEST(SettingsFile, ValuesQuotedAsTheDesktopQuotesThem)
{
    struct TCase {
        const char* value;
        const char* text;
    };
    // Each pair is checked both ways. A value holding a comma or a leading space is quoted, and
    // inner quotes are escaped with backslashes. A plain value and the empty string pass
    // unchanged.
    const TCase cases[] = {{"64", "64"}, {"", ""}, {"a,b", "\"a,b\""}, {" x", "\" x\""}, {"say \"hi\"", "\"say \\\"hi\\\"\""}};
    for (const TCase& c : cases) {
        EXPECT_EQ(IniValueText(c.value), c.text);
        EXPECT_EQ(IniValueFromText(c.text), c.value);
    }
}

TEST(SettingsFile, ThePathFollowsXdgConfigHome)
{
    // The variable's value is kept so that it can be put back after the test.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/somewhere", 1);
    EXPECT_EQ(DesktopSettingsPath(), "/somewhere/Tallowen/Vodevudev.conf");
    unsetenv("XDG_CONFIG_HOME");
    // HOME keeps its present value, or "/home/player" when it is unset, so the expected fallback
    // path can be built from it.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/player", 1);
    EXPECT_EQ(DesktopSettingsPath(), std::string(std::getenv("HOME")) + "/.config/Tallowen/Vodevudev.conf");
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

} // namespace
