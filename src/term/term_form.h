// The game's windows as text dialogs: a form of controls (labels, buttons, edit fields,
// selectors, tick boxes, lists, bars, radio rows and group frames) drawn over the game's
// screen, with Tab and Shift+Tab between the controls, the arrows inside them, Space to tick or
// press, Enter for the default button, Escape for the cancel button, and the mouse where the
// terminal reports it. A form only reports what was done to its controls; each window
// (term_windows.cpp) passes that on to its model.
#pragma once

#include <cstdint>
#include <string>
#include <deque>
#include <functional>
#include <vector>

#include "term/term_terminal.h"

// The colours of the terminal's dialogs and its menu bar, one grey look for both.
namespace TermColours {
constexpr TRgb Face{170, 170, 170};
constexpr TRgb Ink{0, 0, 0};
constexpr TRgb Dim{85, 85, 85};
constexpr TRgb FocusInk{255, 255, 255};
constexpr TRgb FocusFace{0, 0, 170};
} // namespace TermColours

// The terminal under the forms: the game's screen as background, and whether the program is
// being ended.
class TTermHost {
public:
    virtual ~TTermHost() = default;
    virtual TTerminal& Terminal() = 0;
    // Draws the game's screen and menu bar (or the too-small line) into the canvas; false when
    // the terminal is too small for the game.
    virtual bool DrawBackground() = 0;
    // The game area's top-left cell: the menu bar's row, the screen below it.
    virtual int OriginX() const = 0;
    virtual int OriginY() const = 0;
    // A signal asked the program to end: every window closes as if by its close box.
    virtual bool Ending() const = 0;

    // The windows open now, the oldest first; the background shows them under the newest.
    std::vector<const class TForm*> openForms;
    // A clock of a window under the one in use (the chat's, while Give Item or a message box
    // is over it): it keeps running, every periodMs.
    struct TClockBelow {
        int periodMs = 0;
        std::function<void()> tick;
    };
    TClockBelow clockBelow;
};

enum class TControlKind : std::uint8_t { Label, Button, Edit, Select, CheckBox, CheckList, List, Range, Radio, Group };

struct TControl {
    TControlKind kind = TControlKind::Label;
    std::string name;
    int x = 0, y = 0, w = 1, h = 1;  // inside the dialog's frame
    std::string text;                // label, caption, group title, edit text (Latin-1)
    std::vector<std::string> items;  // selector, list and radio entries
    std::vector<bool> ticks;         // tick list
    std::vector<bool> itemEnabled;   // tick list: entries that can be ticked
    std::vector<bool> itemMarked;    // tick list: entries shown in the marked colour
    int value = 0;                   // selector, list, radio: the chosen entry; bar: position
    int minimum = 0, maximum = 0;    // bar
    bool vertical = false;           // bar: drawn with its ends labelled by the window
    int maxLength = 0;               // edit: 0 for no limit
    int top = 0;                     // lists: the first entry shown
    TRgb markColour{0, 128, 128};    // tick list: the marked entries' colour
    bool checked = false;            // tick box
    bool enabled = true;
    bool visible = true;
    bool isDefault = false;          // Enter presses it
    bool isCancel = false;           // Escape presses it
};

struct TFormEvent {
    enum TAction : std::uint8_t { Click, Change, Activate, Tick, Close } action = Close;
    std::string control;
    bool Clicked(const char* name) const { return action == Click && control == name; }
};

class TForm {
public:
    // Keeps the form among the host's open windows while it lives.
    class TOpen {
    public:
        TOpen(TTermHost& host, const TForm& form) : m_host(host) { host.openForms.push_back(&form); }
        ~TOpen() { m_host.openForms.pop_back(); }
        TOpen(const TOpen&) = delete;
        TOpen& operator=(const TOpen&) = delete;

    private:
        TTermHost& m_host;
    };

    TForm(std::string title, int width, int height) : m_title(std::move(title)), m_width(width), m_height(height) {}

    TControl& Add(TControlKind kind, const std::string& name, int x, int y, int w, int h = 1);
    TControl& Label(const std::string& name, int x, int y, const std::string& text, int w = 0);
    TControl& Button(const std::string& name, int x, int y, const std::string& caption);
    TControl& Group(const std::string& name, int x, int y, int w, int h, const std::string& title);
    TControl* Find(const std::string& name);
    TControl& Get(const std::string& name) { return *Find(name); }
    void Focus(const std::string& name);
    std::string Focused() const;

    // Draws the form over the game and waits for the next thing done to it. With `tickMs` > 0
    // a Tick comes every tickMs milliseconds while nothing else happens.
    TFormEvent Run(TTermHost& host, int tickMs = 0);

    // The form as it would be drawn, into a canvas (the tests and the stand-ins of a replay).
    void Draw(TTermCanvas& canvas, int left, int top) const;
    // Centred over the game's screen; DrawPlaced draws it there (under a window opened from it).
    void Place(const TTermHost& host);
    void DrawPlaced(TTermCanvas& canvas) const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    bool Focusable(const TControl& control) const;
    void MoveFocus(int step);
    bool Key(const TTermKey& key, TFormEvent& event);
    bool Click(int x, int y, bool doubleClick, TFormEvent& event);
    bool PressDefault(TFormEvent& event);
    void Scroll(TControl& control) const;

    std::string m_title;
    int m_width, m_height;
    std::deque<TControl> m_controls;  // a deque: the windows keep references to controls
    int m_focus = -1;
    int m_left = 0, m_top = 0;  // where it was drawn last
};
