// The campaign of story walks.
#include "story_campaign.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>
#include <unistd.h>

#include "game/commands.h"
#include "game/game.h"
#include "invariants.h"
#include "milestones.h"
#include "persist/file_store.h"
#include "persist/saved_game.h"
#include "replays.h"
#include "story.h"

#ifndef VESTMOOR_FUNNEL_SCRIPT
#define VESTMOOR_FUNNEL_SCRIPT ""
#endif
#ifndef VESTMOOR_PYTHON
#define VESTMOOR_PYTHON "python3"
#endif

namespace {

long NowMs()
{
    using namespace std::chrono;
    // Steady-clock milliseconds, which never go backwards, so differences between two calls are
    // safe to use as durations.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Shared between the walk loop and the watchdog thread, so both fields are atomic. An actionStamp
// of 0 means no action is running.
struct TWatch {
    std::atomic<long> actionStamp{0};
    std::atomic<bool> finished{false};
};

// Where the campaign is, kept so Report can name the walk, the action and the recent keys when
// something fails.
struct TWhere {
    long game = 0, action = 0;
    unsigned seed = 0;
    std::string goal;
    std::deque<std::string> lastKeys;
};

void Report(const TStoryOptions& o, const TWhere& w, const std::string& what)
{
    // The printed command reruns walks 0 through this one, because game seeds are drawn in walk
    // order from the campaign seed.
    std::cerr << "autoplay: FAILURE: " << what << "\n  again: autoplay --story --seed " << o.seed << " --games "
              << (w.game + 1) << " --turns " << o.actions << " --save-every " << o.saveEvery << o.commandOptions
              << "\n  game "
              << w.game << " (game seed " << w.seed << "), action " << w.action << ", goal: " << w.goal
              << "\n  last keys:";
    for (const std::string& k : w.lastKeys)
        std::cerr << " " << k;
    std::cerr << std::endl;
}

// Saves the world into the game's file store, loads it into a fresh game and saves that again:
// the bytes must be the same.
bool RoundTrip(const TGame& game, TFileStore& files, std::string& why)
{
    // These first bytes are stored as the save file, then handed to ReloadsToTheSameBytes as the
    // bytes the reload must reproduce.
    const std::vector<std::uint8_t> first = SavedGameBytes(game.world);
    std::string error;
    if (!files.ReplaceWhole(SavedGameFileName, first, error)) {
        why = "writing the save failed: " + error;
        return false;
    }
    return ReloadsToTheSameBytes(files, first, why);
}

// Where walk `game`'s replay goes; `part` numbers the replays of one walk after its first (a walk
// is one game, so there is one).
std::string ReplayPath(const TStoryOptions& o, long game, std::size_t part)
{
    // For example, seed 1, game 3, part 0 gives replayDir + "/story-1-3" plus the extension, and
    // part 2 gives "/story-1-3-2".
    return o.replayDir + "/story-" + std::to_string(o.seed) + "-" + std::to_string(game) +
           (part > 0 ? "-" + std::to_string(part) : std::string()) + ReplayFileExtension;
}

} // namespace

int RunStory(const TStoryOptions& o)
{
    namespace fs = std::filesystem;
    const fs::path out(o.out);
    std::error_code ec;
    // Both output folders must exist before any walk runs. A failure here returns 2 before the
    // watchdog thread starts.
    for (const fs::path& folder : {out / "saves", fs::path(o.replayDir)}) {
        fs::create_directories(folder, ec);
        if (ec) {
            std::cerr << "autoplay: cannot make " << folder.string() << ": " << ec.message() << "\n";
            return 2;
        }
    }
    // The work folder is named after the process id, so two campaigns running at once do not share
    // save or hiscore files. It is removed once all walks end.
    const fs::path work = fs::temp_directory_path() / ("vestmoor-story-" + std::to_string(::getpid()));
    fs::create_directories(work);
    TFileStore files(work.string());

    TWatch watch;
    TWhere where;
    // Polls every 100 ms, so a stuck action is caught between limit and limit + 100 ms after it
    // began. std::_Exit ends the process at once, without unwinding, because the blocked action
    // cannot be interrupted.
    std::thread watchdog([&] {
        // For example, actionSeconds 10.0 gives a limit of 10000 ms.
        const long limit = static_cast<long>(o.actionSeconds * 1000);
        while (!watch.finished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const long started = watch.actionStamp;
            if (started != 0 && NowMs() - started > limit) {
                Report(o, where, "an action did not end within " + std::to_string(o.actionSeconds) + " s");
                std::_Exit(3);
            }
        }
    });

    const std::string summary = (out / "story-milestones.csv").string();
    const std::string each = (out / "story-walks.csv").string();
    // The per-walk CSV is opened and headed before the first walk, and a row is appended after
    // each walk. Its stream state is checked only at the end.
    std::ofstream walksFile(each);
    WriteWalkHeader(walksFile);
    const auto start = std::chrono::steady_clock::now();
    std::vector<TWalkRecord> walks;
    long totalActions = 0, roundTrips = 0;
    TReplayTotals replayTotals;
    int status = 0;
    TSeededRandom seeds(o.seed);
    const bool trace = std::getenv("VESTMOOR_STORY_TRACE") != nullptr;
    // A failed walk sets status, which ends the campaign after that walk's output is written.
    for (long g = 0; g < o.games && status == 0; ++g) {
        where.game = g;
        where.seed = static_cast<unsigned>(seeds.Random(1 << 30));
        where.lastKeys.clear();
        fs::remove(work / "hiscore.dat", ec);  // each walk's death ranks first in its own table
        const TGame* current = nullptr;
        // The frontend is built first because the game is constructed from it. current is pointed
        // at the game once the game exists.
        TStoryFrontend frontend(current);
        TGame game(frontend, std::make_unique<TSeededRandom>(where.seed));
        current = &game;
        game.files = files;
        game.volume = 0;  // headless: no music
        game.ResetToTitle();
        game.menu.SetTitleState();
        TAutoplayRecorder recorder;
        recorder.Attach(game);
        // The walker gets its own seed derived from the game seed, so its choices do not draw from
        // the game's random stream.
        TStoryWalker walker(frontend, where.seed ^ 0x2545f491u);
        TWalkRecord walk;
        walk.seed = where.seed;
        long a = 0;
        for (; a < o.actions; ++a) {
            where.action = a;
            const TStoryKey key = walker.Next(game);
            where.goal = walker.Goal();
            where.lastKeys.push_back(key.name);
            // Only the last 40 keys are kept for the failure report.
            if (where.lastKeys.size() > 40)
                where.lastKeys.pop_front();
            // Stamping before HandleKey and clearing to 0 after means the watchdog times only the
            // key handling, not the invariant checks or round trips.
            watch.actionStamp = NowMs();
            HandleKey(game, key.key, key.modifiers, key.ch);
            watch.actionStamp = 0;
            walk.Observe(game, a + 1);
            if (trace)
                std::cerr << a << " L" << game.world.dungeon.CurrentLevel << " (" << int(game.world.pc.column) << ","
                          << int(game.world.pc.row) << ") hp " << game.world.pc.HitPoints() << "/"
                          << game.world.pc.MaxHitPoints() << " " << walker.Goal() << " " << key.name << " | "
                          << game.currentMessage << "\n";
            // True on actions 0, saveEvery, 2 × saveEvery and so on (0, 500, 1000 by default). A
            // saveEvery of 0 turns it off. The same flag is passed to BrokenInvariants.
            const bool everyLevel = o.saveEvery > 0 && a % o.saveEvery == 0;
            const std::vector<std::string> broken = BrokenInvariants(game, everyLevel, false);
            if (!broken.empty()) {
                Report(o, where, broken.front() + (broken.size() > 1 ? " (and more)" : ""));
                status = 1;
                break;
            }
            // Death or reaching the level-24 milestone ends the walk before this action's round
            // trip.
            if (game.mode == gmDead || walk.reachedAt[msLevel24] >= 0)
                break;
            // The round trip is skipped on action 0 and on the title screen.
            if (everyLevel && a > 0 && game.mode != gmTitle) {
                std::string why;
                if (!RoundTrip(game, files, why)) {
                    Report(o, where, why);
                    status = 1;
                    break;
                }
                ++roundTrips;
            }
        }
        // The loop ran out of actions with a == o.actions, or broke after action a.
        const long actions = std::min(a + 1, o.actions);
        // For example, a break after action 9 counts 10 actions, and running out with actions
        // 40000 counts 40000.
        totalActions += actions;
        walk.Finish(game, actions);
        // The walk's last state, as the saved game stores it, for readers outside.
        {
            std::string why;
            // The final round trip is checked only for a walk that has not already failed, but the
            // last save is written to saves/ either way.
            if (status == 0 && !RoundTrip(game, files, why)) {
                Report(o, where, "the last save: " + why);
                status = 1;
            }
            char name[32];
            // Walk 7 becomes game-0007.dat.
            std::snprintf(name, sizeof name, "game-%04ld.dat", g);
            const std::vector<std::uint8_t> bytes = SavedGameBytes(game.world);
            std::ofstream file(out / "saves" / name, std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        if (frontend.errors > 0 && status == 0) {
            Report(o, where, "the game reported an error: " + frontend.lastError);
            status = 1;
        }
        // The walk's replay: written when the walk failed or replays are kept, played back and
        // compared with how the walk ended when asked.
        const std::vector<std::vector<std::uint8_t>> replays = recorder.Finish(game);
        // A walk with no replay counts as a failure.
        if (replays.empty() && status == 0) {
            Report(o, where, "the walk was not recorded");
            status = 1;
        }
        for (std::size_t r = 0; r < replays.size(); ++r) {
            CountReplay(replays[r], replayTotals);
            std::string why;
            // Replays are checked only while the walk is still passing. After one fails, the rest
            // are still counted and written, but not checked.
            if (status == 0 && o.checkReplays) {
                if (CheckReplay(replays[r], why)) {
                    ++replayTotals.checked;
                } else {
                    Report(o, where, "the walk's replay does not end as recorded: " + why);
                    status = 1;
                }
            }
            // Replays are written to disk when kept, or always for a failing walk.
            if (o.keepReplays || status != 0) {
                const std::string path = ReplayPath(o, g, r);
                if (WriteReplayFile(path, replays[r]) && status != 0)
                    std::cerr << "  replay file: autoplay --replay " << path << std::endl;
            }
        }
        walks.push_back(walk);
        WriteWalkRow(walksFile, g, walk);
        // Progress is printed every 25 walks unless quiet.
        if (!o.quiet && (g + 1) % 25 == 0)
            std::cerr << "autoplay: " << (g + 1) << " walks, " << totalActions << " actions\n";
    }
    // Stop and join the watchdog before removing the work folder it no longer guards.
    watch.finished = true;
    watchdog.join();
    fs::remove_all(work, ec);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PrintStoryTable(std::cout, walks);
    // Actions per second is reported as 0 when the elapsed time measures as zero.
    std::printf("walks %zu, actions %ld, save round trips %ld, %.0f actions per second, %.0f s\n", walks.size(),
                totalActions, roundTrips, seconds > 0 ? static_cast<double>(totalActions) / seconds : 0.0,
                seconds);
    PrintReplayTotals(replayTotals);
    // A CSV write failure keeps an earlier failure status, and otherwise returns 2.
    if (!WriteSummaryCsv(summary, walks) || !walksFile) {
        std::cerr << "autoplay: cannot write the CSV files into " << out.string() << "\n";
        return status != 0 ? status : 2;
    }
    const std::string script = VESTMOOR_FUNNEL_SCRIPT;
    // The funnel picture is drawn only when a script path was built in and exists. The default
    // empty path skips it. The paths are single-quoted for the shell.
    if (!script.empty() && fs::exists(script)) {
        const std::string png = (out / "story-funnel.png").string();
        const std::string command = std::string(VESTMOOR_PYTHON) + " '" + script + "' '" + summary + "' '" + png + "'";
        if (std::system(command.c_str()) != 0)
            std::cerr << "autoplay: the funnel picture was not drawn (python3 with matplotlib is needed)\n";
    }
    std::printf("written: %s, %s, %s\n", summary.c_str(), each.c_str(), (out / "saves").string().c_str());
    // Milestones 0 to expect − 1 must each have been reached (reachedAt ≥ 0) by every walk, and in
    // order. The first walk that misses returns 1.
    if (status == 0 && o.expect > 0) {
        for (const TWalkRecord& w : walks) {
            for (int m = 0; m < o.expect; ++m)
                if (w.reachedAt[static_cast<std::size_t>(m)] < 0) {
                    std::cerr << "autoplay: walk of seed " << w.seed << " did not reach " << MilestoneName(m)
                              << (w.died ? " (killed by " + w.killer + " on level " + std::to_string(w.deathLevel) + ")" : "")
                              << "\n";
                    return 1;
                }
            if (!w.InOrder()) {
                std::cerr << "autoplay: walk of seed " << w.seed << " reached its milestones out of the story's order\n";
                return 1;
            }
        }
    }
    return status;
}
