// The terminal's own frontend calls and the loop of play.
#include "term/term_frontend.h"

#include <curses.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cctype>
#include <exception>
#include <vector>

#include "base/quit_signals.h"
#include "base/unicode_glyphs.h"
#include "game/commands.h"
#include "game/game.h"
#include "game/key_input.h"
#include "game/text_terminal.h"
#include "game/windows/message_box.h"
#include "game/windows/window_texts.h"
#include "term/term_keys.h"

namespace {

// Black is the paper of every screen cell and the ink of blank ones; BarMnemonic colours a title's
// or entry's access letter when it is not highlighted.
constexpr TRgb Black{0, 0, 0};
constexpr TRgb BarMnemonic{170, 0, 0};

// One drop-down menu: its title as written in the table, '&' included, and pointers to its entries
// in table order.
struct TMenuColumn {
    std::string_view title;
    std::vector<const TMenuItemInfo*> items;
};

// The menus of the core's menu table, in their order.
const std::vector<TMenuColumn>& Menus()
{
    // Built once, on the first call. Entries that only act on a window are left out. A new column
    // starts whenever an entry's menu title differs from the one before, so each menu's entries
    // must sit together in the table.
    static const std::vector<TMenuColumn> menus = [] {
        std::vector<TMenuColumn> result;
        for (const TMenuItemInfo& item : MenuItems()) {
            if (item.windowView)
                continue;
            if (result.empty() || result.back().title != item.menu)
                result.push_back({item.menu, {}});
            result.back().items.push_back(&item);
        }
        return result;
    }();
    return menus;
}

// A caption without its '&', and the letter after it (upper case, 0 for none).
std::string Plain(std::string_view caption)
{
    // Every '&' is dropped, not only the first: "&File" gives "File".
    std::string text;
    for (char c : caption)
        if (c != '&')
            text += c;
    return text;
}

// Only the first '&' counts, and a caption ending in '&' has no letter: "Sa&ve" gives 'V'.
char Mnemonic(std::string_view caption)
{
    const auto at = caption.find('&');
    if (at == std::string_view::npos || at + 1 >= caption.size())
        return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[at + 1])));
}

// The column where each menu's title starts in the bar.
std::vector<int> TitleColumns()
{
    // Columns are counted from the game's left edge. The first title starts at 1, and each later
    // one sits its predecessor's plain length plus 2 further on, for the space drawn on each side.
    // "File" and "Edit" give 1 and 7.
    std::vector<int> columns;
    int x = 1;
    for (const TMenuColumn& menu : Menus()) {
        columns.push_back(x);
        x += static_cast<int>(Plain(menu.title).size()) + 2;
    }
    return columns;
}

int DropWidth(const TMenuColumn& menu)
{
    // The 8 extra cells are two frame cells, the two-cell tick mark, three cells between the
    // longest caption and the longest shortcut, and one before the right frame. A 10-letter
    // caption and a 6-letter shortcut give 24.
    int caption = 0, shortcut = 0;
    for (const TMenuItemInfo* item : menu.items) {
        caption = std::max(caption, static_cast<int>(Plain(item->caption).size()));
        shortcut = std::max(shortcut, static_cast<int>(item->shortcut.size()));
    }
    return caption + shortcut + 8;
}

// Wraps a Latin-1 text at spaces to lines of at most `width` characters.
std::vector<std::string> Wrap(const std::string& text, int width)
{
    // Each line of the text is wrapped on its own. A long line is cut at the last space at or
    // before index `width`, and that space is dropped. With no usable space the cut falls exactly
    // at `width`. At width 10, "hello there world" gives "hello", "there", "world". An empty text
    // still gives one empty line.
    std::vector<std::string> lines;
    std::string paragraph;
    auto flush = [&](std::string line) {
        while (static_cast<int>(line.size()) > width) {
            std::size_t cut = line.rfind(' ', static_cast<std::size_t>(width));
            if (cut == std::string::npos || cut == 0)
                cut = static_cast<std::size_t>(width);
            lines.push_back(line.substr(0, cut));
            line = line.substr(line[cut] == ' ' ? cut + 1 : cut);
        }
        lines.push_back(line);
    };
    // The text is split at each '\n'; a trailing newline leaves an empty last line.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        flush(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

} // namespace

