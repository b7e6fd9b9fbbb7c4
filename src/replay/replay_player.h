// Playing a replay back. The player is the game's frontend: it feeds the recorded keys and menu
// commands to the core's entry points one input at a time, answers the core's questions from the
// file, drives each window's model with the recorded operations until the recorded close, and
// serves the recorded file results and clock. At the end it compares the digests of the saved
// game and the screen with the recorded ones.
//
// A front end that shows the playback gives the player a view (repaints, the menu, the message
// buffer go there) and, to show the windows, a window presenter.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/replay_format.h"
#include "game/frontend.h"
#include "game/recording.h"

class TGame;

// A replay file read and checked whole.
struct TReplay {
    TReplayHeader header;
    std::vector<std::uint8_t> bytes;
    std::uint64_t inputs = 0;
};

// False with a one-line reason when the bytes are no sound replay.
bool ParseReplay(std::vector<std::uint8_t> bytes, TReplay& replay, std::string& error);
// Reads and checks a replay file; the reason names the file.
bool ReadReplayFile(const std::string& path, TReplay& replay, std::string& error);

// The windows a replay opens.
enum class TReplayWindow : std::uint8_t { Generate, Settings, Inventory, PickUp, Give, Chat, Mindcraft, Editor };

// Shows a window while the player drives it. `step` plays the window's next recorded operation
// and returns false once the window has closed (or the replay failed); the presenter calls it
// at its pace and then takes the window down.
class TReplayPresenter {
public:
    virtual ~TReplayPresenter() = default;
    virtual void Present(TReplayWindow window, void* model, const std::function<bool()>& step) = 0;
};

class TReplayPlayer final : public TFrontend, public TReplaySource {
public:
    explicit TReplayPlayer(const TReplay& replay, TFrontend* view = nullptr);

    // A game made with this player as its frontend and the replay's seed (see MakeReplayGame),
    // set up as the recorded game found it.
    void Attach(TGame& game);
    void SetPresenter(TReplayPresenter* presenter) { m_presenter = presenter; }

    // Plays the next input; false when the replay is over (ended, or failed).
    bool Step();
    // Plays to the end; true when the end digests match.
    bool Run();

    bool Done() const { return m_done; }
    bool Failed() const { return !m_error.empty(); }
    // Why the replay failed, or why the digests differ; one line.
    const std::string& Error() const { return m_error; }
    bool Matches() const { return m_done && m_error.empty(); }
    // Inputs played so far (keys, commands, window operations, ticks, answers, results).
    std::uint64_t Actions() const { return m_actions; }
    // What the last record played was ("key", "window operation", ...).
    std::string_view LastOperation() const { return ReplayTagName(m_lastTag); }
    const TReplayDigests& Recorded() const { return m_recorded; }
    const TReplayDigests& Played() const { return m_played; }

    // TFrontend: the view sees what a player would; questions are answered from the file.
    int ShowMsgBox(const std::string& text, const std::string& caption, int kind) override;
    void ReportError(const std::string& text) override;
    void SetProgress(int percent) override;
    void Repaint() override;
    void MenuChanged() override;
    void CloseMainWindow() override {}
    void MessageBufferAppend(const std::string& line) override;
    void MessageBufferRemoveOldest() override;
    void MessageBufferClear() override;
    void ShowMessageBuffer(bool visible) override;
    bool RunGenerateWindow(TGenerateModel& model) override;
    bool RunSettingsWindow(TOptionsModel& model) override;
    void RunInventoryWindow(TInventoryModel& model) override;
    void RunMindcraftWindow(TMindcraftModel& model) override;
    void RunChatWindow(TChatModel& model) override;
    void RunPickUpWindow(TPickUpModel& model) override;
    bool RunGiveWindow(TGiveModel& model) override;
    void RunEditorWindow(TEditorModel& model) override;

    // TReplaySource
    void OnCanOpen(const std::string& name, bool& result) override;
    void OnFirstFree(const std::string& first, int& result) override;
    void OnRead(const std::string& name, TReadStatus& status, std::vector<std::uint8_t>& bytes,
                std::string& error) override;
    void OnReplace(const std::string& name, const std::vector<std::uint8_t>& bytes, bool& ok,
                   std::string& error) override;
    double Clock() override;
    void Ended(const TReplayDigests& digests) override;

private:
    struct TStop {};
    [[noreturn]] void Stop(const std::string& error);
    std::uint8_t Next();
    void Expect(std::uint8_t tag, std::uint8_t wanted, const char* what);
    void ExpectName(const std::string& recorded, const std::string& name);
    // Plays a window until its recorded close; `apply` plays one operation and returns false
    // for a tag that is not one of the window's.
    bool PlayWindow(TReplayWindow window, void* model, const std::function<bool(std::uint8_t)>& apply,
                    const std::function<void()>& tick = nullptr);

    const TReplay& m_replay;
    TReplayReader m_in;
    TFrontend* m_view;
    TReplayPresenter* m_presenter = nullptr;
    TGame* m_game = nullptr;
    bool m_done = false;
    bool m_ended = false;  // the game reported its end during an input
    std::string m_error;
    std::uint64_t m_actions = 0;
    TReplayDigests m_recorded, m_played;
    std::string m_generateName;
    std::uint8_t m_lastTag = 0;
};

// A game for a replay: seeded as recorded, driven by the player.
std::unique_ptr<TGame> MakeReplayGame(TReplayPlayer& player, const TReplay& replay);

// Digest as text ("0123456789abcdef").
std::string DigestText(std::uint64_t digest);
