// Drawing the forms and what each key and click does to their controls.
#include "term/term_form.h"

#include <curses.h>

#include <algorithm>
#include <chrono>

#include "base/text_screen.h"

namespace {

using TermColours::Dim;
using TermColours::Face;
using TermColours::FocusFace;
using TermColours::FocusInk;
using TermColours::Ink;
// Background of edit fields, selects, ranges and list bodies when they are not focused.
constexpr TRgb Field{255, 255, 255};
// Background of the current row in a plain List while the list lacks focus.
constexpr TRgb Chosen{0, 170, 170};
constexpr TRgb TitleInk{255, 255, 255};

// Splits on newlines and keeps empty pieces: "a\n" gives "a" and "", and an empty text gives one
// empty line, so a label is never less than one row tall.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

// Measured in bytes, so a multibyte character counts as more than one column.
int Longest(const std::string& text)
{
    int longest = 0;
    for (const std::string& line : Lines(text))
        longest = std::max(longest, static_cast<int>(line.size()));
    return longest;
}

// The edge loops stop one cell short of each end, and the four corners are put separately.
// doubleLine picks the double-stroke pieces, which Draw uses for the form's own border, and
// single-stroke pieces for groups.
void Frame(TTermCanvas& canvas, int x, int y, int w, int h, TRgb fg, TRgb bg, bool doubleLine)
{
    const char32_t horizontal = doubleLine ? U'\u2550' : U'\u2500';
    const char32_t vertical = doubleLine ? U'\u2551' : U'\u2502';
    for (int i = 1; i < w - 1; ++i) {
        canvas.Put(x + i, y, horizontal, fg, bg);
        canvas.Put(x + i, y + h - 1, horizontal, fg, bg);
    }
    for (int j = 1; j < h - 1; ++j) {
        canvas.Put(x, y + j, vertical, fg, bg);
        canvas.Put(x + w - 1, y + j, vertical, fg, bg);
    }
    canvas.Put(x, y, doubleLine ? U'\u2554' : U'\u250C', fg, bg);
    canvas.Put(x + w - 1, y, doubleLine ? U'\u2557' : U'\u2510', fg, bg);
    canvas.Put(x, y + h - 1, doubleLine ? U'\u255A' : U'\u2514', fg, bg);
    canvas.Put(x + w - 1, y + h - 1, doubleLine ? U'\u255D' : U'\u2518', fg, bg);
}

// The kinds with rows that scroll through top and page by their height.
bool ListLike(TControlKind kind) { return kind == TControlKind::List || kind == TControlKind::CheckList; }

int ItemCount(const TControl& c) { return static_cast<int>(c.items.size()); }

} // namespace

// The returned reference points into m_controls and holds only until the next Add, since push_back
// may reallocate.
TControl& TForm::Add(TControlKind kind, const std::string& name, int x, int y, int w, int h)
{
    TControl control;
    control.kind = kind;
    control.name = name;
    control.x = x;
    control.y = y;
    control.w = w;
    control.h = h;
    m_controls.push_back(control);
    return m_controls.back();
}

// Height is the number of lines and width, when not given, the longest line: "Name:\nAge" makes a
// 5 by 2 label.
TControl& TForm::Label(const std::string& name, int x, int y, const std::string& text, int w)
{
    const int lines = static_cast<int>(Lines(text).size());
    TControl& c = Add(TControlKind::Label, name, x, y, w > 0 ? w : Longest(text), lines);
    c.text = text;
    return c;
}

TControl& TForm::Button(const std::string& name, int x, int y, const std::string& caption)
{
    // Four columns more than the caption, for the brackets and spaces Draw puts round it: "OK"
    // gives 6, drawn "[ OK ]".
    TControl& c = Add(TControlKind::Button, name, x, y, static_cast<int>(caption.size()) + 4);
    c.text = caption;
    return c;
}

TControl& TForm::Group(const std::string& name, int x, int y, int w, int h, const std::string& title)
{
    TControl& c = Add(TControlKind::Group, name, x, y, w, h);
    c.text = title;
    return c;
}

// First control with that name, or null when there is none.
TControl* TForm::Find(const std::string& name)
{
    for (TControl& c : m_controls)
        if (c.name == name)
            return &c;
    return nullptr;
}

