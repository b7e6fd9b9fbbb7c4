// The main window: menu bar, the character screen, and the frontend through which the core
// asks questions, repaints and opens the other windows. It owns the one game object.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "game/frontend.h"
#include "game/game.h"
#include "game/menu.h"

class QAction;
class QProgressBar;
class TScreenWidget;
class TMessageBufferWindow;

class TMainWindow : public QMainWindow, public TFrontend {
    Q_OBJECT
public:
    // `random` replaces the clock-seeded source (tests).
    explicit TMainWindow(std::unique_ptr<TRandom> random = nullptr, QWidget* parent = nullptr);
    ~TMainWindow() override;

    TGame& Game() { return *m_game; }
    TScreenWidget* Screen() { return m_screen; }
    QAction* Action(TMenuEntry entry) { return m_actions[static_cast<int>(entry)]; }
    TMessageBufferWindow* MessageBuffer() { return m_messageBuffer; }
    // Creates the Message Buffer window (hidden), filled with the current history.
    void CreateMessageBuffer();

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

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void WriteSettingsOnce();

    std::unique_ptr<TGame> m_game;
    TScreenWidget* m_screen = nullptr;
    QProgressBar* m_progress = nullptr;
    TMessageBufferWindow* m_messageBuffer = nullptr;
    std::array<QAction*, MenuEntryCount> m_actions{};
    bool m_settingsWritten = false;
};
