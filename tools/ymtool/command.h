// Commands of ymtool. A command file defines its function and registers it with a static
// TRegisterCommand; main() finds it by name.
#pragma once

#include <string>
#include <vector>

// Exit codes: 0 success, 1 bad data (one line on stderr naming the file), 2 bad usage.
constexpr int ExitOk = 0;
constexpr int ExitDataError = 1;
constexpr int ExitUsage = 2;

using TCommandFunc = int (*)(const std::vector<std::string>& args);

struct TCommandInfo {
    std::string name;
    std::string usage;    // e.g. "pack INPUT ARCHIVE"
    std::string summary;  // one line for --help
    TCommandFunc run;
};

std::vector<TCommandInfo>& Commands();

struct TRegisterCommand {
    TRegisterCommand(std::string name, std::string usage, std::string summary, TCommandFunc run)
    {
        Commands().push_back({std::move(name), std::move(usage), std::move(summary), run});
    }
};

// Prints "ymtool: usage: ymtool <usage>" for the command and returns ExitUsage.
int UsageError(const std::string& commandName, const std::string& problem);
// Prints "ymtool: FILE: PROBLEM" and returns ExitDataError.
int DataError(const std::string& file, const std::string& problem);
