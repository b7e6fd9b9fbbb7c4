// Runs inside the game's module before main(): the game's files live in /vestmoor, a folder in
// memory. main() has the page read the stored files into it (web_storage.cpp) before it plays.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/vestmoor');
});
