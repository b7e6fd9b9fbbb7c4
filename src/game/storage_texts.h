// What a front end that keeps the game's files in shared storage (the browser page, where
// several pages of the game may be open at once and storage may fail) tells the player, and the
// words of its replay entries. Written once here so every such front end says the same.
#pragma once

namespace StorageTexts {
// Another page of the game holds the files.
constexpr const char* OpenElsewhereCaption = "The game is open elsewhere";
constexpr const char* OpenElsewhere =
    "The game is open in another page. Only one page at a time keeps the saved game and the "
    "high scores.";
constexpr const char* TakeOver = "Play here";
// This page was taken over by another one.
constexpr const char* TakenOver =
    "The game was opened in another page, which keeps the files now. This page saves nothing "
    "more: reload it to play here.";
// The stored files could not be read at the start.
constexpr const char* ReadFailedCaption = "Storage error";
constexpr const char* ReadFailed =
    "The stored files could not be read, so this page saves nothing, to keep what is stored "
    "as it was. Reload the page to try again.";
// The program stopped on an internal fault.
constexpr const char* Stopped = "The game stopped on an internal error and saves nothing more.";
constexpr const char* Reload = "Reload the page";
} // namespace StorageTexts

namespace PageReplayTexts {
constexpr const char* DownloadReplay = "Download &replay";
constexpr const char* WatchReplay = "&Watch replay...";
constexpr const char* NoReplay = "No game has been recorded yet.";
constexpr const char* Caption = "Replay";
constexpr const char* Damaged = "The replay cannot be played: ";
constexpr const char* EndedAsRecorded = "The replay ended as recorded.";
constexpr const char* NotAsRecorded = "The replay did not end as recorded: ";
constexpr const char* Controls = "Replay: Space pauses, \".\" plays one step, Escape ends.";
} // namespace PageReplayTexts
