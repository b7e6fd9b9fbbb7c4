// The frontend's own calls: the message box, the error box, the progress bar, the canvas, the
// menu bar and the message buffer. The windows of the models are in web_windows.cpp.
#include "web/web_frontend.h"

#include <emscripten.h>

#include <algorithm>

#include "base/text_encoding.h"
#include "game/commands.h"
#include "game/game.h"
#include "game/windows/message_box.h"
#include "game/menu.h"
#include "game/windows/window_texts.h"
#include "game/window_view.h"
#include "web/web_page.h"

namespace {

EM_JS(void, WebBlit, (const std::uint8_t* rgba), { Module.page.blit(rgba); });
EM_JS(void, WebSetMenu, (const char* json), { Module.page.setMenu(JSON.parse(UTF8ToString(json))); });
EM_JS(void, WebError, (const char* text), { Module.page.error(UTF8ToString(text)); });
EM_JS(void, WebProgress, (int percent), { Module.page.progress(percent); });
EM_JS(void, WebBusy, (int busy), { Module.page.busy(busy); });
EM_JS(void, WebEnded, (), { Module.page.ended(); });
EM_JS(void, WebBufferAppend, (const char* line), { Module.page.buffer.append(UTF8ToString(line)); });
EM_JS(void, WebBufferRemoveOldest, (), { Module.page.buffer.removeOldest(); });
EM_JS(void, WebBufferClear, (), { Module.page.buffer.clear(); });
EM_JS(void, WebBufferShow, (int visible), { Module.page.buffer.show(visible); });
EM_JS(void, WebBufferTitle, (const char* title), { Module.page.buffer.title(UTF8ToString(title)); });
// The area the picture may fill, in CSS pixels: the page's stage, or in full screen the whole
// screen below the menu bar.
EM_JS(int, WebAreaWidth, (int fullScreen), {
    return fullScreen ? screen.width : document.getElementById('stage').clientWidth;
});
EM_JS(int, WebAreaHeight, (int fullScreen), {
    const menu = document.getElementById('menubar').offsetHeight;
    return fullScreen ? screen.height - menu : document.getElementById('stage').clientHeight;
});
EM_JS(double, WebPixelRatio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, WebSetView, (int scale, int fullScreen), { Module.page.setView(scale, fullScreen); });

// A string the page reads back as text: the JSON form without its quotes.
std::string Text(const std::string& latin1)
{
    std::string json = JsonString(latin1);
    return json;
}

} // namespace

int TWebFrontend::ShowMsgBox(const std::string& text, const std::string& caption, int kind)
{
    // The kind's buttons, focus and Escape from the core's table.
    const TMessageBoxKind& kindTable = MessageBoxKind(kind);
    const std::string id = MessageBoxName;
    TDialogBuilder box(id, caption);
    box.Group(MessageBoxGroupName, MessageBoxTexts::Message)
        .Label(MessageBoxTextName, text, MessageBoxGroupName);
    for (std::size_t i = 0; i < kindTable.count; ++i) {
        std::string flags = i == kindTable.focus ? "default" : "";
        if (i == kindTable.escape)
            flags += flags.empty() ? "cancel" : " cancel";
        box.Button(kindTable.buttons[i].name, kindTable.buttons[i].text, {}, flags);
    }
    box.Focus(kindTable.buttons[kindTable.focus].name);
    ShowDialog(box);
    int result = MessageBoxCloseResult;
    for (bool answered = false; !answered;) {
        TWebEvent event = NextDialogEvent(id);
        if (event.Arg(2) == "close")
            break;
        if (event.Arg(2) != "click")
            continue;
        for (std::size_t i = 0; i < kindTable.count; ++i)
            if (event.Arg(1) == kindTable.buttons[i].name) {
                result = kindTable.buttons[i].result;
                answered = true;
            }
    }
    CloseDialog(id);
    return result;
}

// The general error box. It does not wait: the page shows it over the game and closes it on
// its own OK, so an error reported deep inside a turn (a high-score file that cannot be
// written) needs no suspended stack there, and the game goes on as the desktop's does after
// its error box.
void TWebFrontend::ReportError(const std::string& text) { WebError(Latin1ToUtf8(text).c_str()); }

void TWebFrontend::SetProgress(int percent) { WebProgress(percent); }

void TWebFrontend::SetBusyCursor(bool busy) { WebBusy(busy ? 1 : 0); }

void TWebFrontend::Repaint()
{
    m_renderer.Render(m_game->screen, m_game->palette, m_pixels.data());
    // 0xFFRRGGBB to the canvas's bytes R, G, B, A.
    for (std::uint32_t& p : m_pixels)
        p = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    WebBlit(reinterpret_cast<const std::uint8_t*>(m_pixels.data()));
}

void TWebFrontend::MenuChanged()
{
    std::string json = "[";
    bool first = true;
    for (const TMenuItemInfo& item : MenuItems()) {
        json += std::string(first ? "" : ",") + "{\"index\":" +
                std::to_string(static_cast<int>(item.entry)) + ",\"name\":" + Text(std::string(item.name)) +
                ",\"menu\":" + Text(std::string(item.menu)) + ",\"caption\":" + Text(std::string(item.caption)) +
                ",\"shortcut\":" + Text(std::string(item.shortcut)) +
                ",\"enabled\":" + (m_game->menu.Enabled(item.entry) ? "true" : "false") +
                ",\"checkable\":" + (item.checkable ? "true" : "false") +
                ",\"checked\":" + (m_game->menu.Checked(item.entry) ? "true" : "false") +
                ",\"separator\":" + (item.separatorBefore ? "true" : "false") + "}";
        first = false;
    }
    WebSetMenu((json + "]").c_str());
}

void TWebFrontend::CloseMainWindow()
{
    m_closed = true;
    WebEnded();
}

void TWebFrontend::MessageBufferAppend(const std::string& line) { WebBufferAppend(Latin1ToUtf8(line).c_str()); }

void TWebFrontend::MessageBufferRemoveOldest() { WebBufferRemoveOldest(); }

void TWebFrontend::MessageBufferClear() { WebBufferClear(); }

void TWebFrontend::StartView()
{
    TWindowView& view = m_game->view;
    FitZoom(view, FullScreenZoom(WebAreaWidth(0), WebAreaHeight(0), WebPixelRatio()));
    WebBufferTitle(MessageBufferTexts::Title);
    // The page opens outside full screen, whatever the last visit left.
    if (view.fullScreen)
        LeaveFullScreen(*m_game);
    else
        ViewChanged();
}

void TWebFrontend::FitView()
{
    if (m_game->view.fullScreen)
        return;  // the page's size is the screen's until it leaves full screen, which resizes again
    if (FitZoom(m_game->view, FullScreenZoom(WebAreaWidth(0), WebAreaHeight(0), WebPixelRatio())))
        ViewChanged();
}

// The picture at the window's zoom, or in full screen at the largest scale the screen holds,
// in device pixels as on the desktop.
void TWebFrontend::ViewChanged()
{
    const TWindowView& view = m_game->view;
    const int scale = view.fullScreen
                          ? FullScreenZoom(WebAreaWidth(1), WebAreaHeight(1), WebPixelRatio())
                          : view.zoom;
    WebSetView(scale, view.fullScreen ? 1 : 0);
}

void TWebFrontend::ShowMessageBuffer(bool visible) { WebBufferShow(visible ? 1 : 0); }
