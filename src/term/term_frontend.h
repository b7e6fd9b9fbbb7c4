// The terminal's frontend: the game's screen under the menu bar, the menus, the message box,
// the error box, the progress bar, the Message Buffer and the modal windows (term_windows.cpp)
// as text dialogs, and the loop that hands each key and click to the core.
#pragma once

#include <chrono>
#include <csignal>
#include <deque>
#include <optional>
#include <string>

#include "game/frontend.h"
#include "game/menu.h"
#include "term/term_form.h"
#include "term/term_terminal.h"

class TGame;

class TTermFrontend final : public TFrontend, public TTermHost {
public:
    // `ending` is set by SIGINT; SIGTERM and SIGHUP come through base/quit_signals.
    TTermFrontend(TTerminal& terminal, const volatile std::sig_atomic_t& ending)
        : m_terminal(terminal), m_ending(ending) {}
    void Attach(TGame& game) { m_game = &game; }

    // Plays until the game closes its main window or a signal ends the program.
    void Play();
    bool Closed() const { return m_closed; }
    // A line shown in the menu bar's row instead of the menus (a replay's state).
    void SetStatusLine(std::string line) { m_statusLine = std::move(line); }

    // TTermHost
    TTerminal& Terminal() override { return m_terminal; }
    bool DrawBackground() override;
    int OriginX() const override;
    int OriginY() const override;
    bool Ending() const override;
    // The terminal, or the connection to it, went away (SIGHUP).
    bool HungUp() const;

    // TFrontend
    int ShowMsgBox(const std::string& text, const std::string& caption, int kind) override;
    void ReportError(const std::string& text) override;
    void SetProgress(int percent) override;
    void Repaint() override;
    void MenuChanged() override {}
    void CloseMainWindow() override { m_closed = true; }
    void MessageBufferAppend(const std::string& line) override;
    void MessageBufferRemoveOldest() override;
    void MessageBufferClear() override;
    void ShowMessageBuffer(bool visible) override;
    bool RunGenerateWindow(TGenerateModel& model) override;
    bool RunSettingsWindow(TOptionsModel& model) override;
    void RunInventoryWindow(TInventoryModel& model) override;
    void RunMindcraftWindow(TMindcraftModel& model) override;
    void RunChatWindow(TChatModel& model) override;
    void RunPickUpWindow(TPickUpModel& model) override;
    bool RunGiveWindow(TGiveModel& model) override;
    void RunEditorWindow(TEditorModel& model) override;

    // One key or click of play (also used by the benchmarks): to the menu, the Message
    // Buffer or the core.
    void HandleEvent(const TTermEvent& event);

private:
    void DrawMenuBar(int x, int y);
    void DrawOpenMenu(int x, int y);
    void DrawScreen(int x, int y);
    void DrawMessageBuffer();
    int BufferTop() const;
    // The menus, open on menu `index` until an entry is chosen or the menu is left.
    std::optional<TMenuEntry> RunMenu(int index);
    void Command(TMenuEntry entry);
    void Key(const TTermKey& key);
    // Runs a core call; an exception it throws is reported and the game goes on.
    template <typename TCall>
    void Guarded(TCall call);

    TTerminal& m_terminal;
    const volatile std::sig_atomic_t& m_ending;
    mutable int m_quitSignal = 0;  // SIGTERM or SIGHUP, once one came (base/quit_signals)
    TGame* m_game = nullptr;
    bool m_closed = false;
    int m_progress = -1;
    std::deque<std::string> m_buffer;
    bool m_bufferVisible = false;
    int m_bufferScroll = 0;  // lines up from the newest
    std::string m_statusLine;
    // The open menu while the menus are used: its index and the chosen entry in it.
    std::chrono::steady_clock::time_point m_lastFrame{};
    int m_openMenu = -1;
    int m_menuEntry = 0;
};
