// autoplay: plays whole games headless with a bot, checking the game's promises after every
// action, saving and loading now and then to see that a save round-trips byte for byte, and
// turning an action that never ends into a reported failure. A failure prints the seed, the
// game, the action and the last keys, so the run replays exactly with the same options, and
// writes the failed game to a replay file (see replays.h).
//
//   autoplay [--games N] [--turns T] [--seed S] [--save-every K] [--cheater] [--rich]
//            [--action-seconds SECONDS] [--quiet] [--check-replays] [--keep-replays]
//            [--replay-dir DIR]
//   autoplay --replay FILE
//   autoplay --story [--out DIR] [--expect M] and the options above but --cheater and --rich:
//            the story walker (story_campaign.h) instead of the random bot; --expect M fails
//            unless every walk reaches its first M milestones in the story's order
// An option that does nothing in the mode asked for is refused, never ignored.
// --rich starts every character with gold and experience just below the top of their range, so
// the gains of play meet the cap.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

#include "bot.h"
#include "game/commands.h"
#include "game/game.h"
#include "invariants.h"
#include "milestones.h"
#include "replays.h"
#include "persist/file_store.h"
#include "persist/saved_game.h"
#include "story_campaign.h"

namespace {

struct TOptions {
    long games = 10;
    long turns = 2000;  // actions per game before it is given up
    unsigned seed = 1;
    long saveEvery = 200;
    bool cheater = false;
    bool rich = false;
    double actionSeconds = 10.0;
    bool quiet = false;
    bool checkReplays = false;    // play every finished game back and compare its end
    bool keepReplays = false;     // write every finished game's replay to the replay folder
    std::string replayDir = ".";  // where a failed game's replay goes
    std::string replayFile;       // --replay: play this file instead
    bool story = false;
    long expect = 0;
    std::string out = "story-out";
};

struct TTotals {
    long games = 0, actions = 0, deaths = 0, roundTrips = 0, deepest = 0, questions = 0;
};

constexpr const char* UsageText =
                 "usage: autoplay [--games N] [--turns T] [--seed S] [--save-every K] [--cheater] [--rich]\n"
                 "                [--action-seconds SECONDS] [--quiet] [--check-replays] [--keep-replays]\n"
                 "                [--replay-dir DIR]\n"
                 "       autoplay --replay FILE [--quiet]\n"
                 "       autoplay --story [--out DIR] [--expect M] [--games N] [--turns T] [--seed S]\n"
                 "                [--save-every K] [--action-seconds SECONDS] [--quiet] [--check-replays]\n"
                 "                [--keep-replays] [--replay-dir DIR]\n"
                 "       autoplay --help\n";

[[noreturn]] void Usage(const char* message)
{
    std::cerr << "autoplay: " << message << "\n" << UsageText;
    std::exit(2);
}

long Number(int argc, char** argv, int& i, long least = 0, long most = std::numeric_limits<long>::max())
{
    if (i + 1 >= argc)
        Usage("a number is missing");
    const std::string option = argv[i];
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(argv[++i], &end, 10);
    if (*end != '\0' || end == argv[i] || errno != 0)
        Usage((option + " wants a number").c_str());
    if (value < least || value > most)
        Usage((option + " wants a number from " + std::to_string(least) + " to " + std::to_string(most)).c_str());
    return value;
}

TOptions ParseOptions(int argc, char** argv, std::set<std::string>& given)
{
    TOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << UsageText;
            std::exit(0);
        }
        given.insert(a);
        if (a == "--games") o.games = Number(argc, argv, i);
        else if (a == "--turns") o.turns = Number(argc, argv, i, 1);
        else if (a == "--seed") o.seed = static_cast<unsigned>(Number(argc, argv, i, 0, std::numeric_limits<unsigned>::max()));
        else if (a == "--save-every") o.saveEvery = Number(argc, argv, i);
        else if (a == "--action-seconds") o.actionSeconds = static_cast<double>(Number(argc, argv, i, 1));
        else if (a == "--cheater") o.cheater = true;
        else if (a == "--rich") o.rich = true;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--check-replays") o.checkReplays = true;
        else if (a == "--keep-replays") o.keepReplays = true;
        else if ((a == "--replay" || a == "--replay-dir") && i + 1 < argc) (a == "--replay" ? o.replayFile : o.replayDir) = argv[++i];
        else if (a == "--story") o.story = true;
        else if (a == "--expect") o.expect = Number(argc, argv, i);
        else if (a == "--out" && i + 1 < argc) o.out = argv[++i];
        else if (a == "--replay" || a == "--replay-dir" || a == "--out") Usage((a + " wants a name after it").c_str());
        else Usage(("unknown option " + a).c_str());
    }
    // What a mode does not read is refused.
    if (given.count("--replay") != 0) {
        for (const std::string& option : given)
            if (option != "--replay" && option != "--quiet")
                Usage((option + " does nothing with --replay, which plays the file as recorded").c_str());
    } else if (o.story) {
        for (const char* option : {"--cheater", "--rich"})
            if (given.count(option) != 0)
                Usage((std::string(option) + " does nothing with --story: the story is walked without cheating, "
                                             "from a character as rolled").c_str());
    } else {
        for (const char* option : {"--expect", "--out"})
            if (given.count(option) != 0)
                Usage((std::string(option) + " is for --story").c_str());
        // The riches are put in outside the game's input, so no replay of such a game can end
        // as recorded.
        for (const char* option : {"--check-replays", "--keep-replays"})
            if (o.rich && given.count(option) != 0)
                Usage((std::string(option) + " does nothing with --rich, whose riches are not in the replays").c_str());
    }
    if (o.story && o.expect > StoryMilestoneCount)
        Usage(("--expect counts the story's " + std::to_string(StoryMilestoneCount) + " milestones").c_str());
    return o;
}