// A signal is only taken while none is held. The first one stays recorded, so Ending keeps
// answering true and HungUp can still tell a hang-up.
bool TTermFrontend::Ending() const
{
    if (m_quitSignal == 0)
        m_quitSignal = TakeQuitSignal();
    return m_ending != 0 || m_quitSignal != 0;
}

bool TTermFrontend::HungUp() const { return m_quitSignal == SIGHUP; }

// The game area is centred across the terminal, or pinned to column 0 when the terminal is
// narrower.
int TTermFrontend::OriginX() const { return std::max(0, (m_terminal.Columns() - TerminalColumns) / 2); }

// Spare rows are split with the odd one below: five spare rows put two above the game.
int TTermFrontend::OriginY() const
{
    // With room to spare, the Message Buffer goes below the screen rather than over it.
    return std::max(0, (m_terminal.Rows() - TerminalRows) / 2);
}

// A core call that throws becomes an error box, and the frontend's loop goes on afterwards.
template <typename TCall>
void TTermFrontend::Guarded(TCall call)
{
    try {
        call();
    } catch (const std::exception& error) {
        ReportError(error.what());
    } catch (...) {
        ReportError(ErrorBoxTexts::Unexpected);
    }
}

// The canvas is cleared first, so nothing from the last frame survives. The layers are drawn
// bottom to top: bar, screen, Message Buffer, progress bar, open forms oldest first, and the open
// menu last so it covers them all. When the terminal is too small, only the centred notice is
// drawn.
bool TTermFrontend::DrawBackground()
{
    TTermCanvas& canvas = m_terminal.Canvas();
    canvas.Clear();
    const int columns = m_terminal.Columns(), rows = m_terminal.Rows();
    if (columns < TerminalColumns || rows < TerminalRows) {
        const std::string line = TerminalTooSmallText(columns, rows);
        const int x = std::max(0, (columns - static_cast<int>(line.size())) / 2);
        for (std::size_t i = 0; i < line.size(); ++i)
            canvas.Set(x + static_cast<int>(i), rows / 2, TTermCell{char32_t(static_cast<unsigned char>(line[i]))});
        return false;
    }
    const int x = OriginX(), y = OriginY();
    DrawMenuBar(x, y);
    DrawScreen(x, y + 1);
    if (m_bufferVisible)
        DrawMessageBuffer();
    // A negative m_progress hides the bar. At 37 percent, 37 * 50 / 100 = 18 cells are solid and
    // 32 are shaded.
    if (m_progress >= 0) {
        // The save and load progress bar over the middle of the screen.
        const int width = 50, left = x + (ScreenColumns - width) / 2, top = y + 1 + ScreenRows / 2;
        const int done = m_progress * width / 100;
        for (int i = 0; i < width; ++i)
            canvas.Put(left + i, top, i < done ? U'\u2588' : U'\u2592', TRgb{0, 0, 170}, TermColours::Face);
    }
    // Null entries in openForms are skipped.
    for (const TForm* form : openForms)
        if (form)
            form->DrawPlaced(canvas);
    DrawOpenMenu(x, y);
    return true;
}

// Nothing is drawn until a game exists. Each cell's ink comes from the game palette by the cell's
// colour index, except blank glyphs, which get black.
void TTermFrontend::DrawScreen(int x, int y)
{
    TTermCanvas& canvas = m_terminal.Canvas();
    if (!m_game)
        return;
    const TPalette& palette = m_game->palette;
    for (int row = 0; row < ScreenRows; ++row)
        for (int column = 0; column < ScreenColumns; ++column) {
            const TCell& cell = m_game->screen.At(column, row);
            const char32_t glyph = UnicodeCellGlyph(cell);
            canvas.Put(x + column, y + row, glyph, glyph == U' ' ? Black : palette[cell.colour], Black);
        }
}

