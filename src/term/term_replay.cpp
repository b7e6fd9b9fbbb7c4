// Pacing a replay in the terminal.
#include "term/term_replay.h"

#include <curses.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "game/game.h"
#include "replay/replay_player.h"
#include "replay/replay_texts.h"
#include "term/term_form.h"
#include "term/term_frontend.h"

namespace {

// Plays a recorded game in the terminal and stands in for the modal windows the replayed game
// opens, pacing every input and reading Space, '.' and Escape between steps.
class TTermReplay final : public TReplayPresenter {
public:
    // Milliseconds between inputs: speed 10 gives 100, speed 4 gives 250, and any speed above 1000
    // is held at 1.
    TTermReplay(TTerminal& terminal, const volatile std::sig_atomic_t& ending, const TReplay& replay, double speed)
        : m_frontend(terminal, ending), m_player(replay, &m_frontend),
          m_interval(std::max(1, static_cast<int>(1000.0 / speed)))
    {
        m_player.SetPresenter(this);
        // m_frontend is declared before m_player, so the player receives a frontend that is
        // already constructed.
        m_game = MakeReplayGame(m_player, replay);
        m_frontend.Attach(*m_game);
    }
    // Takes itself off the player before the members go.
    ~TTermReplay() override { m_player.SetPresenter(nullptr); }

    int Run(std::string& result)
    {
        ShowState();
        Pace([this] { return m_player.Step(); });
        ShowState();
        // Three outcomes: the replay finished as recorded, finished but differed (with the
        // player's error), or was stopped early.
        if (m_player.Matches())
            result = "vestmoor-term: the replay ended as recorded (" + std::to_string(m_player.Actions()) +
                     " inputs)\n";
        else if (m_player.Done())
            result = "vestmoor-term: the replay did not end as recorded: " + m_player.Error() + "\n";
        else
            result = "vestmoor-term: the replay was ended after " + std::to_string(m_player.Actions()) + " inputs\n";
        // The last screen stays until the player leaves it.
        while (m_player.Done() && !m_stopping && !m_frontend.Ending()) {
            m_frontend.Repaint();
            const TTermEvent event = m_frontend.Terminal().Next(250);
            if (event.kind == TTermEvent::Key && (event.key.ch == 27 || event.key.ch == 'q' || event.key.ch == '\r'))
                break;
        }
        // Status 1 only for a replay that finished differently from its recording; stopping early
        // still gives 0.
        return m_player.Done() && !m_player.Matches() ? 1 : 0;
    }

    void Present(TReplayWindow window, void* /*model*/, const std::function<bool()>& step) override
    {
        TForm form(ReplayTexts::StandInTitle(window), 50, 16);
        TForm::TOpen open(m_frontend, form);
        form.Label("Label1", 1, 0, ReplayTexts::StandInHeading(window));
        TControl& list = form.Add(TControlKind::List, "ListBox1", 1, 1, 46, 12);
        list.enabled = false;
        m_list = &list;
        // Saved and restored around the pacing, so that a window presented inside this one leaves
        // m_list pointing back at this list.
        TControl* outer = m_list;
        Pace([&] {
            const bool more = step();
            if (more) {
                list.items.push_back(std::to_string(m_player.Actions()) + ": " +
                                     std::string(m_player.LastOperation()));
                // Selects the newest entry and scrolls it onto the bottom row: with 20 items and h
                // 12, value is 19 and top is 8.
                list.value = static_cast<int>(list.items.size()) - 1;
                list.top = std::max(0, list.value - list.h + 1);
            }
            return more;
        });
        m_list = outer;
        // Ended inside the window: play it to its close at once, so the game's command returns.
        if (m_stopping || m_frontend.Ending())
            while (step()) {
            }
    }

private:
    // Calls `step` at the replay's pace until it returns false or the replay is ended.
    void Pace(const std::function<bool()>& step)
    {
        using TClock = std::chrono::steady_clock;
        auto due = TClock::now();
        while (!m_stopping && !m_frontend.Ending()) {
            // Timed steps wait while DrawBackground returns false; a step asked for with '.' goes
            // ahead anyway.
            const bool fits = m_frontend.DrawBackground();
            m_frontend.Terminal().Present();
            bool stepNow = false;
            if (m_stepOnce) {
                m_stepOnce = false;
                stepNow = true;
            } else if (!m_paused && TClock::now() >= due) {
                stepNow = fits;
            }
            if (stepNow) {
                // The next due time counts from now, so a slow step does not lead to a burst of
                // catch-up steps.
                due = TClock::now() + std::chrono::milliseconds(m_interval);
                if (!step())
                    return;
                ShowState();
                // Skips waiting for input, so the new state is drawn at once.
                continue;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - TClock::now()).count();
            // Waits until the step is due, but at most 250 ms, so the loop still sees a signal or
            // a stop; 400 ms left gives a 250 ms wait, and paused playback always waits 250 ms.
            const TTermEvent event = m_frontend.Terminal().Next(m_paused ? 250 : static_cast<int>(std::clamp<long long>(left, 0, 250)));
            // Only plain characters steer the replay; special keys, clicks and timeouts just go
            // round the loop again.
            if (event.kind != TTermEvent::Key || event.key.code != 0)
                continue;
            if (event.key.ch == ' ') {
                m_paused = !m_paused;
            } else if (event.key.ch == '.') {
                // '.' pauses the replay as well, so after the single step the replay stays still.
                m_paused = true;
                m_stepOnce = true;
            } else if (event.key.ch == 27 || event.key.ch == 'q') {
                m_stopping = true;
            }
            ShowState();
        }
    }

    void ShowState()
    {
        std::string line = "Replay";
        if (m_player.Done())
            line += m_player.Matches() ? " ended as recorded (Escape leaves)" : " ended: " + m_player.Error();
        else if (m_paused)
            line += " (paused): Space plays on, '.' plays one step, Escape ends";
        else
            line += ": Space pauses, '.' plays one step, Escape ends";
        line += "   inputs: " + std::to_string(m_player.Actions());
        // Shown in the menu bar's row in place of the menus.
        m_frontend.SetStatusLine(line);
    }

    TTermFrontend m_frontend;
    TReplayPlayer m_player;
    std::unique_ptr<TGame> m_game;
    int m_interval;
    bool m_paused = false;
    bool m_stepOnce = false;
    bool m_stopping = false;
    TControl* m_list = nullptr;
};

} // namespace

int PlayReplay(TTerminal& terminal, const volatile std::sig_atomic_t& ending, const TReplay& replay, double speed,
               std::string& result)
{
    TTermReplay playback(terminal, ending, replay, speed);
    return playback.Run(result);
}