// Where the current action stands, for the watchdog and for the failure report.
struct TProgress {
    std::atomic<long> actionStamp{0};       // milliseconds since start when the action began; 0 idle
    std::atomic<bool> finished{false};
    unsigned gameSeed = 0;
    long game = 0, action = 0;
    std::deque<std::string> lastKeys;
};

long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Report(const TOptions& o, const TProgress& p, const std::string& what)
{
    std::cerr << "autoplay: FAILURE: " << what << "\n  replay: autoplay --seed " << o.seed
              << " --games " << (p.game + 1) << " --turns " << o.turns << " --save-every " << o.saveEvery
              << (o.cheater ? " --cheater" : "") << (o.rich ? " --rich" : "")
              << (o.checkReplays ? " --check-replays" : "") << "\n  game " << p.game << " (game seed " << p.gameSeed
              << "), action " << p.action << "\n  last keys:";
    for (const std::string& k : p.lastKeys)
        std::cerr << " " << k;
    std::cerr << std::endl;
}

// Ends the recording of the failed game and writes it where the options say.
void WriteFailureReplay(const TOptions& o, const TProgress& p, TAutoplayRecorder& recorder, TGame& game)
{
    std::vector<std::vector<std::uint8_t>> replays = recorder.Finish(game);
    if (replays.empty() || o.rich)  // the riches are not in the replay: the command above replays it
        return;
    const std::string path = o.replayDir + "/autoplay-" + std::to_string(o.seed) + "-" + std::to_string(p.game) +
                             (o.cheater ? "-cheater" : "") + ReplayFileExtension;
    if (WriteReplayFile(path, replays.back()))
        std::cerr << "  replay file: autoplay --replay " << path << std::endl;
}

// Saves the world to bytes, loads them into a fresh game and saves that again: the two files
// must be the same. Every fourth time the real file path is used too.
bool RoundTrip(TGame& game, TFileStore& files, TBotFrontend& quiet, long count, std::string& why)
{
    const std::vector<std::uint8_t> first = SavedGameBytes(game.world);
    if (count % 4 == 0) {
        if (!SaveGame(game.world, quiet, files)) {
            why = "saving failed: " + quiet.lastError;
            return false;
        }
    } else {
        std::string error;
        if (!files.ReplaceWhole(SavedGameFileName, first, error)) {
            why = "writing the save failed: " + error;
            return false;
        }
    }
    return ReloadsToTheSameBytes(files, first, why);
}