// The whole bar row is filled first. A status line, when set, replaces every menu title.
void TTermFrontend::DrawMenuBar(int x, int y)
{
    TTermCanvas& canvas = m_terminal.Canvas();
    canvas.Fill(x, y, TerminalColumns, 1, TermColours::Ink, TermColours::Face);
    if (!m_statusLine.empty()) {
        canvas.Text(x + 1, y, m_statusLine, TermColours::Ink, TermColours::Face, TerminalColumns - 2);
        return;
    }
    // Each title is drawn one cell left of its column with a space on each side, so a highlighted
    // open title shows as a block. The first letter of the plain title that equals the access
    // letter, ignoring case, is recoloured.
    const std::vector<int> columns = TitleColumns();
    for (std::size_t m = 0; m < Menus().size(); ++m) {
        const bool open = static_cast<int>(m) == m_openMenu;
        const std::string title = " " + Plain(Menus()[m].title) + " ";
        const TRgb ink = open ? TermColours::FocusInk : TermColours::Ink, face = open ? TermColours::FocusFace : TermColours::Face;
        canvas.Text(x + columns[m] - 1, y, title, ink, face);
        const char mnemonic = Mnemonic(Menus()[m].title);
        const std::string plain = Plain(Menus()[m].title);
        for (std::size_t i = 0; i < plain.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(plain[i])) == mnemonic) {
                canvas.Put(x + columns[m] + static_cast<int>(i), y, char32_t(static_cast<unsigned char>(plain[i])),
                           open ? TermColours::FocusInk : BarMnemonic, face);
                break;
            }
    }
}

// The drop-down starts under its title's leading space. It is moved left when it would pass the
// game area's right edge. RunMenu's mouse hit test repeats this row layout, so the two must change
// together.
void TTermFrontend::DrawOpenMenu(int x, int y)
{
    if (m_openMenu < 0 || !m_game)
        return;
    TTermCanvas& canvas = m_terminal.Canvas();
    const std::vector<int> columns = TitleColumns();
    // The open menu drops below its title.
    const TMenuColumn& menu = Menus()[m_openMenu];
    const int width = DropWidth(menu);
    const int left = std::min(x + columns[m_openMenu] - 1, x + TerminalColumns - width);
    int row = y + 1;
    // Draws a horizontal rule across the menu's width and moves down one row.
    auto rule = [&](char32_t l, char32_t r) {
        canvas.Put(left, row, l, TermColours::Ink, TermColours::Face);
        for (int i = 1; i < width - 1; ++i)
            canvas.Put(left + i, row, U'\u2500', TermColours::Ink, TermColours::Face);
        canvas.Put(left + width - 1, row, r, TermColours::Ink, TermColours::Face);
        ++row;
    };
    rule(U'\u250C', U'\u2510');
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const TMenuItemInfo& item = *menu.items[i];
        // A separator rule takes its own row, but never above the first entry.
        if (item.separatorBefore && i > 0)
            rule(U'\u251C', U'\u2524');
        // The current entry is highlighted even when disabled. Disabled entries are otherwise dim
        // and get no coloured access letter.
        const bool enabled = m_game->menu.Enabled(item.entry);
        const bool current = static_cast<int>(i) == m_menuEntry;
        const TRgb ink = current ? TermColours::FocusInk : (enabled ? TermColours::Ink : TermColours::Dim);
        const TRgb face = current ? TermColours::FocusFace : TermColours::Face;
        canvas.Put(left, row, U'\u2502', TermColours::Ink, TermColours::Face);
        canvas.Fill(left + 1, row, width - 2, 1, ink, face);
        canvas.Text(left + 1, row, item.checkable && m_game->menu.Checked(item.entry) ? "x " : "  ", ink, face);
        const std::string caption = Plain(item.caption);
        canvas.Text(left + 3, row, caption, ink, face);
        const char mnemonic = Mnemonic(item.caption);
        for (std::size_t c = 0; c < caption.size(); ++c)
            if (enabled && std::toupper(static_cast<unsigned char>(caption[c])) == mnemonic) {
                canvas.Put(left + 3 + static_cast<int>(c), row, char32_t(static_cast<unsigned char>(caption[c])),
                           current ? TermColours::FocusInk : BarMnemonic, face);
                break;
            }
        canvas.Text(left + width - 2 - static_cast<int>(item.shortcut.size()), row, std::string(item.shortcut), ink,
                    face);
        canvas.Put(left + width - 1, row, U'\u2502', TermColours::Ink, TermColours::Face);
        ++row;
    }
    rule(U'\u2514', U'\u2518');
}

