// The message box of the game's questions and notices (ShowMsgBox): which buttons each kind
// shows, left to right, which of them has the focus, which one Escape presses and what the
// close box answers. Every front end builds its box from this table and returns the result of
// the button pressed.
#pragma once

#include <array>
#include <cstddef>

#include "base/sinks.h"

// The form's and its controls' names, as the window tests find them.
inline constexpr const char* MessageBoxName = "Form10";
inline constexpr const char* MessageBoxGroupName = "GroupBox1";
inline constexpr const char* MessageBoxTextName = "Label1";

struct TMessageBoxButton {
    const char* name;  // the control's name ("Button2")
    const char* text;  // its caption
    TMsgResult result;
};

struct TMessageBoxKind {
    std::array<TMessageBoxButton, 3> buttons;
    std::size_t count;       // buttons[0 .. count) are shown, in this order
    std::size_t focus;       // the button with the keyboard focus; Enter presses it
    std::size_t escape;      // the button Escape presses
};

// The close box (the window's own close button) answers this, whatever the kind.
inline constexpr TMsgResult MessageBoxCloseResult = mrOk;

// The box of a kind (mbOk, mbYesNo, mbYesNoSwap); any other number shows the notice's box.
const TMessageBoxKind& MessageBoxKind(int kind);
// What Escape answers in a box of this kind.
TMsgResult MessageBoxEscapeResult(int kind);
