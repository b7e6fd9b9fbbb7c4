// Recording games for their replays: the game's side of the seam.
#include "game/recording.h"

#include <algorithm>
#include <cstring>

#include "base/version.h"
#include "creatures/character_creation.h"
#include "game/game.h"
#include "persist/game_clock.h"
#include "persist/saved_game.h"

void TGameRecording::Enable(TSink sink)
{
    // Any playback source is dropped. A recording already under way goes on with the new sink;
    // otherwise the state becomes Armed, and a recording begins at the next outermost input at the
    // title.
    m_sink = std::move(sink);
    m_source = nullptr;
    if (m_state != TState::Recording)
        m_state = TState::Armed;
}

void TGameRecording::Disable()
{
    // A game being recorded is thrown away, not sent to the sink.
    Discard();
    m_state = TState::Off;
    m_sink = nullptr;
}

void TGameRecording::KeepSoFar(TSink sink)
{
    m_soFarSink = std::move(sink);
    m_inputsSinceSoFar = 0;
}

void TGameRecording::SetPlayback(TReplaySource* source)
{
    // The source becomes the file tap, so the file store's results come from the replay and not
    // from recording.
    m_source = source;
    m_state = TState::Playing;
    m_game.files.tap = source;
}

void TGameRecording::Begin()
{
    // The header holds the seed, the settings and the carried-over world, everything a playback
    // needs to start from the same state.
    TReplayHeader header;
    header.gameVersion = VestmoorVersion;
    header.seed = m_game.SeedForReplay();
    header.volume = m_game.volume;
    header.gamma = m_game.gamma;
    header.notebookKeys = m_game.notebookKeys != 0 ? 1 : 0;
    header.screenshotFormat = static_cast<std::uint8_t>(m_game.screenshotFormat);
    header.messageBufferChecked = m_game.menu.MessageBufferChecked() ? 1 : 0;
    header.carriedOver = CarriedOver(m_game.world);
    m_writer.Start(header);
    m_writer.opDepth = 0;
    // From here the file store reports its results to this object, which writes them into the log.
    m_game.files.tap = this;
    m_state = TState::Recording;
    m_inputsSinceSoFar = 0;
}

void TGameRecording::Discard()
{
    // Only a recording under way is dropped. The state goes back to Armed, so the next game begun
    // at the title is recorded.
    if (m_state != TState::Recording)
        return;
    m_state = TState::Armed;
    m_game.files.tap = nullptr;
    m_writer.Bytes().clear();
}

TReplayDigests TGameRecording::Digests() const
{
    TReplayDigests digests;
    const std::vector<std::uint8_t> saved = SavedGameBytes(m_game.world);
    digests.savedGame = Fnv1a64(saved.data(), saved.size());
    // The screen digest is FNV-1a 64 started from the empty-input hash and chained over each
    // cell's character and colour, row by row and left to right.
    std::uint64_t hash = Fnv1a64(nullptr, 0);
    for (int row = 0; row < ScreenRows; ++row)
        for (int column = 0; column < ScreenColumns; ++column) {
            const TCell& cell = m_game.screen.At(column, row);
            const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(cell.ch), cell.colour};
            hash = Fnv1a64(bytes, 2, hash);
        }
    digests.screen = hash;
    return digests;
}

void TGameRecording::EndGame()
{
    // In playback the digests only go to the source for comparison; nothing is written.
    if (m_state == TState::Playing) {
        if (m_source)
            m_source->Ended(Digests());
        return;
    }
    if (m_state != TState::Recording)
        return;
    // The end record and digests go in first, and the tap is cleared. The input count is read
    // before the bytes are moved to the sink. The buffer is cleared after the move, so it starts
    // empty for the next recording.
    m_writer.Finish(Digests());
    m_state = TState::Armed;
    m_game.files.tap = nullptr;
    const std::uint64_t inputs = m_writer.Inputs();
    if (m_sink)
        m_sink(std::move(m_writer.Bytes()), inputs);
    m_writer.Bytes().clear();
}