namespace {

// Eleven lines of text plus the frame's top and bottom rows.
constexpr int BufferHeight = 13;

} // namespace

// Spare rows are counted below the centred game area. With 13 or more, the buffer sits under the
// game; otherwise it covers the game's bottom 13 rows.
int TTermFrontend::BufferTop() const
{
    // Below the game when the terminal has the rows, else over the bottom of the screen.
    const int spare = m_terminal.Rows() - (OriginY() + TerminalRows);
    return spare >= BufferHeight ? OriginY() + TerminalRows : OriginY() + TerminalRows - BufferHeight;
}

// A control-less TForm is drawn only for its frame and title.
void TTermFrontend::DrawMessageBuffer()
{
    TTermCanvas& canvas = m_terminal.Canvas();
    const int x = OriginX(), height = BufferHeight;
    const int top = BufferTop();
    canvas.Fill(x, top, TerminalColumns, height, TermColours::Ink, TermColours::Face);
    TForm frame(MessageBufferTexts::Title, TerminalColumns, height);
    frame.Draw(canvas, x, top);
    const int lines = height - 2;
    const int count = static_cast<int>(m_buffer.size());
    m_bufferScroll = std::clamp(m_bufferScroll, 0, std::max(0, count - lines));
    const int first = std::max(0, count - lines - m_bufferScroll);
    for (int i = 0; i < lines && first + i < count; ++i)
        canvas.Text(x + 2, top + 1 + i, m_buffer[first + i], TermColours::Ink, TermColours::Face, TerminalColumns - 4);
    // These five cells are the close box that HandleEvent tests for a click.
    canvas.Text(x + TerminalColumns - 8, top + height - 1, " Esc ", TermColours::FocusInk, TermColours::FocusFace);
}

// m_lastFrame only moves when a frame is drawn, so steps skipped inside the 40 ms are not drawn
// until a later call.
void TTermFrontend::Repaint()
{
    // A turn repaints at each of its steps; the terminal gets at most one frame in 40 ms of
    // them, and the frame that ends each key (Play) always.
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastFrame < std::chrono::milliseconds(40))
        return;
    m_lastFrame = now;
    DrawBackground();
    m_terminal.Present();
}

// Unlike Repaint, every call draws and presents at once, so each percentage step is seen.
void TTermFrontend::SetProgress(int percent)
{
    m_progress = percent;
    DrawBackground();
    m_terminal.Present();
}

void TTermFrontend::MessageBufferAppend(const std::string& line) { m_buffer.push_back(line); }

// Removing from an empty buffer does nothing.
void TTermFrontend::MessageBufferRemoveOldest()
{
    if (!m_buffer.empty())
        m_buffer.pop_front();
}

void TTermFrontend::MessageBufferClear() { m_buffer.clear(); }

// Showing or hiding always returns the view to the newest lines.
void TTermFrontend::ShowMessageBuffer(bool visible)
{
    m_bufferVisible = visible;
    m_bufferScroll = 0;
}

