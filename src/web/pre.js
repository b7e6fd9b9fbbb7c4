// Runs inside the game's module before main(): the game's files live in /vestmoor, kept in the
// browser's IndexedDB. main() starts only after the stored files have been read back.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/vestmoor');
  FS.mount(IDBFS, {}, '/vestmoor');
  addRunDependency('vestmoor-files');
  FS.syncfs(true, function (error) {
    if (error) console.warn('The stored files could not be read:', error);
    removeRunDependency('vestmoor-files');
  });
});
