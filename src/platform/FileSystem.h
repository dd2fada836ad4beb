// File access for reading and writing documents: attributes, whole-file reads, replacing a
// file so that it is never left half-written, and rewriting a file in place.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

struct FileAttributes {
    bool Exists = false;
    bool IsDirectory = false;
    bool IsRegular = false;   // a plain file (not a pipe, socket or device, which may block)
    bool ReadOnly = false;    // the user may not write it
    int WriteRefusal = 0;     // why not (EACCES, EROFS on a read-only file system, ...)
    unsigned long Links = 0;  // names the file has (hard links)
    // Which file it is and which version of it: another program's write changes the size or
    // the modification time, a replacement through a rename the inode.
    long long Size = 0;
    long long ModifiedSeconds = 0;
    long ModifiedNanoseconds = 0;
    unsigned long long Device = 0;
    unsigned long long Inode = 0;
};

FileAttributes GetFileAttributes(const std::string& path);
// Whether the folder holds an entry of this name, a link to nowhere included.
bool EntryExists(const std::string& path);

// Reads at most maxBytes of a plain file into bytes; `more` tells whether the file goes on
// past them. False when the file is not a plain file or cannot be opened or read. The file is
// opened without blocking, so a pipe put where a file was expected cannot hold the editor up.
bool ReadFileHead(const std::string& path, size_t maxBytes, std::string& bytes,
                  bool* more = nullptr);

// The system calls a write goes through. Tests replace them to make one step fail.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int MakeTemp(std::string& pathTemplate);  // mkstemp; fills in the name
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Chmod(int fd, mode_t mode);
    virtual int Chown(int fd, uid_t owner, gid_t group);  // fchown
    virtual int OpenExisting(const std::string& path);    // for writing, without truncating
    // Allocates the bytes [offset, offset + length) of the file (posix_fallocate); -1 with
    // errno set when it cannot.
    virtual int Reserve(int fd, off_t offset, off_t length);
    virtual int Truncate(int fd, off_t size);
    virtual int OpenFolder(const std::string& path);  // read-only, to be synced
};

FileOps& CurrentFileOps();
// Replaces the file operations until the returned guard is destroyed.
class ScopedFileOps {
public:
    explicit ScopedFileOps(FileOps& ops);
    ~ScopedFileOps();
    ScopedFileOps(const ScopedFileOps&) = delete;
    ScopedFileOps& operator=(const ScopedFileOps&) = delete;

private:
    FileOps* previous_;
};

// Who owns a temporary file that is to replace its target.
enum class TempOwner {
    Writer,      // whoever writes it (the state files and histories)
    LikeTarget,  // the existing target's owner and group, or the write fails with EPERM
    // The target's owner and group as far as the writer may give them (root all of them,
    // another user the group when a member of it), else the writer: for backups, which are
    // made whether or not the owner can be kept.
    LikeTargetIfAllowed,
};

// Writes bytes to a new file beside `target`, flushes it to the disk and gives it the
// target's permission bits (or the default ones for a new file), and with
// TempOwner::LikeTarget the target's owner and group. With `likeFile` set, the permission
// bits (its set-id bits left off) and the owner and group are taken from that file instead:
// a backup of a file belongs to whom the file belongs, and a private file's stays private.
// On success the path of the finished temporary file is returned in `tempPath`; on failure
// nothing is left behind, `reason` holds the system's reason and `error` (if given) its
// error number.
bool WriteTempBeside(const std::string& target, const std::string& bytes, std::string& tempPath,
                     std::string& reason, int* error = nullptr, TempOwner owner = TempOwner::Writer,
                     const std::string* likeFile = nullptr);
// Renames a finished temporary file over its target and syncs the folder, so that the new
// name survives a crash as well as the new bytes. On failure the temporary is removed;
// `replaced` (if given) tells whether the rename was done and only the folder's sync failed
// (the target holds the new bytes, but may lose them in a crash).
bool CommitTemp(const std::string& tempPath, const std::string& target, std::string& reason,
                bool* replaced = nullptr);
void DiscardTemp(const std::string& tempPath);
// Replaces the file at `path` (a symbolic link's target) with `bytes` through a temporary
// file beside it: the file is either the old one or the new one, never half written.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& reason);

// Writes a finished output (a printed PDF) to `path`. A plain file, or a name not yet taken,
// is replaced as ReplaceFile does, so a failed run leaves the old file as it was; a device or
// a pipe (/dev/stdout, a spooler's pipe) is written straight, with every write and the close
// checked. False with `reason` on failure.
bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& reason);

// Rewrites an existing file through its own inode, for when a rename cannot be used (the
// directory is not writable, or the file has other names). The room for the new bytes is
// reserved before the first byte changes, so a full disk leaves the file as it was; a write
// that fails later puts the old bytes back as far as the disk lets it. False with `reason`
// on failure.
bool WriteInPlace(const std::string& target, const std::string& bytes, std::string& reason);

// The path a write should replace: a symbolic link is followed to its file.
std::string ResolveWriteTarget(const std::string& path);

}  // namespace platform