// The text is wrapped at 60 characters. The box is at least the caption plus 4 wide so its title
// fits.
int TTermFrontend::ShowMsgBox(const std::string& text, const std::string& caption, int kind)
{
    const std::vector<std::string> lines = Wrap(text, 60);
    int textWidth = static_cast<int>(caption.size()) + 4;
    for (const std::string& line : lines)
        textWidth = std::max(textWidth, static_cast<int>(line.size()));
    // The kind's buttons, focus and Escape from the core's table.
    const TMessageBoxKind& table = MessageBoxKind(kind);
    // Each button counts as its caption plus 5 cells, and the starting -1 drops the gap after the
    // last. "OK" and "Cancel" give 7 + 11 - 1 = 17.
    int buttonsWidth = -1;
    for (std::size_t i = 0; i < table.count; ++i)
        buttonsWidth += static_cast<int>(std::string_view(table.buttons[i].text).size()) + 5;
    const int width = std::max(textWidth, buttonsWidth) + 6;
    const int height = static_cast<int>(lines.size()) + 6;
    TForm box(caption, width, height);
    // The box stays in the host's openForms for this scope, so a window opened over it draws it
    // beneath.
    TForm::TOpen open(*this, box);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i)
        joined += (i ? "\n" : "") + lines[i];
    // The message group fills the rows above the buttons, which sit on row height - 3.
    box.Group(MessageBoxGroupName, 0, 0, width - 2, static_cast<int>(lines.size()) + 2, MessageBoxTexts::Message);
    box.Label(MessageBoxTextName, 2, 1, joined);
    int at = (width - 2 - buttonsWidth) / 2;
    for (std::size_t i = 0; i < table.count; ++i) {
        TControl& button = box.Button(table.buttons[i].name, at, height - 3, table.buttons[i].text);
        // The table's focus button is the one Enter presses, and its escape button is the one
        // Escape presses.
        button.isDefault = i == table.focus;
        button.isCancel = i == table.escape;
        at += button.w + 1;
    }
    box.Focus(table.buttons[table.focus].name);
    // Events that are neither Close nor a click on one of the buttons keep the box open. Close,
    // for example by a quit signal, answers MessageBoxCloseResult.
    for (;;) {
        const TFormEvent event = box.Run(*this);
        if (event.action == TFormEvent::Close)
            return MessageBoxCloseResult;
        for (std::size_t i = 0; i < table.count; ++i)
            if (event.Clicked(table.buttons[i].name))
                return table.buttons[i].result;
    }
}

// Called from Guarded, so nothing here is itself guarded. The box is 12 wide at least, and each
// wrapped line needs 6 cells more than its length.
void TTermFrontend::ReportError(const std::string& text)
{
    const std::vector<std::string> lines = Wrap(text, 60);
    int width = 12;
    for (const std::string& line : lines)
        width = std::max(width, static_cast<int>(line.size()) + 6);
    TForm box(ErrorBoxTexts::Title, width, static_cast<int>(lines.size()) + 5);
    TForm::TOpen open(*this, box);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i)
        joined += (i ? "\n" : "") + lines[i];
    box.Label("Label1", 2, 1, joined);
    // Centring assumes a 6-cell button inside the 2-cell frame. Being both default and cancel, it
    // answers Enter and Escape alike.
    TControl& ok = box.Button("Button1", (width - 2 - 6) / 2, static_cast<int>(lines.size()) + 2, CommonTexts::Ok);
    ok.isDefault = ok.isCancel = true;
    // Only Change events keep the box open; any other event closes it.
    while (box.Run(*this).action == TFormEvent::Change) {
    }
}

