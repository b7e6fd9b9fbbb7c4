// The page's program: the game, its settings in the browser's local storage, its files in the
// browser's persistent storage (IndexedDB, mounted at /vestmoor by pre.js), and the loop that
// hands each key, menu click and dialog event to the core.
#include <emscripten.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "game/commands.h"
#include "game/game.h"
#include "game/settings.h"
#include "game/window_view.h"
#include "music/song_store.h"
#include "game/key_input.h"
#include "web/web_audio.h"
#include "web/web_frontend.h"
#include "web/web_page.h"

namespace {

EM_JS(int, WebSeedGiven, (), { return Module.page.seed() !== null ? 1 : 0; });
EM_JS(unsigned, WebSeed, (), { return Module.page.seed() >>> 0; });
EM_JS(void, WebReady, (), { Module.page.ready(); });
EM_JS(void, WebAfterEvent, (), { Module.page.afterEvent(); });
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
        TKeyInput input;
        input.key = event.IntArg(0);
        input.topRowDigit = event.IntArg(1);
        input.keypad = event.IntArg(2) != 0;
        input.modifiers = static_cast<std::uint8_t>(event.IntArg(3));
        input.character = static_cast<char32_t>(std::strtoul(event.Arg(4).c_str(), nullptr, 10));
        TKeyPress press = TranslateKeyInput(input);
        if (press.key != 0)
            HandleKey(game, press.key, press.modifiers, press.ch);
    } else if (event.type == "menu") {
        const int index = event.IntArg(0);
        if (index >= 0 && index < MenuEntryCount)
            RunCommand(game, static_cast<TMenuEntry>(index));
    } else if (event.type == "buffer-closed") {
        MessageBufferClosed(game);
    } else if (event.type == "fullscreen-left") {
        // The browser left full screen by itself (its own Escape, or it refused): the game's
        // view follows.
        if (game.view.fullScreen) {
            game.view.fullScreen = false;
            game.frontend.ViewChanged();
        }
    }
}

} // namespace

int main()
{
    // The saved game, the high scores and the screenshots live here.
    if (chdir("/vestmoor") != 0)
        std::abort();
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
        WebAfterEvent();
    }
    return 0;
}
