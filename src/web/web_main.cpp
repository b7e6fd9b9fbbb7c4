// The page's program: the game, its settings in the browser's local storage, its files in the
// browser's persistent storage (IndexedDB, mounted at /vestmoor by pre.js), and the loop that
// hands each key, menu click and dialog event to the core.
#include <emscripten.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/commands.h"
#include "game/game.h"
#include "game/settings.h"
#include "game/window_view.h"
#include "music/song_store.h"
#include "game/key_input.h"
#include "game/storage_texts.h"
#include "game/windows/inventory_model.h"
#include "game/windows/window_texts.h"
#include "persist/saved_game.h"
#include "web/web_keys.h"
#include "web/web_audio.h"
#include "web/web_frontend.h"
#include "web/web_page.h"
#include "web/web_replay.h"
#include "web/web_storage.h"

namespace {

EM_JS(int, WebSeedGiven, (), { return Module.page.seed() !== null ? 1 : 0; });
EM_JS(unsigned, WebSeed, (), { return Module.page.seed() >>> 0; });
EM_JS(void, WebReady, (), { Module.page.ready(); });
// Inputs a second of a replay watched on the page: ?speed=N, else the desktop's 10.
EM_JS(int, WebReplaySpeed, (), { return Module.page.replaySpeed(); });
EM_JS(void, WebSavedGamePlaced, (), { Module.page.savedGamePlaced(); });
EM_JS(void, WebConfigure, (const char* json), { Module.page.configure(JSON.parse(UTF8ToString(json))); });

// The page's words and names, from the core: before the settings are read and the menu built.
void ConfigurePage()
{
    const std::string json =
        std::string("{\"title\":") + JsonString(MainWindowTexts::Title) +
        ",\"errorTitle\":" + JsonString(ErrorBoxTexts::Title) + ",\"ok\":" + JsonString(CommonTexts::Ok) +
        ",\"download\":" + JsonString(PageTexts::DownloadSavedGame) +
        ",\"upload\":" + JsonString(PageTexts::UploadSavedGame) +
        ",\"noSavedGame\":" + JsonString(PageTexts::NoSavedGame) +
        ",\"savedGamePlaced\":" + JsonString(PageTexts::SavedGamePlaced) +
        ",\"ended\":" + JsonString(PageTexts::Ended) +
        ",\"settingsPrefix\":" + JsonString(SettingsKeyPrefix) +
        ",\"savedGame\":" + JsonString(SavedGameFileName) +
        ",\"equipped\":\"rgb(" + std::to_string(EquippedItemColour.r) + "," +
        std::to_string(EquippedItemColour.g) + "," + std::to_string(EquippedItemColour.b) + ")\"}";
    WebConfigure(json.c_str());
}
EM_JS(char*, WebStoreRead, (const char* name), {
    const value = Module.page.settings.read(UTF8ToString(name));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const pointer = _malloc(size);
    stringToUTF8(value, pointer, size);
    return pointer;
});
EM_JS(void, WebSetTexts, (const char* stopped, const char* reload, const char* takenOver, const char* readFailed,
                         const char* downloadReplay, const char* watchReplay, const char* noReplay), {
    Module.page.texts({ stopped: UTF8ToString(stopped), reload: UTF8ToString(reload),
        takenOver: UTF8ToString(takenOver), readFailed: UTF8ToString(readFailed),
        downloadReplay: UTF8ToString(downloadReplay), watchReplay: UTF8ToString(watchReplay),
        noReplay: UTF8ToString(noReplay) });
});
// The file the player chose, read whole; -1 in `size` when it cannot be read.
EM_ASYNC_JS(std::uint8_t*, WebReadChosenFile, (int* size), {
    const bytes = await Module.page.readChosenFile();
    if (!bytes) { setValue(size, -1, 'i32'); return 0; }
    const pointer = _malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, pointer);
    setValue(size, bytes.length, 'i32');
    return pointer;
});
EM_JS(void, WebStoreWrite, (const char* name, const char* value), {
    Module.page.settings.write(UTF8ToString(name), UTF8ToString(value));
});