// m_openMenu and m_menuEntry drive DrawOpenMenu, so they are set before the first frame. Events
// are polled every 250 ms so that an ending is noticed. While the terminal is too small, events
// are ignored.
std::optional<TMenuEntry> TTermFrontend::RunMenu(int index)
{
    m_openMenu = index;
    m_menuEntry = 0;
    std::optional<TMenuEntry> chosen;
    const std::vector<int> columns = TitleColumns();
    while (!Ending()) {
        const bool fits = DrawBackground();
        m_terminal.Present();
        const TTermEvent event = m_terminal.Next(250);
        if (!fits)
            continue;
        const TMenuColumn& menu = Menus()[m_openMenu];
        const int count = static_cast<int>(menu.items.size());
        const int menus = static_cast<int>(Menus().size());
        if (event.kind == TTermEvent::Key) {
            const TTermKey& key = event.key;
            if ((key.code == 0 && key.ch == 27) || key.code == KEY_F(10))
                break;
            if (key.code == KEY_LEFT || key.code == KEY_RIGHT) {
                // Left and Right wrap around the bar; adding menus - 1 steps back without going
                // negative. Each switch starts at the new menu's first entry.
                m_openMenu = (m_openMenu + (key.code == KEY_LEFT ? menus - 1 : 1)) % menus;
                m_menuEntry = 0;
            } else if (key.code == KEY_UP || key.code == KEY_DOWN) {
                m_menuEntry = (m_menuEntry + (key.code == KEY_UP ? count - 1 : 1)) % count;
            } else if (key.code == KEY_ENTER || (key.code == 0 && (key.ch == '\r' || key.ch == '\n' || key.ch == ' '))) {
                const TMenuItemInfo& item = *menu.items[m_menuEntry];
                if (m_game->menu.Enabled(item.entry)) {
                    chosen = item.entry;
                    break;
                }
            } else if (key.code == 0 && key.ch < 128 && std::isalpha(static_cast<int>(key.ch))) {
                const char letter = static_cast<char>(std::toupper(static_cast<int>(key.ch)));
                // Alt+letter switches to the menu with that access letter; if several match, the
                // last one wins. A plain letter chooses the last enabled entry of this menu with
                // that letter.
                if (key.alt) {
                    for (int m = 0; m < menus; ++m)
                        if (Mnemonic(Menus()[m].title) == letter) {
                            m_openMenu = m;
                            m_menuEntry = 0;
                        }
                    continue;
                }
                for (int i = 0; i < count; ++i)
                    if (Mnemonic(menu.items[i]->caption) == letter && m_game->menu.Enabled(menu.items[i]->entry))
                        chosen = menu.items[i]->entry;
                if (chosen)
                    break;
            }
        } else if (event.kind == TTermEvent::Mouse) {
            // Mouse positions are taken relative to the game's top-left cell. Row 0 is the bar: a
            // title switches menus, and anywhere else on the bar closes the menu.
            const int x = event.x - OriginX(), y = event.y - OriginY();
            if (y == 0) {
                bool hit = false;
                for (int m = 0; m < menus; ++m) {
                    const int width = static_cast<int>(Plain(Menus()[m].title).size()) + 2;
                    if (x >= columns[m] - 1 && x < columns[m] - 1 + width) {
                        m_openMenu = m;
                        m_menuEntry = 0;
                        hit = true;
                    }
                }
                if (!hit)
                    break;
                continue;
            }
            // A click on an entry of the open menu (rows below the top rule; rules between
            // groups take a row).
            const int width = DropWidth(menu);
            const int left = std::min(columns[m_openMenu] - 1, TerminalColumns - width);
            // Row 1 is the top rule, so entries start at row 2. Only clicks strictly between the
            // side frames count. A click outside every entry closes the menu, and a disabled entry
            // only takes the highlight.
            int row = 2;
            int hitEntry = -1;
            for (int i = 0; i < count; ++i) {
                if (menu.items[i]->separatorBefore && i > 0)
                    ++row;
                if (y == row && x > left && x < left + width - 1)
                    hitEntry = i;
                ++row;
            }
            if (hitEntry < 0)
                break;
            m_menuEntry = hitEntry;
            if (m_game->menu.Enabled(menu.items[hitEntry]->entry)) {
                chosen = menu.items[hitEntry]->entry;
                break;
            }
        }
    }
    // Clearing m_openMenu stops the bar and background from drawing the menu once it returns.
    m_openMenu = -1;
    return chosen;
}

void TTermFrontend::Command(TMenuEntry entry)
{
    Guarded([&] { RunCommand(*m_game, entry); });
}

