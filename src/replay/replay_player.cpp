// Playing a replay back through the core's own entry points.
#include "replay/replay_player.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/version.h"
#include "creatures/character_creation.h"
#include "game/commands.h"
#include "game/windows/editor_model.h"
#include "game/game.h"
#include "game/windows/inventory_model.h"
#include "game/windows/mindcraft.h"
#include "game/windows/options.h"
#include "game/windows/pick_up_model.h"
#include "talk/chat.h"
#include "talk/gift.h"

// Takes the bytes by value so a caller can move a whole file in without a copy. The size is
// refused before CheckReplayBytes looks at the contents. The shift turns the limit from bytes into
// whole MiB, rounding down.
bool ParseReplay(std::vector<std::uint8_t> bytes, TReplay& replay, std::string& error)
{
    if (bytes.size() > MaxReplayFileSize) {
        error = "larger than " + std::to_string(MaxReplayFileSize >> 20) + " MiB, not a replay file";
        return false;
    }
    TReplayHeader header;
    TReplayStats stats;
    if (!CheckReplayBytes(bytes, header, error, &stats))
        return false;
    // The caller's TReplay is written only after every check has passed, so a failed parse leaves
    // it as it was.
    replay.header = header;
    replay.bytes = std::move(bytes);
    replay.inputs = stats.inputs;
    return true;
}

bool ReadReplayFile(const std::string& path, TReplay& replay, std::string& error)
{
    // Each reason starts with the path, cut to at most 200 printable characters, so a strange file
    // name cannot break the one-line error.
    const std::string shown = PrintableText(path, 200);
    auto refuse = [&](const std::string& why) {
        error = shown + ": " + why;
        return false;
    };
    // Only a regular file of a bounded size is read: a directory, a device that never ends or
    // a pipe that may never be written is refused before it is opened for reading.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return refuse(std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return refuse(S_ISDIR(info.st_mode) ? "a directory, not a replay file" : "not a regular file");
    if (static_cast<std::uint64_t>(info.st_size) > MaxReplayFileSize)
        return refuse("larger than " + std::to_string(MaxReplayFileSize >> 20) + " MiB, not a replay file");
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. O_CLOEXEC keeps the
    // descriptor out of any child process.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(std::strerror(errno));
    // The file may have been replaced between the two looks.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) > MaxReplayFileSize) {
        ::close(fd);
        return refuse("not a regular file of a replay's size");
    }
    // Starts with the size that fstat reported. The loop below still reads to end of file, because
    // the file may grow while it is read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    int readError = 0;
    bool tooLarge = false;
    for (;;) {
        // When the buffer is full it grows by 64 KiB, but never past one byte over the limit, so a
        // file that is too long shows up as got > MaxReplayFileSize. For example, a file reported
        // as 1000 bytes fills the buffer, grows it to 66536, and the next read returns 0. An empty
        // file grows to 65536 before its first read.
        if (got == bytes.size())
            bytes.resize(std::min<std::uint64_t>(bytes.size() + 65536, MaxReplayFileSize + 1));
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        // A read cut short by a signal is tried again, not reported as an error.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            readError = errno;
            break;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
        if (got > MaxReplayFileSize) {
            tooLarge = true;
            break;
        }
    }
    ::close(fd);
    if (readError != 0)
        return refuse(std::string("cannot be read: ") + std::strerror(readError));
    if (tooLarge)
        return refuse("larger than " + std::to_string(MaxReplayFileSize >> 20) + " MiB, not a replay file");
    // Drops the spare room left by the last growth, so only the bytes actually read go on to be
    // parsed.
    bytes.resize(got);
    // ParseReplay writes its reason into error. refuse then puts the path in front of it.
    if (!ParseReplay(std::move(bytes), replay, error))
        return refuse(error);
    return true;
}

// Gives 16 lowercase hex digits padded with zeros, so a digest of 255 reads "00000000000000ff".
// The buffer has 17 bytes to hold the terminator.
std::string DigestText(std::uint64_t digest)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

