// The one small interface through which the core reaches the player: questions, repaints,
// the menu, the Message Buffer window's list and the modal windows. The Qt main window
// implements it; tests use a scripted one. Every method has a quiet default so a frontend
// implements only what it shows.
#pragma once

#include <string>

// Results of ShowMsgBox.
enum TMsgResult : int { mrOk = 0, mrNo = 1, mrYes = 2, mrSwap = 3 };
// Kinds of ShowMsgBox: which buttons it shows.
enum TMsgKind : int { mbOk = 0, mbYesNo = 1, mbYesNoSwap = 2 };

class TFrontend {
public:
    virtual ~TFrontend() = default;

    // The modal message box; returns a TMsgResult.
    virtual int ShowMsgBox(const std::string& text, const std::string& caption, int kind) = 0;
    // The screen changed outside a key or menu handler (they always repaint at their end).
    virtual void Repaint() {}
    // The enabled or checked state of a menu entry changed (see TGame::menu).
    virtual void MenuChanged() {}
    // The general error handler: an operation failed with this text (an I/O error, the sound
    // device). Shown in an error box; the game goes on.
    virtual void ReportError(const std::string& /*text*/) {}
    // Close the main window and so end the program.
    virtual void CloseMainWindow() {}

    // The Message Buffer window's list, kept in step with the message history.
    virtual void MessageBufferAppend(const std::string& /*line*/) {}
    virtual void MessageBufferRemoveOldest() {}
    virtual void MessageBufferClear() {}
    virtual void ShowMessageBuffer(bool /*visible*/) {}

    // The progress bar of the main window while a game is saved or loaded; percent < 0 hides it.
    virtual void SetProgress(int /*percent*/) {}

    // Modal windows opened by menu commands. Each returns true when closed with OK.
    // The Generate window fills `name` with the typed name.
    virtual bool RunGenerateWindow(std::string& /*name*/) { return false; }
    virtual bool RunSettingsWindow() { return false; }
    virtual void RunInventoryWindow() {}
    virtual void RunMindcraftWindow() {}
    virtual void RunChatWindow() {}
    virtual void RunPickUpWindow() {}
    virtual void RunEditorWindow() {}
    // Write a screenshot of the window's picture under this name; false with `error` set on failure.
    virtual bool SaveWindowPicture(const std::string& /*fileName*/, std::string& /*error*/) { return false; }
};
