// The autoplayer's replays.
#include "replays.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <utility>

#include "game/game.h"
#include "game/headless_frontend.h"
#include "invariants.h"
#include "replay/replay_player.h"

// Each replay the recording hands over is moved into m_finished; the second callback argument is
// ignored. The lambda holds this, so the recorder must outlive the game's recording.
void TAutoplayRecorder::Attach(TGame& game)
{
    game.recording.Enable([this](std::vector<std::uint8_t>&& replay, std::uint64_t) {
        m_finished.push_back(std::move(replay));
    });
}

std::vector<std::vector<std::uint8_t>> TAutoplayRecorder::Finish(TGame& game)
{
    // The game under way is ended before the list is taken. std::exchange returns the collected
    // replays and leaves m_finished empty for the next call.
    game.recording.EndGame();
    return std::exchange(m_finished, {});
}

bool CheckReplay(const std::vector<std::uint8_t>& bytes, std::string& why, std::uint64_t* actions)
{
    TReplay replay;
    if (!ParseReplay(bytes, replay, why))
        return false;
    TReplayPlayer player(replay);
    // The game is kept alive to the end of the function, so it lasts through Run.
    const std::unique_ptr<TGame> game = MakeReplayGame(player, replay);
    const bool matches = player.Run();
    // The action count is reported even when the playback does not match.
    if (actions)
        *actions = player.Actions();
    if (!matches)
        why = player.Error();
    return matches;
}

void CountReplay(const std::vector<std::uint8_t>& bytes, TReplayTotals& totals)
{
    TReplayHeader header;
    TReplayStats stats;
    std::string error;
    // A replay that fails CheckReplayBytes is skipped without a word and is not counted. checked
    // is never raised here.
    if (!CheckReplayBytes(bytes, header, error, &stats))
        return;
    ++totals.replays;
    totals.inputs += stats.inputs;
    totals.bytes += bytes.size();
    totals.fileBytes += stats.headerBytes + stats.fileBytes;
}

void PrintReplayTotals(const TReplayTotals& totals)
{
    if (totals.replays == 0)
        return;
    // Clamping to 1 avoids dividing by zero. For example, 5000 bytes with 1000 file bytes over 400
    // inputs print 12.50 and 10.00.
    const double inputs = static_cast<double>(std::max<std::uint64_t>(totals.inputs, 1));
    std::printf("replays %ld (%ld played back as recorded), %llu inputs, %llu bytes: %.2f bytes per input, "
                "%.2f without the header and the saved games they carry\n",
                totals.replays, totals.checked, static_cast<unsigned long long>(totals.inputs),
                static_cast<unsigned long long>(totals.bytes), static_cast<double>(totals.bytes) / inputs,
                static_cast<double>(totals.bytes - totals.fileBytes) / inputs);
}

bool WriteReplayFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The stream state is tested after close, so a failed open, write or final flush all end in
    // this one message.
    if (!out) {
        std::cerr << "autoplay: the replay " << path << " cannot be written\n";
        return false;
    }
    return true;
}

int PlayReplayFile(const std::string& path, bool quiet)
{
    TReplay replay;
    std::string error;
    if (!ReadReplayFile(path, replay, error)) {
        std::cerr << "autoplay: " << error << "\n";
        return 1;
    }
    TReplayPlayer player(replay);
    const std::unique_ptr<TGame> game = MakeReplayGame(player, replay);
    long inputs = 0;
    while (player.Step()) {
        ++inputs;
        // The every-level check runs only on each 200th input (200, 400, …); the lighter check
        // runs after every input.
        const bool everyLevel = inputs % 200 == 0;
        const std::vector<std::string> broken = BrokenInvariants(*game, everyLevel, game->world.cheater != 0);
        // Play stops at the first input that breaks an invariant, and only the first message is
        // reported.
        if (!broken.empty()) {
            std::cerr << "autoplay: " << path << ": after input " << inputs << ": " << broken.front() << "\n";
            return 1;
        }
    }
    // The digests are compared only after every input has been played without a broken invariant.
    if (!player.Matches()) {
        std::cerr << "autoplay: " << path << ": " << player.Error() << "\n";
        return 1;
    }
    if (!quiet)
        std::cout << "replay " << path << ": " << player.Actions() << " actions, saved game "
                  << DigestText(player.Played().savedGame) << " and screen " << DigestText(player.Played().screen)
                  << " as recorded\n";
    return 0;
}
