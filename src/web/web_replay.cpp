// The replay viewer of the page.
#include "web/web_replay.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/key_input.h"
#include "game/messages.h"
#include "game/soundtrack.h"
#include "game/storage_texts.h"
#include "replay/replay_player.h"
#include "web/web_frontend.h"
#include "web/web_keys.h"
#include "web/web_page.h"

namespace {

// The page posts a "tick" event every `milliseconds` (0 stops it) and shows the line of the
// replay's keys meanwhile.
EM_JS(void, WebReplayClock, (int milliseconds, const char* line), { Module.page.replayClock(milliseconds, UTF8ToString(line)); });

} // namespace

void WatchReplay(TGame& game, TWebFrontend& frontend, std::vector<std::uint8_t> bytes, int speed)
{
    TReplay replay;
    std::string error;
    if (!ParseReplay(std::move(bytes), replay, error)) {
        frontend.ShowMsgBox(PageReplayTexts::Damaged + error, PageReplayTexts::Caption, mbOk);
        return;
    }
    // The replay's game plays its own music: the page's game gives up the sound device
    // meanwhile and takes it back afterwards.
    const bool music = game.musicEngine.Playing();
    RunMusicCommand(game, [&game] { game.musicEngine.Stop(); });
    {
        TReplayPlayer player(replay, &frontend);
        std::unique_ptr<TGame> shown = MakeReplayGame(player, replay);
        frontend.Attach(*shown);
        shown->Repaint();
        frontend.MenuChanged();
        // At most a hundred ticks a second; a faster replay plays several inputs a tick.
        speed = std::clamp(speed, 1, 100000);
        const int interval = std::max(10, 1000 / speed);
        const int perTick = std::max(1, speed * interval / 1000);
        WebReplayClock(interval, PageReplayTexts::Controls);
        bool paused = false;
        while (!player.Done()) {
            const TWebEvent event = NextEvent();
            if (event.type == "key") {
                const TKeyPress press = TranslateKeyInput(KeyInputFromBrowser(
                    event.Arg(0), event.Arg(1), static_cast<std::uint8_t>(event.IntArg(2)),
                    static_cast<char32_t>(std::strtoul(event.Arg(3).c_str(), nullptr, 10))));
                if (press.key == vk::Escape)
                    break;
                if (press.key == vk::Space)
                    paused = !paused;
                else if (press.ch == '.') {
                    paused = true;
                    player.Step();
                }
            } else if (event.type == "tick" && !paused) {
                for (int i = 0; i < perTick && player.Step(); ++i) {
                }
            }
        }
        WebReplayClock(0, "");
        if (player.Done()) {
            const std::string text = player.Matches() ? std::string(PageReplayTexts::EndedAsRecorded)
                                                      : PageReplayTexts::NotAsRecorded + player.Error();
            frontend.ShowMsgBox(text, PageReplayTexts::Caption, mbOk);
        }
        frontend.Attach(game);
    }
    RefillMessageBuffer(game);
    game.Repaint();
    frontend.MenuChanged();
    if (music)
        RunMusicCommand(game, [&game] { game.musicEngine.Play(); });
}
