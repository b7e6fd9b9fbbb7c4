// Program entry: the command line, the application, the main window and the hidden Message
// Buffer window.
#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/version.h"
#include "music/song_store.h"
#include "ui/error_handler.h"
#include "ui/main_window.h"
#include "ui/sdl_wave_out.h"

namespace {

constexpr int ExitUsage = 2;

enum class TCommandLine { Play, Done, Error };

// Reads the command line before any window exists, so --help and --version work without a
// display. The game itself takes no options or arguments.
TCommandLine ReadCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Vestmoor: The Graven Covenants, a turn-based dungeon game.\n"
        "The saved game, the high scores and the screenshots are kept in the directory the\n"
        "game is started in; the desktop menu entry starts it in $XDG_DATA_HOME/vestmoor.");
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
    parser.addOption(help);
    parser.addOption(version);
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
    return TCommandLine::Play;
}

} // namespace

int main(int argc, char** argv)
{
    switch (ReadCommandLine(argc, argv)) {
    case TCommandLine::Done: return EXIT_SUCCESS;
    case TCommandLine::Error: return ExitUsage;
    case TCommandLine::Play: break;
    }
    TGameApplication app(argc, argv);
    QApplication::setApplicationName("Vestmoor");
    QApplication::setApplicationVersion(VestmoorVersion);
    // The window manager matches the window to the desktop entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(VestmoorAppId);
    RegisterBuiltinSongs();
    // The music plays through the sound card.
    SetDefaultWaveOutFactory(SdlWaveOutFactory());
    // VESTMOOR_SEED (a decimal number) replaces the clock seed so end-to-end tests can hold
    // a game against the same game rolled outside the window. Players never set it.
    std::unique_ptr<TRandom> random;
    if (const char* seed = std::getenv("VESTMOOR_SEED"); seed && *seed)
        random = std::make_unique<TSeededRandom>(
            static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)));
    TMainWindow window(std::move(random));
    window.CreateMessageBuffer();
    app.SetMainWindow(&window);
    window.show();
    return app.exec();
}