// The game is built with the player as its frontend and with a random source seeded from the
// header. Attach must come after construction so it can set the game up as the recording found it.
std::unique_ptr<TGame> MakeReplayGame(TReplayPlayer& player, const TReplay& replay)
{
    auto game = std::make_unique<TGame>(player, std::make_unique<TSeededRandom>(replay.header.seed));
    player.Attach(*game);
    return game;
}

// m_replay is a reference, so the TReplay must outlive the player. Reading the header here only
// moves the reader past it. The header value is thrown away because replay.header already holds
// the parsed copy.
TReplayPlayer::TReplayPlayer(const TReplay& replay, TFrontend* view)
    : m_replay(replay), m_in(replay.bytes), m_view(view)
{
    TReplayHeader header;
    m_in.ReadHeader(header);
}

// The order matters. The recorded settings go in first, then the reset to the title, then the
// world carried over from earlier games, then the title state and menu. Playback is handed to the
// recording last.
void TReplayPlayer::Attach(TGame& game)
{
    m_game = &game;
    const TReplayHeader& h = m_replay.header;
    game.volume = h.volume;
    game.gamma = h.gamma;
    game.notebookKeys = h.notebookKeys;
    game.screenshotFormat = h.screenshotFormat;
    game.menu.SetMessageBufferChecked(h.messageBufferChecked != 0);
    game.ResetToTitle();
    // What the recorded game object carried over from its earlier games.
    if (!RestoreCarriedOver(game.world, h.carriedOver)) {
        m_error = "damaged: the carried-over world is no saved game";
        m_done = true;
    }
    game.menu.SetTitleState();
    game.frontend.MenuChanged();
    game.recording.SetPlayback(this);
    game.Repaint();
}

// Only the first reason is kept, so a later failure during unwinding does not hide the cause.
// TStop is caught either in Step or in a window's step lambda. When it is thrown from inside a
// core call, it passes out through the core on the way.
void TReplayPlayer::Stop(const std::string& error)
{
    if (m_error.empty())
        m_error = error;
    throw TStop{};
}

// Once the replay is done, any further request from the game stops it. Every tag except End counts
// as one action.
std::uint8_t TReplayPlayer::Next()
{
    if (m_done)
        Stop("the replay is over");
    const std::uint8_t tag = m_in.Tag();
    if (m_in.Failed())
        Stop(m_in.Error());
    if (tag != rt::End)
        ++m_actions;
    m_lastTag = tag;
    return tag;
}

void TReplayPlayer::Expect(std::uint8_t tag, std::uint8_t wanted, const char* what)
{
    if (tag != wanted)
        Stop(std::string("out of step at byte ") + std::to_string(m_in.Position()) + ": the game asked for " +
             what + ", the replay holds " + ReplayTagWithArticle(tag));
}

void TReplayPlayer::ExpectName(const std::string& recorded, const std::string& name)
{
    if (recorded != name)
        Stop("out of step at byte " + std::to_string(m_in.Position()) + ": the game used the file " +
             PrintableText(name) + ", the replay holds " + PrintableText(recorded));
}