// There is no break, so among several focusable controls of that name the last wins. A name that
// matches nothing focusable leaves the focus where it was. Only when nothing was focused does the
// focus go to the first focusable control.
void TForm::Focus(const std::string& name)
{
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i].name == name && Focusable(m_controls[i]))
            m_focus = static_cast<int>(i);
    if (m_focus < 0)
        MoveFocus(1);
}

std::string TForm::Focused() const { return m_focus >= 0 ? m_controls[m_focus].name : std::string(); }

// Labels and groups never take focus, nor do hidden or disabled controls.
bool TForm::Focusable(const TControl& c) const
{
    return c.visible && c.enabled && c.kind != TControlKind::Label && c.kind != TControlKind::Group;
}

void TForm::MoveFocus(int step)
{
    const int count = static_cast<int>(m_controls.size());
    if (count == 0)
        return;
    // With no focus yet, start just outside the range, so the first control tried is the first
    // when stepping forward and the last when stepping back.
    int at = m_focus < 0 ? (step > 0 ? -1 : 0) : m_focus;
    for (int i = 0; i < count; ++i) {
        // Wraps round: with four controls and step -1, index 0 becomes (0 - 1 + 4) % 4 = 3. After
        // a full round without a focusable control the focus is left unchanged.
        at = (at + step + count) % count;
        if (Focusable(m_controls[at])) {
            m_focus = at;
            return;
        }
    }
}

// Brings the current row into the shown window, then keeps the window inside the list. With 10
// items, height 4, value 7 and top 0, top becomes 4 and rows 4 to 7 show. The clamp to items minus
// height (here 6) also pulls top back when the list has shrunk.
void TForm::Scroll(TControl& c) const
{
    if (!ListLike(c.kind))
        return;
    if (c.value < c.top)
        c.top = std::max(0, c.value);
    if (c.value >= c.top + c.h)
        c.top = c.value - c.h + 1;
    c.top = std::clamp(c.top, 0, std::max(0, ItemCount(c) - c.h));
}