std::vector<std::uint8_t> TGameRecording::SoFar() const
{
    // Empty inside an input (depth not zero), where a window's operations would be cut off.
    if (m_state != TState::Recording || m_depth != 0)
        return {};
    // A copy is finished, so the live writer goes on recording unchanged.
    TReplayWriter copy = m_writer;
    copy.Finish(Digests());
    return std::move(copy.Bytes());
}

double TGameRecording::DeathClock()
{
    // Playback returns the recorded clock. While recording, the double's exact bits are logged as
    // a U64, so a playback reads back the same value.
    if (m_state == TState::Playing && m_source)
        return m_source->Clock();
    const double now = GameClock().Now();
    if (m_state == TState::Recording) {
        std::uint64_t bits;
        std::memcpy(&bits, &now, sizeof bits);
        m_writer.Tag(rt::Clock);
        m_writer.U64(bits);
    }
    return now;
}

void TGameRecording::OnCanOpen(const std::string& name, bool& result)
{
    // Each file-store result is written as a tag followed by its arguments, in the order a
    // playback reads them.
    m_writer.Tag(rt::FileCanOpen);
    m_writer.String(name);
    m_writer.U8(result ? 1 : 0);
}

void TGameRecording::OnFirstFree(const std::string& first, int& result)
{
    m_writer.Tag(rt::FileFirstFree);
    m_writer.String(first);
    m_writer.VarUint(static_cast<std::uint32_t>(result));
}

void TGameRecording::OnRead(const std::string& name, TReadStatus& status, std::vector<std::uint8_t>& bytes,
                            std::string& error)
{
    m_writer.Tag(rt::FileRead);
    m_writer.String(name);
    m_writer.U8(static_cast<std::uint8_t>(status));
    // The content is packed only on success. A missing file records an empty string, and any other
    // failure records its error text.
    if (status == TReadStatus::rsOk)
        m_writer.Packed(bytes);
    else
        m_writer.String(status == TReadStatus::rsMissing ? std::string() : error);
}

void TGameRecording::OnReplace(const std::string& name, const std::vector<std::uint8_t>& bytes, bool& ok,
                               std::string& error)
{
    m_writer.Tag(rt::FileReplace);
    m_writer.String(name);
    // Only a hash of the written bytes is recorded, not the bytes themselves.
    m_writer.U64(Fnv1a64(bytes.data(), bytes.size()));
    m_writer.U8(ok ? 1 : 0);
    if (!ok)
        m_writer.String(error);
}

// The depth counter marks only the first scope as outermost. A recording begins only there, only
// when Armed and only at the title.
TInputScope::TInputScope(TGame& game)
    : m_game(game), m_recording(game.recording), m_outermost(game.recording.m_depth++ == 0)
{
    if (m_outermost && m_recording.m_state == TGameRecording::TState::Armed && game.mode == gmTitle)
        m_recording.Begin();
}

TInputScope::~TInputScope()
{
    // The depth is decremented for every scope. The rest of this function runs only for the
    // outermost scope while a recording is under way.
    --m_recording.m_depth;
    if (!m_outermost || m_recording.m_state != TGameRecording::TState::Recording)
        return;
    // An input that ended back at the title held no game, so its recording is discarded.
    if (m_game.mode == gmTitle) {
        m_recording.Discard();
        return;
    }
    // Every outermost input counts. On the 50th the counter resets and the so-far sink gets the
    // replay. The depth is already back at 0 here, so SoFar does not return empty.
    if (m_recording.m_soFarSink && ++m_recording.m_inputsSinceSoFar >= TGameRecording::SoFarEveryInputs) {
        m_recording.m_inputsSinceSoFar = 0;
        m_recording.m_soFarSink(m_recording.SoFar(), m_recording.m_writer.Inputs());
    }
}

template <typename TRun>
bool TTapFrontend::Window(TRun run)
{
    // The operation depth is saved, set to 0 while the window runs, then restored. Log is read
    // again afterwards because the window's operations can change the recording state.
    TReplayWriter* log = m_recording.Log();
    const int depth = log ? log->opDepth : 0;
    if (log)
        log->opDepth = 0;
    const bool result = run();
    if (TReplayWriter* after = m_recording.Log()) {
        after->opDepth = depth;
        after->Tag(result ? rt::ClosedOk : rt::Closed);
    }
    return result;
}

