// The page's program: the game, its settings in the browser's local storage, its files in the
// browser's persistent storage (IndexedDB, mounted at /vestmoor by pre.js), and the loop that
// hands each key, menu click and dialog event to the core.
#include <dirent.h>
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
#include "game/screenshot.h"
#include "game/windows/inventory_model.h"
#include "game/windows/window_texts.h"
#include "persist/saved_game.h"
#include "web/web_keys.h"
#include "web/web_audio.h"
#include "web/web_frontend.h"
#include "web/web_page.h"

namespace {

EM_JS(int, WebSeedGiven, (), { return Module.page.seed() !== null ? 1 : 0; });
EM_JS(unsigned, WebSeed, (), { return Module.page.seed() >>> 0; });
EM_JS(void, WebReady, (), { Module.page.ready(); });
EM_JS(void, WebAfterEvent, (), { Module.page.afterEvent(); });
EM_JS(void, WebConfigure, (const char* json), { Module.page.configure(JSON.parse(UTF8ToString(json))); });
EM_JS(void, WebDeliverFile, (const char* name, int picture), {
    Module.page.deliverFile(UTF8ToString(name), picture !== 0);
});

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

// Screenshots are handed to the browser as downloads and not kept.
void DeliverScreenshots()
{
    std::vector<std::string> names;
    if (DIR* folder = opendir(".")) {
        while (const dirent* entry = readdir(folder))
            if (IsScreenshotName(entry->d_name))
                names.emplace_back(entry->d_name);
        closedir(folder);
    }
    for (const std::string& name : names)
        WebDeliverFile(name.c_str(), IsScreenshotPicture(name) ? 1 : 0);
}
EM_JS(char*, WebStoreRead, (const char* name), {
    const value = Module.page.settings.read(UTF8ToString(name));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const pointer = _malloc(size);
    stringToUTF8(value, pointer, size);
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

void Dispatch(TGame& game, const TWebEvent& event)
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
    RegisterBuiltinSongs();
    SetDefaultWaveOutFactory(WebWaveOutFactory());

    // ?seed=N replaces the clock seed, for the page's tests.
    std::unique_ptr<TRandom> random;
    if (WebSeedGiven())
        random = std::make_unique<TSeededRandom>(WebSeed());
    static TWebFrontend frontend;
    static TGame game(frontend, std::move(random));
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

    while (!frontend.Closed()) {
        TWebEvent event = NextEvent();
        Dispatch(game, event);
        WriteSettings(settings, game);
        WriteWindowView(settings, game.view);
        DeliverScreenshots();
        WebAfterEvent();
    }
    return 0;
}