void TForm::Draw(TTermCanvas& canvas, int left, int top) const
{
    // Control coordinates count from the cell inside the frame, hence ox and oy one past left and
    // top.
    canvas.Fill(left, top, m_width, m_height, Ink, Face);
    Frame(canvas, left, top, m_width, m_height, Ink, Face, true);
    const std::string title = " " + m_title + " ";
    // The padded title is centred on the top border but starts no further left than column 1, so
    // it never covers the corner: width 30 and " Give " put it at column 12.
    canvas.Text(left + std::max(1, (m_width - static_cast<int>(title.size())) / 2), top, title, TitleInk, FocusFace,
                m_width - 2);
    const int ox = left + 1, oy = top + 1;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const TControl& c = m_controls[i];
        if (!c.visible)
            continue;
        const bool focused = static_cast<int>(i) == m_focus;
        const int x = ox + c.x, y = oy + c.y;
        const TRgb ink = c.enabled ? Ink : Dim;
        switch (c.kind) {
        case TControlKind::Label: {
            const std::vector<std::string> lines = Lines(c.text);
            for (std::size_t l = 0; l < lines.size(); ++l)
                canvas.Text(x, y + static_cast<int>(l), lines[l], ink, Face, c.w);
            break;
        }
        case TControlKind::Group:
            Frame(canvas, x, y, c.w, c.h, Ink, Face, false);
            canvas.Text(x + 1, y, c.text, Ink, Face, c.w - 2);
            break;
        case TControlKind::Button: {
            const TRgb fg = focused ? FocusInk : ink, bg = focused ? FocusFace : Face;
            // The default control shows angle brackets and others square ones, both filling the
            // width Button reserved.
            canvas.Text(x, y, (c.isDefault ? "<" : "[") + std::string(" ") + c.text + " " + (c.isDefault ? ">" : "]"),
                        fg, bg, c.w);
            break;
        }
        case TControlKind::Edit: {
            const TRgb bg = focused ? FocusFace : Field, fg = focused ? FocusInk : ink;
            canvas.Fill(x, y, c.w, 1, fg, bg);
            // The last column is kept for the cursor, and longer text shows its tail. With width
            // 10 and 12 characters, the last 9 show from character 3 and the cursor sits in the
            // tenth column.
            const int room = c.w - 1;
            const int shown = static_cast<int>(c.text.size());
            const int from = std::max(0, shown - room);
            canvas.Text(x, y, c.text.substr(static_cast<std::size_t>(from)), fg, bg, room);
            if (focused)
                canvas.Put(x + std::min(shown, room), y, U'_', fg, bg);
            break;
        }
        case TControlKind::Select: {
            const TRgb bg = focused ? FocusFace : Field, fg = focused ? FocusInk : ink;
            canvas.Fill(x, y, c.w, 1, fg, bg);
            canvas.Put(x, y, U'<', fg, bg);
            canvas.Put(x + c.w - 1, y, U'>', fg, bg);
            // A value outside the items shows an empty field between the arrows.
            if (c.value >= 0 && c.value < ItemCount(c))
                canvas.Text(x + 1, y, c.items[c.value], fg, bg, c.w - 2);
            break;
        }
        case TControlKind::CheckBox: {
            const TRgb fg = focused ? FocusInk : ink, bg = focused ? FocusFace : Face;
            canvas.Text(x, y, std::string(c.checked ? "[x] " : "[ ] ") + c.text, fg, bg, c.w);
            break;
        }
        case TControlKind::List:
        case TControlKind::CheckList: {
            const bool ticks = c.kind == TControlKind::CheckList;
            canvas.Fill(x, y, c.w, c.h, ink, Field);
            for (int row = 0; row < c.h; ++row) {
                const int item = c.top + row;
                if (item >= ItemCount(c))
                    break;
                const bool current = item == c.value;
                // Items beyond itemEnabled's length count as enabled, and plain Lists never dim a
                // row.
                const bool itemOn = !ticks || item >= static_cast<int>(c.itemEnabled.size()) || c.itemEnabled[item];
                TRgb fg = itemOn ? Ink : Dim, bg = Field;
                // A marked CheckList row takes markColour, but the focus colours below override it
                // for the current row.
                if (ticks && item < static_cast<int>(c.itemMarked.size()) && c.itemMarked[item])
                    fg = c.markColour;
                if (current && focused) {
                    fg = FocusInk;
                    bg = FocusFace;
                } else if (current && !ticks) {
                    bg = Chosen;
                }
                canvas.Fill(x, y + row, c.w, 1, fg, bg);
                std::string line;
                if (ticks)
                    line = (item < static_cast<int>(c.ticks.size()) && c.ticks[item]) ? "[x] " : "[ ] ";
                // One column less than the width, leaving the last for the scroll bar when there
                // is one.
                canvas.Text(x, y + row, line + c.items[item], fg, bg, c.w - 1);
            }
            if (ItemCount(c) > c.h) {
                // Where the shown rows stand in the whole list.
                const int span = std::max(1, ItemCount(c) - c.h);
                // Thumb row in proportion to top: 10 items at height 4 give span 6, so top 0 marks
                // row 0, top 3 row 1 and top 6 row 3, the bottom.
                const int mark = c.top * (c.h - 1) / span;
                for (int row = 0; row < c.h; ++row)
                    canvas.Put(x + c.w - 1, y + row, row == mark ? U'\u2588' : U'\u2592', Dim, Field);
            }
            break;
        }
        case TControlKind::Range: {
            const TRgb fg = focused ? FocusInk : ink, bg = focused ? FocusFace : Field;
            canvas.Fill(x, y, c.w, 1, fg, bg);
            const int span = std::max(1, c.maximum - c.minimum);
            // Knob column in proportion to value: minimum 0, maximum 10 and width 11 put value 5
            // at column 5, with '=' to its left and '-' to its right.
            const int knob = (c.value - c.minimum) * (c.w - 1) / span;
            for (int i = 0; i < c.w; ++i)
                canvas.Put(x + i, y, i == knob ? U'\u2588' : (i < knob ? U'=' : U'-'), fg, bg);
            break;
        }
        case TControlKind::Radio: {
            int at = x;
            for (int item = 0; item < ItemCount(c); ++item) {
                const bool current = item == c.value;
                const TRgb fg = focused && current ? FocusInk : ink, bg = focused && current ? FocusFace : Face;
                const std::string text = std::string(current ? "(*) " : "( ) ") + c.items[item];
                // Taller radios give each item a row. One-row radios lay items side by side, two
                // columns apart, the spacing Click uses to hit them.
                if (c.h > 1) {
                    canvas.Text(x, y + item, text, fg, bg, c.w);
                } else {
                    canvas.Text(at, y, text, fg, bg);
                    at += static_cast<int>(text.size()) + 2;
                }
            }
            break;
        }
        }
    }
}

