// The main window: menu bar, the character screen, and the frontend through which the core
// asks questions, repaints and opens the other windows. It owns the one game object.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "game/frontend.h"
#include "game/game.h"
#include "game/menu.h"

class TReplayController;
class TReplayFolder;
class TReplayPlayer;
struct TReplay;

class QAction;
class QProgressBar;
class TScreenWidget;
class TMessageBufferWindow;

class TMainWindow : public QMainWindow, public TFrontend {
    Q_OBJECT
public:
    // `random` replaces the clock-seeded source (tests).
    explicit TMainWindow(std::unique_ptr<TRandom> random = nullptr, QWidget* parent = nullptr);
    // Plays a replay instead of a game, `speed` inputs per second.
    TMainWindow(const TReplay& replay, double speed);
    ~TMainWindow() override;

    TGame& Game() { return *m_game; }
    TScreenWidget* Screen() { return m_screen; }
    QAction* Action(TMenuEntry entry) { return m_actions[static_cast<int>(entry)]; }
    TMessageBufferWindow* MessageBuffer() { return m_messageBuffer; }
    // Creates the Message Buffer window (hidden), filled with the current history.
    void CreateMessageBuffer();
    // Records every game from now on into the replays folder beside the saved game.
    void EnableReplays();
    // The exit status of a replay: 1 when it did not end as recorded.
    int ReplayExitStatus() const;

    // TFrontend
    int ShowMsgBox(const std::string& text, const std::string& caption, int kind) override;
    void Repaint() override;
    void MenuChanged() override;
    void ReportError(const std::string& text) override;
    void CloseMainWindow() override;
    void MessageBufferAppend(const std::string& line) override;
    void MessageBufferRemoveOldest() override;
    void MessageBufferClear() override;
    void ShowMessageBuffer(bool visible) override;
    void SetProgress(int percent) override;
    bool RunSettingsWindow(TOptionsModel& model) override;
    void RunChatWindow(TChatModel& model) override;
    bool RunGenerateWindow(TGenerateModel& model) override;
    void SetBusyCursor(bool busy) override;
    void RunEditorWindow(TEditorModel& model) override;
    void RunMindcraftWindow(TMindcraftModel& model) override;
    void RunInventoryWindow(TInventoryModel& model) override;
    void RunPickUpWindow(TPickUpModel& model) override;
    bool RunGiveWindow(TGiveModel& model) override;
    void ViewChanged() override;

    // How much the dialogs grow: the picture's scale in the desktop's logical pixels, at
    // least 1.
    double DialogScale() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void BuildMenus();
    void WriteSettingsOnce();
    // The window's zoom and full screen (main_window_view.cpp).
    void StartView();
    void ApplyView();
    void ScaleDialog(QWidget& dialog);

    // Declared before the game, so a game that ends as the window closes still reaches them.
    std::unique_ptr<TReplayFolder> m_replays;
    std::unique_ptr<TReplayPlayer> m_player;
    std::unique_ptr<TGame> m_game;
    TReplayController* m_replay = nullptr;
    TScreenWidget* m_screen = nullptr;
    QProgressBar* m_progress = nullptr;
    TMessageBufferWindow* m_messageBuffer = nullptr;
    std::array<QAction*, MenuEntryCount> m_actions{};
    bool m_settingsWritten = false;
    QPoint m_windowPlace;  // the window's top-left corner while it is no full screen
    bool m_fullScreenShown = false;
};
