// vestmoor-term: the game on a character terminal. The command line, the signals that end the
// game as a quit does, the desktop's settings file, the replays folder, the sound (or silence)
// and, with --replay, a recorded game played back in the terminal.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/quit_signals.h"
#include "base/version.h"
#include "game/commands.h"
#include "game/game.h"
#include "game/settings.h"
#include "game/settings_file.h"
#include "music/song_store.h"
#include "replay/replay_folder.h"
#include "replay/replay_player.h"
#include "sound/quiet_wave_out.h"
#include "term/term_frontend.h"
#include "term/term_replay.h"
#include "term/term_terminal.h"

namespace {

constexpr int ExitUsage = 2;

volatile std::sig_atomic_t g_ending = 0;

void OnInterrupt(int) { g_ending = 1; }

// SIGTERM and SIGHUP (the terminal or the SSH connection went away) end the game as a quit does,
// through the core's quit signals (after SIGHUP a game in play is saved first, see PlayGame); so
// does SIGINT (Ctrl+C), which only sets a flag here.
void CatchEndSignals()
{
    WatchQuitSignals();
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
}

const char* const Help =
    "Usage: vestmoor-term [--mute] [--replay FILE [--speed N]]\n"
    "Vestmoor: The Graven Covenants, a turn-based dungeon game, in a character terminal.\n"
    "It needs a terminal of at least 80 x 26 characters. The saved game, the high scores and\n"
    "the screenshots are kept in the directory the game is started in, the settings in the\n"
    "desktop's ~/.config/Tallowen/Vodevudev.conf; every game is recorded in the folder\n"
    "replays/ there (the newest fifty are kept). F10 or Alt and a menu's letter opens the menus.\n"
    "\n"
    "Options:\n"
    "  -h, --help       Show this help and exit.\n"
    "  -v, --version    Show the version and exit.\n"
    "  --mute           Play without sound.\n"
    "  --replay FILE    Play the recorded game FILE back: Space pauses, '.' plays one step,\n"
    "                   Escape ends.\n"
    "  --speed N        Play a replay at N inputs per second (default 10).\n";

struct TRequest {
    bool mute = false;
    std::string replayFile;
    double speed = 10;
};

enum class TCommandLine { Play, Done, Error };

TCommandLine ReadCommandLine(int argc, char** argv, TRequest& request)
{
    auto refuse = [](const std::string& what) {
        std::fprintf(stderr, "vestmoor-term: %s Try 'vestmoor-term --help'.\n", what.c_str());
        return TCommandLine::Error;
    };
    bool speedGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            std::fputs(Help, stdout);
            return TCommandLine::Done;
        }
        if (argument == "-v" || argument == "--version") {
            std::printf("vestmoor-term %s\n", VestmoorVersion);
            return TCommandLine::Done;
        }
        if (argument == "--mute") {
            request.mute = true;
        } else if (argument == "--replay" || argument.rfind("--replay=", 0) == 0) {
            if (argument == "--replay" && i + 1 >= argc)
                return refuse("Missing value after '--replay'.");
            request.replayFile = argument == "--replay" ? argv[++i] : argument.substr(9);
        } else if (argument == "--speed" || argument.rfind("--speed=", 0) == 0) {
            if (argument == "--speed" && i + 1 >= argc)
                return refuse("Missing value after '--speed'.");
            const std::string value = argument == "--speed" ? argv[++i] : argument.substr(8);
            char* end = nullptr;
            request.speed = std::strtod(value.c_str(), &end);
            if (value.empty() || *end != 0 || !(request.speed > 0) || request.speed > 100000)
                return refuse("--speed wants a number of inputs per second above 0.");
            speedGiven = true;
        } else if (!argument.empty() && argument[0] == '-') {
            return refuse("Unknown option '" + argument + "'.");
        } else {
            return refuse("Unexpected argument '" + argument + "'.");
        }
    }
    if (speedGiven && request.replayFile.empty())
        return refuse("--speed goes with --replay.");
    return TCommandLine::Play;
}

// Plays until the player leaves; `warning` is what the player must read once the terminal is
// given back (printed before, it would vanish with the game's screen).
int PlayGame(TTerminal& terminal, std::string& warning)
{
    std::unique_ptr<TRandom> random = RandomFromEnvironment();
    // Declared before the game, so the replay of a game that ends with the program still
    // reaches the folder.
    TReplayFolder replays{std::string()};
    TTermFrontend frontend(terminal, g_ending);
    TGame game(frontend, std::move(random));
    frontend.Attach(game);
    TSettingsFile settings(DesktopSettingsPath());
    ReadSettings(settings, game);
    game.recording.Enable([&replays](std::vector<std::uint8_t>&& replay, std::uint64_t) {
        replays.Save(std::move(replay));
    });
    game.menu.SetTitleState();
    game.ResetToTitle();
    game.Repaint();
    frontend.Play();
    // Nobody is left to choose: a game in play is saved (and its replay ends there).
    if (frontend.HungUp())
        HangUp(game);
    // As the desktop does when its window closes: the settings; then the game's replay, as the
    // game ends.
    WriteSettings(settings, game);
    if (!settings.Save())
        warning = "vestmoor-term: the settings could not be written to " + DesktopSettingsPath() + "\n";
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    TRequest request;
    switch (ReadCommandLine(argc, argv, request)) {
    case TCommandLine::Done: return EXIT_SUCCESS;
    case TCommandLine::Error: return ExitUsage;
    case TCommandLine::Play: break;
    }
    TReplay replay;
    if (!request.replayFile.empty()) {
        std::string error;
        if (!ReadReplayFile(request.replayFile, replay, error)) {
            std::fprintf(stderr, "vestmoor-term: %s\n", error.c_str());
            return EXIT_FAILURE;
        }
    }
    CatchEndSignals();
    RegisterBuiltinSongs();
    SetDefaultWaveOutFactory(QuietWaveOutFactory(request.mute));
    TTerminal terminal;
    if (!terminal.Start()) {
        std::fprintf(stderr, "vestmoor-term: standard input and output must be a terminal.\n");
        return EXIT_FAILURE;
    }
    if (request.replayFile.empty()) {
        std::string warning;
        const int status = PlayGame(terminal, warning);
        terminal.Stop();
        std::fputs(warning.c_str(), stderr);
        return status;
    }
    std::string result;
    const int status = PlayReplay(terminal, g_ending, replay, request.speed, result);
    terminal.Stop();
    std::fputs(result.c_str(), status == 0 ? stdout : stderr);
    return status;
}