// The first visible, enabled default control in the order added answers Enter as a click; false
// when there is none.
bool TForm::PressDefault(TFormEvent& event)
{
    for (const TControl& c : m_controls)
        if (c.isDefault && c.visible && c.enabled) {
            event = {TFormEvent::Click, c.name};
            return true;
        }
    return false;
}

// True means event is filled in for the caller; false means the key only changed focus or did
// nothing.
bool TForm::Key(const TTermKey& key, TFormEvent& event)
{
    // Escape clicks the first visible, enabled cancel control, or closes the form when there is
    // none.
    if (key.code == 0 && key.ch == 27) {
        for (const TControl& c : m_controls)
            if (c.isCancel && c.visible && c.enabled) {
                event = {TFormEvent::Click, c.name};
                return true;
            }
        event = {TFormEvent::Close, std::string()};
        return true;
    }
    if (key.code == 0 && key.ch == U'\t') {
        MoveFocus(1);
        return false;
    }
    if (key.code == KEY_BTAB) {
        MoveFocus(-1);
        return false;
    }
    // Without a focused control only Enter does anything, and only through a default control.
    if (m_focus < 0)
        return (key.code == 0 && (key.ch == '\r' || key.ch == '\n')) && PressDefault(event);
    TControl& c = m_controls[m_focus];
    const bool enter = (key.code == 0 && (key.ch == '\r' || key.ch == '\n')) || key.code == KEY_ENTER;
    const bool space = key.code == 0 && key.ch == U' ';
    const int count = ItemCount(c);
    // Arrows move by one. Page keys move a list by its height and other kinds by 16. Home and End
    // move far enough for the clamps below to reach the first or last value.
    int step = 0;
    if (key.code == KEY_UP || key.code == KEY_LEFT)
        step = -1;
    else if (key.code == KEY_DOWN || key.code == KEY_RIGHT)
        step = 1;
    else if (key.code == KEY_PPAGE)
        step = -std::max(1, ListLike(c.kind) ? c.h : 16);
    else if (key.code == KEY_NPAGE)
        step = std::max(1, ListLike(c.kind) ? c.h : 16);
    else if (key.code == KEY_HOME)
        step = -100000;
    else if (key.code == KEY_END)
        step = 100000;
    const bool vertical = key.code == KEY_UP || key.code == KEY_DOWN;
    switch (c.kind) {
    case TControlKind::Button:
        if (enter || space) {
            event = {TFormEvent::Click, c.name};
            return true;
        }
        break;
    case TControlKind::Edit:
        // Enter in an edit presses the default control if there is one, else reports Activate for
        // the edit.
        if (enter)
            return PressDefault(event) || (event = {TFormEvent::Activate, c.name}, true);
        // Backspace reports a Change even when the text was already empty.
        if (key.code == KEY_BACKSPACE || (key.code == 0 && (key.ch == 127 || key.ch == 8))) {
            if (!c.text.empty())
                c.text.pop_back();
            event = {TFormEvent::Change, c.name};
            return true;
        }
        // Each printable key from 32 to 255 adds one byte, so values above 127 are stored as that
        // single byte. At maxLength the key is dropped with no event; a maxLength of 0 or less
        // sets no limit.
        if (key.code == 0 && !key.alt && key.ch >= 32 && key.ch <= 255 && key.ch != 127) {
            if (c.maxLength > 0 && static_cast<int>(c.text.size()) >= c.maxLength)
                return false;
            c.text += static_cast<char>(key.ch);
            event = {TFormEvent::Change, c.name};
            return true;
        }
        break;
    case TControlKind::Select:
    case TControlKind::Radio:
        // One-row radios leave up and down alone, so those keys fall through to moving focus. A
        // step that the clamp cancels at either end returns false without moving focus.
        if (step != 0 && count > 0 && !(c.kind == TControlKind::Radio && vertical && c.h == 1)) {
            const int value = std::clamp(c.value + step, 0, count - 1);
            if (value == c.value)
                return false;
            c.value = value;
            event = {TFormEvent::Change, c.name};
            return true;
        }
        if (enter)
            return PressDefault(event);
        break;
    case TControlKind::CheckBox:
        if (space) {
            c.checked = !c.checked;
            event = {TFormEvent::Change, c.name};
            return true;
        }
        if (enter)
            return PressDefault(event);
        break;
    case TControlKind::List:
    case TControlKind::CheckList:
        // Lists take up, down, page, Home and End; left and right fall through to moving focus.
        if (step != 0 && count > 0 && (vertical || key.code == KEY_PPAGE || key.code == KEY_NPAGE ||
                                        key.code == KEY_HOME || key.code == KEY_END)) {
            c.value = std::clamp(c.value + step, 0, count - 1);
            Scroll(c);
            event = {TFormEvent::Change, c.name};
            return true;
        }
        if (space && c.kind == TControlKind::CheckList && c.value >= 0 && c.value < count) {
            // A disabled CheckList row keeps its tick; before toggling, ticks grows to the item
            // count with unticked entries.
            if (c.value < static_cast<int>(c.itemEnabled.size()) && !c.itemEnabled[c.value])
                return false;
            c.ticks.resize(static_cast<std::size_t>(count), false);
            c.ticks[c.value] = !c.ticks[c.value];
            event = {TFormEvent::Change, c.name};
            return true;
        }
        // Enter on a list is always handled: the default control if any, else Activate.
        if (enter) {
            if (!PressDefault(event))
                event = {TFormEvent::Activate, c.name};
            return true;
        }
        break;
    case TControlKind::Range:
        if (step != 0) {
            // A vertical range turns up into a larger value, since up arrives here with step -1.
            const int value = std::clamp(c.value + (vertical && c.vertical ? -step : step), c.minimum, c.maximum);
            if (value == c.value)
                return false;
            c.value = value;
            event = {TFormEvent::Change, c.name};
            return true;
        }
        if (enter)
            return PressDefault(event);
        break;
    case TControlKind::Label:
    case TControlKind::Group:
        break;
    }
    // Arrows that a control does not take move between the controls.
    if (step == 1 || step == -1)
        MoveFocus(step);
    return false;
}

