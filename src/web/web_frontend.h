// The game's frontend in the browser: questions and every modal window as HTML dialogs
// (web_windows.cpp), the character screen drawn by the core's renderer into the page's canvas,
// the menu bar mirrored from the core's menu model, the message buffer as a floating list.
#pragma once

#include <memory>
#include <vector>

#include "base/screen_renderer.h"
#include "game/frontend.h"

class TGame;

class TWebFrontend : public TFrontend {
public:
    void Attach(TGame& game) { m_game = &game; }
    TGame& Game() { return *m_game; }
    bool Closed() const { return m_closed; }

    int ShowMsgBox(const std::string& text, const std::string& caption, int kind) override;
    void ReportError(const std::string& text) override;
    void SetProgress(int percent) override;
    void Repaint() override;
    void MenuChanged() override;
    void CloseMainWindow() override;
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
    void SetBusyCursor(bool busy) override;
    void ViewChanged() override;

    // The view of the start: the zoom kept from the last visit if it fits the page, else (and
    // on the first visit) the largest that fits; always in the page, as the browser leaves full
    // screen only to a key or a click.
    void StartView();
    // The page changed its size: the zoom commands stop at the largest zoom that fits it now,
    // and a zoom that no longer fits becomes that one.
    void FitView();

private:
    TGame* m_game = nullptr;
    TScreenRenderer m_renderer;
    std::vector<std::uint32_t> m_pixels = std::vector<std::uint32_t>(ScreenPixelWidth * ScreenPixelHeight);
    bool m_closed = false;
};