int Run(const TOptions& o, TProgress& progress, TTotals& totals, TReplayTotals& replayTotals)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("vestmoor-autoplay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    TFileStore files(dir.string());
    TSeededRandom seeds(o.seed);
    // Checking replays, a game object plays several games one after the other, as a window does,
    // so a game that begins with what an earlier one left behind is played back too.
    const long gamesPerObject = o.checkReplays ? 5 : 1;
    std::unique_ptr<TBotFrontend> ownBot;
    std::unique_ptr<TGame> ownGame;
    for (long g = 0; g < o.games; ++g) {
        progress.game = g;
        progress.gameSeed = static_cast<unsigned>(seeds.Random(1 << 30));
        if (g % gamesPerObject == 0) {
            ownGame.reset();
            ownBot = std::make_unique<TBotFrontend>(progress.gameSeed ^ 0x5bd1e995u);
            ownGame = std::make_unique<TGame>(*ownBot, std::make_unique<TSeededRandom>(progress.gameSeed));
            ownGame->files = files;
            ownGame->volume = 0;  // headless: no music to start
        } else {
            // The next game of the same object starts from the title, as Restart leaves it.
            ownBot->Reseed(progress.gameSeed ^ 0x5bd1e995u);
            ownGame->SetRandom(std::make_unique<TSeededRandom>(progress.gameSeed));
        }
        TBotFrontend& bot = *ownBot;
        TGame& game = *ownGame;
        game.ResetToTitle();
        game.menu.SetTitleState();
        TAutoplayRecorder recorder;
        recorder.Attach(game);
        bool cheaterSet = false;
        bool richSet = false;
        for (long a = 0; a < o.turns; ++a) {
            progress.action = a;
            const TBotKey key = ChooseKey(game, bot.Random());
            progress.lastKeys.push_back(key.name);
            if (progress.lastKeys.size() > 40)
                progress.lastKeys.pop_front();
            progress.actionStamp = NowMs();
            HandleKey(game, key.key, key.modifiers, key.ch);
            progress.actionStamp = 0;
            ++totals.actions;
            if (o.cheater && !cheaterSet && game.mode == gmPlaying) {
                SetCheaterFlag(game);
                cheaterSet = true;
            }
            if (o.rich && !richSet && game.mode == gmPlaying) {
                constexpr std::int32_t NearTheTop = std::numeric_limits<std::int32_t>::max() - 50;
                game.world.pc.gold = NearTheTop;
                game.world.pc.experience = NearTheTop;
                richSet = true;
            }
            const bool everyLevel = o.saveEvery > 0 && a % o.saveEvery == 0;
            const std::vector<std::string> broken = BrokenInvariants(game, everyLevel, o.cheater);
            if (!broken.empty()) {
                Report(o, progress, broken.front() + (broken.size() > 1 ? " (and more)" : ""));
                WriteFailureReplay(o, progress, recorder, game);
                return 1;
            }
            if (game.mode == gmDead) {
                ++totals.deaths;
                break;
            }
            if (game.mode != gmTitle)
                totals.deepest = std::max<long>(totals.deepest, game.world.dungeon.CurrentLevel);
            if (everyLevel && a > 0 && game.mode != gmTitle) {
                std::string why;
                if (!RoundTrip(game, files, bot, totals.roundTrips, why)) {
                    Report(o, progress, why);
                    WriteFailureReplay(o, progress, recorder, game);
                    return 1;
                }
                ++totals.roundTrips;
            }
        }
        for (const std::vector<std::uint8_t>& replay : recorder.Finish(game)) {
            CountReplay(replay, replayTotals);
            std::string why;
            if (o.checkReplays && !CheckReplay(replay, why)) {
                Report(o, progress, "the game's replay does not end as recorded: " + why);
                WriteReplayFile(o.replayDir + "/autoplay-" + std::to_string(o.seed) + "-" + std::to_string(g) +
                                    ReplayFileExtension, replay);
                return 1;
            }
            replayTotals.checked += o.checkReplays ? 1 : 0;
            if (o.keepReplays)
                WriteReplayFile(o.replayDir + "/game-" + std::to_string(o.seed) + "-" + std::to_string(g) + "-" +
                                    std::to_string(replayTotals.replays) + ReplayFileExtension, replay);
        }
        totals.questions += bot.questions;
        bot.questions = 0;
        ++totals.games;
        if (!o.quiet && (g + 1) % 100 == 0)
            std::cerr << "autoplay: " << (g + 1) << " games, " << totals.actions << " actions\n";
    }
    std::filesystem::remove_all(dir);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::set<std::string> given;
    const TOptions options = ParseOptions(argc, argv, given);
    if (given.count("--replay") != 0)
        return PlayReplayFile(options.replayFile, options.quiet);
    if (options.story) {
        TStoryOptions story;
        story.games = options.games;
        story.seed = options.seed;
        story.saveEvery = options.saveEvery;
        story.actionSeconds = options.actionSeconds;
        story.quiet = options.quiet;
        story.out = options.out;
        story.expect = static_cast<int>(options.expect);
        story.checkReplays = options.checkReplays;
        story.keepReplays = options.keepReplays;
        story.replayDir = options.replayDir;
        if (given.count("--turns") != 0)
            story.actions = options.turns;
        if (options.checkReplays)
            story.commandOptions += " --check-replays";
        if (options.expect > 0)
            story.commandOptions += " --expect " + std::to_string(options.expect);
        return RunStory(story);
    }
    TProgress progress;
    TReplayTotals replayTotals;
    TTotals totals;
    // The watchdog: an action that runs longer than allowed is a hang.
    std::thread watchdog([&] {
        const long limit = static_cast<long>(options.actionSeconds * 1000);
        while (!progress.finished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const long started = progress.actionStamp;
            if (started != 0 && NowMs() - started > limit) {
                Report(options, progress, "an action did not end within " +
                                              std::to_string(options.actionSeconds) + " s");
                std::_Exit(3);
            }
        }
    });
    const auto start = std::chrono::steady_clock::now();
    const int status = Run(options, progress, totals, replayTotals);
    progress.finished = true;
    watchdog.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("games %ld, actions %ld, deaths %ld, deepest level %ld, save round trips %ld, "
                "questions answered %ld, %.0f actions per second\n",
                totals.games, totals.actions, totals.deaths, totals.deepest, totals.roundTrips,
                totals.questions, seconds > 0 ? static_cast<double>(totals.actions) / seconds : 0.0);
    PrintReplayTotals(replayTotals);
    return status;
}
