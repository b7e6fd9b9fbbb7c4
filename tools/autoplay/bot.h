// The autoplayer's player: it answers the game's questions and windows like a player who clicks
// at random, and picks the next key to press, steering towards the stairs and the monsters often
// enough to go deep and die in fights. It draws from its own random source, so the game's own
// draws are not disturbed and a run replays exactly from its two seeds.
#pragma once

#include <cstdint>
#include <string>

#include "base/random.h"
#include "game/frontend.h"

class TGame;

class TBotFrontend : public TFrontend {
public:
    explicit TBotFrontend(unsigned seed) : m_random(seed) {}
    TRandom& Random() { return m_random; }
    // Starts the bot's draws afresh, for the next game of the same game object.
    void Reseed(unsigned seed) { m_random.Reseed(seed); }

    int ShowMsgBox(const std::string& text, const std::string& caption, int kind) override;
    void ReportError(const std::string& text) override { lastError = text; ++errors; }
    bool RunGenerateWindow(TGenerateModel& model) override;
    void RunInventoryWindow(TInventoryModel& model) override;
    void RunPickUpWindow(TPickUpModel& model) override;
    bool RunGiveWindow(TGiveModel& model) override;
    void RunChatWindow(TChatModel& model) override;
    void RunMindcraftWindow(TMindcraftModel& model) override;
    void RunEditorWindow(TEditorModel& model) override;
    bool RunSettingsWindow(TOptionsModel& model) override;

    std::string lastError;
    int errors = 0;
    int questions = 0;

private:
    TSeededRandom m_random;
};

// One key press as the window would pass it on.
struct TBotKey {
    int key = 0;
    std::uint8_t modifiers = 0;
    char ch = 0;
    std::string name;  // for the log of the last actions
};

// The next key for the game as it stands.
TBotKey ChooseKey(TGame& game, TRandom& random);
