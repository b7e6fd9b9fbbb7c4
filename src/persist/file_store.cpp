// Whole-file reads and crash-safe replacement through POSIX calls.
#include "persist/file_store.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

std::string SystemText(int error)
{
    return std::strerror(error);
}

// Flushes the directory entry of a rename to the disk. Some file systems cannot sync a
// directory; the file's own content is already safe then, so a failure here is not reported.
void SyncDirectory(const std::string& directory)
{
    // An empty directory opens ".", the same working directory that PathOf reaches by using the
    // bare name.
    int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

TFileStore::TFileStore(std::string directory) : m_directory(std::move(directory)) {}

std::string TFileStore::PathOf(const std::string& name) const
{
    if (m_directory.empty())
        return name;
    return m_directory + "/" + name;
}

bool TFileStore::CanOpen(const std::string& name) const
{
    // While replaying no file is opened; the tap's OnCanOpen then sets the recorded result.
    bool result = tap && tap->Replaying() ? false : DiskCanOpen(name);
    if (tap)
        tap->OnCanOpen(name, result);
    return result;
}

int TFileStore::FirstFree(std::string (*nameOf)(int n, bool flag), bool flag, int last) const
{
    int result = last;
    if (!(tap && tap->Replaying()))
        for (int n = 0; n < last; ++n) {
            std::error_code error;
            // symlink_status does not follow links, so a link whose target is gone still counts as
            // taken.
            if (!std::filesystem::exists(std::filesystem::symlink_status(PathOf(nameOf(n, flag)), error))) {
                result = n;
                break;
            }
        }
    if (tap)
        tap->OnFirstFree(nameOf(0, flag), result);
    return result;
}

void TFileStore::Remove(const std::string& name)
{
    if (tap && tap->Replaying())
        return;
    if (!keeper) {
        ::unlink(PathOf(name).c_str());
        return;
    }
    // A name already marked absent skips the file system entirely; the mark is set even when the
    // unlink below fails, and only a successful unlink tells the keeper to forget the file.
    if (!m_keptAbsent.insert(name).second)
        return;
    if (::unlink(PathOf(name).c_str()) == 0)
        keeper->Forget(name);
}

TReadStatus TFileStore::ReadWhole(const std::string& name, std::vector<std::uint8_t>& bytes,
                                  std::string& error)
{
    bytes.clear();
    // During replay the status starts as missing with empty bytes, and OnRead puts the recorded
    // status, bytes and error in their place.
    TReadStatus status = tap && tap->Replaying() ? TReadStatus::rsMissing : DiskReadWhole(name, bytes, error);
    if (tap)
        tap->OnRead(name, status, bytes, error);
    return status;
}

bool TFileStore::ReplaceWhole(const std::string& name, const std::vector<std::uint8_t>& bytes,
                              std::string& error)
{
    // The absent mark goes before writing, even when the write then fails, so a later Remove
    // reaches the file system again.
    m_keptAbsent.erase(name);
    bool ok = tap && tap->Replaying() ? true : DiskReplaceWhole(name, bytes, error);
    if (tap)
        tap->OnReplace(name, bytes, ok, error);
    return ok;
}

bool TFileStore::DiskCanOpen(const std::string& name) const
{
    int fd = ::open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

TReadStatus TFileStore::DiskReadWhole(const std::string& name, std::vector<std::uint8_t>& bytes,
                                  std::string& error)
{
    bytes.clear();
    int fd = ::open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int code = errno;
        if (code == ENOENT)
            return TReadStatus::rsMissing;
        error = name + ": " + SystemText(code);
        return TReadStatus::rsCannotOpen;
    }
    // Reads 64 KB at a time until read returns 0 at end of file; an interrupted read is retried.
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = name + ": " + SystemText(errno);
            ::close(fd);
            // A failed read drops the bytes gathered so far, so the caller never sees part of a
            // file.
            bytes.clear();
            return TReadStatus::rsReadError;
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    return TReadStatus::rsOk;
}

bool TFileStore::DiskReplaceWhole(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                  std::string& error)
{
    const std::string target = PathOf(name);
    // A fresh name beside the target, so the rename stays within one file system.
    std::string temp;
    // Starting at -EEXIST enters the loop; only a name that already exists tries the next one, so
    // with pid 42 "x" tries "x.42.0.tmp", then "x.42.1.tmp", up to attempt 99.
    int fd = -EEXIST;
    for (int attempt = 0; attempt < 100 && fd == -EEXIST; ++attempt) {
        temp = target + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
        fd = CreateNew(temp);
    }
    if (fd < 0) {
        error = name + ": " + SystemText(-fd);
        return false;
    }

    // Closes the descriptor only when it is still open, removes the temporary file and returns
    // false with the error text.
    auto fail = [&](int code, bool open) {
        if (open)
            CloseFile(fd);
        ::unlink(temp.c_str());
        error = name + ": " + SystemText(code);
        return false;
    };

    std::size_t done = 0;
    while (done < bytes.size()) {
        long wrote = WriteSome(fd, bytes.data() + done, bytes.size() - done);
        if (wrote == -EINTR)
            continue;
        if (wrote < 0)
            return fail(static_cast<int>(-wrote), true);
        // A write of zero bytes is treated as a full disk, so the loop cannot spin forever.
        if (wrote == 0)
            return fail(ENOSPC, true);  // no progress: the disk takes nothing more
        done += static_cast<std::size_t>(wrote);
    }
    // With a keeper the flush is skipped, since the keeper's copy is the lasting one.
    if (!keeper) {
        if (int code = SyncFile(fd); code < 0)
            return fail(-code, true);
    }
    if (int code = CloseFile(fd); code < 0)
        return fail(-code, false);
    // The keeper has written the error text; the old file is neither renamed over nor changed.
    if (keeper && !keeper->Keep(name, bytes, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (int code = RenameFile(temp, target); code < 0)
        return fail(-code, false);
    // Only after the rename is the directory flushed, so the new name is on the disk too.
    if (!keeper)
        SyncDirectory(m_directory);
    return true;
}

int TFileStore::CreateNew(const std::string& path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL makes an existing path fail with EEXIST, which sends the loop above to its next name.
    return fd < 0 ? -errno : fd;
}

long TFileStore::WriteSome(int fd, const std::uint8_t* data, std::size_t size)
{
    ssize_t wrote = ::write(fd, data, size);
    // A negative errno lets the caller tell -EINTR apart from a real failure and from zero
    // progress.
    return wrote < 0 ? -errno : static_cast<long>(wrote);
}

int TFileStore::SyncFile(int fd)
{
    return ::fsync(fd) < 0 ? -errno : 0;
}

int TFileStore::CloseFile(int fd)
{
    return ::close(fd) < 0 ? -errno : 0;
}

int TFileStore::RenameFile(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) < 0 ? -errno : 0;
}
