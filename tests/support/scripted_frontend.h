// A frontend for core tests: records what the game asked and answers message boxes from a
// script the test sets up.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/frontend.h"

struct TAskedBox {
    std::string text, caption;
    int kind;
};

class TScriptedFrontend : public TFrontend {
public:
    // Answers for the next message boxes, in order; a box with no answer left fails the test
    // and returns OK.
    std::deque<int> answers;
    // Runs while a message box is open (the chat's clock goes on meanwhile), when set.
    std::function<void()> whileMessageBoxOpen;
    std::vector<TAskedBox> boxes;
    std::vector<std::string> errors;
    std::vector<std::string> messageBuffer;  // mirrors the Message Buffer window's list
    int repaints = 0;
    int menuChanges = 0;
    bool closed = false;
    bool messageBufferVisible = false;
    std::vector<int> progress;

    // The Generate window: when set, RunGenerateWindow answers OK with this name.
    bool generateOk = false;
    std::string generateName;
    int settingsWindowRuns = 0;
    int editorWindowRuns = 0;
    // The editor window: what the "player" does in it, when set.
    std::function<void(TEditorModel&)> editorScript;
    // The Chat window: counted, and when set, this plays the part of the player.
    int chatWindowRuns = 0;
    std::function<void(TChatModel&)> chatScript;
    // The Give Item window opened from the chat: counted, and when set, played by this.
    int giveWindowRuns = 0;
    std::function<bool(TGiveModel&)> giveWindow;
    // The item windows: what the "player" does in them, when set.
    std::function<void(TInventoryModel&)> inventoryWindow;
    std::function<void(TPickUpModel&)> pickUpWindow;

    int ShowMsgBox(const std::string& text, const std::string& caption, int kind) override;
    void Repaint() override { ++repaints; }
    void MenuChanged() override { ++menuChanges; }
    void ReportError(const std::string& text) override { errors.push_back(text); }
    void CloseMainWindow() override { closed = true; }
    void MessageBufferAppend(const std::string& line) override { messageBuffer.push_back(line); }
    void MessageBufferRemoveOldest() override;
    void MessageBufferClear() override { messageBuffer.clear(); }
    void ShowMessageBuffer(bool visible) override { messageBufferVisible = visible; }
    void SetProgress(int percent) override { progress.push_back(percent); }
    bool RunGenerateWindow(TGenerateModel& model) override;
    void RunChatWindow(TChatModel& model) override
    {
        ++chatWindowRuns;
        if (chatScript)
            chatScript(model);
    }
    bool RunGiveWindow(TGiveModel& model) override
    {
        ++giveWindowRuns;
        return giveWindow ? giveWindow(model) : false;
    }
    void RunInventoryWindow(TInventoryModel& model) override
    {
        if (inventoryWindow)
            inventoryWindow(model);
    }
    void RunPickUpWindow(TPickUpModel& model) override
    {
        if (pickUpWindow)
            pickUpWindow(model);
    }
    void RunEditorWindow(TEditorModel& model) override
    {
        ++editorWindowRuns;
        if (editorScript)
            editorScript(model);
    }
    bool RunSettingsWindow(TOptionsModel&) override
    {
        ++settingsWindowRuns;
        return false;
    }
};
