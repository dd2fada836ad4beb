// File access: attributes, reading a file's head, the temporary-file-and-rename save and
// the in-place rewrite.
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace platform {

FileAttributes GetFileAttributes(const std::string& path) {
    FileAttributes attrs;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return attrs;
    attrs.Exists = true;
    attrs.IsDirectory = S_ISDIR(st.st_mode);
    attrs.IsRegular = S_ISREG(st.st_mode);
    attrs.ReadOnly = ::access(path.c_str(), W_OK) != 0;
    if (attrs.ReadOnly) attrs.WriteRefusal = errno;
    attrs.Links = static_cast<unsigned long>(st.st_nlink);
    attrs.Size = static_cast<long long>(st.st_size);
    attrs.ModifiedSeconds = static_cast<long long>(st.st_mtim.tv_sec);
    attrs.ModifiedNanoseconds = st.st_mtim.tv_nsec;
    attrs.Device = static_cast<unsigned long long>(st.st_dev);
    attrs.Inode = static_cast<unsigned long long>(st.st_ino);
    return attrs;
}

bool ReadFileHead(const std::string& path, size_t maxBytes, std::string& bytes, bool* more) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bool past = false;
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        const size_t room = maxBytes - bytes.size();
        bytes.append(buffer, std::min(room, static_cast<size_t>(n)));
        if (static_cast<size_t>(n) > room) {
            past = true;
            break;
        }
    }
    const int readError = errno;
    ::close(fd);
    errno = readError;  // the caller says why reading failed
    if (more) *more = past;
    return ok;
}

int FileOps::MakeTemp(std::string& pathTemplate) { return ::mkstemp(pathTemplate.data()); }
ssize_t FileOps::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileOps::Sync(int fd) { return ::fsync(fd); }
int FileOps::Close(int fd) { return ::close(fd); }
int FileOps::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}
int FileOps::Chmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileOps::Chown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
int FileOps::OpenExisting(const std::string& path) {
    return ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}
int FileOps::Reserve(int fd, off_t offset, off_t length) {
    const int r = ::posix_fallocate(fd, offset, length);
    if (r == 0) return 0;
    errno = r;
    return -1;
}
int FileOps::Truncate(int fd, off_t size) { return ::ftruncate(fd, size); }
int FileOps::OpenFolder(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

namespace {
FileOps& RealFileOps() {
    static FileOps ops;
    return ops;
}
FileOps* g_ops = nullptr;

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t ModeForNewFile(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes all `size` bytes at the file's offset; false with errno set.
bool WriteAll(FileOps& ops, int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ops.Write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Gives the open file the owner and group of `target` when it exists and they differ;
// false with errno set when the system refuses. With `groupAtLeast`, a refused owner still
// leaves the group given where the system allows that much, and the call succeeds.
bool TakeOwnerOf(FileOps& ops, int fd, const std::string& target, bool groupAtLeast) {
    struct stat wanted {};
    struct stat now {};
    if (::stat(target.c_str(), &wanted) != 0) return true;
    if (::fstat(fd, &now) != 0) return false;
    if (now.st_uid == wanted.st_uid && now.st_gid == wanted.st_gid) return true;
    if (ops.Chown(fd, wanted.st_uid, wanted.st_gid) == 0) return true;
    if (!groupAtLeast || errno != EPERM) return false;
    if (now.st_gid != wanted.st_gid) ops.Chown(fd, static_cast<uid_t>(-1), wanted.st_gid);
    return true;
}

// Flushes the folder to the disk: until then a rename may be lost in a crash although the
// renamed file's bytes are safe.
bool SyncFolder(FileOps& ops, const std::string& folder) {
    const int fd = ops.OpenFolder(folder);
    if (fd < 0) return false;
    const int synced = ops.Sync(fd);
    // A file system that keeps no folder to flush says EINVAL: its rename is as durable as
    // it gets.
    const bool ok = synced == 0 || errno == EINVAL;
    const int error = errno;
    ops.Close(fd);
    errno = error;
    return ok;
}

bool SeekTo(int fd, off_t offset) { return ::lseek(fd, offset, SEEK_SET) == offset; }

bool ReadAll(int fd, std::string& out) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buffer, static_cast<size_t>(n));
    }
}

// Makes sure the blocks up to newSize belong to the file. Where the file system cannot
// reserve, the part past the old end is written with zeros and flushed, so that a full disk
// shows now and not in the middle of the old bytes.
bool ReserveRoom(FileOps& ops, int fd, off_t oldSize, off_t newSize) {
    if (newSize <= oldSize) return true;
    if (ops.Reserve(fd, oldSize, newSize - oldSize) == 0) return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) return false;
    static const char zeros[65536] = {};
    if (!SeekTo(fd, oldSize)) return false;
    for (off_t left = newSize - oldSize; left > 0;) {
        const size_t n = static_cast<size_t>(std::min<off_t>(left, sizeof zeros));
        if (!WriteAll(ops, fd, zeros, n)) return false;
        left -= static_cast<off_t>(n);
    }
    return ops.Sync(fd) == 0;
}
}  // namespace