int TTapFrontend::ShowMsgBox(const std::string& text, const std::string& caption, int kind)
{
    const int answer = m_inner.ShowMsgBox(text, caption, kind);
    if (TReplayWriter* log = m_recording.Log())
        log->Tag(static_cast<std::uint8_t>(rt::Answer + (answer & 3)));
    return answer;
}

bool TTapFrontend::RunGenerateWindow(TGenerateModel& model)
{
    TReplayWriter* log = m_recording.Log();
    const int depth = log ? log->opDepth : 0;
    if (log)
        log->opDepth = 0;
    const bool ok = m_inner.RunGenerateWindow(model);
    if (TReplayWriter* after = m_recording.Log()) {
        after->opDepth = depth;
        // A confirmed generation also records the chosen name. A cancelled one records only
        // Closed.
        if (ok) {
            after->Tag(rt::GenerateOk);
            after->String(model.name);
        } else {
            after->Tag(rt::Closed);
        }
    }
    return ok;
}

bool TTapFrontend::RunSettingsWindow(TOptionsModel& model)
{
    return Window([&] { return m_inner.RunSettingsWindow(model); });
}

void TTapFrontend::RunInventoryWindow(TInventoryModel& model)
{
    // Windows with no result always record Closed.
    Window([&] { m_inner.RunInventoryWindow(model); return false; });
}

void TTapFrontend::RunMindcraftWindow(TMindcraftModel& model)
{
    Window([&] { m_inner.RunMindcraftWindow(model); return false; });
}

void TTapFrontend::RunChatWindow(TChatModel& model)
{
    Window([&] { m_inner.RunChatWindow(model); return false; });
}

void TTapFrontend::RunPickUpWindow(TPickUpModel& model)
{
    Window([&] { m_inner.RunPickUpWindow(model); return false; });
}

bool TTapFrontend::RunGiveWindow(TGiveModel& model)
{
    return Window([&] { return m_inner.RunGiveWindow(model); });
}

void TTapFrontend::RunEditorWindow(TEditorModel& model)
{
    Window([&] { m_inner.RunEditorWindow(model); return false; });
}

namespace {

const std::vector<std::uint8_t>& FreshWorldBytes()
{
    // The fresh world's saved bytes are built once, on first use, and reused for every XOR.
    static const std::vector<std::uint8_t> bytes = [] {
        TWorld world;
        world.Reset();
        return SavedGameBytes(world);
    }();
    return bytes;
}

// a XOR b, as long as the longer of the two; the shorter counts as zeros beyond its end.
std::vector<std::uint8_t> Xor(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    // For example, a of 3 bytes and b of 5 bytes give 5 bytes, the last two being b's own bytes.
    std::vector<std::uint8_t> out(std::max(a.size(), b.size()), 0);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>((i < a.size() ? a[i] : 0) ^ (i < b.size() ? b[i] : 0));
    return out;
}

} // namespace

std::vector<std::uint8_t> CarriedOver(const TWorld& world)
{
    // A world that matches a fresh one gives all zeros, which is stored as empty.
    std::vector<std::uint8_t> carried = Xor(SavedGameBytes(world), FreshWorldBytes());
    if (std::all_of(carried.begin(), carried.end(), [](std::uint8_t b) { return b == 0; }))
        carried.clear();
    return carried;
}

bool RestoreCarriedOver(TWorld& world, const std::vector<std::uint8_t>& carried)
{
    // An empty carry-over leaves the fresh world as it is and succeeds.
    if (carried.empty())
        return true;
    // XOR with the same fresh bytes again gives back the saved form, since x ^ f ^ f = x.
    return ReadSavedGameBytes(Xor(carried, FreshWorldBytes()), world);
}

void SetCheaterFlag(TGame& game)
{
    // The tag is written only while recording, and before the flag is set.
    if (TReplayWriter* log = game.recording.Log())
        log->Tag(rt::CheaterFlag);
    game.world.cheater = 1;
}