// Searched from the last control added to the first, so later controls drawn on top take the
// click. mx and my are screen cells, offset by the position Place set.
bool TForm::Click(int mx, int my, bool doubleClick, TFormEvent& event)
{
    const int ox = m_left + 1, oy = m_top + 1;
    for (int i = static_cast<int>(m_controls.size()) - 1; i >= 0; --i) {
        TControl& c = m_controls[i];
        if (!Focusable(c))
            continue;
        const int x = mx - ox - c.x, y = my - oy - c.y;
        const int h = c.kind == TControlKind::Radio && c.h == 1 ? 1 : c.h;
        if (x < 0 || y < 0 || x >= c.w || y >= h)
            continue;
        // The clicked control takes focus even when the click below changes nothing.
        m_focus = i;
        switch (c.kind) {
        case TControlKind::Button:
            event = {TFormEvent::Click, c.name};
            return true;
        case TControlKind::CheckBox:
            c.checked = !c.checked;
            event = {TFormEvent::Change, c.name};
            return true;
        case TControlKind::Select:
            if (ItemCount(c) == 0)
                return false;
            // The left half of the field steps back one item and the right half forward one,
            // stopping at the ends.
            c.value = x < c.w / 2 ? std::max(0, c.value - 1) : std::min(ItemCount(c) - 1, c.value + 1);
            event = {TFormEvent::Change, c.name};
            return true;
        case TControlKind::Range:
            // Maps the column to a value: minimum 0, maximum 100 and width 11 make a click in
            // column 5 give 50.
            c.value = c.minimum + x * (c.maximum - c.minimum) / std::max(1, c.w - 1);
            event = {TFormEvent::Change, c.name};
            return true;
        case TControlKind::Radio: {
            int item = c.h > 1 ? y : -1;
            if (c.h == 1) {
                int at = 0;
                for (int n = 0; n < ItemCount(c); ++n) {
                    // The same widths Draw uses: the item text and its four-character "( ) "
                    // prefix, then two blank columns.
                    const int width = static_cast<int>(c.items[n].size()) + 4;
                    if (x >= at && x < at + width)
                        item = n;
                    at += width + 2;
                }
            }
            if (item < 0 || item >= ItemCount(c))
                return false;
            c.value = item;
            event = {TFormEvent::Change, c.name};
            return true;
        }
        case TControlKind::List:
        case TControlKind::CheckList: {
            // The clicked row counts from top, so in a scrolled list row 0 is item top; rows below
            // the last item do nothing.
            const int item = c.top + y;
            if (item >= ItemCount(c))
                return false;
            c.value = item;
            // Only a click in the first three columns, where "[x]" is drawn, toggles an enabled
            // row's tick.
            if (c.kind == TControlKind::CheckList && x < 3 &&
                !(item < static_cast<int>(c.itemEnabled.size()) && !c.itemEnabled[item])) {
                c.ticks.resize(static_cast<std::size_t>(ItemCount(c)), false);
                c.ticks[item] = !c.ticks[item];
            }
            // A double click activates a plain List; a CheckList always reports Change.
            event = {doubleClick && c.kind == TControlKind::List ? TFormEvent::Activate : TFormEvent::Change, c.name};
            return true;
        }
        // Edits and any other kinds take focus but report nothing.
        default:
            return false;
        }
    }
    return false;
}

