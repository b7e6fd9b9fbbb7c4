// ymtool: the song tool of the game. Dispatches to the registered commands.
#include <algorithm>
#include <iostream>

#include "command.h"
#include "base/version.h"
#include "music/song_store.h"

std::vector<TCommandInfo>& Commands()
{
    // A function-local static is built on first use, so TRegisterCommand objects in other files
    // can register during static initialization in any order.
    static std::vector<TCommandInfo> commands;
    return commands;
}

int UsageError(const std::string& commandName, const std::string& problem)
{
    std::cerr << "ymtool: " << problem << "\n";
    // When the name is empty or unknown, nothing matches, so only the problem and the help hint
    // are printed.
    for (const TCommandInfo& c : Commands())
        if (c.name == commandName)
            std::cerr << "usage: ymtool " << c.usage << "\n";
    std::cerr << "Try 'ymtool --help'.\n";
    return ExitUsage;
}

int DataError(const std::string& file, const std::string& problem)
{
    std::cerr << "ymtool: " << file << ": " << problem << "\n";
    return ExitDataError;
}

namespace {

void PrintHelp()
{
    // Works on a sorted copy, because the registry holds commands in static-initialization order
    // across files.
    std::vector<TCommandInfo> sorted = Commands();
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    std::cout << "ymtool - the song tool of Vestmoor\n\nusage:\n";
    for (const TCommandInfo& c : sorted)
        std::cout << "  ymtool " << c.usage << "\n      " << c.summary << "\n";
    std::cout << "  ymtool --help | --version\n";
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return UsageError("", "no command given");
    if (args[0] == "--help" || args[0] == "-h") {
        PrintHelp();
        return ExitOk;
    }
    if (args[0] == "--version") {
        std::cout << "ymtool (Vestmoor) " << VestmoorVersion << "\n";
        return ExitOk;
    }
    // Runs after --help and --version and before any command, so both the builtin command and
    // builtin:NAME inputs find the songs.
    RegisterBuiltinSongs();
    // The first command whose name matches runs, and it gets the arguments without the command
    // name.
    for (const TCommandInfo& c : Commands())
        if (c.name == args[0])
            return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
    return UsageError("", "unknown command '" + args[0] + "'");
}
