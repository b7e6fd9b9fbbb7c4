// TGame: the shell around the saved world — the character screen every screen is drawn into,
// the menu, the mode, the message lines, the settings, the music and the frontend. The window
// creates it once and keeps it; a new game resets it in place. The rules live in the subsystem
// folders and take only what they use: the world or a part of it, the random source, and the
// sinks for messages, drawing and music that the game implements here.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "base/palette.h"
#include "base/random.h"
#include "base/text_screen.h"
#include "base/sinks.h"
#include "game/frontend.h"
#include "game/menu.h"
#include "game/modes.h"
#include "game/recording.h"
#include "game/window_view.h"
#include "music/engine/ym_engine.h"
#include "persist/file_store.h"
#include "persist/hi_table.h"
#include "world/world.h"

constexpr int MessageHistorySize = 11;

class TGame final : public TMessageSink, public TMusicSink, public TMapSink {
public:
    // Seeds the random source from the clock unless one is given.
    explicit TGame(TFrontend& frontend, std::unique_ptr<TRandom> random = nullptr);
    ~TGame() override;
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    // The seed a replay of the game about to begin starts from: the seed of a source nothing
    // was drawn from yet, else a fresh seed drawn from the source, which is reseeded with it.
    std::uint32_t SeedForReplay();

    // A uniformly drawn integer in 0..n-1 (0 for n <= 0).
    int Random(int n) { return m_random->Random(n); }
    void SetRandom(std::unique_ptr<TRandom> random) { m_random = std::move(random); }
    // The source itself, for rules that draw through a TRandom (level-ups, damage rolls).
    TRandom& RandomSource() { return *m_random; }

    // Resets everything for a new game and shows the title screen.
    void ResetToTitle();
    // Starts play; `created` when the character was just made in the Generate window.
    void BeginGame(bool created);
    // After a saved game was loaded.
    void ResumeGame();

    void DrawTitle();
    void DrawDeathScreen();
    // Clears the screen and draws the screen of the current mode.
    void Paint();
    // Paint, then ask the window to show the result: the end of every command and key.
    void Repaint()
    {
        Paint();
        frontend.Repaint();
    }

    // The sinks the rules reach the player through.
    void AddMessage(const std::string& text) override;
    void PlayMusic(std::string_view fileName, bool loop) override;
    void PlayLevelMusic() override;
    void DrawMonster(const TMonster& monster, bool show) override;
    void DrawCell(int x, int y) override;
    void RedrawFloor(int x, int y) override;
    void DrawCharacter() override;
    void DrawMap() override;
    void DrawStatus() override;

    // The world, the random source and this game's sinks, for the rules of play.
    TPlay Play() { return TPlay{world, *m_random, *this, *this, *this, frontend}; }

    // The frontend the core talks to: the one the game was made with, seen through the
    // recording's tap.
    TFrontend& frontend;
    // Recording this game for its replay (off unless a front end enables it).
    TGameRecording recording{*this};
    TTextScreen screen;
    TPalette palette;
    TMenuModel menu;

    TGameMode mode = gmTitle;
    std::uint8_t volume = 0;
    std::uint8_t gamma = 0;
    std::uint8_t musicOn = 0;
    std::string currentMessage;
    std::string previousMessage;
    std::deque<std::string> messageHistory;
    // The music player (game/soundtrack.h chooses the songs). A failing sound device is
    // reported once; the game then goes on without music.
    CYmEngine musicEngine;
    bool musicErrorReported = false;
    // Created after the message history and the music engine: the character, then the dungeon.
    TWorld world;
    THiTable hiTable;
    // Where the saved game, the high scores and the screenshots go: the working directory.
    TFileStore files;
    std::uint8_t lookColumn = 0;
    std::uint8_t lookRow = 0;

    // Settings that belong to the main window but steer core rules (keys, screenshots).
    std::int32_t notebookKeys = 0;      // 0 standard layout, else "Interface II"
    std::int32_t screenshotFormat = 0;  // 0 BMP, 1 ASCII, 2 JPEG, 3 ANSI
    // The main window's zoom, full screen and place (the window reads and writes them).
    TWindowView view;
    std::int32_t resolution = 0;        // always 0
    std::uint8_t busy = 0;              // 1 while a screenshot is written

private:
    TTapFrontend m_tapFrontend;
    std::unique_ptr<TRandom> m_random;
};