void TForm::Place(const TTermHost& host)
{
    // Centres the form on the ScreenColumns by ScreenRows screen, one row lower, from the host's
    // origin: width 30 on 80 columns gives a left offset of 25.
    m_left = host.OriginX() + std::max(0, (ScreenColumns - m_width) / 2);
    m_top = host.OriginY() + 1 + std::max(0, (ScreenRows - m_height) / 2);
}

void TForm::DrawPlaced(TTermCanvas& canvas) const { Draw(canvas, m_left, m_top); }

TFormEvent TForm::Run(TTermHost& host, int tickMs)
{
    using TClock = std::chrono::steady_clock;
    // Focus and list windows are set up once, before the first draw; Scroll ignores kinds that are
    // not lists.
    if (m_focus < 0)
        MoveFocus(1);
    for (TControl& c : m_controls)
        Scroll(c);
    auto deadline = TClock::now() + std::chrono::milliseconds(tickMs);
    // A window over a ticking one keeps that one's clock going.
    const bool below = tickMs <= 0 && host.clockBelow.periodMs > 0 && host.clockBelow.tick;
    auto belowDue = TClock::now() + std::chrono::milliseconds(below ? host.clockBelow.periodMs : 0);
    for (;;) {
        if (host.Ending())
            return {TFormEvent::Close, std::string()};
        if (below && TClock::now() >= belowDue) {
            belowDue += std::chrono::milliseconds(host.clockBelow.periodMs);
            host.clockBelow.tick();
        }
        TTerminal& terminal = host.Terminal();
        // Placed before the background is drawn, which draws the open forms, this one too.
        Place(host);
        // When the screen is too small the form is not drawn, and the input read below is dropped.
        const bool fits = host.DrawBackground();
        if (fits)
            Draw(terminal.Canvas(), m_left, m_top);
        terminal.Present();
        int wait = 250;  // a signal to end is noticed within a quarter second
        if (tickMs > 0) {
            if (TClock::now() >= deadline) {
                deadline += std::chrono::milliseconds(tickMs);
                // Tick goes back to the caller, which calls Run again to keep waiting; each call
                // starts a fresh deadline.
                return {TFormEvent::Tick, std::string()};
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
            // Waits no longer than the time left to the form's own tick, and never more than a
            // quarter second.
            wait = static_cast<int>(std::clamp<long long>(left, 0, 250));
        }
        if (below) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(belowDue - TClock::now()).count();
            // Also wakes in time for the clock below, so its tick is not held up while waiting for
            // input.
            wait = static_cast<int>(std::clamp<long long>(left, 0, wait));
        }
        const TTermEvent input = terminal.Next(wait);
        if (!fits)
            continue;
        TFormEvent event;
        // Keys are tried before clicks; input that yields no event keeps the loop running.
        if (input.kind == TTermEvent::Key && Key(input.key, event))
            return event;
        if (input.kind == TTermEvent::Mouse && Click(input.x, input.y, input.doubleClick, event))
            return event;
    }
}
