// Program entry: the command line, the application, the main window and the hidden Message
// Buffer window.
#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/quit_signals.h"
#include "base/version.h"
#include "music/song_store.h"
#include "replay/replay_player.h"
#include "ui/error_handler.h"
#include "ui/main_window.h"
#include "sound/sdl_wave_out.h"

namespace {

constexpr int ExitUsage = 2;

enum class TCommandLine { Play, Done, Error };

// What the command line asks for besides a game.
struct TRequest {
    QString replayFile;  // --replay: play this file back in the window
    double speed = 10;   // --speed: inputs per second
};

// Reads the command line before any window exists, so --help and --version work without a
// display. The game itself takes no options or arguments but the replay's.
TCommandLine ReadCommandLine(int argc, char** argv, TRequest& request)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Vestmoor: The Graven Covenants, a turn-based dungeon game.\n"
        "The saved game, the high scores and the screenshots are kept in the directory the\n"
        "game is started in; the desktop menu entry starts it in $XDG_DATA_HOME/vestmoor.\n"
        "Every game is recorded in the folder replays/ there (the newest fifty are kept);\n"
        "--replay plays one back in the window: Space pauses, '.' plays one step, Escape ends.");
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
    const QCommandLineOption replay("replay", "Play the recorded game FILE back in the window.", "FILE");
    const QCommandLineOption speed("speed", "Play a replay at N inputs per second (default 10).", "N");
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(replay);
    parser.addOption(speed);
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "vestmoor: %s Try 'vestmoor --help'.\n",
                     qPrintable(parser.errorText()));
        return TCommandLine::Error;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "vestmoor: Unexpected argument '%s'. Try 'vestmoor --help'.\n",
                     qPrintable(parser.positionalArguments().constFirst()));
        return TCommandLine::Error;
    }
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // Without an application object the usage line has no program name to show.
        text.replace("<executable_name>", "vestmoor");
        std::fputs(qPrintable(text), stdout);
        return TCommandLine::Done;
    }
    if (parser.isSet(version)) {
        std::printf("vestmoor %s\n", VestmoorVersion);
        return TCommandLine::Done;
    }
    if (parser.isSet(speed)) {
        bool ok = false;
        request.speed = parser.value(speed).toDouble(&ok);
        if (!ok || !(request.speed > 0) || request.speed > 100000) {
            std::fprintf(stderr, "vestmoor: --speed wants a number of inputs per second above 0. Try 'vestmoor --help'.\n");
            return TCommandLine::Error;
        }
    }
    request.replayFile = parser.value(replay);
    return TCommandLine::Play;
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
    // A replay is read and checked before any window opens: a damaged file is one line and
    // status 1.
    TReplay replay;
    if (!request.replayFile.isEmpty()) {
        std::string error;
        if (!ReadReplayFile(request.replayFile.toLocal8Bit().toStdString(), replay, error)) {
            std::fprintf(stderr, "vestmoor: %s\n", error.c_str());
            return EXIT_FAILURE;
        }
    }
    TGameApplication app(argc, argv);
    // SIGTERM and SIGHUP end the game as a quit does: every event loop ends, an open window's
    // too, and the main window's end writes the game's replay and the settings.
    if (const int quitSignals = WatchQuitSignals(); quitSignals >= 0) {
        auto* notifier = new QSocketNotifier(quitSignals, QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
            if (TakeQuitSignal() != 0)
                QCoreApplication::exit(0);
        });
    }
    QApplication::setApplicationName("Vestmoor");
    QApplication::setApplicationVersion(VestmoorVersion);
    // The window manager matches the window to the desktop entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(VestmoorAppId);
    RegisterBuiltinSongs();
    // The music plays through the sound card.
    SetDefaultWaveOutFactory(SdlWaveOutFactory());
    std::unique_ptr<TRandom> random = RandomFromEnvironment();
    if (!request.replayFile.isEmpty()) {
        TMainWindow window(replay, request.speed);
        window.CreateMessageBuffer();
        app.SetMainWindow(&window);
        window.show();
        const int status = app.exec();
        return status != 0 ? status : window.ReplayExitStatus();
    }
    TMainWindow window(std::move(random));
    window.EnableReplays();
    window.CreateMessageBuffer();
    app.SetMainWindow(&window);
    window.show();
    return app.exec();
}