// The settings store: the browser's local storage, one entry per value.
class TLocalStorageSettings : public TSettingsStore {
public:
    bool Open() override { return true; }
    std::optional<std::string> Read(const std::string& name) override
    {
        char* value = WebStoreRead(name.c_str());
        if (!value)
            return std::nullopt;
        std::string text(value);
        std::free(value);
        return text;
    }
    void Write(const std::string& name, const std::string& value) override
    {
        WebStoreWrite(name.c_str(), value.c_str());
    }
};

std::vector<std::uint8_t> ReadChosenFile()
{
    int size = 0;
    std::uint8_t* bytes = WebReadChosenFile(&size);
    std::vector<std::uint8_t> out;
    if (bytes && size > 0)
        out.assign(bytes, bytes + size);
    std::free(bytes);
    return out;
}

void Dispatch(TGame& game, TWebFrontend& frontend, const TWebEvent& event)
{
    if (event.type == "key") {
        const TKeyInput input = KeyInputFromBrowser(
            event.Arg(0), event.Arg(1), static_cast<std::uint8_t>(event.IntArg(2)),
            static_cast<char32_t>(std::strtoul(event.Arg(3).c_str(), nullptr, 10)));
        TKeyPress press = TranslateKeyInput(input);
        if (press.key != vk::None)
            HandleKey(game, press.key, press.modifiers, press.ch);
    } else if (event.type == "menu") {
        const int index = event.IntArg(0);
        if (index >= 0 && index < MenuEntryCount)
            RunCommand(game, static_cast<TMenuEntry>(index));
    } else if (event.type == "upload") {
        // A saved game from a file: checked by the core before it replaces anything.
        const std::uint64_t size = std::strtoull(event.Arg(0).c_str(), nullptr, 10);
        if (HandInSavedGame(game, frontend, size, ReadChosenFile))
            WebSavedGamePlaced();
    } else if (event.type == "watch") {
        WatchReplay(game, frontend, ReadChosenFile(), WebReplaySpeed());
    } else if (event.type == "hidden") {
        KeepUnfinishedReplay(game.recording.SoFar());
    } else if (event.type == "resize") {
        frontend.FitView();
    } else if (event.type == "buffer-closed") {
        MessageBufferClosed(game);
    } else if (event.type == "fullscreen-left") {
        // The browser left full screen by itself (its own Escape, or it refused).
        LeaveFullScreen(game);
    }
}

} // namespace

int main()
{
    // The saved game, the high scores and the screenshots live here.
    if (chdir("/vestmoor") != 0)
        std::abort();
    ConfigurePage();
    WebSetTexts(StorageTexts::Stopped, StorageTexts::Reload, StorageTexts::TakenOver, StorageTexts::ReadFailed,
                PageReplayTexts::DownloadReplay, PageReplayTexts::WatchReplay, PageReplayTexts::NoReplay);
    const bool filesRead = StartStorage();
    RegisterBuiltinSongs();
    SetDefaultWaveOutFactory(WebWaveOutFactory());

    // ?seed=N replaces the clock seed, for the page's tests.
    std::unique_ptr<TRandom> random;
    if (WebSeedGiven())
        random = std::make_unique<TSeededRandom>(WebSeed());
    static TWebFrontend frontend;
    static TGame game(frontend, std::move(random));
    static TWebFileKeeper keeper;
    game.files.keeper = &keeper;
    game.recording.Enable([](std::vector<std::uint8_t>&& replay, std::uint64_t) { KeepReplay(replay); });
    game.recording.KeepSoFar([](std::vector<std::uint8_t>&& replay, std::uint64_t) { KeepUnfinishedReplay(replay); });
    frontend.Attach(game);
    TLocalStorageSettings settings;
    ReadSettings(settings, game);
    ReadWindowView(settings, game.view);
    game.menu.SetTitleState();
    frontend.MenuChanged();
    // After the menu bar, which takes its share of the page.
    frontend.StartView();
    game.ResetToTitle();
    game.Repaint();
    WebReady();
    if (!filesRead)
        frontend.ShowMsgBox(StorageTexts::ReadFailed, StorageTexts::ReadFailedCaption, mbOk);

    while (!frontend.Closed()) {
        TWebEvent event = NextEvent();
        Dispatch(game, frontend, event);
        WriteSettings(settings, game);
        WriteWindowView(settings, game.view);
    }
    return 0;
}
