// Recording every game for its replay. Everything the core takes from outside passes one seam:
// the entry points of commands.h (keys, menu commands), the window models' operations, the
// answers and window results the frontend returns, the file store's results and the clock of a
// death. While a game is recorded each of them appends a record to the game's replay log; when
// the game ends (back to the title, or the program closes) the log gets the digests of the saved
// game and the screen and goes to the sink the front end gave. A replay being played back feeds
// the same seam from the file instead (see replay/replay_player.h).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/replay_format.h"
#include "game/frontend.h"
#include "persist/file_store.h"

class TGame;
struct TWorld;

// What a replay being played back gives the game besides keys and window operations.
class TReplaySource : public TFileTap {
public:
    bool Replaying() const override { return true; }
    // The clock read at a death.
    virtual double Clock() = 0;
    // The game ended: the digests to compare with the recorded ones.
    virtual void Ended(const TReplayDigests& digests) = 0;
};

class TGameRecording final : public TFileTap {
public:
    using TSink = std::function<void(std::vector<std::uint8_t>&& replay, std::uint64_t inputs)>;

    explicit TGameRecording(TGame& game) : m_game(game) {}

    // From now on every game that begins is recorded; a finished replay goes to `sink`.
    void Enable(TSink sink);
    void Disable();
    // For a front end that may be closed without warning (the page): while a game is recorded,
    // `sink` gets the game so far (SoFar) after every SoFarEveryInputs inputs.
    static constexpr int SoFarEveryInputs = 50;
    void KeepSoFar(TSink sink);
    // The game is driven by a replay from `source`; nothing is recorded.
    void SetPlayback(TReplaySource* source);

    // The log while a game is recorded, else null: the window models record into it.
    TReplayWriter* Log() { return m_state == TState::Recording ? &m_writer : nullptr; }
    bool Recording() const { return m_state == TState::Recording; }

    // The game ends here: the end record, and the replay goes to the sink (or, in playback,
    // the digests to the source).
    void EndGame();
    // The replay of the game recorded so far, ended here as if the game ended now; the
    // recording goes on. Empty when no game is recorded. Only between inputs: a window's
    // operations under way would be cut off. (The page keeps it, so a game whose tab is closed
    // still leaves its replay.)
    std::vector<std::uint8_t> SoFar() const;
    // The digests of the game as it stands.
    TReplayDigests Digests() const;

    // The clock read at a death.
    double DeathClock();

    // TFileTap: the file store's results while recording.
    bool Replaying() const override { return false; }
    void OnCanOpen(const std::string& name, bool& result) override;
    void OnFirstFree(const std::string& first, int& result) override;
    void OnRead(const std::string& name, TReadStatus& status, std::vector<std::uint8_t>& bytes,
                std::string& error) override;
    void OnReplace(const std::string& name, const std::vector<std::uint8_t>& bytes, bool& ok,
                   std::string& error) override;

private:
    friend class TInputScope;
    enum class TState : std::uint8_t { Off, Armed, Recording, Playing };
    void Begin();
    void Discard();

    TGame& m_game;
    TState m_state = TState::Off;
    TSink m_sink;
    TSink m_soFarSink;
    int m_inputsSinceSoFar = 0;
    TReplaySource* m_source = nullptr;
    TReplayWriter m_writer;
    int m_depth = 0;
};

// One input from outside (a key, a menu command): at the title it may begin a recording, and a
// recording still at the title afterwards held no game and is dropped. Only the outermost input
// is recorded: a key that runs a menu command is one key.
class TInputScope {
public:
    explicit TInputScope(TGame& game);
    ~TInputScope();
    TInputScope(const TInputScope&) = delete;
    TInputScope& operator=(const TInputScope&) = delete;
    // The log to record this input into, or null.
    TReplayWriter* Log() { return m_outermost ? m_recording.Log() : nullptr; }

private:
    TGame& m_game;
    TGameRecording& m_recording;
    bool m_outermost;
};

// The frontend the game talks to: it passes every call on to the real one and records what comes
// back (answers, window results).
class TTapFrontend final : public TFrontend {
public:
    TTapFrontend(TFrontend& inner, TGameRecording& recording) : m_inner(inner), m_recording(recording) {}

    int ShowMsgBox(const std::string& text, const std::string& caption, int kind) override;
    void ReportError(const std::string& text) override { m_inner.ReportError(text); }
    void SetProgress(int percent) override { m_inner.SetProgress(percent); }
    void Repaint() override { m_inner.Repaint(); }
    void MenuChanged() override { m_inner.MenuChanged(); }
    void CloseMainWindow() override { m_inner.CloseMainWindow(); }
    void MessageBufferAppend(const std::string& line) override { m_inner.MessageBufferAppend(line); }
    void MessageBufferRemoveOldest() override { m_inner.MessageBufferRemoveOldest(); }
    void MessageBufferClear() override { m_inner.MessageBufferClear(); }
    void ShowMessageBuffer(bool visible) override { m_inner.ShowMessageBuffer(visible); }
    bool RunGenerateWindow(TGenerateModel& model) override;
    bool RunSettingsWindow(TOptionsModel& model) override;
    void RunInventoryWindow(TInventoryModel& model) override;
    void RunMindcraftWindow(TMindcraftModel& model) override;
    void RunChatWindow(TChatModel& model) override;
    void RunPickUpWindow(TPickUpModel& model) override;
    bool RunGiveWindow(TGiveModel& model) override;
    void RunEditorWindow(TEditorModel& model) override;
    void ViewChanged() override { m_inner.ViewChanged(); }
    void SetBusyCursor(bool busy) override { m_inner.SetBusyCursor(busy); }

private:
    // Runs a window with the operation depth started afresh, then records how it closed.
    template <typename TRun>
    bool Window(TRun run);

    TFrontend& m_inner;
    TGameRecording& m_recording;
};

// What a game object carries over into the next game that a fresh one would not have (the stair
// cells survive a new game): the world's saved form XOR that of a fresh game's world, empty when
// they are the same. Restoring it into the world of a fresh game brings the carried-over world
// back; false when the bytes make no saved game.
std::vector<std::uint8_t> CarriedOver(const TWorld& world);
bool RestoreCarriedOver(TWorld& world, const std::vector<std::uint8_t>& carried);

// Sets the cheater's flag as the autoplayer does to play a cheater's game; recorded.
void SetCheaterFlag(TGame& game);
