// The page's side of the game: the events the page hands over (keys, menu clicks, the
// controls of a dialog, clock ticks) and the dialogs it shows. The page only draws what the
// C++ side describes and reports what the player did; every window's behaviour is here, on
// top of the core's window models.
//
// The C++ side waits for the next event with NextEvent(), which Asyncify suspends until the
// page has one. A modal window is an event loop of its own inside the call that opened it, so
// the core keeps its calling style: ShowMsgBox and the Run...Window calls return when the
// window closes, and windows opened from windows (the chat's Give Item, a question) nest.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

// One thing the player did. type "key": args key, topRowDigit, keypad, modifiers, character;
// "menu": args entry index (or a page command name); "ui": a dialog's control (form, control,
// action and the values of every control of the form).
struct TWebEvent {
    std::string type;
    std::vector<std::string> args;
    std::map<std::string, std::string> values;

    std::string Arg(std::size_t i) const { return i < args.size() ? args[i] : std::string(); }
    int IntArg(std::size_t i) const;
    // The value of a control of the dialog: a text, a number, or a string of '0' and '1' ticks.
    std::string Value(const std::string& control) const;
    int IntValue(const std::string& control, int fallback = 0) const;
    bool Ticked(const std::string& control, int index) const;
};

// Waits (suspended) for the page's next event.
TWebEvent NextEvent();

// Builds the description of a dialog as the page's JSON. Texts are the core's Latin-1 bytes.
class TDialogBuilder {
public:
    TDialogBuilder(const std::string& id, const std::string& title);

    struct TItem {
        std::string text;
        bool checked = false;
        bool enabled = true;
        bool marked = false;  // shown in the equipped-item colour
        std::string name;     // the item's box as a control of its own ("CheckBox3"), if it is one
    };
    // `group` names the group box a control sits in; empty for the dialog itself.
    TDialogBuilder& Group(const std::string& id, const std::string& caption,
                          const std::string& group = {});
    TDialogBuilder& Label(const std::string& id, const std::string& text,
                          const std::string& group = {});
    // flags: "default" (Enter), "cancel" (Escape), "disabled", "hidden"
    TDialogBuilder& Button(const std::string& id, const std::string& text,
                           const std::string& group = {}, const std::string& flags = {});
    TDialogBuilder& CheckList(const std::string& id, const std::vector<TItem>& items,
                              const std::string& group = {});
    TDialogBuilder& List(const std::string& id, const std::vector<std::string>& items,
                         int selected, const std::string& group = {}, int rows = 0);
    TDialogBuilder& Select(const std::string& id, const std::vector<std::string>& items,
                           int selected, const std::string& group = {});
    TDialogBuilder& Edit(const std::string& id, const std::string& text, int maxLength,
                         const std::string& group = {});
    // `live`: every move is reported (action "input"), not only the release.
    TDialogBuilder& Range(const std::string& id, int min, int max, int value, bool vertical,
                          bool live, const std::string& group = {});
    // `names`: each button's control name, where the window names them.
    TDialogBuilder& Radio(const std::string& id, const std::vector<std::string>& items,
                          int selected, const std::string& group = {},
                          const std::vector<std::string>& names = {});
    TDialogBuilder& CheckBox(const std::string& id, const std::string& text, bool checked,
                             const std::string& group = {});
    // Which control has the keyboard focus when the dialog is shown.
    TDialogBuilder& Focus(const std::string& id);
    // A clock: the page reports action "tick" on control `id` every `milliseconds`.
    TDialogBuilder& Timer(const std::string& id, int milliseconds);

    std::string Json() const;

private:
    void Add(const std::string& json);
    std::string m_head;
    std::vector<std::string> m_controls;
};

// Shows a dialog, or replaces the one with the same id (its controls keep their place).
void ShowDialog(const TDialogBuilder& dialog);
void CloseDialog(const std::string& id);
// Waits for the next event of the dialog `id`; events meant for anything else are dropped,
// but for the ticks of a TDialogClock's dialog below, which go to its handler.
TWebEvent NextDialogEvent(const std::string& id);

struct TClockBelow;
// While it lives, the clock of dialog `dialog` keeps running under any dialog opened over it:
// each of its ticks that arrives while another dialog waits calls `tick` (never twice at once).
class TDialogClock {
public:
    TDialogClock(const std::string& dialog, std::function<void()> tick);
    ~TDialogClock();
    TDialogClock(const TDialogClock&) = delete;
    TDialogClock& operator=(const TDialogClock&) = delete;

private:
    std::unique_ptr<TClockBelow> m_clock;
};

// JSON helpers.
std::string JsonString(const std::string& latin1);
std::string JsonStrings(const std::vector<std::string>& latin1);
