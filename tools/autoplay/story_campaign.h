// A campaign of story walks: each walk is one game played by the story walker with all of the
// autoplayer's checks (the promises after every action, save round trips, the watchdog), and
// recorded as the window records a game. The campaign prints the milestone table and writes,
// into its output folder, the summary and per-walk CSV files, each walk's last saved game, and
// the funnel picture; a failed walk's replay goes to the replay folder, and so does every walk's
// when they are kept.
#pragma once

#include <string>

struct TStoryOptions {
    long games = 10;
    long actions = 40000;  // per walk, before it is given up
    unsigned seed = 1;
    long saveEvery = 500;
    double actionSeconds = 10.0;
    bool quiet = false;
    std::string out = "story-out";
    bool checkReplays = false;     // play each walk's replay back and want the same end
    bool keepReplays = false;      // write each walk's replay into replayDir
    std::string replayDir = ".";
    // Every walk must reach the first `expect` milestones (of TMilestone), each after those the
    // story needs before it: a test of a good seed. 0 expects nothing.
    int expect = 0;
    // The options to name in a failure's command line, as they were given.
    std::string commandOptions;
};

// Returns the process exit status: 0 when every walk kept every promise (and reached what
// `expect` asks, in the story's order).
int RunStory(const TStoryOptions& options);