// Plays exactly one recorded input per call. m_ended is set when Ended runs during an input, and
// after that only the End record may follow.
bool TReplayPlayer::Step()
{
    if (m_done || !m_game)
        return false;
    try {
        const std::uint8_t tag = Next();
        if (m_ended && tag != rt::End)
            Stop("out of step: the game ended, the replay goes on");
        switch (tag) {
        case rt::Key: {
            const TReplayReader::TKey key = m_in.LastKey();
            HandleKey(*m_game, key.key, key.modifiers, key.ch);
            break;
        }
        case rt::KeyDown:
            // The mask keeps the value non-negative when it is cast to int.
            KeyDown(*m_game, static_cast<int>(m_in.VarUint() & 0x7fffffff));
            break;
        case rt::KeyPress:
            KeyPress(*m_game, static_cast<char>(m_in.U8()));
            break;
        case rt::Command: {
            const std::uint8_t entry = m_in.U8();
            // Menu entries are checked against MenuEntryCount before the cast, so a damaged byte
            // cannot name an entry that does not exist.
            if (entry >= MenuEntryCount)
                Stop("damaged: no such menu command");
            RunCommand(*m_game, static_cast<TMenuEntry>(entry));
            break;
        }
        case rt::MessageBufferClosed:
            MessageBufferClosed(*m_game);
            break;
        case rt::CheaterFlag:
            SetCheaterFlag(*m_game);
            break;
        case rt::HangUp:
            HangUp(*m_game);
            break;
        // Reads the recorded digests. If the game has not yet reported its end, EndGame is asked
        // for it. If even that does not call Ended, the digests are taken directly from the
        // recording. The saved game is compared before the screen, and only the first difference
        // is reported. m_error is set without Stop, so Matches turns false without an exception.
        case rt::End: {
            m_recorded.savedGame = m_in.U64();
            m_recorded.screen = m_in.U64();
            if (!m_ended) {
                m_game->recording.EndGame();
                if (!m_ended)
                    Ended(m_game->recording.Digests());
            }
            m_done = true;
            if (m_recorded.savedGame != m_played.savedGame)
                m_error = "the saved game differs: recorded " + DigestText(m_recorded.savedGame) + ", played " +
                          DigestText(m_played.savedGame);
            else if (m_recorded.screen != m_played.screen)
                m_error = "the screen differs: recorded " + DigestText(m_recorded.screen) + ", played " +
                          DigestText(m_played.screen);
            return false;
        }
        default:
            Stop(std::string("out of step at byte ") + std::to_string(m_in.Position()) +
                 ": an input was due, the replay holds " + ReplayTagWithArticle(tag));
        }
        // A record whose payload ran past the end of the data is caught here, after the input has
        // been played.
        if (m_in.Failed())
            Stop(m_in.Error());
        return true;
    } catch (const TStop&) {
        m_done = true;
        return false;
    }
}

bool TReplayPlayer::Run()
{
    while (Step()) {
    }
    // Matches is true only if the replay reached End with no error and with equal digests.
    return Matches();
}

void TReplayPlayer::Ended(const TReplayDigests& digests)
{
    m_played = digests;
    m_ended = true;
}

// ---- answers and results --------------------------------------------------------------

int TReplayPlayer::ShowMsgBox(const std::string&, const std::string&, int)
{
    // The four tags from Answer to Answer+3 carry the answer's index, so Answer+2 returns 2. Any
    // other tag is not equal to Answer, so Expect always stops on it.
    const std::uint8_t tag = Next();
    if (tag < rt::Answer || tag > rt::Answer + 3)
        Expect(tag, rt::Answer, "an answer");
    return tag - rt::Answer;
}

void TReplayPlayer::OnCanOpen(const std::string& name, bool& result)
{
    Expect(Next(), rt::FileCanOpen, "whether a file is there");
    // The game must ask about the same file name that the recording holds, or the replay is out of
    // step.
    ExpectName(m_in.String(), name);
    result = m_in.U8() != 0;
}

void TReplayPlayer::OnFirstFree(const std::string& first, int& result)
{
    Expect(Next(), rt::FileFirstFree, "a free file name");
    ExpectName(m_in.String(), first);
    // The result is masked like KeyDown's value, so the int is never negative.
    result = static_cast<int>(m_in.VarUint() & 0x7fffffff);
}

void TReplayPlayer::OnRead(const std::string& name, TReadStatus& status, std::vector<std::uint8_t>& bytes,
                           std::string& error)
{
    Expect(Next(), rt::FileRead, "a file's contents");
    ExpectName(m_in.String(), name);
    const std::uint8_t code = m_in.U8();
    // rsReadError is the highest status code accepted. Bytes are read only for rsOk, and any other
    // status carries a recorded error text.
    if (code > static_cast<std::uint8_t>(TReadStatus::rsReadError))
        Stop("damaged: no such file status");
    status = static_cast<TReadStatus>(code);
    bytes.clear();
    if (status == TReadStatus::rsOk)
        bytes = m_in.Packed();
    else
        error = m_in.String();
    if (m_in.Failed())
        Stop(m_in.Error());
}

