// The game's own files in one directory (the working directory unless told otherwise), read
// and written whole. A file is never rewritten in place: the new content goes to a fresh file
// beside it, is flushed to the disk and then renamed over the old one, so a full disk or a
// crash in the middle leaves the previous content as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

enum class TReadStatus {
    rsOk,
    rsMissing,     // no such file
    rsCannotOpen,  // there, but it cannot be opened (no permission, ...)
    rsReadError,   // opened, but reading it failed
};

// What a replay sees of the file store. While a game is recorded the tap is told each result
// and records it; while one is played back (Replaying) no file is touched and each result is
// the recorded one, which the tap puts in place.
class TFileTap {
public:
    virtual ~TFileTap() = default;
    virtual bool Replaying() const = 0;
    virtual void OnCanOpen(const std::string& name, bool& result) = 0;
    // `first` names the first of the names FirstFree looked at.
    virtual void OnFirstFree(const std::string& first, int& result) = 0;
    virtual void OnRead(const std::string& name, TReadStatus& status, std::vector<std::uint8_t>& bytes,
                        std::string& error) = 0;
    // `bytes` are what the game wrote (or, played back, would have written).
    virtual void OnReplace(const std::string& name, const std::vector<std::uint8_t>& bytes, bool& ok,
                           std::string& error) = 0;
};

// Where a front end keeps the game's files when the file system is only its working copy (the
// page keeps them in the browser's storage). Such a store needs no flush to a disk: the
// keeper's copy is the lasting one.
class TFileKeeper {
public:
    virtual ~TFileKeeper() = default;
    // The new content of `name`, before the replacement takes effect; false (with `error` as
    // "<name>: <reason>") refuses it, and the old content stays, kept and in the file system.
    virtual bool Keep(const std::string& name, const std::vector<std::uint8_t>& bytes,
                      std::string& error) = 0;
    // `name` was deleted.
    virtual void Forget(const std::string& name) = 0;
};

class TFileStore {
public:
    // An empty directory means the working directory, looked up at each operation.
    explicit TFileStore(std::string directory = {});
    virtual ~TFileStore() = default;

    std::string PathOf(const std::string& name) const;

    // Whether the file exists and can be opened for reading.
    bool CanOpen(const std::string& name) const;

    // The first n in 0..last-1 for which nothing at all, readable or not, is there under the
    // name nameOf(n); `last` when every one is taken.
    int FirstFree(std::string (*nameOf)(int n, bool flag), bool flag, int last) const;

    // Deletes the file if it is there; any failure is ignored.
    void Remove(const std::string& name);

    // Reads the whole file. Unless rsOk or rsMissing, `error` holds "<name>: <system's text>".
    TReadStatus ReadWhole(const std::string& name, std::vector<std::uint8_t>& bytes,
                          std::string& error);
    // Replaces the file with these bytes as described above. False, with `error` holding
    // "<name>: <system's text>", when any step fails; the old file is then untouched and the
    // half-written new one is removed.
    bool ReplaceWhole(const std::string& name, const std::vector<std::uint8_t>& bytes,
                      std::string& error);

    // Null unless a replay is recorded or played back.
    TFileTap* tap = nullptr;
    // Null unless the files are kept elsewhere (see TFileKeeper).
    TFileKeeper* keeper = nullptr;

protected:
    // The system calls of a replacement, one each, so a test can make one of them fail the way
    // a full disk does. Each returns a negative errno on failure.
    // Creates a new, empty file of this exact path (it must not exist yet); a descriptor.
    virtual int CreateNew(const std::string& path);
    // Writes some of the bytes; the number written.
    virtual long WriteSome(int fd, const std::uint8_t* data, std::size_t size);
    virtual int SyncFile(int fd);
    virtual int CloseFile(int fd);
    virtual int RenameFile(const std::string& from, const std::string& to);

private:
    bool DiskCanOpen(const std::string& name) const;
    TReadStatus DiskReadWhole(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& error);
    bool DiskReplaceWhole(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string& error);

    std::string m_directory;
    // With a keeper the folder is written only through this store, so a name deleted here
    // stays absent until the store writes it again: Remove then skips the file system. (A
    // monster's blow deletes the saved game, and on the page a failed lookup in the folder
    // costs more than the rest of the blow.)
    std::unordered_set<std::string> m_keptAbsent;
};
