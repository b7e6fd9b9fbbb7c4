// The one small interface through which the core reaches the player: questions, repaints,
// the menu, the Message Buffer window's list and the modal windows. The Qt main window
// implements it; tests use a scripted one. Every method has a quiet default so a frontend
// implements only what it shows.
#pragma once

#include <string>

#include "base/sinks.h"

class TChatModel;
class TGenerateModel;
class TGiveModel;
class TInventoryModel;
class TOptionsModel;
class TEditorModel;
class TMindcraftModel;
class TPickUpModel;

class TFrontend : public TNotices {
public:
    // The screen changed outside a key or menu handler (they always repaint at their end).
    virtual void Repaint() {}
    // The enabled or checked state of a menu entry changed (see TGame::menu).
    virtual void MenuChanged() {}
    // Close the main window and so end the program.
    virtual void CloseMainWindow() {}

    // The Message Buffer window's list, kept in step with the message history.
    virtual void MessageBufferAppend(const std::string& /*line*/) {}
    virtual void MessageBufferRemoveOldest() {}
    virtual void MessageBufferClear() {}
    virtual void ShowMessageBuffer(bool /*visible*/) {}

    // Modal windows opened by menu commands, each driven by its model in the core: the window
    // shows what the model says and calls it when a control is used. Each returns true when
    // closed with OK.
    virtual bool RunGenerateWindow(TGenerateModel& /*model*/) { return false; }
    virtual bool RunSettingsWindow(TOptionsModel& /*model*/) { return false; }
    virtual void RunInventoryWindow(TInventoryModel& /*model*/) {}
    virtual void RunMindcraftWindow(TMindcraftModel& /*model*/) {}
    virtual void RunChatWindow(TChatModel& /*model*/) {}
    virtual void RunPickUpWindow(TPickUpModel& /*model*/) {}
    // Opened from the Chat window for its addressee.
    virtual bool RunGiveWindow(TGiveModel& /*model*/) { return false; }
    virtual void RunEditorWindow(TEditorModel& /*model*/) {}
    // The zoom or full screen of TGame::view changed: the window takes its new size.
    virtual void ViewChanged() {}
    // The hourglass mouse cursor while a screenshot is written.
    virtual void SetBusyCursor(bool /*busy*/) {}
};
