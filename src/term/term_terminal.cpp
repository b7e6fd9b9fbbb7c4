// ncurses reads the keys and the mouse and knows the terminal's size and colours; the frames
// are written by our own writer, so ncurses's screen is left blank after its first refresh and
// never repainted but when the terminal is resized.
#include "term/term_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

// Keypad keys in application mode that terminfo has no names for: the digits, the dot, plus,
// minus and Enter. Codes above every KEY_* of ncurses.
constexpr int KeypadBase = 0x1000;

void DefineKeypadKeys()
{
    const char* digits = "pqrstuvwxy";
    for (int n = 0; n < 10; ++n) {
        const char sequence[] = {'\x1b', 'O', digits[n], 0};
        define_key(sequence, KeypadBase + '0' + n);
    }
    define_key("\x1bOk", KeypadBase + '+');
    define_key("\x1bOm", KeypadBase + '-');
    define_key("\x1bOn", KeypadBase + '.');
    define_key("\x1bOj", KeypadBase + '*');
    define_key("\x1bOo", KeypadBase + '/');
    define_key("\x1bOM", KEY_ENTER);
}

} // namespace

TColourMode DetectColourMode(const char* colorterm, bool rgbFlag, int colours)
{
    if (colorterm && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
        return TColourMode::Direct;
    if (rgbFlag)
        return TColourMode::Direct;
    if (colours >= 256)
        return TColourMode::Indexed256;
    if (colours >= 16)
        return TColourMode::Standard16;
    if (colours >= 8)
        return TColourMode::Standard8;
    return TColourMode::None;
}

bool TTerminal::Start()
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return false;
    std::setlocale(LC_ALL, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // Escape alone is a key of its own: wait only as long as a sequence takes to arrive.
    set_escdelay(25);
    if (!initscr())
        return false;
    m_started = true;
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    curs_set(0);
    DefineKeypadKeys();
    mousemask(BUTTON1_CLICKED | BUTTON1_PRESSED | BUTTON1_DOUBLE_CLICKED | BUTTON4_PRESSED | BUTTON5_PRESSED,
              nullptr);
    mouseinterval(200);
    int colours = 0;
    if (has_colors()) {
        start_color();
        colours = COLORS;
    }
    const int rgb = tigetflag(const_cast<char*>("RGB"));
    m_writer = TTermWriter(DetectColourMode(std::getenv("COLORTERM"), rgb > 0, colours), utf8);
    // ncurses's own first frame: the alternate screen, cleared.
    refresh();
    m_canvas.Resize(COLS, LINES);
    return true;
}

void TTerminal::Stop()
{
    if (!m_started)
        return;
    m_started = false;
    const char reset[] = "\x1b[m";
    if (write(STDOUT_FILENO, reset, sizeof reset - 1) < 0) {
        // Nothing to be done about a terminal that went away.
    }
    curs_set(1);
    endwin();
}

void TTerminal::Offline(int columns, int rows, TColourMode mode, bool utf8)
{
    m_canvas.Resize(columns, rows);
    m_writer = TTermWriter(mode, utf8);
}

int TTerminal::Columns() const { return m_started ? COLS : m_canvas.Columns(); }
int TTerminal::Rows() const { return m_started ? LINES : m_canvas.Rows(); }

void TTerminal::Present()
{
    m_out.clear();
    m_writer.Frame(m_canvas, m_out);
    if (!m_started) {
        m_bytes += m_out.size();
        return;
    }
    std::size_t done = 0;
    while (done < m_out.size()) {
        const ssize_t n = write(STDOUT_FILENO, m_out.data() + done, m_out.size() - done);
        if (n <= 0)
            break;  // the terminal went away; the game ends on its next read
        done += static_cast<std::size_t>(n);
    }
    m_bytes += done;
}

TTermEvent TTerminal::Next(int timeoutMs)
{
    TTermEvent event;
    if (!m_started) {
        // Offline every window is answered with Escape at once.
        ++m_offlineKeys;
        event.kind = TTermEvent::Key;
        event.key.ch = 27;
        return event;
    }
    timeout(timeoutMs);
    wint_t c = 0;
    const int status = get_wch(&c);
    if (status == ERR) {
        event.kind = TTermEvent::Timeout;
        return event;
    }
    if (status == KEY_CODE_YES && c == KEY_RESIZE) {
        // ncurses repaints its own (blank) screen; then every cell is ours to draw again.
        refresh();
        m_canvas.Resize(COLS, LINES);
        m_writer.Invalidate();
        event.kind = TTermEvent::Resize;
        return event;
    }
    if (status == KEY_CODE_YES && c == KEY_MOUSE) {
        MEVENT mouse{};
        if (getmouse(&mouse) != OK)
            return event;
        if (mouse.bstate & BUTTON4_PRESSED) {
            event.kind = TTermEvent::Key;
            event.key.code = KEY_UP;
            return event;
        }
        if (mouse.bstate & BUTTON5_PRESSED) {
            event.kind = TTermEvent::Key;
            event.key.code = KEY_DOWN;
            return event;
        }
        event.kind = TTermEvent::Mouse;
        event.x = mouse.x;
        event.y = mouse.y;
        event.doubleClick = (mouse.bstate & BUTTON1_DOUBLE_CLICKED) != 0;
        return event;
    }
    event.kind = TTermEvent::Key;
    if (status == KEY_CODE_YES) {
        event.key.code = static_cast<int>(c);
        return event;
    }
    if (c == 27) {
        // Escape and a key that came with it at once: that key with Alt.
        timeout(0);
        wint_t next = 0;
        const int more = get_wch(&next);
        if (more == OK && next != 27) {
            event.key.ch = static_cast<char32_t>(next);
            event.key.alt = true;
            return event;
        }
        if (more == KEY_CODE_YES) {
            event.key.code = static_cast<int>(next);
            event.key.alt = true;
            return event;
        }
        if (more == OK)
            unget_wch(next);
    }
    event.key.ch = static_cast<char32_t>(c);
    return event;
}