// Nothing is written to disk. The FNV-1a 64 digest of the bytes the game would write must equal
// the recorded one, and then the recorded success or error is handed back.
void TReplayPlayer::OnReplace(const std::string& name, const std::vector<std::uint8_t>& bytes, bool& ok,
                              std::string& error)
{
    Expect(Next(), rt::FileReplace, "the result of writing a file");
    ExpectName(m_in.String(), name);
    const std::uint64_t recorded = m_in.U64();
    const std::uint64_t written = Fnv1a64(bytes.data(), bytes.size());
    if (recorded != written)
        Stop("out of step at byte " + std::to_string(m_in.Position()) + ": the game wrote other contents to " +
             PrintableText(name) + " than the replay holds: recorded " + DigestText(recorded) + ", played " +
             DigestText(written));
    ok = m_in.U8() != 0;
    if (!ok)
        error = m_in.String();
}

// The clock is stored as the raw 64 bits of a double. memcpy rebuilds the exact value the game
// saw.
double TReplayPlayer::Clock()
{
    Expect(Next(), rt::Clock, "the clock");
    const std::uint64_t bits = m_in.U64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// ---- the view ---------------------------------------------------------------------------

void TReplayPlayer::ReportError(const std::string& text)
{
    // Without a view the playback runs headless, and every view call from here to the end of this
    // group is dropped.
    if (m_view)
        m_view->ReportError(text);
}
void TReplayPlayer::SetProgress(int percent)
{
    if (m_view)
        m_view->SetProgress(percent);
}
void TReplayPlayer::Repaint()
{
    if (m_view)
        m_view->Repaint();
}
void TReplayPlayer::MenuChanged()
{
    if (m_view)
        m_view->MenuChanged();
}
void TReplayPlayer::MessageBufferAppend(const std::string& line)
{
    if (m_view)
        m_view->MessageBufferAppend(line);
}
void TReplayPlayer::MessageBufferRemoveOldest()
{
    if (m_view)
        m_view->MessageBufferRemoveOldest();
}
void TReplayPlayer::MessageBufferClear()
{
    if (m_view)
        m_view->MessageBufferClear();
}
void TReplayPlayer::ShowMessageBuffer(bool visible)
{
    if (m_view)
        m_view->ShowMessageBuffer(visible);
}

// ---- windows ----------------------------------------------------------------------------

bool TReplayPlayer::PlayWindow(TReplayWindow window, void* model, const std::function<bool(std::uint8_t)>& apply,
                               const std::function<void()>& tick)
{
    // result becomes the window's return value, true only for ClosedOk or GenerateOk. stopped
    // makes every later call to step return false. ticks counts the ticks left from the last Ticks
    // record.
    bool result = false;
    bool stopped = false;
    int ticks = 0;
    // One operation (or one tick of a run) per call, so a presenter can show each.
    auto step = [&]() -> bool {
        if (stopped)
            return false;
        try {
            if (ticks > 0) {
                --ticks;
                tick();
                return true;
            }
            const std::uint8_t tag = Next();
            switch (tag) {
            case rt::Closed: result = false; return false;
            case rt::ClosedOk: result = true; return false;
            case rt::GenerateOk:
                // GenerateOk belongs only to the Generate window. In any other window it falls
                // through to the out-of-step stop.
                if (window != TReplayWindow::Generate)
                    break;
                m_generateName = m_in.String();
                result = true;
                return false;
            // A Ticks record carries a count that is played one tick per step. Next has already
            // counted the record as one action, so count minus one is added. A count of 5 gives 5
            // actions in total. A count of 0 adds 2^64-1, which wraps around so the record counts
            // as zero.
            case rt::Ticks:
                // Only a window given a tick function accepts Ticks. Here that is the chat window.
                if (!tick)
                    break;
                ticks = m_in.U8();
                m_actions += static_cast<std::uint64_t>(ticks) - 1;
                if (ticks > 0) {
                    --ticks;
                    tick();
                }
                return true;
            default:
                // A tag that apply does not know breaks out to the out-of-step stop. A known tag
                // whose payload failed to read stops as well.
                if (apply(tag)) {
                    if (m_in.Failed())
                        Stop(m_in.Error());
                    return true;
                }
                break;
            }
            Stop(std::string("out of step at byte ") + std::to_string(m_in.Position()) +
                 ": a window was open, the replay holds " + ReplayTagWithArticle(tag));
        } catch (const TStop&) {
            stopped = true;
            return false;
        }
    };
    // With a presenter, the presenter decides the pace of the steps. Without one, the window is
    // played straight through to its close.
    if (m_presenter)
        m_presenter->Present(window, model, step);
    else
        while (step()) {
        }
    // TStop is thrown again from outside the lambda, so the core's call into the window unwinds to
    // Step's catch.
    if (stopped || (m_presenter && !m_error.empty()))
        throw TStop{};
    return result;
}

bool TReplayPlayer::RunGenerateWindow(TGenerateModel& model)
{
    // A roll is applied only when all three numbers were read. A failed read still returns true,
    // so PlayWindow reports the reader's error.
    const bool ok = PlayWindow(TReplayWindow::Generate, &model, [&](std::uint8_t tag) {
        if (tag != rt::GenerateRoll)
            return false;
        const int race = static_cast<int>(m_in.Int());
        const int cls = static_cast<int>(m_in.Int());
        const int sex = static_cast<int>(m_in.Int());
        if (!m_in.Failed())
            model.Roll(race, cls, sex);
        return true;
    });
    // The recorded name is copied into the model only when the window closed with GenerateOk.
    if (ok)
        model.name = m_generateName;
    return ok;
}

bool TReplayPlayer::RunSettingsWindow(TOptionsModel& model)
{
    return PlayWindow(TReplayWindow::Settings, &model, [&](std::uint8_t tag) {
        switch (tag) {
        case rt::OptionsVolume: model.VolumeMoved(static_cast<int>(m_in.Int())); return true;
        case rt::OptionsMusicTest: {
            const int volume = static_cast<int>(m_in.Int());
            const int row = static_cast<int>(m_in.Int());
            model.MusicTest(volume, row);
            return true;
        }
        case rt::OptionsApply: {
            // The four fields are read in the recorded order: gamma bar, volume bar, screenshot
            // format, then the interface flag.
            TOptionsChoice choice;
            choice.gammaBar = static_cast<int>(m_in.Int());
            choice.volumeBar = static_cast<int>(m_in.Int());
            choice.screenshotFormat = static_cast<int>(m_in.Int());
            choice.interfaceII = m_in.U8() != 0;
            model.Apply(choice);
            return true;
        }
        case rt::OptionsCancel: model.Cancel(); return true;
        default: return false;
        }
    });
}

namespace {

// Bit i of the mask ticks slot i, and bits from N upward are ignored. With N = 4, a mask of 0b101
// gives {true, false, true, false}.
template <std::size_t N>
std::array<bool, N> Ticked(std::uint64_t mask)
{
    std::array<bool, N> ticked{};
    for (std::size_t i = 0; i < N; ++i)
        ticked[i] = (mask >> i) & 1;
    return ticked;
}

} // namespace

void TReplayPlayer::RunInventoryWindow(TInventoryModel& model)
{
    PlayWindow(TReplayWindow::Inventory, &model, [&](std::uint8_t tag) {
        switch (tag) {
        case rt::InventoryRefresh: model.Refresh(); return true;
        case rt::InventoryUse: model.Use(static_cast<int>(m_in.Int())); return true;
        case rt::InventoryDrop: model.Drop(Ticked<BackpackSize>(m_in.VarUint())); return true;
        default: return false;
        }
    });
}

void TReplayPlayer::RunPickUpWindow(TPickUpModel& model)
{
    PlayWindow(TReplayWindow::PickUp, &model, [&](std::uint8_t tag) {
        switch (tag) {
        case rt::PickUpActivate: model.Activate(); return true;
        case rt::PickUpTake: model.Take(Ticked<PileSlotCount>(m_in.VarUint())); return true;
        default: return false;
        }
    });
}

bool TReplayPlayer::RunGiveWindow(TGiveModel& model)
{
    return PlayWindow(TReplayWindow::Give, &model, [&](std::uint8_t tag) {
        if (tag != rt::Give)
            return false;
        model.Give(static_cast<int>(m_in.Int()));
        return true;
    });
}

void TReplayPlayer::RunChatWindow(TChatModel& model)
{
    PlayWindow(
        TReplayWindow::Chat, &model,
        [&](std::uint8_t tag) {
            switch (tag) {
            case rt::ChatActivate: model.Activate(); return true;
            case rt::ChatDeactivate: model.Deactivate(); return true;
            case rt::ChatSelect: model.Select(static_cast<int>(m_in.Int())); return true;
            case rt::ChatSend: model.Send(m_in.String()); return true;
            case rt::ChatGiveItem: model.GiveItem(); return true;
            default: return false;
            }
        },
        [&] { model.Tick(); });
}

// The count of checked entries comes first, then the entries themselves. The loop ends at the
// first failed read, so a damaged count runs out as soon as the data does.
void TReplayPlayer::RunMindcraftWindow(TMindcraftModel& model)
{
    PlayWindow(TReplayWindow::Mindcraft, &model, [&](std::uint8_t tag) {
        if (tag != rt::MindcraftCast)
            return false;
        const int power = static_cast<int>(m_in.Int());
        const std::uint64_t count = m_in.VarUint();
        std::vector<int> checked;
        for (std::uint64_t i = 0; i < count && !m_in.Failed(); ++i)
            checked.push_back(static_cast<int>(m_in.Int()));
        // Returning true here lets PlayWindow see the failed reader and stop with its error.
        if (m_in.Failed())
            return true;
        // The power is checked against PowerCount before the cast to TPower.
        if (power < 0 || power >= PowerCount)
            Stop("damaged: no such power");
        model.Cast(static_cast<TPower>(power), checked);
        return true;
    });
}

void TReplayPlayer::RunEditorWindow(TEditorModel& model)
{
    PlayWindow(TReplayWindow::Editor, &model, [&](std::uint8_t tag) {
        auto number = [&] { return static_cast<int>(m_in.Int()); };
        switch (tag) {
        // The number is read in its own statement because the order in which a call's arguments
        // are evaluated is unspecified. This keeps the reads in the recorded order. The two
        // strings for a teleport and the fields below are read in separate steps for the same
        // reason.
        case rt::EditorQuest: { const int i = number(); model.SetQuestStatus(i, m_in.String()); return true; }
        case rt::EditorTeleport: {
            const std::string column = m_in.String();
            model.Teleport(column, m_in.String());
            return true;
        }
        case rt::EditorJump: model.Jump(number()); return true;
        case rt::EditorCommon: {
            const std::string name = m_in.String();
            const int race = number(), cls = number(), sex = number();
            model.SetCommon(name, race, cls, sex);
            return true;
        }
        case rt::EditorAttribute: { const int i = number(); model.SetAttribute(i, m_in.String()); return true; }
        case rt::EditorPoints: { const int i = number(); model.SetPoints(i, m_in.String()); return true; }
        case rt::EditorSkill: { const int i = number(); model.SetSkill(i, m_in.String()); return true; }
        case rt::EditorOther: { const int i = number(); model.SetOther(i, m_in.String()); return true; }
        case rt::EditorGenerate: {
            TItemFields f;
            // The ten item fields are read one after another, in exactly this listed order.
            for (std::string* field : {&f.name, &f.sort, &f.material, &f.type, &f.count, &f.ac, &f.mod1, &f.mod2,
                                       &f.dice1, &f.dice2})
                *field = m_in.String();
            model.Generate(f);
            return true;
        }
        case rt::EditorOpenMap: model.OpenMap(); return true;
        case rt::EditorKillAll: model.KillAll(); return true;
        case rt::EditorHaraKiri: model.HaraKiri(); return true;
        default: return false;
        }
    });
}
