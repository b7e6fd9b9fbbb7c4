// The main window's zoom: the first start's choice over screens of several sizes and device
// pixel ratios, full screen's scale, the zoom commands and keys, and the settings.
#include <gtest/gtest.h>

#include <map>

#include "game/commands.h"
#include "game/game.h"
#include "game/settings.h"
#include "game/window_view.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

namespace {

struct TScreenCase {
    const char* screen;
    int width, height;  // available area, logical pixels
    double ratio;
    int zoom;
};

// A window frame of a menu bar (30) and thin borders (2 x 2).
constexpr int FrameWidth = 4, FrameHeight = 34;

TEST(WindowView, FirstStartTakesTheLargestZoomThatFitsFourFifthsOfTheScreen)
{
    const TScreenCase cases[] = {
        {"1024 x 768", 1024, 740, 1.0, 1},
        {"1366 x 768 laptop", 1366, 740, 1.0, 1},
        {"1920 x 1080", 1920, 1050, 1.0, 2},
        {"2560 x 1440", 2560, 1400, 1.0, 2},
        {"4K at ratio 1", 3840, 2110, 1.0, 4},
        {"4K at ratio 2 (1920 x 1080 logical)", 1920, 1050, 2.0, 4},
        {"4K at ratio 1.5 (2560 x 1440 logical)", 2560, 1410, 1.5, 4},
        {"1920 x 1080 at ratio 1.25", 1536, 840, 1.25, 1},
        {"8K at ratio 1", 7680, 4290, 1.0, 6},
        {"a tiny screen", 640, 480, 1.0, 1},
        {"3000 x 2000 at ratio 2", 1500, 970, 2.0, 3},
    };
    for (const TScreenCase& c : cases)
        EXPECT_EQ(FirstStartZoom(c.width, c.height, c.ratio, FrameWidth, FrameHeight), c.zoom) << c.screen;
}

TEST(WindowView, FullScreenTakesTheLargestWholeScaleThatFits)
{
    const TScreenCase cases[] = {
        {"1920 x 1080 less a menu bar", 1920, 1050, 1.0, 2},
        {"1280 x 800", 1280, 800, 1.0, 2},
        {"2560 x 1600", 2560, 1600, 1.0, 4},
        {"4K at ratio 2", 1920, 1080, 2.0, 5},
        {"4K at ratio 1.5", 2560, 1440, 1.5, 5},
        {"smaller than the picture", 600, 300, 1.0, 1},
        {"8K", 7680, 4320, 1.0, 10},
    };
    for (const TScreenCase& c : cases)
        EXPECT_EQ(FullScreenZoom(c.width, c.height, c.ratio), c.zoom) << c.screen;
}

class Zoom : public testing::Test {
protected:
    TScriptedFrontend frontend;
    TGame game{frontend, SeededRandom()};
    void SetUp() override
    {
        game.ResetToTitle();
        game.view.zoom = 2;
    }
};

TEST_F(Zoom, TheKeysStepTheZoomWithinOneToSix)
{
    struct TStep {
        int key;
        std::uint8_t modifiers;
        int zoom;
    };
    const TStep steps[] = {
        {vk::OemPlus, kmCtrl, 3},           {vk::OemPlus, kmCtrl | kmShift, 4},
        {vk::Add, kmCtrl, 5},               {vk::OemPlus, kmCtrl, 6},
        {vk::OemPlus, kmCtrl, 6},           {vk::OemMinus, kmCtrl, 5},
        {vk::Subtract, kmCtrl, 4},          {vk::Digit0, kmCtrl, 1},
        {vk::OemMinus, kmCtrl, 1},
    };
    for (const TStep& step : steps) {
        HandleKey(game, step.key, step.modifiers, 0);
        EXPECT_EQ(game.view.zoom, step.zoom) << step.key << " " << int(step.modifiers);
    }
}

TEST_F(Zoom, AnAreaThatDoesNotGrowStopsZoomInAtItsLargestZoomAndShrinksAZoomTooBig)
{
    // The page's area holds 3x: Zoom In stops there, Zoom Out still steps down.
    EXPECT_FALSE(FitZoom(game.view, 3));
    EXPECT_EQ(game.view.zoom, 2);
    for (int i = 0; i < 3; ++i) {
        HandleKey(game, vk::OemPlus, kmCtrl, 0);
        EXPECT_EQ(game.view.zoom, 3);
    }
    HandleKey(game, vk::OemMinus, kmCtrl, 0);
    EXPECT_EQ(game.view.zoom, 2);
    // A smaller page: the zoom comes down to what fits; a bigger one leaves it.
    game.view.zoom = 5;
    EXPECT_TRUE(FitZoom(game.view, 2));
    EXPECT_EQ(game.view.zoom, 2);
    EXPECT_FALSE(FitZoom(game.view, 6));
    EXPECT_EQ(game.view.zoom, 2);
    // The first visit (no zoom yet) takes the largest; an area below 1x still shows 1x.
    game.view.zoom = 0;
    EXPECT_TRUE(FitZoom(game.view, 4));
    EXPECT_EQ(game.view.zoom, 4);
    EXPECT_TRUE(FitZoom(game.view, 0));
    EXPECT_EQ(game.view.zoom, 1);
}

TEST_F(Zoom, FullScreenTogglesOnF11AndKeepsTheWindowsZoom)
{
    RunCommand(game, TMenuEntry::StartGame1);
    game.AddMessage("You see a rat.");
    HandleKey(game, vk::F11, kmNone, 0);
    EXPECT_TRUE(game.view.fullScreen);
    EXPECT_EQ(game.currentMessage, "You see a rat.") << "a menu shortcut is no key of the game";
    HandleKey(game, vk::OemPlus, kmCtrl, 0);
    EXPECT_EQ(game.view.zoom, 2);
    // Escape keeps its meaning in the game (here: nothing while playing); F11 leaves.
    HandleKey(game, vk::Escape, kmNone, 0);
    EXPECT_TRUE(game.view.fullScreen);
    EXPECT_EQ(game.mode, gmPlaying);
    RunCommand(game, TMenuEntry::FullScreen1);
    EXPECT_FALSE(game.view.fullScreen);
}

class TMemoryStore : public TSettingsStore {
public:
    std::map<std::string, std::string> values;
    bool Open() override { return true; }
    std::optional<std::string> Read(const std::string& name) override
    {
        auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void Write(const std::string& name, const std::string& value) override { values[name] = value; }
};

TEST(WindowView, TheSettingsKeepZoomFullScreenAndPlaceAsDecimalStrings)
{
    TMemoryStore store;
    TWindowView view;
    view.zoom = 3;
    view.fullScreen = true;
    view.left = -1200;
    view.top = 40;
    WriteWindowView(store, view);
    EXPECT_EQ(store.values, (std::map<std::string, std::string>{
                                {"Zoom", "3"}, {"FullScreen", "1"}, {"WindowLeft", "-1200"}, {"WindowTop", "40"}}));
    TWindowView read;
    ReadWindowView(store, read);
    EXPECT_EQ(read.zoom, 3);
    EXPECT_TRUE(read.fullScreen);
    EXPECT_EQ(read.left, -1200);
    EXPECT_EQ(read.top, 40);

    // Nothing stored: the first start chooses; bad values are ignored or brought into range.
    TMemoryStore empty;
    TWindowView fresh;
    ReadWindowView(empty, fresh);
    EXPECT_EQ(fresh.zoom, 0);
    EXPECT_FALSE(fresh.fullScreen);
    EXPECT_FALSE(fresh.left.has_value());
    store.values = {{"Zoom", "9"}, {"FullScreen", "yes"}, {"WindowLeft", "12"}};
    TWindowView bad;
    ReadWindowView(store, bad);
    EXPECT_EQ(bad.zoom, MaxZoom);
    EXPECT_FALSE(bad.fullScreen);
    EXPECT_FALSE(bad.left.has_value()) << "a place needs both corners";
}

} // namespace