// F10 opens the first menu. An entry chosen there runs as a command, and the key goes no further.
void TTermFrontend::Key(const TTermKey& key)
{
    if (key.code == KEY_F(10)) {
        if (const auto entry = RunMenu(0))
            Command(*entry);
        return;
    }
    if (m_bufferVisible) {
        // The Message Buffer takes Escape (its close box) and the keys that scroll it.
        if (key.code == 0 && key.ch == 27 && !key.alt) {
            // Closed by its own close box, as the desktop's window: the core unchecks the menu.
            m_bufferVisible = false;
            Guarded([&] { MessageBufferClosed(*m_game); });
            return;
        }
        // PgUp adds 5 to the scroll, showing older lines; PgDn goes back by 5. DrawMessageBuffer
        // clamps the result.
        if (key.code == KEY_PPAGE || key.code == KEY_NPAGE) {
            m_bufferScroll += key.code == KEY_PPAGE ? 5 : -5;
            return;
        }
    }
    // Keys the translation does not know come back with key 0 and are dropped.
    const TKeyPress press = TranslateKeyInput(KeyInputFromTerm(key));
    if (press.key == 0)
        return;
    // A terminal has no window to zoom or make full screen (F11 would otherwise change the
    // desktop's stored full screen).
    if (const auto entry = FindShortcut(press.key, press.modifiers); entry && MenuItem(*entry).windowView)
        return;
    // Alt and a letter: a menu's shortcut where it is one (Alt+S saves), else the menu whose
    // title has that letter.
    if (press.modifiers == kmAlt && press.key >= 'A' && press.key <= 'Z' && !FindShortcut(press.key, press.modifiers)) {
        for (std::size_t m = 0; m < Menus().size(); ++m)
            if (Mnemonic(Menus()[m].title) == press.key) {
                if (const auto entry = RunMenu(static_cast<int>(m)))
                    Command(*entry);
                return;
            }
    }
    // Every remaining key goes to the core's key handling, with errors reported in a box.
    Guarded([&] { HandleKey(*m_game, press.key, press.modifiers, press.ch); });
}

// Event kinds other than keys and mouse reports do nothing here, apart from the redraw Play does
// each turn.
void TTermFrontend::HandleEvent(const TTermEvent& event)
{
    if (event.kind == TTermEvent::Key) {
        Key(event.key);
    } else if (event.kind == TTermEvent::Mouse) {
        const int x = event.x - OriginX(), y = event.y - OriginY();
        // The row is tested in terminal rows and the column in game columns. This matches the "
        // Esc " cells DrawMessageBuffer puts on the frame's bottom row.
        if (m_bufferVisible && event.y == BufferTop() + BufferHeight - 1 && x >= TerminalColumns - 8 &&
            x < TerminalColumns - 3) {
            // The " Esc " mark on the Message Buffer's frame is its close box.
            m_bufferVisible = false;
            Guarded([&] { MessageBufferClosed(*m_game); });
            return;
        }
        // A click on a title opens that menu modally. Other clicks on the game are ignored.
        if (y == 0) {
            const std::vector<int> columns = TitleColumns();
            for (std::size_t m = 0; m < Menus().size(); ++m) {
                const int width = static_cast<int>(Plain(Menus()[m].title).size()) + 2;
                if (x >= columns[m] - 1 && x < columns[m] - 1 + width) {
                    if (const auto entry = RunMenu(static_cast<int>(m)))
                        Command(*entry);
                    return;
                }
            }
        }
    }
}

// The loop redraws and presents before every wait, so a resize or a 250 ms timeout is enough to
// refresh the picture. It ends when the window is closed or a quit signal or ending is seen.
void TTermFrontend::Play()
{
    while (!m_closed && !Ending()) {
        DrawBackground();
        m_terminal.Present();
        const TTermEvent event = m_terminal.Next(250);
        if (m_terminal.Columns() < TerminalColumns || m_terminal.Rows() < TerminalRows)
            continue;  // nothing but a resize reaches a game that cannot be seen
        HandleEvent(event);
    }
}
