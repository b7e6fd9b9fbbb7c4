// Events from the page, and dialog descriptions to it.
#include "web/web_page.h"

#include <emscripten.h>

#include <cstdlib>
#include <vector>

#include "base/text_encoding.h"

namespace {

// The page's next event as fields separated by U+001F: type, then the arguments; a "ui" event
// carries form, control, action, then pairs of control name and value.
EM_ASYNC_JS(char*, WebNextEvent, (), {
    const text = await Module.page.nextEvent();
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});

EM_JS(void, WebShowDialog, (const char* json), { Module.page.showDialog(JSON.parse(UTF8ToString(json))); });
EM_JS(void, WebCloseDialog, (const char* id), { Module.page.closeDialog(UTF8ToString(id)); });

// Splits on every separator and always returns at least one part, so NextEvent can read fields[0]
// unchecked. Separators next to each other or at the ends give empty parts: "a\x1f\x1fb" gives
// "a", "", "b", and "" gives one empty string.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

// atoi reads a missing or non-numeric argument as 0, so callers such as the menu dispatch must
// range-check the result themselves.
int TWebEvent::IntArg(std::size_t i) const { return std::atoi(Arg(i).c_str()); }

std::string TWebEvent::Value(const std::string& control) const
{
    auto it = values.find(control);
    return it == values.end() ? std::string() : it->second;
}

// An absent or empty value gives `fallback`, but a non-empty non-numeric text gives atoi's 0. A
// value of "12ab" reads as 12.
int TWebEvent::IntValue(const std::string& control, int fallback) const
{
    auto it = values.find(control);
    if (it == values.end() || it->second.empty())
        return fallback;
    return std::atoi(it->second.c_str());
}

// A negative index or one past the end counts as not ticked. With the value "0110", index 1 is
// ticked, while index 0 and index 4 are not.
bool TWebEvent::Ticked(const std::string& control, int index) const
{
    std::string ticks = Value(control);
    return index >= 0 && index < static_cast<int>(ticks.size()) && ticks[index] == '1';
}

// The page's text is copied into `fields` before the buffer allocated by the page's code is freed.
TWebEvent NextEvent()
{
    char* raw = WebNextEvent();
    std::vector<std::string> fields = Split(raw, '\x1f');
    std::free(raw);
    TWebEvent event;
    event.type = fields[0];
    // Only the values of "ui" events are converted to Latin-1; every event's args stay as the page
    // sent them.
    if (event.type == "ui") {
        // form, control, action, then name/value pairs; typed texts become Latin-1 bytes.
        for (std::size_t i = 1; i < fields.size() && i < 4; ++i)
            event.args.push_back(fields[i]);
        // Pairs start at field 4, and a trailing name without a value is dropped. The fields ui,
        // f, c, a, n1, v1, n2 give only n1=v1.
        for (std::size_t i = 4; i + 1 < fields.size(); i += 2)
            event.values[fields[i]] = Utf8ToLatin1(fields[i + 1]);
    } else {
        event.args.assign(fields.begin() + 1, fields.end());
    }
    return event;
}

// The clocks of dialogs that keep running under a dialog opened over them.
struct TClockBelow {
    std::string dialog;
    std::function<void()> tick;
    bool running = false;  // a tick's handler is running (it may open a dialog itself)
};

namespace {

// Raw pointers to the heap blocks owned by living TDialogClocks, kept in construction order.
std::vector<TClockBelow*> g_clocksBelow;

} // namespace

// The TClockBelow lives on the heap, so the registered pointer stays valid for the clock's whole
// life. The destructor removes it again.
TDialogClock::TDialogClock(const std::string& dialog, std::function<void()> tick)
    : m_clock(std::make_unique<TClockBelow>(TClockBelow{dialog, std::move(tick)}))
{
    g_clocksBelow.push_back(m_clock.get());
}

TDialogClock::~TDialogClock()
{
    std::erase(g_clocksBelow, m_clock.get());
}

// While a dialog waits, keys, menu clicks and every other non-"ui" event are discarded. The
// waiting dialog's own ticks are returned like any of its events.
TWebEvent NextDialogEvent(const std::string& id)
{
    for (;;) {
        TWebEvent event = NextEvent();
        if (event.type != "ui")
            continue;
        if (event.Arg(0) == id)
            return event;
        // Only ticks are handed on to the clocks below; other actions of other dialogs are dropped
        // here.
        if (event.Arg(2) != "tick")
            continue;
        for (TClockBelow* clock : g_clocksBelow) {
            // `running` stops re-entry. If A's tick handler opens question B, then B's nested wait
            // meets A's further ticks while A's handler is still running and skips them.
            if (clock->dialog == event.Arg(0) && !clock->running) {
                clock->running = true;
                clock->tick();
                clock->running = false;
            }
        }
    }
}

void ShowDialog(const TDialogBuilder& dialog) { WebShowDialog(dialog.Json().c_str()); }

void CloseDialog(const std::string& id) { WebCloseDialog(id.c_str()); }

std::string JsonString(const std::string& latin1)
{
    std::string out = "\"";
    for (unsigned char c : Latin1ToUtf8(latin1)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char* hex = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// An empty vector gives "[]".
std::string JsonStrings(const std::vector<std::string>& latin1)
{
    std::string out = "[";
    for (std::size_t i = 0; i < latin1.size(); ++i)
        out += (i ? "," : "") + JsonString(latin1[i]);
    return out + "]";
}

// m_head holds the dialog-level members without braces. Focus and Timer append to it, and Json
// wraps it.
TDialogBuilder::TDialogBuilder(const std::string& id, const std::string& title)
    : m_head("\"id\":" + JsonString(id) + ",\"title\":" + JsonString(title))
{
}

// Each control is stored as its own JSON object; Json joins them with commas.
void TDialogBuilder::Add(const std::string& json) { m_controls.push_back("{" + json + "}"); }

namespace {

// Every control carries these three members: its kind, its id and its group. An empty group
// becomes "", which places the control in the dialog itself.
std::string Common(const char* kind, const std::string& id, const std::string& group)
{
    return std::string("\"kind\":\"") + kind + "\",\"id\":" + JsonString(id) +
           ",\"group\":" + JsonString(group);
}

} // namespace

TDialogBuilder& TDialogBuilder::Group(const std::string& id, const std::string& caption,
                                      const std::string& group)
{
    Add(Common("group", id, group) + ",\"text\":" + JsonString(caption));
    return *this;
}

TDialogBuilder& TDialogBuilder::Label(const std::string& id, const std::string& text,
                                      const std::string& group)
{
    Add(Common("label", id, group) + ",\"text\":" + JsonString(text));
    return *this;
}

TDialogBuilder& TDialogBuilder::Button(const std::string& id, const std::string& text,
                                       const std::string& group, const std::string& flags)
{
    Add(Common("button", id, group) + ",\"text\":" + JsonString(text) +
        ",\"flags\":" + JsonString(flags));
    return *this;
}

// Each item is an object rather than a plain string, so the array is built by hand instead of with
// JsonStrings.
TDialogBuilder& TDialogBuilder::CheckList(const std::string& id, const std::vector<TItem>& items,
                                          const std::string& group)
{
    std::string list = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TItem& item = items[i];
        list += std::string(i ? "," : "") + "{\"text\":" + JsonString(item.text) +
                ",\"checked\":" + (item.checked ? "true" : "false") +
                ",\"enabled\":" + (item.enabled ? "true" : "false") +
                ",\"marked\":" + (item.marked ? "true" : "false") +
                ",\"name\":" + JsonString(item.name) + "}";
    }
    // The list's closing bracket is added here, after the items loop.
    Add(Common("checklist", id, group) + ",\"items\":" + list + "]");
    return *this;
}

TDialogBuilder& TDialogBuilder::List(const std::string& id, const std::vector<std::string>& items,
                                     int selected, const std::string& group, int rows)
{
    // `selected` and `rows` pass through unchecked; deciding what out-of-range numbers mean is
    // left to the page.
    Add(Common("list", id, group) + ",\"items\":" + JsonStrings(items) +
        ",\"selected\":" + std::to_string(selected) + ",\"rows\":" + std::to_string(rows));
    return *this;
}

TDialogBuilder& TDialogBuilder::Select(const std::string& id, const std::vector<std::string>& items,
                                       int selected, const std::string& group)
{
    Add(Common("select", id, group) + ",\"items\":" + JsonStrings(items) +
        ",\"selected\":" + std::to_string(selected));
    return *this;
}

TDialogBuilder& TDialogBuilder::Edit(const std::string& id, const std::string& text, int maxLength,
                                     const std::string& group)
{
    Add(Common("edit", id, group) + ",\"text\":" + JsonString(text) +
        ",\"maxLength\":" + std::to_string(maxLength));
    return *this;
}

TDialogBuilder& TDialogBuilder::Range(const std::string& id, int min, int max, int value,
                                      bool vertical, bool live, const std::string& group)
{
    // The values are sent as given; min, max and value are not checked against each other here.
    Add(Common("range", id, group) + ",\"min\":" + std::to_string(min) +
        ",\"max\":" + std::to_string(max) + ",\"value\":" + std::to_string(value) +
        ",\"vertical\":" + (vertical ? "true" : "false") + ",\"live\":" + (live ? "true" : "false"));
    return *this;
}

TDialogBuilder& TDialogBuilder::Radio(const std::string& id, const std::vector<std::string>& items,
                                      int selected, const std::string& group,
                                      const std::vector<std::string>& names)
{
    Add(Common("radio", id, group) + ",\"items\":" + JsonStrings(items) +
        ",\"selected\":" + std::to_string(selected) + ",\"names\":" + JsonStrings(names));
    return *this;
}

TDialogBuilder& TDialogBuilder::CheckBox(const std::string& id, const std::string& text,
                                         bool checked, const std::string& group)
{
    Add(Common("checkbox", id, group) + ",\"text\":" + JsonString(text) +
        ",\"checked\":" + (checked ? "true" : "false"));
    return *this;
}

// Calling Focus again appends a second "focus" member, and the page's JSON.parse keeps the last
// one.
TDialogBuilder& TDialogBuilder::Focus(const std::string& id)
{
    m_head += ",\"focus\":" + JsonString(id);
    return *this;
}

TDialogBuilder& TDialogBuilder::Timer(const std::string& id, int milliseconds)
{
    // Gives the dialog at most one effective clock: a second call adds another "timer" member, and
    // the parse keeps the last.
    m_head += ",\"timer\":{\"id\":" + JsonString(id) + ",\"ms\":" + std::to_string(milliseconds) + "}";
    return *this;
}

// Produces {"id":…,"title":…[,"focus":…][,"timer":…],"controls":[…]}. A dialog with no controls
// gets "controls":[].
std::string TDialogBuilder::Json() const
{
    std::string out = "{" + m_head + ",\"controls\":[";
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        out += (i ? "," : "") + m_controls[i];
    return out + "]}";
}
