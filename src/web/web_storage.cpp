// The page's files: the start (the lock, the read), the keeper and the replays kept.
#include "web/web_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>

#include "game/screenshot.h"
#include "game/storage_texts.h"
#include "replay/replay_folder.h"
#include "web/web_page.h"

namespace {

EM_ASYNC_JS(int, WebLockFiles, (int steal), { return (await Module.page.storage.lock(!!steal)) ? 1 : 0; });
EM_ASYNC_JS(int, WebReadFiles, (), { return (await Module.page.storage.readAll()) ? 1 : 0; });
// '' when IndexedDB committed the file, else the reason.
EM_ASYNC_JS(char*, WebKeepFile, (const char* name, const std::uint8_t* data, int size), {
    const reason = await Module.page.storage.keep(UTF8ToString(name), HEAPU8.slice(data, data + size));
    const length = lengthBytesUTF8(reason) + 1;
    const pointer = _malloc(length);
    stringToUTF8(reason, pointer, length);
    return pointer;
});
EM_JS(void, WebForgetFile, (const char* name), { Module.page.storage.forget(UTF8ToString(name)); });
// A screenshot goes to the player as a download; the page keeps an empty file under its name,
// so the next one gets the next name, as on the desktop.
EM_JS(void, WebDeliverScreenshot, (const char* name, const std::uint8_t* data, int size, int picture), {
    const fileName = UTF8ToString(name);
    Module.page.offerDownload(HEAPU8.slice(data, data + size), fileName, picture ? 'image/bmp' : 'text/plain');
    Module.page.storage.keep(fileName, new Uint8Array(0));
});
EM_JS(void, WebKeepReplay, (const char* name, const std::uint8_t* data, int size, int keep, const char* replacing), {
    Module.page.storage.keepReplay(UTF8ToString(name), HEAPU8.slice(data, data + size), keep, UTF8ToString(replacing));
});

// The name the game under way keeps its replay under so far; empty before its first.
std::string g_unfinishedName;

// The question of a page that finds the files held by another: only "Play here" answers it.
void AskToTakeOver()
{
    const std::string id = "StorageBox";
    TDialogBuilder box(id, StorageTexts::OpenElsewhereCaption);
    box.Label("Label1", StorageTexts::OpenElsewhere)
        .Button("Button1", StorageTexts::TakeOver, {}, "default")
        .Focus("Button1");
    ShowDialog(box);
    for (;;) {
        TWebEvent event = NextDialogEvent(id);
        if (event.Arg(1) == "Button1" && event.Arg(2) == "click")
            break;
    }
    CloseDialog(id);
}

} // namespace

bool StartStorage()
{
    if (!WebLockFiles(0)) {
        AskToTakeOver();
        WebLockFiles(1);
    }
    return WebReadFiles() != 0;
}

bool TWebFileKeeper::Keep(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string& error)
{
    const int size = static_cast<int>(bytes.size());
    if (IsScreenshotName(name)) {
        WebDeliverScreenshot(name.c_str(), bytes.data(), size, IsScreenshotPicture(name) ? 1 : 0);
        return true;
    }
    char* reason = WebKeepFile(name.c_str(), bytes.data(), size);
    const std::string text = reason;
    std::free(reason);
    if (text.empty())
        return true;
    error = name + ": " + text;
    return false;
}

void TWebFileKeeper::Forget(const std::string& name) { WebForgetFile(name.c_str()); }

void KeepReplay(const std::vector<std::uint8_t>& bytes)
{
    const std::string name = ReplayFileName(std::time(nullptr));
    WebKeepReplay(name.c_str(), bytes.data(), static_cast<int>(bytes.size()), static_cast<int>(ReplaysKept),
                  g_unfinishedName.c_str());
    g_unfinishedName.clear();
}

void KeepUnfinishedReplay(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        return;
    if (g_unfinishedName.empty())
        g_unfinishedName = ReplayFileName(std::time(nullptr));
    WebKeepReplay(g_unfinishedName.c_str(), bytes.data(), static_cast<int>(bytes.size()),
                  static_cast<int>(ReplaysKept), "");
}
