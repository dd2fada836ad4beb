#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileAttributes GetFileAttributes(const std::string& path) {
    FileAttributes attrs;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return attrs;
    attrs.Exists = true;
    attrs.IsDirectory = S_ISDIR(st.st_mode);
    attrs.IsRegular = S_ISREG(st.st_mode);
    attrs.ReadOnly = ::access(path.c_str(), W_OK) != 0;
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
    ::close(fd);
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
}  // namespace

FileOps& CurrentFileOps() { return g_ops ? *g_ops : RealFileOps(); }

ScopedFileOps::ScopedFileOps(FileOps& ops) : previous_(g_ops) { g_ops = &ops; }
ScopedFileOps::~ScopedFileOps() { g_ops = previous_; }

bool WriteTempBeside(const std::string& target, const std::string& bytes, std::string& tempPath,
                     std::string& reason) {
    FileOps& ops = CurrentFileOps();
    tempPath = DirectoryOf(target) + "/." + NameOf(target) + ".torvic-XXXXXX";
    const int fd = ops.MakeTemp(tempPath);
    if (fd < 0) {
        reason = std::strerror(errno);
        tempPath.clear();
        return false;
    }
    auto fail = [&]() {
        reason = std::strerror(errno);
        ops.Close(fd);
        ::unlink(tempPath.c_str());
        tempPath.clear();
        return false;
    };
    if (ops.Chmod(fd, ModeForNewFile(target)) != 0) return fail();
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ops.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail();
        }
        if (n == 0) {
            errno = ENOSPC;
            return fail();
        }
        done += static_cast<size_t>(n);
    }
    if (ops.Sync(fd) != 0) return fail();
    if (ops.Close(fd) != 0) {
        reason = std::strerror(errno);
        ::unlink(tempPath.c_str());
        tempPath.clear();
        return false;
    }
    return true;
}

bool CommitTemp(const std::string& tempPath, const std::string& target, std::string& reason) {
    if (CurrentFileOps().Rename(tempPath, target) != 0) {
        reason = std::strerror(errno);
        DiscardTemp(tempPath);
        return false;
    }
    return true;
}

void DiscardTemp(const std::string& tempPath) {
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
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