FileOps& CurrentFileOps() { return g_ops ? *g_ops : RealFileOps(); }

ScopedFileOps::ScopedFileOps(FileOps& ops) : previous_(g_ops) { g_ops = &ops; }
ScopedFileOps::~ScopedFileOps() { g_ops = previous_; }

bool WriteTempBeside(const std::string& target, const std::string& bytes, std::string& tempPath,
                     std::string& reason, int* error, TempOwner owner,
                     const std::string* likeFile) {
    FileOps& ops = CurrentFileOps();
    tempPath = DirectoryOf(target) + "/." + NameOf(target) + ".torvic-XXXXXX";
    auto report = [&]() {
        if (error) *error = errno;
        reason = std::strerror(errno);
    };
    const int fd = ops.MakeTemp(tempPath);
    if (fd < 0) {
        report();
        tempPath.clear();
        return false;
    }
    auto fail = [&]() {
        report();
        ops.Close(fd);
        ::unlink(tempPath.c_str());
        tempPath.clear();
        return false;
    };
    // The owner goes first: a change of owner clears the set-user and set-group bits, which
    // the mode then puts back.
    const std::string& model = likeFile ? *likeFile : target;
    if (owner != TempOwner::Writer &&
        !TakeOwnerOf(ops, fd, model, owner == TempOwner::LikeTargetIfAllowed))
        return fail();
    const mode_t mode = likeFile ? ModeForNewFile(*likeFile) & 0777 : ModeForNewFile(target);
    if (ops.Chmod(fd, mode) != 0) return fail();
    if (!WriteAll(ops, fd, bytes.data(), bytes.size())) return fail();
    if (ops.Sync(fd) != 0) return fail();
    if (ops.Close(fd) != 0) {
        report();
        ::unlink(tempPath.c_str());
        tempPath.clear();
        return false;
    }
    return true;
}

bool CommitTemp(const std::string& tempPath, const std::string& target, std::string& reason,
                bool* replaced) {
    if (replaced) *replaced = false;
    FileOps& ops = CurrentFileOps();
    if (ops.Rename(tempPath, target) != 0) {
        reason = std::strerror(errno);
        DiscardTemp(tempPath);
        return false;
    }
    if (replaced) *replaced = true;
    if (!SyncFolder(ops, DirectoryOf(target))) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

void DiscardTemp(const std::string& tempPath) {
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
}

bool WriteInPlace(const std::string& target, const std::string& bytes, std::string& reason) {
    FileOps& ops = CurrentFileOps();
    const int fd = ops.OpenExisting(target);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    std::string old;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        ok = false;
    }
    ok = ok && SeekTo(fd, 0) && ReadAll(fd, old);
    const auto oldSize = static_cast<off_t>(old.size());
    const auto newSize = static_cast<off_t>(bytes.size());
    // A file put back as it was gets its modification time back too: the failed save must
    // not look like another program's change at the next one.
    auto restoreTime = [&]() {
        const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
        ::futimens(fd, times);
    };
    // Until the reservation holds, only the room past the old end has been touched.
    if (ok && !ReserveRoom(ops, fd, oldSize, newSize)) {
        const int error = errno;
        if (ops.Truncate(fd, oldSize) == 0) restoreTime();
        errno = error;
        ok = false;
    } else if (ok) {
        ok = SeekTo(fd, 0) && WriteAll(ops, fd, bytes.data(), bytes.size()) &&
             ops.Truncate(fd, newSize) == 0 && ops.Sync(fd) == 0;
        if (!ok) {
            // The old bytes go back where they were, as far as the disk allows.
            const int error = errno;
            if (SeekTo(fd, 0) && WriteAll(ops, fd, old.data(), old.size()) &&
                ops.Truncate(fd, oldSize) == 0) {
                restoreTime();
                ops.Sync(fd);
            }
            errno = error;
        }
    }
    if (!ok) {
        reason = std::strerror(errno);
        ops.Close(fd);
        return false;
    }
    if (ops.Close(fd) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& reason) {
    const std::string target = ResolveWriteTarget(path);
    std::string temp;
    return WriteTempBeside(target, bytes, temp, reason) && CommitTemp(temp, target, reason);
}

bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& reason) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
        return ReplaceFile(path, bytes, reason);
    }
    if (S_ISDIR(st.st_mode)) {
        reason = std::strerror(EISDIR);
        return false;
    }
    FileOps& ops = CurrentFileOps();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (!WriteAll(ops, fd, bytes.data(), bytes.size())) {
        reason = std::strerror(errno);
        ops.Close(fd);
        return false;
    }
    if (ops.Close(fd) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

bool EntryExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string ResolveWriteTarget(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
        ::realpath(path.c_str(), resolved) != nullptr) {
        return resolved;
    }
    return path;
}

}  // namespace platform
